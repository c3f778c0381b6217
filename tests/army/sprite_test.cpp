/*
 * Covers the sprite figures from bottom to top: choosing a direction from an angle, running
 * pictures and events, sharing sheet pages, numbering layers for drawing, and the UpdateManager
 * that calls them all. Most animation tests call the manager's fixed step by hand, so they count
 * exact steps and need no clock. Numbering tests hold an offscreen display, because numbers are
 * given when a frame is drawn. A Ticker records the manager's calls, and its tests read the order
 * of entries, removals and rests from that record.
 */
#include <random>

#include "army/sprite/figure_sheets.hpp"
#include "army/sprite/rendering_order.hpp"
#include "army/sprite/sample_controllers.hpp"
#include "army/sprite/sprite_animation.hpp"
#include "engine/input/input.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/template.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using namespace Qv::TwoD;
using OrvExtensions::Qv2D::SpriteAnimation;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;
using State = SpriteAnimator::State;

class Sprites : public Testing::EngineTest {
protected:
    // An animation of the swordsman's first four walking pictures, in eight directions.
    static std::string Animator(std::string_view key, std::string_view name, std::string_view more = "") {
        // One entry for each of the eight directions. Four pictures share 0.396 seconds, 0.099
        // each, so five fixed steps move a figure on by one picture; the step counts in the tests
        // build on this.
        std::string directions;
        for (int direction = 0; direction < 8; ++direction) {
            directions += fmt::format("{{body: [{0}/0/body, {0}/1/body, {0}/2/body, {0}/3/body]}}, ",
                                      fmt::format("Figures/swordsman/move/{}", direction));
        }
        return fmt::format(
            "{}: {{m_AnimationName: {}, m_AnimationDuration: 0.396, m_BodyRenderer: ., directionSprites: [{}], {}}}\n",
            key, name, directions, more);
    }

    // The renderer comes first in the text and the animators name the same object as their body.
    // With several animators, first is the one listed first; controller stays null if the text
    // names none.
    void MakeFigure(const std::string& components) {
        figure = Make("SpriteRenderer: {}\n" + components);
        first = figure->GetComponent<SpriteAnimator>();
        controller = figure->GetComponent<SpriteAnimatorController>();
    }

    // The frame that shows.
    int Frame() const { return Shown(*figure).end()[-6] - '0'; }
    // The name of the picture that shows, such as move/5/0/body: animation, direction, picture and
    // layer. Frame reads the character just before "/body", so it holds for picture numbers of one
    // digit.
    static std::string Shown(const SceneObject& object) {
        return object.GetComponent<SpriteRenderer>()->GetSprite()->Layout().name;
    }

    // Calls the manager directly, so nothing else of a frame runs and the number of steps is
    // exact.
    void Step(int count) const {
        while (count-- > 0) UpdateManager::instance()->OnFixedStep();
    }

    static SceneObject* Spawn(std::string_view path, Vec3 position = {}) {
        return Instantiate(*Resources::Load<Template>(path), {.position = position});
    }

    SceneObject* figure = nullptr;
    SpriteAnimator* first = nullptr;
    SpriteAnimatorController* controller = nullptr;
};

TEST(Directions, GoClockwiseFromNorthWithBoundariesInTheHigherSector) {
    // Angles run anticlockwise from +x in degrees, while directions run clockwise from north. With
    // eight directions each sector is 45 wide: 22.4 still belongs to +x, direction 2, and the
    // boundary at 22.5 goes to the next one, direction 1. Exactly 360 and NaN both give 0.
    const struct {
        int count;
        float alpha;
        int direction;
    } cases[] = {{8, 90, 0},     {8, 0, 2},   {8, -90, 4}, {8, 180, 6}, {8, 22.5f, 1}, {8, 22.4f, 2},
                 {8, 359.9f, 2}, {8, 360, 0}, {8, NAN, 0}, {4, 90, 0},  {4, 0, 1},     {1, 200, 0}};
    for (const auto& [count, alpha, direction] : cases) {
        EXPECT_EQ(DirectionTools(count).GetDirection(alpha), direction) << count << " at " << alpha;
    }
    // A vector without length has no angle and counts as +x.
    EXPECT_EQ(DirectionTools(8).GetDirection(0, 0), 2);
    // Adding 360 to so small a negative angle rounds to exactly 360, which as a bare angle gives
    // 0. A vector must still give 2.
    EXPECT_EQ(DirectionTools(8).GetDirection(1, -1e-8f), 2);
    // The target lies one less in x and in z, to the south-west; the difference in height plays no
    // part.
    EXPECT_EQ(DirectionTools(8).GetDirection(Vec3(5, 0, 5), Vec3(4, 9, 4)), 5);
}

