/*
 * Turns named definitions into triangles by walking their entries recursively. Build starts a
 * Builder on one part; a part opens a scope for its parameters and builds its group, and each
 * entry makes its content, which may be another group or part, before it is placed and copied.
 * What is inherited travels down in a Context that is passed by value, so a change reaches the
 * entries within but not the neighbours. Definitions are looked up by name during the walk, so
 * those that a part uses must have been added before it is built.
 */
#include "bake/model/library.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>
#include <utility>

#include "bake/model/primitives.hpp"
#include "engine/base/color.hpp"

namespace Bake::Model {
namespace {

constexpr int kDeepestNesting = 40;
constexpr float kPaintThickness = 0.0012f;
// A regular hex 8.66 wide is 10 deep, and rows interlock at three quarters of that depth.
constexpr float kHexWidth = 8.66f, kHexRowDepth = 7.5f;
constexpr std::string_view kMetals[] = {"steel", "iron", "gold", "bronze"};

Finish ReadFinish(const DataNode& node) {
    if (node.AsText() == "matte") return Finish::Matte;
    if (node.AsText() == "metal") return Finish::Metal;
    if (node.AsText() == "glow") return Finish::Glow;
    node.Fail("the finish is matte, metal or glow");
}

// The original is replaced and not kept: it survives only as the copy for an identity placement,
// and an empty list leaves nothing. Copies share the shape numbers of the original.
void Multiply(Geometry& geometry, const std::vector<Mat4>& placements) {
    Geometry all;
    for (const Mat4& placement : placements) {
        Geometry copy = geometry;
        Transform(copy, placement);
        Append(all, copy);
    }
    geometry = std::move(all);
}

// Each placement is worked out from the start and not from the one before: with a step of 1 along
// x and a turn of 90 about y, copy 2 stands at x = 2, turned by 180 on its own origin. Copy 0 is
// the identity.
std::vector<Mat4> Series(int count, Vec3 step, Vec3 turn) {
    std::vector<Mat4> placements;
    for (int i = 0; i < count; ++i) {
        placements.push_back(Engine::Trs(step * float(i), Engine::FromEuler(turn * float(i)), Vec3(1)));
    }
    return placements;
}

std::vector<Mat4> Places(const DataNode& list, const Scope& scope) {
    std::vector<Mat4> placements;
    for (const DataNode& place : list.Items()) {
        const auto items = place.Items();
        if (items.size() < 3 || items.size() > 5) place.Fail("a place is x, y, z, and optionally yaw and scale");
        // Yaw 0 and scale 1 stand in for what is left out, so [1, 0, 2] becomes 1, 0, 2, 0, 1.
        float n[5] = {0, 0, 0, 0, 1};
        for (size_t i = 0; i < items.size(); ++i) n[i] = scope.Number(items[i]);
        placements.push_back(Engine::Trs({n[0], n[1], n[2]}, Engine::FromEuler(0, n[3], 0), Vec3(n[4])));
    }
    return placements;
}

// Each step copies the result of the one before, so the numbers multiply: a repeat of 4, a ring of
// 6 and a mirror of xz make 4 * 6 * 2 * 2 = 96. The limit holds for the repeat and the ring
// separately, not for the product.
void MakeCopies(Geometry& geometry, const DataNode& entry, const Scope& scope) {
    constexpr int kMostCopies = 200;
    if (const DataNode* repeat = entry.Find("repeat")) {
        repeat->AllowOnly({"count", "step", "turn"});
        Multiply(geometry, Series(scope.Count(*repeat, "count", 2, 0, kMostCopies), scope.Vector3(*repeat, "step", {}),
                                  scope.Vector3(*repeat, "turn", {})));
    }
    // The entry has already been placed, so its distance from the y axis is the radius of the
    // ring. Six copies stand 60 degrees apart, and the last stops one step short of the first.
    if (const int count = scope.Count(entry, "ring", 1, 1, kMostCopies); count > 1) {
        Multiply(geometry, Series(count, {}, {0, 360.0f / float(count), 0}));
    }
    if (const DataNode* places = entry.Find("places")) Multiply(geometry, Places(*places, scope));
    if (const DataNode* mirror = entry.Find("mirror")) {
        for (const char axis : mirror->AsText()) {
            if (axis != 'x' && axis != 'z') mirror->Fail("the mirror is x, z or xz");
            Multiply(geometry, {Mat4(1), Engine::Trs({}, {}, axis == 'x' ? Vec3(-1, 1, 1) : Vec3(1, 1, -1))});
        }
    }
}

// Turns a part into triangles.
class Builder {
public:
    // What an entry inherits from the one around it.
    struct Context {
        // Both pointers are borrowed from a caller further up the walk, which has to keep the
        // scope and the pose alive until the entries within are built.
        const Scope* scope;
        const Pose* pose;
        Surface surface;
        int depth = 0;
    };

