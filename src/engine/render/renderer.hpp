#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class Painter;

// Within one render queue, transparent things are drawn by this layer and then by their sorting order.
enum class SortingLayer { Ground, Shadow, Default, Effect };

constexpr auto EnumNames(SortingLayer) {
    return std::array{"Ground", "Shadow", "Default", "Effect"};
}

// Marks a component, such as a canvas, that draws the renderers below its object itself. Cameras leave those alone.
class OverlayRoot {
public:
    virtual ~OverlayRoot() = default;
};

// Base of the components that cameras draw. Fields: material (one, or a list), sortingLayer, sortingOrder.
class Renderer : public Component {
public:
    // The enabled renderers of active objects, in no particular order.
    static const std::vector<Renderer*>& Active();
    // Those of Active() whose objects are on the layer, in no particular order either. None for a layer out of range.
    static std::span<Renderer* const> OnLayer(int layer);
    // Its place in Active(), or -1 while it is not there. Cameras draw things that tie in their sorting in this order.
    int ActiveOrder() const { return activeIndex_; }

    // One for each slot, shared with whoever else uses them.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    // The first, or none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copies, made at the first call.
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();
    std::shared_ptr<Material> OwnMaterial();

    // Inputs that override the materials' for this renderer alone.
    PropertyBlock& Properties() { return properties_; }
    const PropertyBlock& Properties() const { return properties_; }

    SortingLayer GetSortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(SortingLayer layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Whether it lay in some camera's view when the cameras last culled. This needs no display.
    bool IsVisible() const;
    // For cameras: the marks of one round of culling hold until the next round has ended.
    void MarkVisible();
    static void EndCullingRound();

    // The overlay that draws it in the cameras' place: the nearest one at or above its object.
    OverlayRoot* Overlay() const { return overlay_ && overlayLife_.Alive() ? overlay_ : nullptr; }

    // None while there is nothing to draw.
    virtual std::optional<Bounds> WorldBounds() const = 0;
    // Draws the geometry of one material slot with the given material.
    virtual void Draw(Painter& painter, int slot, const Material& material, int pass) const = 0;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;
    void OnLayerChanged() override;

protected:
    // The path of the material for a renderer that was given none.
    virtual std::string_view DefaultMaterial() const = 0;

private:
    // As a field, one material or a list of them.
    struct Slots : std::vector<std::shared_ptr<Material>> {};
    friend struct FieldCodec<Slots>;

    void UseDefaultMaterialIfNone();
    void ListOnLayer();
    void UnlistFromLayer();

    Slots materials_;
    PropertyBlock properties_;
    SortingLayer sortingLayer_ = SortingLayer::Default;
    int sortingOrder_ = 0;
    OverlayRoot* overlay_ = nullptr;
    Life overlayLife_;
    int activeIndex_ = -1;
    // Where it stands in the list of its layer, and which layer that is.
    int layerIndex_ = -1;
    int listedLayer_ = -1;
    int64_t visibleInRound_ = -1;
    bool ownsMaterials_ = false;
};

}  // namespace Engine