// For every count, the middle of each sector and the sector around +x give the direction listed for it: sector k,
// counted from the one after +x, faces (count div 4 - 1 - k) mod count, and the sector around +x is the last.
TEST(Directions, EverySectorOfEveryCountFacesItsListedDirection) {
    for (int count = 1; count <= 36; ++count) {
        std::vector<int> listed;
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one. For eight directions, k of 0 gives 1, k of 2 gives -1 and so 7, and the last
        // k gives 2, the sector of +x.
        for (int k = 0; k < count; ++k) listed.push_back(((count / 4 - 1 - k) % count + count) % count);
        const DirectionTools tools(count);
        const float step = 360.0f / count;
        // The last sector is left out here because its middle would be 360; it is checked below
        // through 0.
        for (int k = 0; k + 1 < count; ++k) {
            const float middle = step * (k + 1);
            EXPECT_EQ(tools.GetDirection(middle), listed[k]) << count << " at " << middle;
            // The same angle counted the other way round must give the same direction.
            EXPECT_EQ(tools.GetDirection(middle - 360), listed[k]) << count << " at " << middle - 360;
        }
        EXPECT_EQ(tools.GetDirection(0.0f), listed.back()) << count;
        EXPECT_EQ(tools.GetDirection(1.0f, 0.0f), listed.back()) << count;
    }
}

TEST_F(Sprites, ACycleRunsItsPicturesFiresItsEventsAndPausesOnTheIdlePicture) {
    // Events are reported by their place in their list. Both time events fall within the first
    // picture and come as 0 and 1. Picture 2 matches entry 1 of the frame events, and its
    // duplicate, entry 2, is not reported. There is no picture 9, so entry 0 stays silent.
    MakeFigure(Animator("SpriteAnimator", "attack",
                        "m_IdleAnimationName: idle, m_NextAnimationDelay: 0.2, m_AnimationFrameEvents: [9, 2, 2], "
                        "m_AnimationTimeEvents: [0.05, 0.055]") +
               Animator("SpriteAnimator#2", "idle") + "SpriteAnimatorController: {}");
    std::vector<int> events, frames;
    controller->onAnimationEvent += {kApplication, [&](std::string_view, int index) { events.push_back(index); }};

    controller->Play("attack");
    for (int tick = 0; tick < 5; ++tick) {
        frames.push_back(Frame());
        Step(5);
    }
    // The last 0 is not a new cycle: after four pictures the idle animation's picture shows for
    // the delay.
    EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 0));
    EXPECT_THAT(events, ElementsAre(0, 1, 1, kEndEvent));
    EXPECT_EQ(first->state(), State::PLAYING_DELAY);

    // The cycle took 20 steps and the delay of 0.2 seconds takes 10 more. At step 35 the second
    // cycle is therefore on its second picture.
    Step(10);
    EXPECT_EQ(first->state(), State::PLAYING_FRAME);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(Sprites, AWaitListedAnimationFinishesItsRunBeforeASecondRequestSwitches) {
    MakeFigure(Animator("SpriteAnimator", "attack") + Animator("SpriteAnimator#2", "idle") +
               "SpriteAnimatorController: {}");
    // Animations in this list must be allowed to finish before another may take over.
    constexpr std::string_view kWait[] = {"attack"};
    controller->Play("attack");
    Step(5);
    // Asking for the animation that is already playing does not restart it, and an unknown name is
    // ignored, so the picture stays at 1.
    controller->Play("attack");
    controller->Play("unknown");
    controller->Play("idle", kWait);
    EXPECT_EQ(controller->currentAnimation(), "attack");
    EXPECT_EQ(Frame(), 1);

    Step(30);
    // The waiting request made the attack stop at its end on its last picture instead of running
    // round again.
    EXPECT_EQ(first->state(), State::STOP);
    EXPECT_EQ(Frame(), 3);
    controller->SetDirection(5);
    // There are eight directions, 0 to 7, so this turn is ignored and 5 stands.
    controller->SetDirection(8);
    // Turned past the controller, the animator is turned back by a turn the way the controller faces.
    first->SetDirection(2);
    controller->SetDirection(5);
    EXPECT_EQ(first->direction(), 5);
    // The attack has ended, so this time the switch is made, and the new animation starts in the
    // direction kept by the controller.
    controller->Play("idle", kWait);
    EXPECT_EQ(Shown(*figure), "move/5/0/body");
}

