#pragma once

#include <map>
#include <ostream>
#include <string>

#include "engine/scene/scene_object.hpp"

namespace Engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

}  // namespace Engine

namespace Testing {

// A root canvas for the objects of a test.
Engine::SceneObject* MakeCanvas();

// Of the object's box once it is laid out, in pixels from the bottom left.
Engine::Vec2 MiddleOf(Engine::SceneObject& object);

// Where every active box under the active canvases is on the screen, by its path, as laid out now.
std::map<std::string, Engine::Rect> ScreenRects();

// What a layout of every canvas from scratch makes of the boxes that the last one left unchanged: none is the same,
// as that layout would have been.
std::map<std::string, std::pair<Engine::Rect, Engine::Rect>> LaidOutDifferentlyFromScratch();

// Taps that point as a player would, so whatever lies on top of it gets the tap.
void TapOn(Engine::SceneObject& object);

}  // namespace Testing
