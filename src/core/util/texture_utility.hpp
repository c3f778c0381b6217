#pragma once

#include <memory>

namespace Engine {
class RenderTarget;
class Texture;
}  // namespace Engine

// Copies of what was drawn into a render target, in main memory, clamped and without mipmaps. Each waits for the
// drawing, and leaves the screen as the target that is drawn to.
namespace TextureUtility {

// Opaque.
std::shared_ptr<Engine::Texture> RenderTexture2Texture2D(const Engine::RenderTarget& renderTexture);

std::shared_ptr<Engine::Texture> RenderTexture2Texture2DPluseAlpha(const Engine::RenderTarget& renderTexture);

// A mask whose opacity is the target's red.
std::shared_ptr<Engine::Texture> RenderTexture2Alpha8(const Engine::RenderTarget& renderTexture);

}  // namespace TextureUtility