TEST_F(Sprites, AChangeOfSpeedKeepsTheFractionPlayedAndZeroHoldsThePicture) {
    MakeFigure(Animator("SpriteAnimator", "idle"));
    first->Play();
    Step(7);
    const float remaining = first->remainAnimationTime();

    // The negative speed is ignored, and zero holds the picture without losing the time already
    // played, as the next check shows.
    first->SetSpeed(-1);
    first->SetSpeed(0);
    Step(50);
    EXPECT_EQ(Frame(), 1);
    first->SetSpeed(2);
    EXPECT_NEAR(first->remainAnimationTime(), remaining / 2, 1e-5);
    // Twice the original 0.396 seconds makes the speed 0.5, so the time left is twice what it was
    // at speed 1.
    first->SetTotalDuration(0.792f);
    EXPECT_FLOAT_EQ(first->speed(), 0.5f);
    EXPECT_NEAR(first->remainAnimationTime(), remaining * 2, 1e-5);

    first->SetSpeed(100);
    first->SetInternalLoop(false);
    // At this speed a single step is longer than the whole run, yet it moves on from picture 1 to
    // picture 2 and no further.
    Step(1);
    EXPECT_EQ(Frame(), 2) << "one picture a step at most";
}

TEST_F(Sprites, EveryFigureHasDistinctPicturesAndStaysDownOnceDead) {
    int figures = 0;
    for (const char* folder : {"Prefab/Character/Hero", "Prefab/Character/Soldier"}) {
        for (const std::string& path : Resources::ListFiles(folder)) {
            SCOPED_TRACE(path);
            ++figures;
            // The resource path goes without the file's extension.
            SceneObject* object = Spawn(path.substr(0, path.rfind('.')));
            const SceneObject& body = *object->Find("body");
            auto* steering = object->GetComponent<Qv2DController>();
            EXPECT_EQ(Shown(body), "idle/0/0/body");

            steering->ChangeDirection({0, 0, -1});
            for (const std::string animation : {"move", "attack", "die"}) {
                steering->Play(animation);
                EXPECT_EQ(Shown(body), animation + "/4/0/body");
                Step(15);
                EXPECT_NE(Shown(body), animation + "/4/0/body");
            }
            // The death animation comes last in the loop above, so these steps run it to its end;
            // the further 77 must not change the picture.
            Step(100);
            const std::string fallen = Shown(body);
            Step(77);
            EXPECT_EQ(Shown(body), fallen);
            EXPECT_THAT(fallen, testing::StartsWith("die/"));
            object->DestroyNow();
        }
    }
    // An empty or misplaced folder would otherwise pass with nothing checked.
    EXPECT_GE(figures, 22);
}

TEST_F(Sprites, FiguresOfSeveralSheetsShowTheirPicturesFromOneSharedPage) {
    SceneObject* soldier = Spawn("Prefab/Character/Soldier/bowman");
    SceneObject* hero = Spawn("Prefab/Character/Hero/hero_chieftain", {3, 0, 0});
    const Sprite& shown = *soldier->Find("body")->GetComponent<SpriteRenderer>()->GetSprite();
    const Sprite& other = *hero->Find("body")->GetComponent<SpriteRenderer>()->GetSprite();
    EXPECT_EQ(shown.GetTexture(), other.GetTexture());
    // One row of sheets, on a page no taller than the row.
    EXPECT_LE(shown.GetTexture()->Size().y, 1024);
    // Moving to the shared page changes the texture but keeps the sprite's path, size and quad, so
    // code that relies on those sees no difference.
    EXPECT_EQ(shown.Path(), "Figures/bowman/idle/0/0/body");
    EXPECT_EQ(shown.Size(), Sprite::Resolve(shown.Path())->Size());
    EXPECT_EQ(shown.Quad(), Sprite::Resolve(shown.Path())->Quad());

    const auto original = Sprite::Resolve("Figures/bowman/idle/0/0/body");
    // The figure shows the very object that Shared gives for the original, so the shared sprite is
    // kept and not made anew for each asking.
    EXPECT_EQ(FigureSheets::Shared(original).get(), &shown);
    // A sprite drawn from a render target does not come from a sheet and is handed back as it is.
    const auto drawn = std::make_shared<Sprite>(std::make_shared<RenderTarget>(IVec2(4)));
    EXPECT_EQ(FigureSheets::Shared(drawn), drawn);
}

