#include "engine/render/renderer.hpp"

#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

std::vector<Renderer*> activeRenderers;
int64_t endedRounds = 0;

}  // namespace

template <>
struct FieldCodec<Renderer::Slots> : ListCodec<Renderer::Slots> {
    static void Read(const DataNode& node, Renderer::Slots& slots, const ReadContext& context) {
        ListCodec::Read(node.IsList() || node.IsNull() ? node : DataNode::List({node}), slots, context);
    }
};

const std::vector<Renderer*>& Renderer::Active() {
    return activeRenderers;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = std::move(material);
    ownsMaterials_ = false;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = {std::move(materials)};
    ownsMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    UseDefaultMaterialIfNone();
    if (!std::exchange(ownsMaterials_, true)) {
        for (std::shared_ptr<Material>& material : materials_) {
            if (material) material = material->Clone();
        }
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::OwnMaterial() {
    OwnMaterials();
    return SharedMaterial();
}

bool Renderer::IsVisible() const {
    return activeIndex_ >= 0 && visibleInRound_ >= endedRounds;
}

void Renderer::MarkVisible() {
    visibleInRound_ = endedRounds + 1;
}

void Renderer::EndCullingRound() {
    ++endedRounds;
}

void Renderer::Describe(Fields& fields) {
    fields.Add("material", materials_);
    fields.Add("sortingLayer", sortingLayer_);
    fields.Add("sortingOrder", sortingOrder_);
}

void Renderer::UseDefaultMaterialIfNone() {
    if (materials_.empty()) materials_.push_back(Resources::Load<Material>(DefaultMaterial()));
}

void Renderer::OnCreate() {
    UseDefaultMaterialIfNone();
}

void Renderer::OnActivate() {
    activeIndex_ = static_cast<int>(activeRenderers.size());
    activeRenderers.push_back(this);
    OnParentChanged();
}

void Renderer::OnDeactivate() {
    if (activeIndex_ < 0) return;
    activeRenderers[activeIndex_] = activeRenderers.back();
    activeRenderers[activeIndex_]->activeIndex_ = activeIndex_;
    activeRenderers.pop_back();
    activeIndex_ = -1;
}

void Renderer::OnParentChanged() {
    overlay_ = Object().GetComponentInParent<OverlayRoot>();
    overlayLife_ = Owner(dynamic_cast<Component*>(overlay_));
}

}  // namespace Engine
