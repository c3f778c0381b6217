/*
 * Draws weighted items, makes random text and derives seeds from the clock. RandomWeight keeps two
 * lists: the source holds what was added, the buffer what can still be drawn. Draws read the
 * buffer alone, and a reload copies the source back over it. The total weight is that of the
 * buffer, so a change to the buffer must be followed by an update of the total.
 */
#include "core/util/random.hpp"

#include <algorithm>
#include <random>

#include "engine/base/math.hpp"
#include "engine/base/random.hpp"
#include "engine/base/wall_clock.hpp"

using namespace Engine;

namespace {

bool RemoveFirst(std::vector<RandomWeight::Item>& items, const RandomWeight::Item& item) {
    const auto found = std::ranges::find(items, item);
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

}  // namespace

uint32_t Orv::Utils::ClockSeed() {
    constexpr double kTicksPerSecond = 1e7;
    const double localSeconds = WallClock::UnixSeconds() + WallClock::LocalOffset();
    // The tick count exceeds 32 bits, so it goes through int64_t; the second cast keeps the low
    // bits, which repeat after about 429 seconds.
    return static_cast<uint32_t>(static_cast<int64_t>(localSeconds * kTicksPerSecond));
}

void RandomWeight::AddContent(const Item& item) {
    if (!item) return;
    weightSource.push_back(item);
    weightBuffer.push_back(item);
    totalWeight += item->weight;
}

void RandomWeight::RemoveContent(const Item& item) {
    if (!RemoveFirst(weightSource, item)) return;
    // An earlier draw may already have taken the item from the buffer, so the result is not
    // tested.
    RemoveFirst(weightBuffer, item);
    recountTotalWeight();
}

void RandomWeight::ReloadWeightBuffer() {
    weightBuffer = weightSource;
    recountTotalWeight();
}

RandomWeight::Item RandomWeight::GetContent(bool removeTaken) {
    if (totalWeight == 0) return nullptr;
    Item drawn = ItemAt(randomNumber(0, totalWeight));
    if (removeTaken) {
        RemoveFirst(weightBuffer, drawn);
        recountTotalWeight();
    }
    return drawn;
}

std::vector<RandomWeight::Item> RandomWeight::GetContents(bool removeTaken) {
    std::vector<Item> drawn;
    for (const Item& item : weightBuffer) {
        const int copies = std::max(TruncateToInt(item->weight), 0);
        const float fraction = item->weight - static_cast<float>(copies);
        // Every item costs one draw, whether or not it has a fraction.
        const float chance = Random::Value();
        drawn.insert(drawn.end(), copies, item);
        if (fraction != 0 && chance <= fraction) drawn.push_back(item);
    }
    if (removeTaken) {
        // Erasing waits until the walk over the buffer is done, as it would invalidate the loop's
        // iterators. Surplus copies of an item find no entry and change nothing.
        for (const Item& item : drawn) RemoveFirst(weightBuffer, item);
        recountTotalWeight();
    }
    return drawn;
}

float RandomWeight::randomNumber(float min, float max) {
    return min < max ? Random::Range(min, max) : min;
}

// A draw on the boundary of two items goes to the earlier one.
RandomWeight::Item RandomWeight::ItemAt(float draw) const {
    // Weights 1, 2 and 3 give running sums 1, 3 and 6, so a draw of 2.5 passes the first item and
    // stops at the second.
    float sum = 0;
    for (const Item& item : weightBuffer) {
        sum += item->weight;
        if (draw <= sum) return item;
    }
    return nullptr;
}

void RandomWeight::recountTotalWeight() {
    // A fresh sum is exactly 0 for an empty buffer, which GetContent tests for; subtracting could
    // leave a rounding remainder.
    totalWeight = 0;
    for (const Item& item : weightBuffer) totalWeight += item->weight;
}

std::string RandomStringGenerator::RandomString(int size) {
    constexpr int kLetters = 26;
    static std::mt19937 generator(Orv::Utils::ClockSeed());
    std::string text;
    for (int i = 0; i < size; ++i) {
        const double place = std::uniform_real_distribution<double>()(generator);
        const bool capital = std::uniform_int_distribution<int32_t>()(generator) % 2 == 0;
        // The place is below 1, so the offset stays within 0 to 25: 0.5 gives 13, an "N" or "n".
        text += static_cast<char>((capital ? 'A' : 'a') + static_cast<int>(kLetters * place));
    }
    return text;
}
