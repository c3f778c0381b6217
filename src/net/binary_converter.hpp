#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Between integers and their bits, the least significant first.
namespace BinaryConverter {

template <std::signed_integral Integer>
std::vector<bool> ToBinary(Integer value) {
    std::vector<bool> bits(sizeof value * 8);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = (value >> i) & 1;
    return bits;
}

// Throws std::invalid_argument for none, or for more bits than fit.
inline int32_t ToNumeral(const std::vector<bool>* binary) {
    if (!binary) throw std::invalid_argument("binary");
    if (binary->size() > 32) throw std::invalid_argument("must be at most 32 bits length");
    uint32_t value = 0;
    for (size_t i = 0; i < binary->size(); ++i) value |= uint32_t{(*binary)[i]} << i;
    return static_cast<int32_t>(value);
}

}  // namespace BinaryConverter
