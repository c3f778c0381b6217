#pragma once

#include <map>
#include <string>
#include <vector>

#include "bake/model/motion.hpp"

// A model file is a map of named parts and motions, and all files share their names. A part is
//
//     hut:
//       params: {width: 2, wall: linen}       # defaults; a parameter without one comes from the part that uses this
//       shapes:
//         - {block: [$width, 1, 2], color: $wall}
//         - {use: window, with: {width: 0.4}, at: [0.5, 0.5, -1], mirror: x}
//         - {joint: door, at: [0, 0, -1], shapes: [...]}
//
// An entry of `shapes` is a primitive (primitives.hpp), a `use` of another part ("none" is nothing), a group with its
// own `shapes`, or `hexes`: rows of letters, with a `legend` from letter to entry, laid out like the game's map.
// Any entry may have, applied in this order:
//
//     color: wood*0.8         a palette name or "#RRGGBB", darkened or lightened by a factor; groups hand it down.
//                             "team" is the owner's colour, which `team: force_red` settles for the entry
//     finish: metal           matte, metal or glow; steel, iron, gold and bronze are metal unless told otherwise
//     pose: {arm: [90, 0, 0]} a pose of its own for the joints within
//     scale, joint, turn, at  a pose turns a joint about the entry's origin (motion.hpp)
//     repeat: {count: 4, step: [1, 0, 0], turn: [0, 90, 0]}      or   ring: 6, copies around y
//     places: [[x, y, z], [x, y, z, yaw, scale], ...]            a copy at each
//     mirror: x               adds the mirror image; also z and xz
//
// Figures face +z and stand on y = 0; buildings have their front towards -z, where the camera is.
namespace Bake::Model {

class Library {
public:
    explicit Library(DataNode palette) : palette_(std::move(palette)) {}

    void Add(const DataNode& file);

    // In the order in which they were added.
    const std::vector<DataNode>& Definitions() const { return definitions_; }
    // `user` is blamed when there is none.
    const DataNode& Definition(std::string_view name, const DataNode& user) const;

    Geometry Build(const DataNode& part, const Pose& pose = {}) const;

    // "name" or "name*factor".
    Surface ReadSurface(const DataNode& node, const Scope& scope = {}) const;

    // A text that changes with the definition, and with every part, motion and colour that it may use.
    std::string Fingerprint(const DataNode& definition) const;

private:
    DataNode palette_;
    std::vector<DataNode> definitions_;
    std::map<std::string, size_t, std::less<>> indices_;
};

// Gives the team's cloth its colour for good.
void SettleTeam(Geometry& geometry, Vec3 color);

}  // namespace Bake::Model
