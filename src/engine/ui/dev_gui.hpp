#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/delegate.hpp"
#include "engine/io/fields.hpp"

// Developer panels, drawn over everything and described anew each frame:
//
//     void OnActivate() override { DevGui::Pass() += {this, &Shaker::DrawPanel}; }
//     void DrawPanel() {
//         DevGui::Window("Shake", [&] { if (DevGui::Button("level 1")) Shake(1); });
//     }
//
// Without a listener this costs nothing.
namespace Engine::DevGui {

// Raised once a frame; the functions below work only inside it.
Event<>& Pass();

void Window(std::string_view title, const std::function<void()>& content);
// Where the next window opens the first time, in pixels from the top left; it stays where it is moved to.
void PlaceNext(Vec2 topLeft);

void Text(std::string_view text);
void Separator();
// Puts the next item to the right of the last one.
void SameLine();

// True in the frame in which it is clicked.
bool Button(std::string_view label);
// Of that size in pixels.
bool Button(std::string_view label, Vec2 size);
// True while it is held.
bool RepeatButton(std::string_view label);

// These are true when they changed the value.
bool Edit(std::string_view label, bool& value);
bool Edit(std::string_view label, int& value);
bool Edit(std::string_view label, float& value);
bool Edit(std::string_view label, std::string& value);
bool Edit(std::string_view label, float& value, float min, float max);
// One line of text, true in the frame in which Enter ends it.
// An edit keeps its own copy of the text while it has the keyboard: to show a text set from outside, give it a new
// label, and the keyboard with FocusNext.
bool EditLine(std::string_view label, std::string& value);
void FocusNext();
// Kinds of field without an editor of their own are edited as JSON text.
bool Edit(const Fields& fields);

// A panel lies at that point, in pixels from the bottom left.
bool Covers(Vec2 screenPoint);

}  // namespace Engine::DevGui
