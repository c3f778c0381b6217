#pragma once

#include <memory>

namespace Engine {
class Sprite;
}  // namespace Engine

namespace Qv::TwoD {

// The figures of all troop types and heroes stand mixed in one depth order, so pictures of separate sheets would
// break that order into a draw call for each change of sheet. A sheet is therefore copied onto a shared page when a
// figure first shows one of its pictures, and the figure shows the page's copy, which looks the same.
namespace FigureSheets {

// The same picture on a page, with the same name and path, or the sprite itself when its sheet has no room on a page
// or samples unlike one. Each picture and sheet is copied once, until the program shuts down.
std::shared_ptr<Engine::Sprite> Shared(const std::shared_ptr<Engine::Sprite>& sprite);

}  // namespace FigureSheets
}  // namespace Qv::TwoD
