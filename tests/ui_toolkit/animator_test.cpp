#include "engine/ui/animator.hpp"

#include "engine/render/graphics.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/waiting_list.hpp"
#include "support/drawing.hpp"
#include "ui_toolkit/toolkit_test.hpp"

namespace {

using namespace Engine;
using namespace Testing;
using UiAnimator = ToolkitTest;
using enum Ui::Animator::Setup;

TEST_F(UiAnimator, TheIntroGoesOnToTheLoopWhileTheGameIsPaused) {
    Time::SetScale(0);
    SceneObject& object = Show("{Group: {}, Animator: {use: [Fade, Bob], intro: {duration: 1, delay: 0.5}}}");
    auto& animator = *object.GetComponent<Ui::Animator>();
    const auto& group = *object.GetComponent<Ui::Group>();
    int completions = 0;
    animator.Play(Intro, [&] { ++completions; });
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_EQ(animator.Duration(Intro), 1.5f);

    RunSeconds(1);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.02f);
    EXPECT_EQ(completions, 0);
    RunSeconds(2.15f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_EQ(animator.Current(), Loop);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_NEAR(Ui::Box::Of(object).animated.offset.y, 6, 0.1f);
}

// Copies share their motions: changing a copy's leaves the original's as they were, and keeps what is not changed.
TEST_F(UiAnimator, ACopyThatIsGivenAnotherIntroLeavesTheOriginalsAlone) {
    SceneObject& original = Show("{Group: {}, Animator: {use: Fade, intro: {duration: 1}}}");
    SceneObject& copy = *Instantiate(original, {.parent = canvas_});
    auto& copied = *copy.GetComponent<Ui::Animator>();
    Fields::Of(copied).Read(DataNode::ParseYaml("{intro: {delay: 2}}", "test"));
    EXPECT_EQ(copied.Duration(Intro), 3);
    EXPECT_EQ(original.GetComponent<Ui::Animator>()->Duration(Intro), 1);

    copied.Play(Intro);
    RunSeconds(2.5f);
    EXPECT_NEAR(copy.GetComponent<Ui::Group>()->Alpha(), 0.5f, 0.05f) << "the fade is still there";
}

TEST_F(UiAnimator, ANewPlayDropsTheOldCompletionAndAReusedWidgetAppearsWhole) {
    SceneObject& object = Show("{Image: {}, Animator: {use: Pop}}");
    auto& animator = *object.GetComponent<Ui::Animator>();
    std::string completed;
    animator.Play(Intro, [&] { completed += "intro"; });
    RunFrames(3);
    animator.Play(Outro, [&] { completed += "outro"; });
    RunSeconds(1);
    EXPECT_EQ(completed, "outro");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FALSE(Input::IsOverUi({640, 360}));

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(Input::IsOverUi({1, 1}));

    animator.Play(Outro, [&] { object.DestroyNow(); });
    RunSeconds(1);
    EXPECT_EQ(canvas_->ChildCount(), 0);
}

TEST_F(UiAnimator, ATargetThatIsShownAgainLosesItsOutroPose) {
    auto& animator = *Show("{Animator: {use: Fade, target: Answer}, children: [{name: Answer, Image: {}}]}")
                          .GetComponent<Ui::Animator>();
    animator.Play(Outro);
    RunSeconds(1);
    EXPECT_FALSE(Input::IsOverUi({640, 360}));
    Node("Answer").SetActive(false);
    Node("Answer").SetActive(true);
    EXPECT_TRUE(Input::IsOverUi({640, 360}));
}

// With nothing drawn, a pose that only changes the look waits until the look is asked for, as the pointer does, and
// is then the pose that every frame would have given; a fade of a group, which others read, goes on every frame.
TEST_F(UiAnimator, WithNothingDrawnTheLookIsPosedWhenItIsAskedFor) {
    Testing::OffscreenDisplay display({200, 200});
    const auto play = [&](bool drawing) {
        Graphics::SetDrawing(drawing);
        SceneObject& popping = Show("{Image: {}, Box: {size: 120}, Animator: {use: [Pop, Bob]}}");
        SceneObject& fading = Show("{Group: {}, Animator: {use: Fade, intro: {duration: 1}}}");
        popping.GetComponent<Ui::Animator>()->Play(Intro);
        fading.GetComponent<Ui::Animator>()->Play(Intro);
        const Rect rect = Ui::Box::Of(popping).ScreenRect();
        const Vec2 edge(rect.x + 0.5f, rect.y + rect.height / 2);
        std::vector<std::tuple<float, float, float, bool>> seen;
        for (int step = 0; step < 8; ++step) {
            RunSeconds(0.09f);
            const float alpha = fading.GetComponent<Ui::Group>()->Alpha();
            const bool over = Input::IsOverUi(edge);
            const Ui::Look look = Ui::Box::Of(popping).animated;
            seen.emplace_back(alpha, look.scale.x, look.offset.y, over);
        }
        popping.DestroyNow();
        fading.DestroyNow();
        Graphics::SetDrawing(true);
        return seen;
    };
    const auto drawn = play(true);
    EXPECT_EQ(play(false), drawn);
    EXPECT_NE(std::get<1>(drawn.front()), 1) << "the pop is still growing";
}

// Something that waits for a look, and counts how often it is brought up to date.
class Waiter final : public Component {
public:
    bool waiting = false;
    int brought = 0;
};

// That many waiters, each on an object of its own, which go with it.
struct Waiters {
    explicit Waiters(int count) {
        for (int i = 0; i < count; ++i) {
            objects.emplace_back(SceneObject::Create("Waiter"));
            all.push_back(objects.back()->AddComponent<Waiter>());
        }
    }
    ~Waiters() {
        for (const Ref<SceneObject>& object : objects)
            if (object) object->DestroyNow();
    }
    Waiter& operator[](size_t index) const { return *all[index]; }
    size_t size() const { return all.size(); }