TEST_F(Sprites, FiguresAreNumberedInBlocksFromTheBackAndTheRight) {
    const Testing::OffscreenDisplay display;
    const auto orders = [](const SceneObject* object) {
        std::vector<int> found;
        for (const auto* layer : object->GetComponentsInChildren<SpriteRenderer>())
            found.push_back(layer->SortingOrder());
        return found;
    };
    SceneObject* near = Spawn("Prefab/Character/Soldier/bowman", {0, 0, -5});
    SceneObject* left = Make("Qv2DGroupOrder: {}\nSpriteRenderer: {}\nchildren: [{name: a, SpriteRenderer: {}}]");
    // The layers keep their order within the figure: a asks for 9 and b for 0, so b is numbered
    // first. The figure lies level with the left one but has the greater x, so its block comes
    // first.
    SceneObject* right = Make(R"(
position: [1, 0, 0]
RenderingOrderRegister: {spriteRenderers: [a, b]}
children: [{name: a, SpriteRenderer: {sortingOrder: 9}}, {name: b, SpriteRenderer: {}}])");
    RunFrames();
    EXPECT_THAT(orders(right), ElementsAre(1, 0));
    EXPECT_THAT(orders(left), ElementsAre(2, 3));
    // The smallest z comes last. Each block starts where the one before ends, and this figure has
    // three layers.
    EXPECT_THAT(orders(near), ElementsAre(4, 5, 6));

    left->SetActive(false);
    RunFrames();
    // With the left figure gone, its two numbers close up.
    EXPECT_THAT(orders(near), ElementsAre(2, 3, 4));
    left->SetActive(true);
    RunFrames();
    EXPECT_THAT(orders(near), ElementsAre(4, 5, 6));
}

// Without drawing the numbers wait; the first frame drawn after any moves, arrivals and departures numbers every figure
// as a full sort by falling z, then falling x, would.
TEST_F(Sprites, TheFirstFrameDrawnNumbersFiguresAsAFullSortWould) {
    const Testing::OffscreenDisplay display;
    // The fixed seed gives the same moves in each run, so a failure can be repeated.
    std::mt19937 random(5);
    const auto place = [&random](SceneObject& object) {
        object.SetPosition({float(random() % 1000) / 10, 0, float(random() % 1000) / 10});
    };
    std::vector<SceneObject*> figures;
    const auto add = [&] {
        // One layer a figure, so a figure's number is simply its place in the order.
        figures.push_back(Make("SpriteRenderer: {}\nQv2DGroupOrder: {}"));
        place(*figures.back());
    };
    for (int i = 0; i < 40; ++i) add();
    RunFrames();
    const auto order = [](const SceneObject* figure) { return figure->GetComponent<SpriteRenderer>()->SortingOrder(); };
    std::vector<int> drawn;
    for (const SceneObject* figure : figures) drawn.push_back(order(figure));

    Graphics::SetDrawing(false);
    for (int round = 0; round < 5; ++round) {
        for (SceneObject* figure : figures) {
            if (random() % 3 == 0) place(*figure);
        }
        RunFrames();
    }
    // Figures have moved for five rounds, but with drawing off the numbers must still be those of
    // the last frame drawn.
    for (size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(order(figures[i]), drawn[i]) << i;
    for (int i = 0; i < 6; ++i) {
        const auto gone = figures.begin() + static_cast<long>(random() % figures.size());
        (*gone)->SetActive(false);
        figures.erase(gone);
    }
    for (int i = 0; i < 8; ++i) add();
    // Moves a figure that was there before the newcomers, so the one frame drawn has to deal with
    // moves, arrivals and departures together.
    place(*figures.front());
    RunFrames();
    Graphics::SetDrawing(true);
    RunFrames();

    std::vector<SceneObject*> expected = figures;
    std::ranges::stable_sort(expected, [](const SceneObject* a, const SceneObject* b) {
        // NeedSwap asks whether the first of two must go behind the second. With the arguments
        // turned round it says that a belongs before b, which is what the sort needs.
        return InsertionSort::NeedSwap(b->Position(), a->Position(), SortBy::Z);
    });
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(order(expected[i]), static_cast<int>(i)) << i;
}

// Figures that leave while nothing is drawn, enough of them for the list to close up meanwhile, and a figure listed
// twice and taken out once: the first frame drawn numbers each figure still there once, as a full sort would.
TEST_F(Sprites, FiguresThatLeaveUnseenLeaveEachOtherFigureNumberedOnce) {
    const Testing::OffscreenDisplay display;
    std::vector<SceneObject*> figures;
    for (int i = 0; i < 12; ++i) figures.push_back(Make("SpriteRenderer: {}\nQv2DGroupOrder: {}"));
    // The groups lie 3 apart and the added tenths reach 1.1 at most, so no two figures share a z
    // and the expected order has no ties.
    for (int i = 0; i < 12; ++i) figures[i]->SetPosition({0, 0, float(i % 5) * 3 + float(i) / 10});
    RunFrames();
    Graphics::SetDrawing(false);
    for (int i : {0, 1, 2, 3}) figures[i]->SetActive(false);
    RunFrames();
    for (int i : {6, 9}) figures[i]->SetActive(false);
    // Comes back after leaving, also unseen, so it must be numbered again, and once.
    figures[1]->SetActive(true);
    RenderingOrderManager& manager = *RenderingOrderManager::instance();
    auto* twice = figures[11]->GetComponent<RenderingOrderRegister>();
    manager.Add(twice);
    manager.Remove(twice);
    RunFrames();
    Graphics::SetDrawing(true);
    RunFrames();

    std::vector<SceneObject*> expected;
    // Seven of the twelve are still active, and their numbers must run from 0 to 6 without a gap.
    std::ranges::copy_if(figures, std::back_inserter(expected), &SceneObject::ActiveSelf);
    std::ranges::stable_sort(expected, [](const SceneObject* a, const SceneObject* b) {
        return InsertionSort::NeedSwap(b->Position(), a->Position(), SortBy::Z);
    });
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i]->GetComponent<SpriteRenderer>()->SortingOrder(), static_cast<int>(i)) << i;
    }
}

