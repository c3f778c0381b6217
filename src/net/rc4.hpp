#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The game server's stream cipher. Unlike the standard one it starts each call at indices 0 on the permutation that
// the earlier calls left, so both ends must treat the same frames in the same order.
class RC4 {
public:
    // Throws std::invalid_argument for an empty key.
    explicit RC4(std::string_view key);

    // The first `size` bytes of `data`, or all if there are fewer.
    std::string Encode(std::string_view data, size_t size = std::string_view::npos);
    std::string Decode(std::string_view data, size_t size = std::string_view::npos) { return Encode(data, size); }

    // Goes on where the last call stopped, for a frame that is deciphered in pieces.
    std::string Continue(std::string_view data);

private:
    std::array<uint8_t, 256> S;
    uint8_t x = 0;
    uint8_t y = 0;
};
