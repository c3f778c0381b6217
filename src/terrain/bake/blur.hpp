#pragma once

#include "engine/render/command_buffer.hpp"

// Records the three passes of the material "FastBlur", and gives the temporary target that will hold the result.
inline std::shared_ptr<Engine::RenderTarget> RecordBlur(Engine::CommandBuffer& cmd,
                                                        std::shared_ptr<Engine::Texture> source, int size,
                                                        const Engine::Material& blur) {
    const auto first = Engine::RenderTarget::Temporary(Engine::IVec2(size));
    const auto second = Engine::RenderTarget::Temporary(Engine::IVec2(size));
    cmd.Blit(std::move(source), first, blur, 0);
    cmd.Blit(first, second, blur, 1);
    cmd.Blit(second, first, blur, 2);
    return first;
}