    explicit Builder(const Library& library) : library_(library) {}

    Geometry Part(const DataNode& part, const DataNode* arguments, Context context) {
        // The depth counts parts within parts, not groups, and siblings do not add to it. A part
        // that reaches itself, directly or through others, fails at level 41 instead of recursing
        // without end.
        if (++context.depth > kDeepestNesting) part.Fail(fmt::format("\"{}\" uses itself", part.Key()));
        Scope scope(context.scope);
        // The defaults are bound before the arguments, and both are given the user's scope to read
        // from, so that `with` can pass on the user's own parameters.
        if (const DataNode* defaults = part.Find("params")) scope.Bind(*defaults, *context.scope);
        if (arguments) scope.Bind(*arguments, *context.scope);
        context.scope = &scope;
        return Group(part["shapes"], context);
    }

private:
    // Paint lands on the nearest unpainted entry before it, and on nothing earlier. A coat does
    // not become part of the canvas; the next one is projected onto the same canvas but lifted
    // higher, the third by 0.0036, so that coats do not fight over the same depth.
    Geometry Group(const DataNode& shapes, const Context& context) {
        Geometry all, canvas;
        int coats = 0;
        for (const DataNode& entry : shapes.Items()) {
            Geometry geometry = Entry(entry, context);
            if (IsPainted(entry)) {
                if (canvas.empty()) entry.Fail("there is no shape before this to paint on");
                Append(all, Project(geometry, canvas, kPaintThickness * float(++coats)));
            } else {
                Append(all, geometry);
                canvas = std::move(geometry);
                coats = 0;
            }
        }
        return all;
    }

    Geometry Entry(const DataNode& entry, Context context) {
        entry.AllowOnly({"box",    "block", "ball",  "lathe",  "rod",   "plate",  "paint", "spot",   "line",
                         "bevel",  "taper", "sides", "arc",    "thick", "ridge",  "round", "rough",  "seed",
                         "smooth", "use",   "with",  "shapes", "hexes", "legend", "color", "team",   "finish",
                         "pose",   "scale", "joint", "turn",   "at",    "repeat", "ring",  "mirror", "places"});
        const Scope& scope = *context.scope;
        if (const DataNode* color = entry.Find("color")) context.surface = library_.ReadSurface(*color, scope);
        // This has to follow the colour, which replaces the whole surface: `color: steel` sets
        // metal, and `finish: matte` then overrides it. For the same reason an entry with its own
        // colour loses the finish that its group handed down.
        if (const DataNode* finish = entry.Find("finish")) context.surface.finish = ReadFinish(*finish);
        Pose ownPose;
        // `ownPose` lives as long as this call, because the context points to it. Placement reads
        // the same context, so the pose also turns a joint named by this very entry.
        if (const DataNode* pose = entry.Find("pose")) context.pose = &(ownPose = ReadPose(*pose));

        Geometry geometry = Content(entry, context);
        // This comes after the content, so it reaches the team colours of everything within,
        // unless an inner entry has settled them already.
        if (const DataNode* team = entry.Find("team")) SettleTeam(geometry, library_.ReadSurface(*team, scope).color);
        Transform(geometry, Placement(entry, context));
        MakeCopies(geometry, entry, scope);
        return geometry;
    }

