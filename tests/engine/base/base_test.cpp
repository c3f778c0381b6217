/*
 * Checks the engine's basic tools: text formatting and parsing, vector maths, seeded random
 * numbers, events, object references and the background worker. The largest part concerns events,
 * whose listeners may change or destroy the event that is calling them. A simple copying event
 * serves as the model there: the same random actions run on it and on the real one, and both
 * traces must agree. The worker tests use promises to hold a job at a known point, so their
 * results do not depend on timing.
 */
#include <gmock/gmock.h>

#include <random>
#include <stdexcept>
#include <thread>

#include "engine/base/color.hpp"
#include "engine/base/curve.hpp"
#include "engine/base/delegate.hpp"
#include "engine/base/format.hpp"
#include "engine/base/random.hpp"
#include "engine/base/text.hpp"
#include "engine/base/worker.hpp"

namespace Engine {
namespace {

// Rounding goes by the short decimal form: 2.675f is stored slightly below 2.675 and still gives
// 2.68. A negative number that rounds to zero loses its sign, and a placeholder that cannot be
// filled stays in the text as it is.
TEST(Format, FillsPlaceholdersAndSurvivesBadTexts) {
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1} {0} {1}", "a", true), "True a True"},
        {Format("{0:d2}:{1:D3}", 7, -42), "07:-042"},
        {Format("{0:0.00} {1:0.00}", 2.675f, -0.001), "2.68 0.00"},
        {Format("{0:#,0.#} {1:#,0.#}", 1234567.25, 999.96), "1,234,567.3 1,000"},
        {Format("{0:#.##}|{1:N0}|{2:f1}|{3:0%}", 0.5, 12345, 3, 0.256), ".5|12,345|3.0|26%"},
        {Format("{0:0.0} {1:0.0} {2:0}", 0.05, 0.004, 0.5), "0.1 0.0 1"},
        {Format("{0} {1} {2:x2}", 0.1f, 1e20, 10), "0.1 1E+20 0a"},
        {Format("[{0,3}|{0,-3}]", 1), "[  1|1  ]"},
        {Format("{{0}} {1} {x} {-1} {0,9999} {0", 5), "{0} {1} {x} {-1} {0,9999} {0"},
    };
    for (const auto& [got, wanted] : cases) EXPECT_EQ(got, wanted);
}

