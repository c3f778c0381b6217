/*
 * Keeps track of the active renderers and decides which of them are in view. Activation appends a
 * renderer to the list of all and to that of its layer; deactivation fills its place with the last
 * entry, so a renderer remembers its index in both. CameraPass::Keep gathers views during a round,
 * and Renderer::EndCullingRound makes them those of the last round. Renderer::IsVisible goes by a
 * mark from MarkVisible first and by both sets of views after that.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/camera_pass.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

std::vector<Renderer*> activeRenderers;
// The same renderers by the layers of their objects, so that a camera reads only those of the layers that it draws.
std::array<std::vector<Renderer*>, Layers::kCount> layerRenderers;
int64_t endedRounds = 0;

struct KeptView {
    Frustum frustum;
    Plane eye;
    LayerMask mask;
};
// Those of the round going on and of the last round to have ended.
std::vector<KeptView> viewsThisRound, viewsLastRound;

}  // namespace

std::optional<float> SeenFrom(const Renderer& renderer, const Frustum& frustum, const Plane& eye, LayerMask mask) {
    if (!mask.Contains(renderer.Object().Layer())) return std::nullopt;
    return SeenOnLayer(renderer, frustum, eye);
}

std::optional<float> SeenOnLayer(const Renderer& renderer, const Frustum& frustum, const Plane& eye) {
    if (renderer.Overlay()) return std::nullopt;
    const std::optional<Bounds> bounds = renderer.WorldBounds();
    if (!bounds || !frustum.Intersects(*bounds)) return std::nullopt;
    // Something placed at not-a-number would upset the sorting.
    const float distance = eye.DistanceTo(bounds->Center());
    if (std::isnan(distance)) return std::nullopt;
    return distance;
}

// Keeps values rather than the camera, so IsVisible can test against the view after the camera has
// moved on.
void CameraPass::Keep(const Camera& camera) {
    viewsThisRound.push_back({camera.GetFrustum(),
                              Plane::Through(camera.Object().Position(), camera.Object().Forward()),
                              camera.CullingMask()});
}

template <>
struct FieldCodec<Renderer::Slots> : ListCodec<Renderer::Slots> {
    // A lone material is wrapped into a list of one, so both ways of writing the field take the
    // same path.
    static void Read(const DataNode& node, Renderer::Slots& slots, const ReadContext& context) {
        ListCodec::Read(node.IsList() || node.IsNull() ? node : DataNode::List({node}), slots, context);
    }
};

const std::vector<Renderer*>& Renderer::Active() {
    return activeRenderers;
}

// The span looks into the live list, so it holds only until a renderer is listed or unlisted.
std::span<Renderer* const> Renderer::OnLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return {};
    return layerRenderers[layer];
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

// Replaces the first slot alone. Clearing the flag makes the next OwnMaterials copy the newcomer,
// and the other slots again with it.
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
    // Must come before the flag is set, or an empty list would count as owned and later take in a
    // shared default.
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
    if (activeIndex_ < 0) return false;
    // With 5 rounds ended, MarkVisible stores 6, which holds until the count reaches 7.
    if (visibleInRound_ >= endedRounds) return true;
    const auto seen = [this](const KeptView& view) {
        return SeenFrom(*this, view.frustum, view.eye, view.mask).has_value();
    };
    return std::ranges::any_of(viewsThisRound, seen) || std::ranges::any_of(viewsLastRound, seen);
}

void Renderer::MarkVisible() {
    visibleInRound_ = endedRounds + 1;
}

void Renderer::EndCullingRound() {
    ++endedRounds;
    std::swap(viewsLastRound, viewsThisRound);
    viewsThisRound.clear();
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
    // The index has to be read before the append, while the size is still the place to come.
    activeIndex_ = static_cast<int>(activeRenderers.size());
    activeRenderers.push_back(this);
    ListOnLayer();
    OnParentChanged();
}

// Taking A out of [A, B, C] leaves [C, B], with C's index now 0. The own index is reset last,
// because a renderer at the end of the list has just had it written back.
void Renderer::OnDeactivate() {
    if (activeIndex_ < 0) return;
    activeRenderers[activeIndex_] = activeRenderers.back();
    activeRenderers[activeIndex_]->activeIndex_ = activeIndex_;
    activeRenderers.pop_back();
    activeIndex_ = -1;
    UnlistFromLayer();
}

void Renderer::OnLayerChanged() {
    if (activeIndex_ < 0) return;
    UnlistFromLayer();
    ListOnLayer();
}

void Renderer::ListOnLayer() {
    listedLayer_ = Object().Layer();
    std::vector<Renderer*>& list = layerRenderers[listedLayer_];
    layerIndex_ = static_cast<int>(list.size());
    list.push_back(this);
}

// Goes by the remembered layer, since the object may already be on its new one.
void Renderer::UnlistFromLayer() {
    if (layerIndex_ < 0) return;
    std::vector<Renderer*>& list = layerRenderers[listedLayer_];
    list[layerIndex_] = list.back();
    list[layerIndex_]->layerIndex_ = layerIndex_;
    list.pop_back();
    layerIndex_ = listedLayer_ = -1;
}

void Renderer::OnParentChanged() {
    overlay_ = Object().GetComponentInParent<OverlayRoot>();
    // OverlayRoot is no Component, so the cast crosses over to the component behind it, whose life
    // tells Overlay() when to drop the pointer.
    overlayLife_ = Owner(dynamic_cast<Component*>(overlay_));
}

}  // namespace Engine
