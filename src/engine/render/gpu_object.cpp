/*
 * Creates and deletes graphics objects by kind and stamps each one with the number of the context
 * it was made in. An object counts as held while its stamp equals the current number, so raising
 * that number empties the older ones at once, and their destructors then make no graphics call.
 */
#include "engine/render/gpu_object.hpp"

#include <GLES3/gl3.h>

#include <utility>

namespace Engine {
namespace {

// Starts at 1 because a stamp of 0 marks an object that holds nothing.
uint32_t currentContext = 1;
int liveCount = 0;
uint64_t generation = 0;

}  // namespace

GpuObject::GpuObject(Kind kind) : kind_(kind), context_(currentContext) {
    switch (kind) {
        case Kind::Texture:
            glGenTextures(1, &name_);
            break;
        case Kind::Buffer:
            glGenBuffers(1, &name_);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &name_);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &name_);
            break;
        case Kind::Program:
            name_ = glCreateProgram();
            break;
    }
    ++liveCount;
}

GpuObject::GpuObject(GpuObject&& other) noexcept {
    *this = std::move(other);
}

GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
    // The old object of the target moves into the source and is deleted with it, not here. In the
    // move constructor the defaults go across instead, which leaves the source empty.
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(context_, other.context_);
    return *this;
}

GpuObject::~GpuObject() {
    if (!*this) return;
    if (kind_ != Kind::Framebuffer && kind_ != Kind::Renderbuffer) ++generation;
    switch (kind_) {
        case Kind::Texture:
            glDeleteTextures(1, &name_);
            break;
        case Kind::Buffer:
            glDeleteBuffers(1, &name_);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &name_);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &name_);
            break;
        case Kind::Program:
            glDeleteProgram(name_);
            break;
    }
    --liveCount;
}

GpuObject::operator bool() const {
    return context_ != 0 && context_ == currentContext;
}

int GpuObject::LiveCount() {
    return liveCount;
}

uint64_t GpuObject::Generation() {
    return generation;
}

void GpuObject::ForgetAll() {
    ++currentContext;
    ++generation;
    // Forgotten objects return early from their destructors and never lower the count, so it drops
    // to zero here.
    liveCount = 0;
}

}  // namespace Engine
