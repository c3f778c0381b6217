#pragma once

#include <optional>
#include <vector>

#include "engine/render/texture.hpp"

namespace Engine {

// Pictures side by side on one texture, so that what is drawn from several of them can be drawn together. Each keeps a
// copy of its edge pixels around it, so that it samples as it did alone with Wrap::Clamp. Main memory holds only the
// pictures themselves, which are decoded anew for each upload: at the first use, and after a loss of the context.
class TexturePage final : public Texture {
public:
    explicit TexturePage(IVec2 size) : Texture(size, {}) {}

    // The room that a picture of this size takes on a page, with its edges.
    static IVec2 Footprint(IVec2 picture);

    // Where the picture's own top left lies, in pixels from the page's top left, or none when the page has no room
    // for it, or the picture is a render target or has sampling options of its own. The page is filled in rows, from
    // the top left.
    std::optional<IVec2> Add(std::shared_ptr<const Texture> picture);

    unsigned Upload() const override;

private:
    struct Placed {
        std::shared_ptr<const Texture> picture;
        IVec2 corner;
    };

    std::vector<Placed> placed_;
    // The pictures that are already on the graphics processor.
    mutable size_t sent_ = 0;
    IVec2 cursor_{0};
    int rowHeight_ = 0;
};

}  // namespace Engine