// A figure offered again after its first entry went out has two entries, and two withdrawals leave it unnumbered.
TEST_F(Sprites, AFigureWithdrawnAsOftenAsOfferedIsNumberedNoMore) {
    const Testing::OffscreenDisplay display;
    SceneObject* back = Make("SpriteRenderer: {}\nQv2DGroupOrder: {}");
    SceneObject* front = Make("SpriteRenderer: {}\nQv2DGroupOrder: {}");
    back->SetPosition({0, 0, 10});
    RunFrames();
    RenderingOrderManager& manager = *RenderingOrderManager::instance();
    auto* twice = back->GetComponent<RenderingOrderRegister>();
    // From one entry the count goes to 2, 1, 2, 1 and 0.
    manager.Add(twice);
    manager.Remove(twice);
    manager.Add(twice);
    manager.Remove(twice);
    manager.Remove(twice);
    // A value that numbering would not give, so finding it unchanged shows that the figure was
    // passed over.
    back->GetComponent<SpriteRenderer>()->SetSortingOrder(-5);
    RunFrames();
    EXPECT_EQ(front->GetComponent<SpriteRenderer>()->SortingOrder(), 0);
    EXPECT_EQ(back->GetComponent<SpriteRenderer>()->SortingOrder(), -5);
}

// Writes down which hooks the manager calls, and brings in a second one when it is first called.
struct Ticker final : UpdateRegister {
    // Shared by the tickers of a test, so it keeps the order of calls across them. FixedPass
    // clears it before each pass.
    static inline std::vector<std::string> heard;
    unsigned hooks = kEveryHook;
    std::string name;
    bool bringsIn = false;
    UpdateRegister* takesOut = nullptr;

    // Writes the call down first and only then changes the list, so a ticker that takes itself out
    // is still recorded. The exchanges clear each request before acting on it, so it happens once.
    void Note(std::string_view hook) {
        heard.push_back(fmt::format("{} {}", name, hook));
        if (UpdateRegister* out = std::exchange(takesOut, nullptr)) UpdateManager::instance()->Remove(out);
        if (std::exchange(bringsIn, false)) {
            auto* late = Object().AddComponent<Ticker>();
            late->name = name + "+";
            late->hooks = kFixedStep;
            // The component was added with its default hooks; listing it again makes the change to
            // the fixed step count.
            late->Reenable();
        }
    }
    void Reenable() {
        OnDeactivate();
        OnActivate();
    }
    void FixedUpdateMe() override {
        Note("fixed");
        // Rests from within its own call, which is the hard case for a pass that is walking the
        // list.
        if (std::exchange(restsWhenCalled, false)) SetWanted(false);
        if (Ticker* other = std::exchange(wakes, nullptr)) other->SetWanted(true);
    }
    void UpdateMe() override { Note("frame"); }
    void LateUpdateMe() override { Note("late"); }
    unsigned Hooks() const override { return hooks; }

    bool restsWhenCalled = false;
    Ticker* wakes = nullptr;
    bool wanted = true;
    // Stores the new wish before refreshing, since the listing goes by what WantsCalls answers.
    void SetWanted(bool now) {
        wanted = now;
        RefreshListing();
    }
    bool WantsCalls() const override { return wanted; }

    // The ticker of a new object, called at fixed steps only.
    static Ticker* AtFixedSteps(SceneObject* object, const char* name) {
        auto* ticker = object->GetComponent<Ticker>();
        ticker->name = name;
        ticker->hooks = kFixedStep;
        return ticker;
    }

    // One fixed step: the first letters of those it called, in order.
    static std::string FixedPass(std::string_view between = "") {
        heard.clear();
        UpdateManager::instance()->OnFixedStep();
        std::string names;
        // Takes the first letter of each entry, so the names used with it must differ in that
        // letter.
        for (const std::string& one : heard) names += (names.empty() ? "" : std::string(between)) + one.substr(0, 1);
        return names;
    }
};

