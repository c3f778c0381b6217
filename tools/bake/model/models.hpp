#pragma once

#include "bake/job.hpp"
#include "bake/model/library.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"

// Bakes the models of "Sources/Models/" (library.hpp has their language). A part says what becomes of it:
//
// figure: {stance: POSE, scale: 1, motions: {idle: breathe, move: walk, attack: slash, die: fall}}
//     The atlas "Figures/<name>", with the sprites "<animation>/<direction>/<frame>/body", "…/team" and "…/shadow".
//     Direction 0 faces +z and the eight go clockwise. Pivots are at the feet and sizes are in world units, so draw
//     all three layers on one card that faces the camera (pitch 45), pulled a unit or two towards it so that the
//     ground does not cut off what lies in front of the feet. "team" is grey: tint it with the force's colour.
//     ListFigures gives the names, lengths and timing of the animations.
//
// mesh: {directions: 1, uv: false}
//     "Models/<name>", for "Shaders/Lit": flat faces whose colours hold the ambient occlusion. Set _TeamColor for
//     roofs and banners. Faces that the map's camera never sees are left out (visibility.hpp). The ground shadow for a
//     yaw of 360 / directions × n is the sprite "Models/<name>_shadows/<n>": lay it flat (pitch 90) at the model's
//     origin, unturned and unscaled. The texture "Models/<name>_shadow" is the first of them over a square of
//     kShadowSpan units; with `uv` a mesh gets coordinates into that square.
//
// card: {yaw: 25, pitch: 28, team: force_blue, shapes: [more to show]}
//     "Cards/<name>", 192 × 192 and transparent, and its one-sprite template among the interface's icons.
//
// portrait: {at: [0, 2, 0], backdrop: COLOUR, team: COLOUR, part: NAME, pose: POSE, yaw: 200}
//     A template "Hero/<name>_CharIcon_<shape>" for each shape of portraits.cpp; `at` is the face. A shape that many
//     are shown of at once has every hero's picture on the atlas "Portraits/CharIcon_<shape>", as the sprite
//     "<name>"; the others are the one-sprite atlases "Portraits/<name>_CharIcon_<shape>".
//
// plant: {}
//     A square cell of the atlas "Models/Plants", with the foot at the middle of its bottom edge (DrawPlants).
//
// diorama: {size: [w, h], at: [x, y, z], pitch, yaw, distance, view: DEGREES, sky: [TOP, HORIZON], haze: DISTANCE}
//     "Pictures/<name>", in perspective; `sun` is an optional direction towards it.
namespace Bake {

void PlanModels(const Content& content, std::vector<Job>& jobs);

namespace Model {

inline constexpr int kFigureDirections = 8;
inline constexpr float kShadowSpan = 16;

// A job that uses it lists "Sources/Models/" among its inputs, or has the fingerprints of what it draws as parameters.
Library LoadLibrary(const Content& content);

struct Figure {
    struct Animation {
        std::string name;
        Motion motion;
    };

    std::string name;
    std::vector<Animation> animations;

    // The resource path of a picture; `layer` is "body", "team" or "shadow".
    std::string SpritePath(std::string_view animation, int direction, int frame, std::string_view layer) const;
};

std::vector<Figure> ListFigures(const Library& library);

// Each figure's template, in "Prefab/Character/": "Hero/hero_…", "Tower/tower_…", and the rest in "Soldier/".
void PlanFigureTemplates(const Library& library, std::vector<Job>& jobs);

struct Sheet {
    Engine::Image image;
    std::vector<Engine::SpriteLayout> sprites;
};

// Nothing is trimmed: a plant has its natural size on a card of rect.width / pixelsPerUnit units.
Sheet DrawPlants(const Library& library);

}  // namespace Model
}  // namespace Bake