    std::vector<Ref<SceneObject>> objects;
    std::vector<Waiter*> all;
};

// A waiter that falls behind again before the look is brought up to date once; one that caught up meanwhile, or is
// gone, is passed over; one that throws leaves those after it for the next look; and many rounds of falling behind
// lose nobody.
TEST_F(UiAnimator, WaitingListsBringEachWaiterUpToDateOnce) {
    Ui::WaitingList<Waiter> list;
    const Waiters waiters(200);
    const auto bring = [](Waiter& one) { ++one.brought; };

    for (int again = 0; again < 3; ++again) list.Add(waiters[0], &Waiter::waiting);
    list.Add(waiters[1], &Waiter::waiting);
    list.Add(waiters[2], &Waiter::waiting);
    waiters[1].waiting = false;
    waiters.objects[2]->DestroyNow();
    list.BringUpToDate(&Waiter::waiting, bring);
    EXPECT_EQ(waiters[0].brought, 1);
    EXPECT_FALSE(waiters[0].waiting);
    EXPECT_EQ(waiters[1].brought, 0);

    list.Add(waiters[3], &Waiter::waiting);
    list.Add(waiters[4], &Waiter::waiting);
    EXPECT_THROW(list.BringUpToDate(&Waiter::waiting,
                                    [](Waiter& one) {
                                        if (one.brought++ == 0) throw std::runtime_error("broken");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(waiters[4].brought, 0);
    list.BringUpToDate(&Waiter::waiting, bring);
    EXPECT_EQ(waiters[3].brought, 1) << "the one that threw is not tried again";
    EXPECT_EQ(waiters[4].brought, 1);

    // Rounds in which most catch up by themselves before the look, so that the list is swept on the way.
    for (int round = 0; round < 10; ++round) {
        for (size_t i = 5; i < waiters.size(); ++i) list.Add(waiters[i], &Waiter::waiting);
        for (size_t i = 5; i < waiters.size(); i += 2) waiters[i].waiting = false;
    }
    list.BringUpToDate(&Waiter::waiting, bring);
    for (size_t i = 5; i < waiters.size(); ++i) EXPECT_EQ(waiters[i].brought, i % 2 == 0 ? 1 : 0) << i;
}

// One that falls behind while the look is being brought up to date comes in the same walk, and listing it with 64
// listed already, which would sweep the list at any other time, passes over none of those still to come.
TEST_F(UiAnimator, AWaiterListedDuringTheWalkComesInTheSameWalk) {
    Ui::WaitingList<Waiter> list;
    const Waiters waiters(65);
    for (int i = 0; i < 64; ++i) list.Add(waiters[i], &Waiter::waiting);
    list.BringUpToDate(&Waiter::waiting, [&](Waiter& one) {
        ++one.brought;
        if (&one == &waiters[20]) list.Add(waiters[64], &Waiter::waiting);
    });
    for (size_t i = 0; i < waiters.size(); ++i) {
        EXPECT_EQ(waiters[i].brought, 1) << i;
        EXPECT_FALSE(waiters[i].waiting) << i;
    }
}

}  // namespace