TEST_F(Sprites, TheManagerCallsOnlyTheHooksARegisterFillsInInTheOrderOfAdding) {
    // Registered first, so that the text below can name the component.
    ComponentRegistry::Add<Ticker>();
    const auto make = [this](std::string name, unsigned hooks) {
        auto* ticker = Make("Ticker: {}")->GetComponent<Ticker>();
        ticker->name = std::move(name);
        ticker->hooks = hooks;
        ticker->Reenable();
        return ticker;
    };
    make("a", UpdateRegister::kFixedStep | UpdateRegister::kLateFrame)->bringsIn = true;
    Ticker* b = make("b", UpdateRegister::kEveryHook);
    make("c", 0);
    make("d", UpdateRegister::kFixedStep);
    UpdateManager& manager = *UpdateManager::instance();
    manager.OnFixedStep();
    manager.OnFrame();
    manager.OnLateFrame();
    // The ticker added during the pass is called at the end of that same pass. The one without
    // hooks is never called, and a skips the frame hook it did not ask for.
    EXPECT_THAT(Ticker::heard, ElementsAre("a fixed", "b fixed", "d fixed", "a+ fixed", "b frame", "a late", "b late"));

    Ticker::heard.clear();
    b->Object().SetActive(false);
    manager.OnFixedStep();
    manager.OnLateFrame();
    EXPECT_THAT(Ticker::heard, ElementsAre("a fixed", "d fixed", "a+ fixed", "a late"));
}

// One listed twice rests with all its entries and goes out by its first entry each time, and one taken out more often
// than listed changes nothing.
TEST_F(Sprites, ARegisterListedTwiceGoesOutByItsFirstEntry) {
    ComponentRegistry::Add<Ticker>();
    const auto make = [this](const char* name) { return Ticker::AtFixedSteps(Make("Ticker: {}"), name); };
    const auto pass = [] { return Ticker::FixedPass(); };
    Ticker* a = make("a");
    make("b");
    UpdateManager& manager = *UpdateManager::instance();
    // The list is now a, b, a.
    manager.Add(a);
    EXPECT_EQ(pass(), "aba");
    // Both entries rest, and wake, together.
    a->SetWanted(false);
    EXPECT_EQ(pass(), "b");
    a->SetWanted(true);
    EXPECT_EQ(pass(), "aba");
    // Takes out the entry at the front, leaving b and a. With c and another a added, the list is
    // b, a, c, a.
    manager.Remove(a);
    make("c");
    manager.Add(a);
    EXPECT_EQ(pass(), "baca");
    // Again the earlier entry goes, leaving b, c, a.
    manager.Remove(a);
    EXPECT_EQ(pass(), "bca");
    // One entry is left, so the second and third removals find nothing to take out.
    for (int i = 0; i < 3; ++i) manager.Remove(a);
    EXPECT_EQ(pass(), "bc");
    manager.Add(a);
    EXPECT_EQ(pass(), "bca");
    // Switched off, it keeps its second entry; told to rest meanwhile and switched on, it rests with both.
    manager.Add(a);
    // Switching off takes out one of the two entries and switching on adds one at the end, so two
    // are there when it wakes.
    a->Object().SetActive(false);
    a->SetWanted(false);
    a->Object().SetActive(true);
    EXPECT_EQ(pass(), "bc");
    a->SetWanted(true);
    EXPECT_EQ(pass(), "bcaa");
}

// One taken out during a pass, at or before the one being called, makes the pass go over the next one; later passes
// keep the order of adding, and one that comes back goes last.
TEST_F(Sprites, TakingOutDuringAPassPassesOverTheNextOneAsIfTheListHadMovedUp) {
    ComponentRegistry::Add<Ticker>();
    // The third ticker, c, does the taking out. With a gone the list moves up by one, so the next
    // place holds e and d is passed over; the same happens if c takes out itself. Taking out d or
    // e, which lie ahead, passes over nobody else.
    const struct {
        int takenOut;
        const char* first;
        const char* second;
    } cases[] = {{0, "a b c e", "b c d e a"},
                 {2, "a b c e", "a b d e c"},
                 {3, "a b c e", "a b c e d"},
                 {4, "a b c d", "a b c d e"}};
    for (const auto& example : cases) {
        std::vector<Ticker*> tickers;
        for (const char* name : {"a", "b", "c", "d", "e"})
            tickers.push_back(Ticker::AtFixedSteps(Make("Ticker: {}"), name));
        tickers[2]->takesOut = tickers[example.takenOut];
        const auto pass = [] { return Ticker::FixedPass(" "); };
        EXPECT_EQ(pass(), example.first) << example.takenOut;
        // Put back after the pass, it goes to the end: in the first case the order becomes b, c,
        // d, e, a.
        UpdateManager::instance()->Add(tickers[example.takenOut]);
        EXPECT_EQ(pass(), example.second) << example.takenOut;
        // The manager's list must be empty again before the next case fills it.
        for (Ticker* ticker : tickers) ticker->Object().DestroyNow();
        RunFrames();
    }
}

