#include <gmock/gmock.h>

#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Vec3;
using Hexes = std::vector<Vector2i>;

TEST(Hex, EveryAddressComesBackFromItsPosition) {
    for (int y = -9; y < 70; ++y) {
        for (int x = -9; x < 70; ++x) {
            const Vector2i folded{(x + y) % 2 == 0 ? x : x - 1, y};
            ASSERT_EQ(HexUtility::Position2Hex(HexUtility::Hex2Position(x, y, 5), 5), folded);
        }
    }
    EXPECT_TRUE(Engine::Approximately(HexUtility::Hex2Position(0, 0, 5), Vec3(4.33f, 0, -5)));
    EXPECT_EQ(HexUtility::Position2Hex({0, 0, 0}, 5), (Vector2i{-1, -1}));
    EXPECT_EQ(HexUtility::InvTransHexAddress(-3, 1), (Vector3i{-1, -1, 2}));
}

TEST(Hex, ListsKeepTheirOrder) {
    EXPECT_EQ(HexUtility::GetHexesInRing({0, 0}, 1), (Hexes{{-2, 0}, {-1, -1}, {1, -1}, {2, 0}, {1, 1}, {-1, 1}}));
    EXPECT_EQ(HexUtility::GetHexesInRing({4, 2}, 0), (Hexes{{4, 2}}));
    EXPECT_EQ(HexUtility::GetHexesInRange({0, 0}, 1),
              (Hexes{{-2, 0}, {-1, -1}, {-1, 1}, {0, 0}, {1, -1}, {1, 1}, {2, 0}}));
    EXPECT_THAT(HexUtility::GetHexesInSpiral({5, 3}, 3),
                testing::UnorderedElementsAreArray(HexUtility::GetHexesInRange({5, 3}, 3)));
    EXPECT_EQ(HexUtility::GetRange({}, 2, 1).size(), 18u);
    EXPECT_TRUE(HexUtility::GetRange({}, 1, 2).empty());

    std::vector<Engine::Mat4> matrices;
    HexUtility::GetHexesInRange({0, 0}, 1, matrices);
    EXPECT_EQ(Vec3(matrices.at(6)[3]), HexUtility::Hex2Position(2, 0, 1));
}

TEST(Hex, AddressesHashAndMeasure) {
    EXPECT_EQ((Vector2i{1, 0}).GetHashCode(), (Vector2i{0, 1024}).GetHashCode());
    EXPECT_EQ(Vector2i::Distance({4, 5}, {1, 1}), 5);
    EXPECT_EQ((-Vector2i::Min({1, 7}, {3, 2})).ToString(), "(-1,-2)");
}

TEST(Chunks, NegativePositionsRoundDownAndQuadrantsHaveTheirCentres) {
    EXPECT_EQ(ChunkUtility::PosionInChunk({-0.1f, 0, 0.1f}, 50), (Vector2i{-1, -1}));
    const Vector3i quadrant = ChunkUtility::PosionInChunk3({30, 0, -10}, 50);
    EXPECT_EQ(quadrant, (Vector3i{0, 0, 1}));
    EXPECT_EQ(ChunkUtility::GetChunkPosition(quadrant, 50), Vec3(37.5f, 0, -12.5f));
    EXPECT_EQ(ChunkUtility::PosionInChunk3({25, 0, -25}, 50).z, 1);
    EXPECT_EQ(ChunkUtility::GetHexInChunks(5, 3, 1, 10, 2.262f), (Hexes{{0, 0}}));
    EXPECT_EQ(ChunkUtility::GetHexInChunks(0, 0, 1, 10, 2.262f), (Hexes{{0, 0}, {0, -1}, {-1, -1}, {-1, 0}}));
}