    Geometry Content(const DataNode& entry, const Context& context) {
        if (const DataNode* shapes = entry.Find("shapes")) return Group(*shapes, context);
        if (const DataNode* rows = entry.Find("hexes")) return Hexes(*rows, entry["legend"], context);
        if (const DataNode* use = entry.Find("use")) {
            const std::string name = context.scope->Text(*use);
            return name == "none" ? Geometry() : Part(library_.Definition(name, *use), entry.Find("with"), context);
        }
        std::optional<Geometry> geometry = MakePrimitive(entry, *context.scope);
        if (!geometry) entry.Fail("this entry names no primitive, part or group");
        // Every primitive gets a new number, also when the same part is used twice. Copies are
        // made later and keep the number.
        ++shapeCount_;
        for (Triangle& triangle : *geometry) {
            triangle.surface = context.surface;
            triangle.shape = shapeCount_;
        }
        return std::move(*geometry);
    }

    static Mat4 Placement(const DataNode& entry, const Context& context) {
        const Scope& scope = *context.scope;
        Mat4 matrix =
            Engine::Trs(scope.Vector3(entry, "at", {}), Engine::FromEuler(scope.Vector3(entry, "turn", {})), Vec3(1));
        if (const DataNode* joint = entry.Find("joint")) {
            const auto posed = context.pose->find(scope.Text(*joint));
            if (posed != context.pose->end()) matrix *= posed->second.Matrix();
        }
        // The matrices act from right to left: scale, joint, turn, at. With scale 2 and at x = 1,
        // a point at x = 0.5 goes to 1 and then to 2. A joint that the pose does not mention adds
        // nothing.
        return matrix * Engine::Trs({}, {}, scope.Vector3(entry, "scale", Vec3(1)));
    }

    // A letter is half a hex wide, the first row is the farthest, and the middle lies at the origin. Each hex is
    // turned and tinted a little differently.
    Geometry Hexes(const DataNode& rowList, const DataNode& legend, const Context& context) {
        const auto rows = rowList.Items();
        size_t width = 0;
        // The longest row sets the middle for all of them, so a shorter row counts as if it were
        // filled up with spaces on the right.
        for (const DataNode& row : rows) width = std::max(width, row.AsText().size());
        Geometry all;
        for (int y = 0; y < std::ssize(rows); ++y) {
            const std::string& letters = rows[y].AsText();
            for (int x = 0; x < std::ssize(letters); ++x) {
                if (letters[x] == ' ') continue;
                const DataNode* entry = legend.Find(letters.substr(x, 1));
                if (!entry) rows[y].Fail(fmt::format("the legend has no \"{}\"", letters[x]));
                Geometry hex = Entry(*entry, context);
                // In rows of five letters the last one stands at (4 - 2) * 4.33 = 8.66; of three
                // rows the first lies at z = 7.5.
                const Vec3 center((float(x) - float(width - 1) / 2) * kHexWidth / 2, 0,
                                  (float(rows.size() - 1) / 2 - float(y)) * kHexRowDepth);
                // Noise stays below 1, so the turn is 0 to 5 sixths of a circle, which leaves the
                // outline of a hex in place. It depends on the cell alone and comes out the same
                // in every bake.
                Transform(hex, Engine::Trs(center, Engine::FromEuler(0, 60 * std::floor(Noise(x, y) * 6), 0), Vec3(1)));
                for (Triangle& triangle : hex) triangle.surface.color *= 0.96f + 0.08f * Noise(x, y, 1);
                Append(all, hex);
            }
        }
        return all;
    }

