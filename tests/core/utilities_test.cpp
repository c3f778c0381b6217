/*
 * Checks the small helpers for strings, integers, collections, lazy sequences and random choice,
 * none of which needs a scene. Many expectations pack several calls into one list or product, so
 * each expected value belongs to the call at the same place. Where chance or the clock matters,
 * the tests install their own source to make the result repeatable.
 */
#include <gmock/gmock.h>

#include "core/util/collections.hpp"
#include "core/util/integers.hpp"
#include "core/util/random.hpp"
#include "core/util/sequences.hpp"
#include "core/util/strings.hpp"
#include "engine/base/wall_clock.hpp"

namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

bool IsOdd(int value) {
    return IntExtensionMethods::IsOdd(value);
}

// Walks the sequence afresh at each call, so a lazy sequence shows the present state of its
// source.
template <class Sequence>
std::vector<int> Listed(const Sequence& sequence) {
    std::vector<int> list;
    for (int element : sequence) list.push_back(element);
    return list;
}

TEST(Strings, AmountsAreCompactAndHalvesRoundDown) {
    // One decimal is kept and a zero decimal dropped: 1050 is 1.05K, a half, and becomes 1K, while
    // 1060 becomes 1.1K. The unit is chosen before rounding, so 999,999 gives 1000K and not 1M.
    // 7,654,321 gives 7.6M although 7.654 lies just past the half. Negative amounts stay as they
    // are.
    const std::pair<int64_t, std::string_view> cases[] = {
        {0, "0"},           {999, "999"},        {-5000, "-5000"},      {1000, "1K"},           {1050, "1K"},
        {1060, "1.1K"},     {1450, "1.4K"},      {1500, "1.5K"},        {12'345, "12.3K"},      {99'999, "100K"},
        {999'999, "1000K"}, {7'654'321, "7.6M"}, {1'999'999'999, "2B"}, {2'250'000'000, "2.2B"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(StringExtensionMethods::GeneralFormat(amount), text);
}

TEST(Strings, FormatCompareAndJoin) {
    using namespace StringExtensionMethods;
    EXPECT_EQ(GeneralFormat(12345.67f), "12,345.7");
    EXPECT_EQ(N0Format(7'654'321), "7,654,321");
    // The three results are "99", "99+" and "-5", joined without separators.
    EXPECT_EQ(Max99Format(99) + Max99Format(100) + Max99Format(-5), "9999+-5");
    EXPECT_EQ(RemoveNewLine("a\r\nb\n"), "ab");
    // The comparison runs back from the ends and stops when either string is used up, so "abc"
    // also counts as ending with the longer "xabc". The prefix test works the same way from the
    // front, and case matters.
    EXPECT_TRUE(CustomEndsWith("abc", "xabc") && CustomEndsWith("abc", "bc") && !CustomEndsWith("xbc", "abc"));
    EXPECT_TRUE(CustomStartsWith("ab", "abc") && CustomStartsWith("a", "") && !CustomStartsWith("Ab", "ab"));
    EXPECT_EQ(StringTools::MergeStringArray(std::vector<std::string>{"", "b", "c"}, "-"), "-b-c");
    EXPECT_EQ(StringTools::MergeStringArray({}, "-"), "");
}

TEST(Integers, HalvesFlagsAndCycles) {
    using namespace IntExtensionMethods;
    EXPECT_TRUE(IsEven(-2) && !IsEven(-3) && IsPositive(0) && !IsPositive(-1));
    // The type has to match as well as the value, so a 64-bit 3 is not equal to an int 3.
    EXPECT_TRUE(Is(3, 3) && !Is(3, int64_t{3}) && !Is(3, {}));
    // 98,304 is 1 * 65,536 + 32,768, and the lower half read as a signed short is -32,768.
    EXPECT_EQ(std::pair(FirstShort(98'304), SecondShort(98'304)), (std::pair<int16_t, int16_t>(1, -32768)));
    EXPECT_EQ(std::pair(FirstInt(-2), SecondInt(-2)), std::pair(-1, -2));
    // One match in the list is enough: 6 contains 4. An empty list never matches.
    EXPECT_TRUE(HasFlag(1, 3) && HasFlags(4, {1, 6}) && !HasFlags(4, {1, 2}) && !HasFlags(4, {}));
    // Counting wraps within 0 to 2, and a value below zero goes to the last index when counting
    // down.
    EXPECT_THAT((std::vector{IterateUp(0, 3), IterateUp(2, 3), IterateDown(2, 3), IterateDown(-3, 3)}),
                ElementsAre(1, 0, 1, 2));
}

TEST(Collections, ArraysAreSearchedAndCleared) {
    using namespace ArrayExtensionMethods;
    std::array numbers{2, 3, 4, 5, 4};
    const auto never = [](int) { return false; };
    EXPECT_THAT((std::vector{Find(numbers, IsOdd), FindLast(numbers, IsOdd), Find(numbers, never), First(numbers),
                             Last(numbers)}),
                ElementsAre(3, 5, 0, 2, 4));
    // The second call looks at one element only, the 4 at index 2, and so returns -1. An index and
    // count that reach past the end, such as 4 and 2 in five elements, throw instead.
    EXPECT_THAT((std::vector{FindIndex(numbers, 2, IsOdd), FindIndex(numbers, 2, 1, IsOdd), IndexOf(numbers, 4),
                             LastIndexOf(numbers, 4), LastIndexOf(numbers, 9)}),
                ElementsAre(3, -1, 2, 4, -1));
    EXPECT_THAT(FindAll(AsReadOnly(numbers), IsOdd), ElementsAre(3, 5));
    EXPECT_TRUE(Exists(numbers, IsOdd) && !TrueForAll(numbers, IsOdd));
    EXPECT_THROW(FindIndex(numbers, 4, 2, IsOdd), std::out_of_range);
    EXPECT_THROW(Last(std::vector<int>()), std::out_of_range);

    // The swap gives 5 3 4 2 4 and the increment 6 4 5 3 5. Clearing then sets index 1 and
    // everything from index 4 to zero, with the length unchanged.
    SwapExt::Swap(numbers, 0, 3);
    ForEach(numbers, [](int& number) { ++number; });
    Clear(numbers, 1, 1);
    Clear(numbers, 4);
    EXPECT_THAT(numbers, ElementsAre(6, 0, 5, 3, 0));
}

TEST(Collections, ARandomElementReseedsTheSharedGeneratorFromTheClock) {
    Engine::WallClock::SetSource([] { return 1000.0; });
    const std::vector numbers{1, 2, 3};
    const auto drawTwice = [&] {
        const int element = ArrayExtensionMethods::ElementAtRandom(numbers);
        return std::pair(element, Engine::Random::Value());
    };
    // With the clock held still, both calls seed the generator alike, so the element and also the
    // next shared value repeat. Other users of the generator are affected by this reseeding.
    EXPECT_EQ(drawTwice(), drawTwice());
}

TEST(Collections, ListsAreStacksWithTheirTopFirst) {
    using namespace ListExtensionMethods;
    std::vector list{1, 2, 1, 1, 3};
    // The result holds the repeats, not the distinct values: three 1s leave two, and 2 and 3 leave
    // none.
    EXPECT_THAT(GetDistinct(list), ElementsAre(1, 1));
    Push(list, 7);
    EXPECT_EQ(Peek(list), 7);
    EXPECT_EQ(Pop(list), 7);
    // Index 5 lies outside the five elements, so the first swap does nothing.
    EXPECT_THAT(Swap(Swap(list, 0, 5), 0, 4), ElementsAre(3, 2, 1, 1, 1));
    EXPECT_EQ(ElementAtOrDefault(list, 1, 9) * ElementAtOrDefault(list, -1, 9), 18);

    std::map<int, size_t> sizeWhenLastSeen;
    // The callback may remove the element it is visiting. The sizes run from 5 down to 1, and
    // since later entries replace earlier ones, the number 1 ends with size 3.
    ForEachReverse(list, [&](int number) {
        DictionaryExtensionMethods::AddOrReplace(sizeWhenLastSeen, number, list.size());
        list.pop_back();
    });
    EXPECT_EQ(sizeWhenLastSeen, (std::map<int, size_t>{{1, 3}, {2, 2}, {3, 1}}));
    EXPECT_TRUE(IsEmpty(&list) && IsEmpty<int>(nullptr));
    EXPECT_TRUE(GenericExtensionMethods::ContainsAny(2, {1, 2}) && !GenericExtensionMethods::ContainsAny(2, {}));
}

TEST(Sequences, AreLazyAndOwnTheirTemporaries) {
    using namespace EnumerableNoGC;
    std::vector numbers{2, 3, 4};
    const auto odd = WhereNoGC(numbers, IsOdd);
    EXPECT_THAT(Listed(odd), ElementsAre(3));
    // The sequence refers to the vector and filters at each walk, so it sees the new contents.
    numbers = {1, 2, 5};
    EXPECT_THAT(Listed(odd), ElementsAre(1, 5));

    // Here the source is a temporary, which the sequence has to keep itself. Index 1 is filtered
    // out, and Select numbers what remains afresh, so 7 becomes 71 and not 72.
    const auto scaled = SelectNoGC(WhereNoGC(std::vector{5, 6, 7}, [](int, int index) { return index != 1; }),
                                   [](int number, int index) { return number * 10 + index; });
    EXPECT_THAT(Listed(scaled), ElementsAre(50, 71));
    EXPECT_THAT((std::vector{CountNoGC(odd), CountNoGC(scaled, IsOdd), FirstNoGC(scaled), FirstNoGC(scaled, IsOdd),
                             LastNoGC(scaled), LastNoGC(numbers, IsOdd)}),
                ElementsAre(2, 1, 50, 71, 71, 5));
    EXPECT_TRUE(AllNoGC(odd, IsOdd) && !AllNoGC(numbers, IsOdd) && ContainsNoGC(odd, 5));
    // The comparer gets the element first: neither 1 > 5 nor 5 > 5 holds. The other order would
    // find 5 > 1.
    EXPECT_FALSE(ContainsNoGC(odd, 5, std::greater<>()));
}

TEST(Sequences, NameWhatIsMissing) {
    using namespace EnumerableNoGC;
    const std::vector even{2};
    const std::function<bool(int)> absent;
    EXPECT_THAT([&] { FirstNoGC(std::vector<int>()); }, ThrowsMessage<std::logic_error>(StrEq("NoElements")));
    EXPECT_THAT([&] { LastNoGC(even, IsOdd); }, ThrowsMessage<std::logic_error>(StrEq("NoMatch")));
    // The empty function is rejected at the call, before anything walks the sequence.
    EXPECT_THAT([&] { WhereNoGC(even, absent); }, ThrowsMessage<std::invalid_argument>(StrEq("source")));
    EXPECT_THAT([&] { AnyNoGC(even, absent); }, ThrowsMessage<std::invalid_argument>(StrEq("predicate")));
}

class WeightedBag : public testing::Test {
protected:
    WeightedBag() {
        // Each draw returns the fixture's fraction and is counted, so a test chooses the outcome
        // and can also see how many draws were used.
        Engine::Random::SetSource([this] { return ++draws, fraction; });
    }
    // The source captures this fixture and must not outlive it.
    ~WeightedBag() override { Engine::Random::SetSource(nullptr); }

    RandomWeight::Item Add(float weight) {
        auto item = std::make_shared<RandomWeight::WeightBase>(weight);
        bag.AddContent(item);
        return item;
    }

    RandomWeight bag;
    double fraction = 0;
    int draws = 0;
};

TEST_F(WeightedBag, ABoundaryDrawGoesToTheEarlierItemAndACycleGivesEachOnce) {
    EXPECT_EQ(bag.GetContent(true), nullptr);
    EXPECT_EQ(draws, 0);
    const auto a = Add(1);
    Add(0);
    const auto c = Add(1);
    // Half of the total weight 2 is exactly 1, where a ends and the weightless item lies. The
    // earlier item wins. The fraction 0.51 gives 1.02 and so c.
    fraction = 0.5;
    EXPECT_EQ(bag.GetContent(false), a);
    fraction = 0.51;
    EXPECT_EQ(bag.GetContent(true), c);
    EXPECT_EQ(bag.GetContent(true), a);
    // Only the weightless item is left, and it is never drawn.
    EXPECT_EQ(bag.GetContent(true), nullptr);
    bag.ReloadWeightBuffer();
    EXPECT_EQ(bag.GetContent(false), c);
}

TEST_F(WeightedBag, RemovingAnItemThatWasAlreadyDrawnKeepsTheOthersDrawable) {
    const auto a = Add(1), b = Add(1);
    EXPECT_EQ(bag.GetContent(true), a);
    // The weight of a already left the total when it was drawn. Taking it off again would bring
    // the total to 0 and make b unreachable.
    bag.RemoveContent(a);
    EXPECT_EQ(bag.SourceCount(), 1);
    EXPECT_EQ(bag.GetContent(false), b);
}

TEST_F(WeightedBag, CopiesByWeightCostOneDrawPerItemAndLeaveATrueTotal) {
    const auto whole = Add(2), lucky = Add(1.75f), unlucky = Add(0.25f);
    Add(0);
    fraction = 0.5;
    // The whole part of a weight gives certain copies and the fraction a chance of one more: 0.5
    // is below 0.75, so 1.75 yields two, but not below 0.25, so the third item yields none.
    EXPECT_THAT(bag.GetContents(true), ElementsAre(whole, whole, lucky, lucky));
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(bag.BufferCount(), 2);
    // The total left is 0.25, so the draw falls at 0.125, inside the item that was passed over.
    EXPECT_EQ(bag.GetContent(false), unlucky);
}

TEST(RandomStrings, UseEveryLatinLetterAndNothingElse) {
    EXPECT_EQ(RandomStringGenerator::RandomString(-1), "");
    const std::string text = RandomStringGenerator::RandomString(5000);
    EXPECT_EQ(text.size(), 5000u);
    // With 5000 letters, missing one of the 52 is practically impossible if they are equally
    // likely.
    EXPECT_EQ(std::set(text.begin(), text.end()).size(), 52u);
    EXPECT_TRUE(std::ranges::all_of(text, [](char letter) { return std::isalpha(letter); }));
}

}  // namespace