// One that rests, even during a pass and at its own call, leaves the others' pass as it was; woken, it keeps its
// place, so that one woken during a pass behind the one being called waits for the next pass, as if it had stayed
// and done nothing.
TEST_F(Sprites, ARegisterThatRestsIsLeftOutWithoutDisturbingThePass) {
    ComponentRegistry::Add<Ticker>();
    std::vector<Ticker*> tickers;
    for (const char* name : {"a", "b", "c", "d"}) tickers.push_back(Ticker::AtFixedSteps(Make("Ticker: {}"), name));
    const auto pass = [] { return Ticker::FixedPass(); };
    tickers[1]->restsWhenCalled = true;
    // b goes to rest during this pass, yet c behind it is still called; a removal there would have
    // passed over it.
    EXPECT_EQ(pass(), "abcd");
    EXPECT_EQ(pass(), "acd");
    tickers[0]->SetWanted(false);
    // Asking twice for the same state must change nothing, here and when waking below.
    tickers[0]->SetWanted(false);
    EXPECT_EQ(pass(), "cd");
    tickers[1]->SetWanted(true);
    tickers[1]->SetWanted(true);
    EXPECT_EQ(pass(), "bcd");

    // Woken by a later one during the pass, it is first in the next; woken by an earlier one, it is called at once.
    tickers[2]->wakes = tickers[0];
    EXPECT_EQ(pass(), "bcd");
    EXPECT_EQ(pass(), "abcd");
    tickers[3]->SetWanted(false);
    // d lies ahead of b, so it is woken in time to be called in this pass.
    tickers[1]->wakes = tickers[3];
    EXPECT_EQ(pass(), "abcd");

    // Switched off while resting, it comes back only when it wants calls, and then goes last.
    tickers[0]->SetWanted(false);
    tickers[0]->Object().SetActive(false);
    tickers[0]->Object().SetActive(true);
    // Switching it on does not list it while it rests, so it lost its old place and is added at
    // the end once it wants calls.
    EXPECT_EQ(pass(), "bcd");
    tickers[0]->SetWanted(true);
    EXPECT_EQ(pass(), "bcda");
}

// A stopped animation is off the manager's list; played again, it runs from its first picture at its own pace.
TEST_F(Sprites, AnAnimationThatEndedRunsAgainWhenPlayed) {
    MakeFigure(Animator("SpriteAnimator", "attack") + Animator("SpriteAnimator#2", "idle") +
               "SpriteAnimatorController: {}");
    first->SetInternalLoop(false);
    controller->Play("attack");
    // Set both before and after Play, so the run ends whichever way Play treats the setting.
    first->SetInternalLoop(false);
    Step(30);
    EXPECT_EQ(first->state(), State::STOP);
    Step(30);
    // Long after its end it still shows the last picture.
    EXPECT_EQ(Frame(), 3);

    controller->Play("idle");
    std::vector<int> frames;
    for (int tick = 0; tick < 5; ++tick) {
        frames.push_back(Frame());
        Step(5);
    }
    // Five steps a picture from the first one on: the time spent stopped is not made up for.
    EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 0));
    controller->Play("attack");
    EXPECT_EQ(first->state(), State::PLAYING_FRAME);
    EXPECT_EQ(Frame(), 0);
    Step(5);
    EXPECT_EQ(Frame(), 1);
}

