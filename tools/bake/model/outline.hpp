#pragma once

#include <vector>

#include "engine/render/image.hpp"

namespace Bake::Model {

// A four-cornered outline, in pixels from the image's top left, that holds every point of `kept` where a filtered read
// of the image meets a pixel that is not wholly transparent, and reaches at most `reach` pixels beyond `kept`. Drawn
// in place of the rectangle it costs the same two triangles; beyond the rectangle it shows only what the trimming cut
// off: the outermost pixels' last half pixel of blur, and pixels too faint to keep. Empty when it would not cover
// markedly less than the rectangle.
std::vector<Engine::Vec2> TightOutline(const Engine::Image& image, const Engine::Rect& kept, float reach);

}  // namespace Bake::Model
