/*
 * Adjusts how the renderers below an object are drawn, either by handing them one shared material
 * or by giving them hues of their own. Both components collect their renderers once, at start, so
 * renderers added later are left alone.
 */
#include "core/components/material_components.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"

using namespace Engine;

namespace {

// Shaders are matched by name, not by identity. A missing material or shader matches nothing, so
// an empty shareMaterial replaces nothing.
bool HaveSameShader(const Material* a, const Material* b) {
    return a && b && a->GetShader() && b->GetShader() && a->GetShader()->Name() == b->GetShader()->Name();
}

}  // namespace

void AutoShareMaterial::Describe(Fields& fields) {
    fields.Require("shareMaterial", shareMaterial);
}

void AutoShareMaterial::OnStart() {
    const std::vector<Renderer*> found = Object().GetComponentsInChildren<Renderer>();
    renders.assign(found.begin(), found.end());
    StartRoutine(ShareLater());
}

Routine AutoShareMaterial::ShareLater() {
    co_await Seconds(1);
    for (Renderer* renderer : renders) {
        // A renderer may have been destroyed during the wait, which is why it is checked first.
        if (renderer && HaveSameShader(renderer->SharedMaterial().get(), shareMaterial.get())) {
            renderer->SetMaterial(shareMaterial);
        }
    }
    DestroyComponent();
}

void DifferentTexShader::Describe(Fields& fields) {
    fields.Add("_RChannelHue", _RChannelHue);
    fields.Add("_GChannelHue", _GChannelHue);
    fields.Add("_BChannelHue", _BChannelHue);
}

void DifferentTexShader::OnStart() {
    PropertyBlock hues;
    hues.SetColor("_RChannelHue", _RChannelHue);
    hues.SetColor("_GChannelHue", _GChannelHue);
    hues.SetColor("_BChannelHue", _BChannelHue);
    // The assignment replaces the renderer's whole property block, including values set there
    // earlier.
    for (Renderer* renderer : Object().GetComponentsInChildren<Renderer>()) renderer->Properties() = hues;
}