// The numbering sorts every frame, mostly a list already in order. It must keep the order of a stable sort by falling
// z, then falling x, ties included, whatever order it starts from.
TEST_F(Sprites, TheFigureSortIsAStableSortFromAnyStartingOrder) {
    std::mt19937 random(3);
    std::vector<Ref<SpriteRenderer>> figures;
    for (int i = 0; i < 60; ++i) {
        SpriteRenderer* figure = Make("SpriteRenderer: {}")->GetComponent<SpriteRenderer>();
        // There are 24 possible places for 60 figures, so ties are certain and an unstable sort
        // would show.
        figure->Object().SetPosition({float(random() % 4), 0, float(random() % 6)});
        figures.push_back(figure);
    }
    const auto behind = [](const Ref<SpriteRenderer>& a, const Ref<SpriteRenderer>& b) {
        return InsertionSort::NeedSwap(b->Object().Position(), a->Object().Position(), SortBy::Z);
    };
    for (int start = 0; start < 4; ++start) {
        if (start == 1) std::ranges::stable_sort(figures, behind);  // Already sorted.
        if (start == 2) std::swap(figures[10], figures[40]);        // Nearly sorted.
        if (start == 3) std::ranges::shuffle(figures, random);
        // Copied before sorting, so both sorts start from the same order.
        std::vector<Ref<SpriteRenderer>> expected = figures;
        std::ranges::stable_sort(expected, behind);
        InsertionSort::Sort(figures, SortBy::Z);
        ASSERT_EQ(figures.size(), expected.size());
        for (size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(figures[i].Get(), expected[i].Get()) << start << ' ' << i;
    }
}

TEST_F(Sprites, AWallTurnsWithItsShadow) {
    SceneObject* wall = Spawn("Prefab/Building/wall");
    auto* steering = wall->GetComponent<FakeShadowQv2DController>();
    steering->ChangeDirection(2);
    // Each direction turns the wall by 60 degrees, so 2 gives 120.
    EXPECT_NEAR(wall->Find("realObject")->LocalEulerAngles().y, 120, 0.01);
    EXPECT_EQ(Shown(*wall->Find("shadow")), "2");

    steering->ChangeDirection(7);
    // Seven times 60 is 420, which is 60 again. The wall turns, but the shadow has no picture for
    // 7 and keeps the one it showed.
    EXPECT_NEAR(wall->Find("realObject")->LocalEulerAngles().y, 60, 0.01);
    EXPECT_EQ(Shown(*wall->Find("shadow")), "2");

    wall->AddComponent<SampleFakeShadowController>();
    // The finger stays down while time runs, and the sample controller turns the wall by itself.
    Input::Feed::FingerDown(0, {});
    RunSeconds(0.4f);
    EXPECT_EQ(Shown(*wall->Find("shadow")), "4");
}

struct Receiver : Component {
    bool OnNamedMessage(std::string_view name, const std::any& argument) override {
        // Expects a string as argument; any other type makes the cast throw.
        heard.push_back(std::string(name) + ":" + std::any_cast<std::string>(argument));
        return true;
    }
    std::vector<std::string> heard;
};

TEST_F(Sprites, ASelfSteeringFigureFacesItsWayAndSendsNamedMessages) {
    MakeFigure(Animator("SpriteAnimator", "walk", "m_AnimationFrameEvents: [1]") + R"(
TransformKeeper: {}
SpriteAnimation:
  eventReciever: .
  animationEventDatas:
    - {AnimationName: walk, EventDatas: [{TheParameterType: String, FunctionName: Step, StringParameter: left}]})");
    auto* receiver = figure->AddComponent<Receiver>();
    figure->GetComponent<SpriteAnimation>()->OnAnimationFinished = {
        kApplication, [&](std::string_view name) { receiver->heard.emplace_back(name); }};
    RunSeconds(0.36f);
    // The event's string parameter arrives with the message first, and the finished animation's
    // name follows.
    EXPECT_THAT(receiver->heard, ElementsAre("Step:left", "walk"));

    figure->SetPosition({1, 0, 0});
    figure->SetLocalScale(Vec3(3));
    // The figure turns by how it moved, here along +x, while its scale of 3 is put back to 1.
    RunSeconds(0.2f);
    EXPECT_EQ(controller->direction(), 2);
    EXPECT_EQ(figure->LocalScale(), Vec3(1));

    SpriteAnimation::ChangeBaseVector(*Make("rotation: [45, 90, 0]"));
    figure->SetPosition({2, 0, 0});
    RunSeconds(0.2f);
    // Directions now count from a base turned by 90 degrees, so the same way along +x is forward,
    // 0, and the figure takes on that turn.
    EXPECT_EQ(controller->direction(), 0);
    EXPECT_NEAR(figure->EulerAngles().y, 90, 0.01);
}

TEST_F(Sprites, TheSampleDriverLetsAnAttackEndAndThenIdles) {
    MakeFigure(Animator("SpriteAnimator", "Attack") + Animator("SpriteAnimator#2", "Idle") +
               "SpriteAnimatorController: {}\nSample2dInputController: {}");
    controller->Play("Attack");
    // The attack lasts 0.396 seconds: at 0.2 it must still run, although the driver would rather
    // idle, and at 0.5 it is over.
    RunSeconds(0.2f);
    EXPECT_EQ(controller->currentAnimation(), "Attack");
    RunSeconds(0.3f);
    EXPECT_EQ(controller->currentAnimation(), "Idle");
    EXPECT_EQ(controller->direction(), 1);
}

}  // namespace
