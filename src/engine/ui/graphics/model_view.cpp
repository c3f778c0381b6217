#include "engine/ui/graphics/model_view.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/template.hpp"

namespace Engine::Ui {
namespace {

// Stages stand in a row far below the world, each beyond the reach of its neighbours' cameras.
constexpr float kStageHeight = -2000;
constexpr float kStageSpacing = 200;
constexpr float kFarPlane = 100;
// The picture has twice the pixels of the box, which smooths its edges, in steps that spare a growing box new targets.
constexpr float kOversampling = 2;
constexpr int kSizeStep = 32;
constexpr int kLargestSide = 2048;

// Which places of the row hold a stage.
std::vector<bool>& TakenPlaces() {
    static std::vector<bool> taken;
    return taken;
}

int TakePlace() {
    std::vector<bool>& taken = TakenPlaces();
    const auto free = std::ranges::find(taken, false);
    if (free == taken.end()) {
        taken.push_back(true);
        return int(taken.size()) - 1;
    }
    *free = true;
    return int(free - taken.begin());
}

}  // namespace

void ModelView::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("model", model_);
    fields.Add("rotation", rotation_);
    fields.Add("offset", offset_);
    fields.Add("cameraDistance", cameraDistance_);
    fields.Add("fieldOfView", fieldOfView_);
    fields.Add("stageLayer", stageLayer_);
}

void ModelView::SetModel(std::shared_ptr<Template> model) {
    model_ = std::move(model);
    if (stage_) SpawnModel();
}

void ModelView::OnActivate() {
    TextureImage::OnActivate();
    stage_ = SceneObject::Create("ModelViewStage");
    stage_->KeepAcrossScenes();
    stage_->SetLayer(std::max(Layers::Find(stageLayer_), Layers::kDefault));
    place_ = TakePlace();
    stage_->SetLocalPosition({float(place_) * kStageSpacing, kStageHeight, 0});

    // It stays off until it has a target, or it would draw on the screen.
    camera_ = SceneObject::Create("Camera", stage_)->AddComponent<Camera>();
    camera_->SetEnabled(false);
    camera_->SetCullingMask(LayerMask::Only(stage_->Layer()));
    camera_->SetClearMode(ClearMode::Color);
    camera_->SetBackground(kClear);
    camera_->SetClipPlanes(camera_->Near(), kFarPlane);
    camera_->SetFieldOfView(fieldOfView_);
    SpawnModel();
}

void ModelView::OnDeactivate() {
    TextureImage::OnDeactivate();
    if (SceneObject* stage = std::exchange(stage_, nullptr)) stage->Destroy();
    if (place_ >= 0) TakenPlaces()[std::exchange(place_, -1)] = false;
    instance_ = nullptr;
    SetTexture(nullptr);
}

void ModelView::SpawnModel() {
    if (instance_) instance_->Destroy();
    instance_ = model_ ? Instantiate(*model_, {.parent = stage_}) : nullptr;
    if (instance_) instance_->SetLayerRecursively(stage_->Layer());
}

void ModelView::OnLateFrame() {
    if (!camera_) return;
    const Vec2 shown = GetBox().ScreenRect().Size();
    camera_->SetEnabled(instance_ && shown.x >= 1 && shown.y >= 1);
    if (!camera_->Enabled()) {
        SetTexture(nullptr);
        return;
    }

    const Vec2 steps = glm::ceil(glm::min(shown * kOversampling, Vec2(kLargestSide)) / float(kSizeStep));
    const IVec2 size = IVec2(steps) * kSizeStep;
    if (!camera_->Target() || camera_->Target()->Size() != size) {
        camera_->SetTarget(std::make_shared<RenderTarget>(size, TargetOptions{.depthBuffer = true}));
    }
    SetTexture(camera_->Target());
    camera_->SetAspect(shown.x / shown.y);
    camera_->Object().SetLocalPosition({0, 0, cameraDistance_});
    instance_->SetLocalPosition({offset_, 0});
    instance_->SetLocalEulerAngles(rotation_);
}

}  // namespace Engine::Ui