TEST(Text, ParsesStrictlyAndWorksOnCharacters) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // The last text is one more than the largest int, so it must be refused rather than wrap
    // round.
    for (const char* bad : {"", "12x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_FALSE(ParseFloat("nan"));
    EXPECT_EQ(ToLower("ÄB城"), "äb城");
    // The two bytes after the "a" begin a character of three bytes. Cut off like that, they give
    // one replacement character together, not one each.
    EXPECT_EQ(DecodeUtf8("a\xE5\x9F"), U"a\uFFFD");
    // Each digit of the short form is doubled, so f80 becomes FF8800.
    EXPECT_EQ(Color::FromHex("#f80")->ToHex(), "#FF8800");
    EXPECT_FALSE(Color::FromHex("#12345G"));
}

TEST(Math, IsLeftHandedAndToleratesZero) {
    EXPECT_TRUE(Approximately(FromEuler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Approximately(FromEuler(90, 0, 0) * kForward, -kUp));
    EXPECT_LT(glm::distance(ToEuler(FromEuler(30, 200, 310)), Vec3(30, 200, 310)), 0.01f);
    // Looking straight down is the special case where the view direction is parallel to the usual
    // up vector, so the rotation needs another rule for its up side.
    EXPECT_TRUE(Approximately(LookRotation(-kUp) * kUp, kForward));
    // A direction or quaternion of length zero cannot be normalized by division. The fallback is
    // the identity rotation, or the zero vector for vectors.
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_EQ(Normalized(Quat(0, 0, 0, 0)), Quat());
    EXPECT_EQ(Normalized(Vec3()), Vec3());
    // Halves go to the even neighbour here, whereas Format above turns 0.5 into 1.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    // Halfway to 1 on a key span of 2 is t = 0.25, and with flat tangents the value is 3t² - 2t³ =
    // 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ((Curve{{{0, 0, 0}, {2, 1, 0}}}).Evaluate(0.5f), 0.15625f);
    EXPECT_FLOAT_EQ(Curve::Linear(0, 1, 2, 3).Evaluate(0.5f), 1.5f);
}

TEST(Random, RepeatsForASeedAndKeepsToItsRange) {
    const auto draws = [] {
        Random::Seed(7);
        std::vector<int> values(200);
        for (int& value : values) value = Random::RangeInclusive(-1, 1);
        return values;
    };
    const std::vector<int> first = draws();
    EXPECT_EQ(first, draws());
    // Comparing the sets shows both that the two ends are included and that nothing lies outside.
    // With 200 draws from three values, missing one by chance is practically impossible.
    EXPECT_EQ(std::set(first.begin(), first.end()), (std::set{-1, 0, 1}));
}

struct Ear : Tracked {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

// A pass calls those who were listening when it began: a listener removed meanwhile is still
// called, one added meanwhile is not, and one whose object was destroyed is skipped.
TEST(Event, ListenersMayBeRemovedOrDestroyedMidDelivery) {
    auto event = std::make_unique<Event<int>>();
    Ear removed, added;
    auto destroyed = std::make_unique<Ear>();
    *event += {kApplication, [&](int) {
                   *event -= {&removed, &Ear::Hear};
                   *event += {&added, &Ear::Hear};
                   destroyed.reset();
                   // The event goes last, as the lines above still use it. The pass that is under
                   // way has to finish without it.
                   event.reset();
               }};
    *event += {destroyed.get(), &Ear::Hear};
    *event += {&removed, &Ear::Hear};
    (*event)(1);
    EXPECT_THAT(removed.heard, testing::ElementsAre(1));
    EXPECT_THAT(added.heard, testing::IsEmpty());
}

TEST(Event, RemovesOneRegistrationByObjectAndMethod) {
    Event<int> event;
    Ear twice, other;
    event += {&twice, &Ear::Hear};
    event += {&twice, &Ear::Hear};
    event += {&other, &Ear::Hear};
    // Removing takes out one registration, so the object that was added twice is still called
    // once.
    event -= {&twice, &Ear::Hear};
    event(2);
    EXPECT_EQ(twice.heard.size(), 1u);
    EXPECT_EQ(other.heard.size(), 1u);
}

// The plain way to keep the list: a pass walks a copy, and every change during a pass copies the list again.
template <class... Args>
class CopyingEvent {
public:
    using Listener = Delegate<Args...>;
    void operator+=(Listener listener) { Writable().push_back(std::move(listener)); }
    // Removes the latest matching registration by searching from the back. A reverse iterator's
    // base lies one past its element, so the step by one is needed to erase the element itself:
    // for A B A it erases index 2.
    void operator-=(const Listener& listener) {
        if (!listeners_) return;
        std::vector<Listener>& list = Writable();
        const auto found = std::find(list.rbegin(), list.rend(), listener);
        if (found != list.rend()) list.erase(std::next(found).base());
    }
    void Clear() { listeners_.reset(); }
    bool Contains(const Listener& listener) const {
        return listeners_ && std::ranges::find(*listeners_, listener) != listeners_->end();
    }
    // Listeners that test false do not count, so a list can be empty in this sense while it still
    // has entries.
    bool Empty() const { return !listeners_ || std::ranges::none_of(*listeners_, &Listener::operator bool); }
    void operator()(Args... args) const {
        // This copy of the pointer keeps the list alive if a listener clears or destroys the
        // event, and it raises the use count, which makes Writable leave this list alone. Nothing
        // after this line touches the event itself.
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        if (snapshot) {
            for (const Listener& listener : *snapshot) listener(args...);
        }
    }

private:
    // Returns a list that belongs to this event alone. A use count above 1 means that a pass or a
    // copy of the event shares the list, so it is copied before being changed.
    std::vector<Listener>& Writable() {
        if (!listeners_ || listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(listeners_ ? *listeners_ : std::vector<Listener>());
        }
        return *listeners_;
    }
    std::shared_ptr<std::vector<Listener>> listeners_;
};

// Listeners that, when called, add, remove or destroy one another, raise the event again, clear it or destroy it.
// The trace of who was called at which depth, and of what the event answered, for one seed.
template <class Kind>
std::vector<int> Uproar(uint32_t seed) {
    struct Hearer : Tracked {
        int id;
        std::function<void(int, int)>* heard;
        void Hear(int depth) { (*heard)(id, depth); }
    };
    std::mt19937 random(seed);
    // Both kinds of event draw from the same sequence. Once one of them calls a different
    // listener, the draws shift and the rest of the trace goes apart as well.
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    std::vector<int> trace;
    auto event = std::make_unique<Kind>();
    std::function<void(int, int)> heard;
    std::vector<std::unique_ptr<Hearer>> hearers(48);
    int made = 0;
    // The new object is created before the old one is deleted, so it cannot get the same address,
    // and it has a new id, so the trace tells the two apart.
    const auto renew = [&](std::unique_ptr<Hearer>& slot) { slot.reset(new Hearer{{}, made++, &heard}); };
    for (std::unique_ptr<Hearer>& hearer : hearers) renew(hearer);
    // Lambdas, which equal only their own copies.
    std::vector<Delegate<int>> lambdas;
    for (int id = -4; id < 0; ++id) lambdas.push_back({kApplication, [&heard, id](int depth) { heard(id, depth); }});
    // Numbers 0 to 3 stand for the lambdas and 4 to 51 for the 48 objects, which is why the draws
    // below use 52.
    const auto listener = [&](int which) -> Delegate<int> {
        return which < 4 ? lambdas[which] : Delegate<int>{hearers[which - 4].get(), &Hearer::Hear};
    };
    const auto act = [&](int depth) {
        // Of 1000 rolls, 300 add, 200 remove, 80 query, 20 raise the event again, 50 replace an
        // object, 2 clear and 2 replace the event; the rest do nothing. At depth 2 the rolls for
        // raising fall through to replacing an object, which bounds the recursion.
        const int which = pick(52), roll = pick(1000);
        if (roll < 300) {
            *event += listener(which);
        } else if (roll < 500) {
            *event -= listener(which);
        } else if (roll < 580) {
            // Packs both answers into one number: -11 means that the listener is there and the
            // event is not empty.
            trace.push_back(-10 - event->Contains(listener(which)) - 2 * event->Empty());
        } else if (roll < 600 && depth < 2) {
            (*event)(depth + 1);
        } else if (roll < 650 && which >= 4) {
            renew(hearers[which - 4]);
        } else if (roll < 652) {
            event->Clear();
        } else if (roll < 654) {
            // This may destroy the event in the middle of its own pass, and later actions then use
            // the new one.
            event = std::make_unique<Kind>();
        }
    };
    // Assigned only now because it needs act, while the listeners already refer to the variable.
    // Nothing is raised before this point.
    heard = [&](int id, int depth) {
        // The depth is at most 2, so four numbers for each id are enough: id 5 at depth 2 gives
        // 22.
        trace.push_back(id * 4 + depth);
        for (int i = pick(3); i > 0; --i) act(depth);
    };
    for (int step = 0; step < 600; ++step) pick(4) == 0 ? (*event)(0) : act(0);
    return trace;
}

TEST(Event, CallsWhomACopiedListWouldHaveCalledWhateverTheListenersDo) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const std::vector<int> expected = Uproar<CopyingEvent<int>>(seed);
        // Makes sure that the listeners really were called often, as two nearly empty traces would
        // agree without proving anything.
        ASSERT_GT(expected.size(), 1000u);
        ASSERT_EQ(Uproar<Event<int>>(seed), expected) << "seed " << seed;
    }
}

// A listener that throws ends the pass: one taken out during it is let go of at once, as outside a pass.
TEST(Event, APassEndedByAThrowLeavesTheListInOrder) {
    Event<> event;
    // The use count of this token shows how many copies of the listener are still held anywhere.
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> watched = token;
    const Delegate<> holder{kApplication, [token = std::move(token)] {}};
    int heard = 0;
    const Delegate<> thrower{kApplication, [&] {
                                 // The holder comes later in the list, so it is taken out before
                                 // its turn, and the throw then cuts the pass short.
                                 event -= holder;
                                 throw std::runtime_error("listener failed");
                             }};
    event += thrower;
    event += holder;
    event += {kApplication, [&] { ++heard; }};
    EXPECT_THROW(event(), std::runtime_error);
    EXPECT_FALSE(event.Contains(holder));
    event -= thrower;
    event();
    // The first pass ended before it reached the counter, so only the second one counts.
    EXPECT_EQ(heard, 1);
    // Only the copy in `holder` is left.
    EXPECT_EQ(watched.use_count(), 1);
}

// Long lists keep an index: copies, moves and clears must leave it agreeing with the list.
TEST(Event, LongListsFindTheirListenersAfterCopyMoveAndClear) {
    std::vector<Ear> ears(40);
    Event<int> original;
    for (Ear& ear : ears) original += {&ear, &Ear::Hear};
    // A second registration of the same listener, so it takes two removals to get rid of it in the
    // copy.
    original += {&ears[3], &Ear::Hear};

    Event<int> copy = original;
    copy -= {&ears[3], &Ear::Hear};
    copy -= {&ears[3], &Ear::Hear};
    copy -= {&ears[7], &Ear::Hear};
    Event<int> moved;
    // This entry has to be replaced by the move and not merged with it: otherwise the first ear
    // would hear the 2 twice.
    moved += {&ears[0], &Ear::Hear};
    moved = std::move(copy);
    Event<int> assigned;
    assigned = moved;
    assigned -= {&ears[9], &Ear::Hear};

    // Each change may show only in the event it was made on and in those copied or moved from it
    // afterwards.
    for (const auto& [event, missing] : std::initializer_list<std::pair<Event<int>*, std::vector<int>>>{
             {&original, {}}, {&moved, {3, 7}}, {&assigned, {3, 7, 9}}}) {
        for (int i = 0; i < 40; ++i) {
            const bool gone = std::ranges::find(missing, i) != missing.end();
            EXPECT_EQ(event->Contains({&ears[size_t(i)], &Ear::Hear}), !gone) << i;
        }
    }
    // Each event sends its own number, so what an ear heard tells which events still call it.
    original(1);
    moved(2);
    assigned(3);
    EXPECT_THAT(ears[3].heard, testing::ElementsAre(1, 1));
    EXPECT_THAT(ears[7].heard, testing::ElementsAre(1));
    EXPECT_THAT(ears[9].heard, testing::ElementsAre(1, 2));
    EXPECT_THAT(ears[0].heard, testing::ElementsAre(1, 2, 3));

    original.Clear();
    EXPECT_TRUE(original.Empty());
    EXPECT_FALSE(original.Contains({&ears[0], &Ear::Hear}));
    // Adding and removing after a clear shows that the index was emptied along with the list.
    original += {&ears[0], &Ear::Hear};
    original -= {&ears[0], &Ear::Hear};
    EXPECT_TRUE(original.Empty());
}

TEST(Ref, StaysNoneWhenItsSlotIsReused) {
    auto first = std::make_unique<Ear>();
    const Ref<Ear> handle = first.get();
    first.reset();
    // Made right after the first object is gone, so it may take over its slot. The handle must not
    // come to mean the newcomer.
    const Ear second;
    EXPECT_FALSE(handle);
}

// While the worker is busy, whoever takes the result of a job that it has not begun runs that job, and a job that
// nobody wants any more before it begins never runs.
TEST(Worker, LeavesAJobItHasNotBegunToWhoeverNeedsItFirst) {
    std::promise<void> begun, release;
    const std::future<void> busyNow = begun.get_future();
    Worker::Pending<std::thread::id> busy =
        Worker::Run([begun = std::move(begun), held = release.get_future()]() mutable {
            begun.set_value();
            held.wait();
            return std::this_thread::get_id();
        });
    // Without this wait the worker might not have begun the blocking job yet and could still be
    // free for the ones below.
    busyNow.wait();
    const auto runs = std::make_shared<std::atomic<int>>(0);
    Worker::Pending<int> unwanted = Worker::Run([runs] { return ++*runs; });
    Worker::Pending<std::thread::id> needed = Worker::Run([] { return std::this_thread::get_id(); });
    Worker::Pending<int> failing = Worker::Run([]() -> int { throw std::runtime_error("damaged"); });
    // Dropping the pending result before the worker reaches the job cancels it.
    unwanted = {};
    // The worker is still held, so the job can only run here, on the thread that takes the result.
    EXPECT_EQ(needed.Take(), std::this_thread::get_id());
    EXPECT_FALSE(needed.Valid());
    // Has to come before the next line, which waits for the job that this lets go on.
    release.set_value();
    EXPECT_NE(busy.Take(), std::this_thread::get_id());
    // What a job throws reaches whoever takes its result.
    EXPECT_THROW(failing.Take(), std::runtime_error);
    EXPECT_EQ(*runs, 0);
}

// What a job owns, such as the bytes of a picture, is not kept while its result waits to be taken.
TEST(Worker, LetsGoOfWhatAJobOwnsOnceItHasRun) {
    // The pointer is moved into the job, so the weak one expires as soon as the job lets go of its
    // copy.
    auto owned = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = owned;
    Worker::Pending<int> job = Worker::Run([owned = std::move(owned)] { return *owned; });
    // Jobs run in order, so the one before has ended once the next begins.
    std::promise<void> begun;
    const std::future<void> next = begun.get_future();
    Worker::Pending<int> after = Worker::Run([begun = std::move(begun)]() mutable {
        begun.set_value();
        return 0;
    });
    next.wait();
    // The result has not been taken yet: what the job owned is already gone, and the result itself
    // must remain.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(job.Take(), 7);
}

}  // namespace
}  // namespace Engine
