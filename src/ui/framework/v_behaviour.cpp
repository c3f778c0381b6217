/*
 * Nests, shows and hides a component's whole object, switching the object before the matching hook
 * runs.
 */
#include "ui/framework/v_behaviour.hpp"

namespace Velora {

void VBehaviour::addTo(VBehaviour& newParent) {
    Object().SetParent(&newParent.Object());
    parent = &newParent;
}

void VBehaviour::show() {
    Object().SetActive(true);
    onShow();
}

void VBehaviour::hide() {
    Object().SetActive(false);
    onHide();
}

}  // namespace Velora
