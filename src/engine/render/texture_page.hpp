#pragma once

#include <optional>
#include <vector>

#include "engine/render/texture.hpp"

namespace Engine {

// Pictures side by side on one texture, so that what is drawn from several of them can be drawn together. Each keeps a
// copy of its edge pixels around it, so that it samples as it did alone with Wrap::Clamp. Main memory holds only the
// pictures themselves, which are decoded anew for each upload: at the first use, and after a loss of the context. Once
// sent, a picture from a file lets go of its bytes until such an upload reads them again. DecodeAhead decodes and
// edges on the worker all the pictures that the next upload sends.
class TexturePage final : public Texture {
public:
    explicit TexturePage(IVec2 size) : Texture(size, {}) {}

    // The room that a picture of this size takes on a page, with its edges.
    static IVec2 Footprint(IVec2 picture);

    // Where the picture's own top left lies, in pixels from the page's top left, or none when the page has no room
    // for it, or the picture is a render target or has sampling options of its own. Each picture goes as high up as
    // there is room for it, and of those places to the leftmost, so that a short picture can fill the room under
    // another short one beside a tall one.
    std::optional<IVec2> Add(std::shared_ptr<const Texture> picture);

    unsigned Upload() const override;
    bool AwaitsDecoding() const override;
    void DecodeAhead() const override;

private:
    // A stretch of columns whose top free row is `top`.
    struct Span {
        int x, width, top;
    };
    struct Placed {
        std::shared_ptr<const Texture> picture;
        IVec2 corner;
        // With its edges and the rows from the bottom, when it was decoded ahead.
        mutable Worker::Pending<std::optional<Image>> ahead;
    };

    void LetGoOfDecodedAhead() const override;
    // Those of placed_ that the next upload sends.
    std::span<const Placed> Unsent() const;

    std::vector<Placed> placed_;
    // The pictures that are already on the graphics processor.
    mutable size_t sent_ = 0;
    // From the left, covering the page's width.
    std::vector<Span> skyline_{{0, Width(), 0}};
};

}  // namespace Engine
