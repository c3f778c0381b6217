/*
 * Loads screens from templates named after their classes, puts each under the layer of its level
 * and keeps them in a map by class name. Create works in a fixed order: instantiate, parent, add
 * the component, record it, initialise it. A later request for a recorded class just shows that
 * screen again.
 */
#include "ui/framework/v_ui_manager.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/canvas.hpp"
#include "resources/res_mgr.hpp"
#include "ui/framework/v_singleton_component.hpp"
#include "ui/ui_system.hpp"

namespace Velora {

using namespace Engine;

namespace {

constexpr char kName[] = "VUIManager";

SceneObject* InstantiateNamed(const std::string& name) {
    const auto original = ResMgr::LoadAsset<Template>(name);
    SceneObject* object = original ? Instantiate(*original) : nullptr;
    if (object) object->SetName(name);
    return object;
}

}  // namespace

VUIManager& VUIManager::Instance() {
    if (!mGo) mGo = Scenes::Find(kName);
    // Has to come before the singleton lookup, which could otherwise miss a component on this
    // template and make a bare one without layers or canvas.
    if (!mGo) mGo = InstantiateNamed(kName);
    return VSingletonComponent<VUIManager>::Instance();
}

UI::VUIBehaviour* VUIManager::Find(const std::string& name) const {
    const auto found = mAllUI.find(name);
    return found == mAllUI.end() ? nullptr : found->second.Get();
}

UI::VUIBehaviour* VUIManager::Create(const ComponentType& type, VUILevel level, const std::any& initData,
                                     const std::any& showParam) {
    if (UI::VUIBehaviour* known = Find(type.name)) {
        Log::Warning("{}: already exist", type.name);
        // The level and initData have no effect on a screen that exists: it stays under its
        // present parent.
        Orv::UiSystem::SetUIParent(known->Object(), known->Object().Parent());
        known->Show(showParam);
        return known;
    }
    SceneObject* object = InstantiateNamed(type.name);
    if (!object) return nullptr;
    Orv::UiSystem::SetUIParent(*object, LayerOf(level));
    Log::Info("{} Load Success", type.name);
    auto* screen = static_cast<UI::VUIBehaviour*>(object->AddComponent(type));
    // Recorded before Init, so that a lookup of this class during InitUI or OnShow finds the
    // screen instead of building a second.
    mAllUI[type.name] = screen;
    screen->Init(initData, showParam);
    return screen;
}

SceneObject* VUIManager::LayerOf(VUILevel level) const {
    // The order must follow VUILevel, whose value is the index: Toast is 4 and picks mToastTrans.
    const std::array layers{mBgTrans, mCommonTrans, mPopUITrans, mConstTrans, mToastTrans, mForwardTrans};
    const auto index = static_cast<size_t>(level);
    return index < layers.size() ? layers[index].Get() : nullptr;
}

void VUIManager::DeleteAllUI() {
    // The map is emptied first, so a screen that reaches the manager while being destroyed cannot
    // disturb this loop.
    for (const auto& [name, screen] : std::exchange(mAllUI, {})) {
        if (screen) screen->DestroyComponent();
    }
}

void VUIManager::SetResolution(int width, int height) const {
    if (mCanvas) mCanvas->SetReferenceSize(Vec2(width, height));
}

void VUIManager::SetMatchOnWidthOrHeight(float match) const {
    if (mCanvas) mCanvas->SetMatch(match);
}

void VUIManager::Describe(Fields& fields) {
    fields.Add("mBgTrans", mBgTrans);
    fields.Add("mCommonTrans", mCommonTrans);
    fields.Add("mPopUITrans", mPopUITrans);
    fields.Add("mConstTrans", mConstTrans);
    fields.Add("mToastTrans", mToastTrans);
    fields.Add("mForwardTrans", mForwardTrans);
    fields.Add("mUICamera", mUICamera);
    fields.Add("mCanvas", mCanvas);
}

void VUIManager::OnCreate() {
    Object().KeepAcrossScenes();
    SetResolution(1024, 768);
    SetMatchOnWidthOrHeight(0);
}

void VUIManager::OnDispose() {
    VSingletonComponent<VUIManager>::Dispose();
}

}  // namespace Velora
