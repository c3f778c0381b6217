#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orv::Utils {

// The low 32 bits of the local time in units of 100 nanoseconds.
uint32_t ClockSeed();

}  // namespace Orv::Utils

// A bag from which items are drawn by weight, with the engine's shared generator. Items are told apart by identity.
class RandomWeight {
public:
    // Callers derive their items from this.
    struct WeightBase {
        explicit WeightBase(float weighting) : weight(weighting) {}
        virtual ~WeightBase() = default;

        float weight;
    };
    using Item = std::shared_ptr<WeightBase>;

    void AddContent(const Item& item);
    void RemoveContent(const Item& item);

    // Makes every item available again.
    void ReloadWeightBuffer();

    // One item, with a chance in proportion to its weight; none when the weights add up to 0.
    Item GetContent(bool removeTaken);

    // Copies of every item: a weight of 2.3 gives two, and a third with a chance of 0.3.
    std::vector<Item> GetContents(bool removeTaken);

    int SourceCount() const { return static_cast<int>(weightSource.size()); }
    int BufferCount() const { return static_cast<int>(weightBuffer.size()); }

private:
    static float randomNumber(float min, float max);
    Item ItemAt(float draw) const;
    void recountTotalWeight();

    std::vector<Item> weightSource;
    // What can still be drawn in this cycle.
    std::vector<Item> weightBuffer;
    float totalWeight = 0;
};

namespace RandomStringGenerator {

// Latin letters of either case, from a generator of its own.
std::string RandomString(int size);

}  // namespace RandomStringGenerator
