/*
 * Gives components short calls to place, name, nest and show their scene object. The calls act on
 * Object(), so they also affect the other components on it and, for position and visibility, what
 * hangs below it.
 */
#pragma once

#include <any>
#include <span>
#include <string>

#include "engine/base/delegate.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine::Ui {
struct PointerEvent;
}

namespace Velora {

// The usual shapes of a UI callback.
struct VVoidDelegate {
    using WithVoid = Engine::Delegate<>;
    using WithGo = Engine::Delegate<Engine::SceneObject*>;
    using WithParams = Engine::Delegate<std::span<const std::any>>;
    using WithEvent = Engine::Delegate<const Engine::Ui::PointerEvent&>;
    using WithObj = Engine::Delegate<Engine::Tracked*>;
    using WithBool = Engine::Delegate<bool>;
};

// A component that can be placed, named, nested, shown and hidden as a whole.
class VBehaviour : public Engine::Component {
public:
    Engine::SceneObject& myTransform() const { return Object(); }
    Engine::SceneObject& gameObj() const { return Object(); }

    void setPosition(Engine::Vec3 position) const { Object().SetLocalPosition(position); }
    // Keeps the depth the object has now.
    void setPosition(float x, float y) const { setPosition({x, y, Object().LocalPosition().z}); }

    void addChild(VBehaviour& child) { child.addTo(*this); }
    void addTo(VBehaviour& newParent);

    void setName(std::string name) const { Object().SetName(std::move(name)); }
    const std::string& getName() const { return Object().Name(); }

    void show();
    void hide();

    // addTo sets it; giving the scene object another parent directly leaves it unchanged.
    Engine::Ref<VBehaviour> parent;

protected:
    // Runs after the object has been switched on.
    virtual void onShow() {}
    virtual void onHide() {}
};

}  // namespace Velora
