#pragma once

#include "engine/render/renderer.hpp"
#include "engine/scene/layers.hpp"
#include "engine/ui/box.hpp"

namespace Engine::Ui {

// The root of a UI tree, which covers the screen and is drawn over every camera's picture. A canvas inside another is
// a layer of it: it can have an order of its own, and is neither drawn nor hit while its object is on a hidden layer.
// Renderers below it, such as particles, are drawn among its graphics, or later if their sorting order is higher.
class Canvas final : public Element, public OverlayRoot {
public:
    // The active roots, in order of activation.
    static std::vector<Canvas*> Roots();
    // Lays out every canvas now.
    static void UpdateAll();

    bool IsRoot() const;

    // Higher is drawn later. Without one of its own, a canvas has that of the canvas around it, or 0.
    int SortingOrder() const;
    void SetSortingOrder(int order) { order_ = order; }

    // The rest concerns a root. The screen, in units, is the reference size made wider or taller to fit the window.
    void SetReferenceSize(Vec2 size) { referenceSize_ = size; }
    // Instead keeps the width (0), the height (1), or a blend of them.
    void SetMatch(float match) { match_ = match; }
    // Pixels to a unit.
    float ScaleFactor() const;
    void FitToScreen();

    LayerMask HiddenLayers() const { return hiddenLayers_; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::optional<int> order_;
    Vec2 referenceSize_{1280, 720};
    std::optional<float> match_;
    LayerMask hiddenLayers_;
};

// Fades, disables or lets taps through everything on and below its object.
class Group final : public Element {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksPointer() const { return blocks_; }
    void SetBlocksPointer(bool blocks) { blocks_ = blocks; }

    void Describe(Fields& fields) override;
    void OnActivate() override { GetBox().parts.group = this; }
    void OnDeactivate() override { GetBox().parts.group = nullptr; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_ = true;
};

// Cuts what is below its object to the box, for drawing and for the pointer.
class Mask final : public Element {
public:
    Rect LocalRect() const { return inset_.Shrink(GetBox().LocalRect()); }

    void Describe(Fields& fields) override { fields.Add("inset", inset_); }
    void OnActivate() override { GetBox().parts.mask = this; }
    void OnDeactivate() override { GetBox().parts.mask = nullptr; }

private:
    Insets inset_;
};

}  // namespace Engine::Ui
