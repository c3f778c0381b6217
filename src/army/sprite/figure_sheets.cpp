#include "army/sprite/figure_sheets.hpp"

#include <bit>
#include <optional>
#include <unordered_map>

#include "engine/render/sprite.hpp"
#include "engine/render/texture_page.hpp"
#include "engine/time/loop.hpp"

using namespace Engine;

namespace Qv::TwoD::FigureSheets {
namespace {

// Room for four sheets of soldiers or three of heroes in a row, with smaller sheets filling in under the shorter ones.
// A page whose first sheet is taller is as tall as that sheet needs, so that a sheet that spills over from a full page
// takes no more than it needs. Sizes stay powers of two, so that a picture samples at the same places on any page.
constexpr int kPageWidth = 4096;
constexpr int kRowHeight = 1024, kTallest = 2048;

IVec2 PageSizeFor(const Texture& sheet) {
    const auto height = static_cast<unsigned>(TexturePage::Footprint(sheet.Size()).y);
    return {kPageWidth, std::clamp(static_cast<int>(std::bit_ceil(height)), kRowHeight, kTallest)};
}

struct Place {
    std::shared_ptr<TexturePage> page;
    IVec2 corner;
};

// Each entry holds on to its key, so that no other sprite or sheet can come to have that address.
struct Registry {
    std::shared_ptr<TexturePage> latest;
    std::unordered_map<const Texture*, std::pair<std::shared_ptr<Texture>, std::optional<Place>>> sheets;
    std::unordered_map<const Sprite*, std::pair<std::shared_ptr<Sprite>, std::shared_ptr<Sprite>>> sprites;
};

Registry& Sheets() {
    static Registry registry;
    static constexpr auto release = [] { registry = {}; };
    if (registry.sprites.empty() && !Loop::At(Phase::Shutdown).Contains(+release)) {
        Loop::At(Phase::Shutdown) += +release;
    }
    return registry;
}

std::optional<Place> Add(const std::shared_ptr<TexturePage>& page, const std::shared_ptr<Texture>& sheet) {
    const std::optional<IVec2> corner = page->Add(sheet);
    return corner ? std::optional(Place{page, *corner}) : std::nullopt;
}

// On the latest page, or else on a new one.
std::optional<Place> PlaceOf(Registry& registry, const std::shared_ptr<Texture>& sheet) {
    if (const auto known = registry.sheets.find(sheet.get()); known != registry.sheets.end()) {
        return known->second.second;
    }
    std::optional<Place> place = registry.latest ? Add(registry.latest, sheet) : std::nullopt;
    if (!place) {
        auto fresh = std::make_shared<TexturePage>(PageSizeFor(*sheet));
        place = Add(fresh, sheet);
        if (place) registry.latest = std::move(fresh);
    }
    registry.sheets.emplace(sheet.get(), std::pair(sheet, place));
    return place;
}

}  // namespace

std::shared_ptr<Sprite> Shared(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->GetTexture()) return sprite;
    Registry& registry = Sheets();
    if (const auto known = registry.sprites.find(sprite.get()); known != registry.sprites.end()) {
        return known->second.second;
    }
    std::shared_ptr<Sprite> shared = sprite;
    if (const std::optional<Place> place = PlaceOf(registry, sprite->GetTexture())) {
        SpriteLayout layout = sprite->Layout();
        layout.rect.x += float(place->corner.x);
        layout.rect.y += float(place->corner.y);
        shared = std::make_shared<Sprite>(place->page, std::move(layout));
        shared->SetPath(sprite->Path());
    }
    registry.sprites.emplace(sprite.get(), std::pair(sprite, shared));
    return shared;
}

}  // namespace Qv::TwoD::FigureSheets
