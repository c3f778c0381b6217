#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/curve.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace Engine {

class Sprite;

// Pictures on a tree of 2D bones, keyframed, as one graphic of the interface. It plays in real time.
//
//     SkeletonGraphic:
//       bones:                     # in drawing order, each after its parent; all pictures from one atlas
//         - {name: shield, sprite: UI/Result/shield}
//         - {name: sword, parent: shield, position: [0, 20], rotation: 45, sprite: UI/Result/sword, size: [24, 160]}
//       animations:
//         victory:                 # a Curve for each channel that moves
//           sword: {y: [[0, 200], [0.3, 0]], alpha: [[0, 0], [0.1, 1]]}
//
// x, y and rotation (degrees, anticlockwise) add to the bone's own; scale and alpha multiply it, for its children too.
class SkeletonGraphic final : public Ui::Graphic {
public:
    SkeletonGraphic() : Graphic(false) {}

    // From its start; one that does not loop stays at its end. An unknown name is a warning.
    void Play(std::string_view animation, bool loop = false);
    // Empty before the first Play.
    std::string_view CurrentAnimation() const { return current_ ? current_->first : std::string_view(); }
    bool IsPlaying() const { return current_ && (loop_ || time_ < length_); }

    void Describe(Fields& fields) override;
    void OnLateFrame() override;

private:
    struct Bone {
        void Describe(Fields& fields);

        std::string name;
        std::string parent;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1};
        std::shared_ptr<Sprite> sprite;
        // The sprite's own by default.
        std::optional<Vec2> size;
        Color color;
    };

    struct Channels {
        void Describe(Fields& fields);

        Curve x, y, rotation;
        Curve scale{{{0, 1}}};
        Curve alpha{{{0, 1}}};
    };

    // A bone's place in the graphic.
    struct Posed {
        Mat4 matrix{1};
        float alpha = 1;
    };

    using Animations = std::map<std::string, std::map<std::string, Channels>, std::less<>>;

    Posed Pose(const Bone& bone, const Posed& parent) const;
    void BuildGeometry(Ui::Geometry& geometry) override;

    std::vector<Bone> bones_;
    Animations animations_;
    const Animations::value_type* current_ = nullptr;
    float time_ = 0;
    float length_ = 0;
    bool loop_ = false;
};

}  // namespace Engine
