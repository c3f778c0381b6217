#pragma once

#include <functional>

#include "engine/ui/box.hpp"

namespace Engine::Ui {

class Graphic;

// One of an animator's setups. The curves run from time 0 to 1; one that is left out changes nothing.
struct Motion {
    void Describe(Fields& fields);

    float duration = 0;
    float delay = 0;
    Curve alpha, scale, scaleY, x, y, angle;
};

// A motion that every copy of an animator shares, since none of them changes it. Reading a file into one makes a new
// motion, from a copy of the old where the file leaves things out.
class SharedMotion {
public:
    const Motion& operator*() const;
    const Motion* operator->() const { return &**this; }

private:
    friend struct FieldCodec<SharedMotion>;
    std::shared_ptr<const Motion> motion_;
};

// Brings its object in, keeps it moving and takes it out, in real time. It changes only the look, never the layout;
// the opacity goes to the `fade` graphic if there is one, else to the object's Group if there is one.
class Animator final : public Element {
public:
    enum class Setup { Intro, Loop, Outro };

    // Drops the completion of whatever was playing. The intro goes on to the loop; the outro leaves the object in its
    // last pose until the next play or activation. The completion is never called from inside Play.
    void Play(Setup setup, std::function<void()> completed = {});
    // Back to the resting pose.
    void Stop();

    // With the delay.
    float Duration(Setup setup) const;
    Setup Current() const { return current_; }
    // True from a play until the outro has ended: the loop counts, even an empty one.
    bool IsPlaying() const { return playing_; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // While a display is open but drawing is switched off, a playing animator keeps its time every frame, but poses
    // its object only when the look is asked for: whoever reads the boxes' looks, as the display list does, calls
    // this first. Animators that fade a graphic or a group, whose opacity others may read, pose every frame.
    static void PoseThoseBehind();

private:
    const Motion& MotionOf(Setup setup) const { return *motions_[static_cast<size_t>(setup)]; }
    Box& TargetBox() const;
    void Advance();
    void SetTicking(bool ticking);
    void Pose(const Motion& motion, float progress);
    // The pose of the current setup at the present time, as a frame gives it.
    void PoseNow();

    std::array<SharedMotion, 3> motions_;
    Ref<SceneObject> target_;
    Ref<Graphic> fade_;
    bool autoPlay_ = false;

    Setup current_ = Setup::Loop;
    bool playing_ = false;
    bool faded_ = false;
    bool ticking_ = false;
    // Whether the last pose changed nothing but the look, and whether a frame has left the pose behind since.
    bool looksOnly_ = false;
    bool poseBehind_ = false;
    float time_ = 0;
    std::function<void()> completed_;
};

}  // namespace Engine::Ui

namespace Engine {

template <>
struct FieldCodec<Ui::SharedMotion> {
    static void Read(const DataNode& node, Ui::SharedMotion& value, const ReadContext& context) {
        auto motion = std::make_shared<Ui::Motion>(*value);
        FieldCodec<Ui::Motion>::Read(node, *motion, context);
        value.motion_ = std::move(motion);
    }
    static DataNode Write(const Ui::SharedMotion& value) { return FieldCodec<Ui::Motion>::Write(*value); }
};

}  // namespace Engine
