#pragma once

#include <cstdint>

namespace Engine {

// Owns one object of the graphics context. It reads as empty once that context has gone, so whatever holds one may
// outlive the display and uploads itself again to the next.
class GpuObject {
public:
    enum class Kind { Texture, Buffer, Framebuffer, Renderbuffer, Program };

    GpuObject() = default;
    // Needs an open display.
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&& other) noexcept;
    GpuObject& operator=(GpuObject&& other) noexcept;
    ~GpuObject();

    explicit operator bool() const;
    unsigned Name() const { return name_; }

    // How many there are in the present context.
    static int LiveCount();
    // For the display: every object so far has gone with its context.
    static void ForgetAll();
    // Changes whenever a texture, buffer or program goes, or the context does: a name that was bound may since
    // belong to another object, or to none.
    static uint64_t Generation();

private:
    Kind kind_ = Kind::Texture;
    unsigned name_ = 0;
    uint32_t context_ = 0;
};

}  // namespace Engine
