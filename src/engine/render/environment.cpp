/*
 * Keeps the active lights in order of activation and holds the one Environment, which a
 * SceneEnvironment overwrites with its own copy when it activates.
 */
#include "engine/render/environment.hpp"

#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"

namespace Engine {
namespace {

std::vector<Light*> activeLights;

}  // namespace

Light* Light::First() {
    // If A and then B activate, A is first; once A deactivates B takes over, and A rejoins behind
    // it.
    return activeLights.empty() ? nullptr : activeLights.front();
}

void Light::Describe(Fields& fields) {
    fields.Add("color", color_);
    fields.Add("intensity", intensity_);
}

void Light::OnActivate() {
    activeLights.push_back(this);
}

void Light::OnDeactivate() {
    std::erase(activeLights, this);
}

Environment& Environment::Current() {
    static Environment environment;
    return environment;
}

void SceneEnvironment::Describe(Fields& fields) {
    // These fields belong to the component's own copy, so a later change to them reaches
    // Environment::Current() only through another Apply.
    fields.Add("skybox", environment_.skybox);
    fields.Add("sun", environment_.sun);
    fields.Add("ambientSky", environment_.ambientSky);
    fields.Add("ambientGround", environment_.ambientGround);
    fields.Add("ambientIntensity", environment_.ambientIntensity);
    fields.Add("reflectionIntensity", environment_.reflectionIntensity);
    fields.Add("reflectionBounces", environment_.reflectionBounces);
    fields.Add("fog", environment_.fog);
    fields.Add("fogMode", environment_.fogMode);
    fields.Add("fogColor", environment_.fogColor);
    fields.Add("fogStart", environment_.fogStart);
    fields.Add("fogEnd", environment_.fogEnd);
    fields.Add("fogDensity", environment_.fogDensity);
}

}  // namespace Engine
