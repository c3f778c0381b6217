#pragma once

#include "engine/scene/scene_object.hpp"

namespace Testing {

// A root canvas for the objects of a test.
Engine::SceneObject* MakeCanvas();

// Of the object's box once it is laid out, in pixels from the bottom left.
Engine::Vec2 MiddleOf(Engine::SceneObject& object);

// Taps that point as a player would, so whatever lies on top of it gets the tap.
void TapOn(Engine::SceneObject& object);

}  // namespace Testing