    const Library& library_;
    int shapeCount_ = 0;
};

// Calls `visit` with the start of every value, up to any factor.
void VisitNames(const DataNode& node, const std::function<void(const std::string&)>& visit) {
    // "wood*0.8" gives "wood", and a text without a factor is passed whole. Numbers are visited
    // too; a visitor has to ignore what it does not know.
    if (node.IsScalar()) return visit(node.AsText().substr(0, node.AsText().find('*')));
    for (const DataNode& child : node.IsMap() ? node.Entries() : node.Items()) VisitNames(child, visit);
}

}  // namespace

void Library::Add(const DataNode& file) {
    for (const DataNode& definition : file.Entries()) {
        // Emplacing keeps the first definition of a name, so a duplicate can report where that one
        // is. The index holds positions and not pointers, because the vector moves its nodes when
        // it grows; a reference from Definition does not outlast the next Add either.
        const auto [known, added] = indices_.emplace(definition.Key(), definitions_.size());
        if (!added) {
            definition.Fail(
                fmt::format("\"{}\" is already defined at {}", known->first, definitions_[known->second].Where()));
        }
        definitions_.push_back(definition);
    }
}

const DataNode& Library::Definition(std::string_view name, const DataNode& user) const {
    const auto found = indices_.find(name);
    if (found == indices_.end()) user.Fail(fmt::format("there is no part or motion \"{}\"", name));
    return definitions_[found->second];
}

Geometry Library::Build(const DataNode& part, const Pose& pose) const {
    const Scope outermost;
    Geometry geometry = Builder(*this).Part(part, nullptr, {&outermost, &pose});
    // This also happens when every entry is "none" or is scaled to 0 on some axis.
    if (geometry.empty()) part.Fail("the model has no shapes");
    return geometry;
}

Surface Library::ReadSurface(const DataNode& node, const Scope& scope) const {
    const std::string text = scope.Text(node), name = text.substr(0, text.find('*'));
    Surface surface{.team = name == "team"};
    if (!surface.team) {
        // The palette goes first, and only a name that it lacks is read as a hex colour. The
        // team's colour skips both and stays white, so that "team*0.5" becomes a grey of 0.5.
        const DataNode* named = palette_.Find(name);
        const auto color = Engine::Color::FromHex(named ? named->AsText() : name);
        if (!color) node.Fail(fmt::format("there is no colour \"{}\"", name));
        surface.color = color->ToVec4();
    }
    if (std::ranges::count(kMetals, name) > 0) surface.finish = Finish::Metal;
    const char* const end = text.data() + text.size();
    // `at` stands on a '*' at each round, or the text is malformed. "wood*0.8*0.5" darkens twice,
    // to 0.4; "wood*" fails for want of a number, and "wood*0.8x" because the x is not a '*'.
    for (const char* at = text.data() + name.size(); at != end;) {
        float factor = 1;
        const auto [after, error] = std::from_chars(at + 1, end, factor);
        if (*at != '*' || error != std::errc()) node.Fail(fmt::format("\"{}\" has a malformed factor", text));
        surface.color *= factor;
        at = after;
    }
    return surface;
}

std::string Library::Fingerprint(const DataNode& definition) const {
    std::string text = definition.ToJson();
    std::set<std::string> seen;
    const std::function<void(const std::string&)> visit = [&](const std::string& name) {
        // Each name is followed once, which also ends the walk when definitions refer to each
        // other in a circle.
        if (!seen.insert(name).second) return;
        if (const DataNode* color = palette_.Find(name)) text += color->AsText();
        if (const auto found = indices_.find(name); found != indices_.end()) {
            text += definitions_[found->second].ToJson();
            VisitNames(definitions_[found->second], visit);
        }
    };
    VisitNames(definition, visit);
    return text;
}

void SettleTeam(Geometry& geometry, Vec3 color) {
    for (Triangle& triangle : geometry) {
        // Clearing the flag keeps an outer entry from tinting the same triangle a second time, so
        // the innermost `team` wins.
        if (std::exchange(triangle.surface.team, false)) triangle.surface.color *= color;
    }
}

}  // namespace Bake::Model
