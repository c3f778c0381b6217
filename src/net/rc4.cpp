/*
 * Shuffles a table of 256 bytes by the key, then XORs data with the stream drawn from it, so one
 * operation both enciphers and deciphers.
 */
#include "net/rc4.hpp"

#include <numeric>
#include <stdexcept>

RC4::RC4(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("the cipher's key is empty");
    std::iota(S.begin(), S.end(), 0);
    uint8_t j = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        j += S[i] + static_cast<uint8_t>(key[i % key.size()]);
        std::swap(S[i], S[j]);
    }
}

std::string RC4::Encode(std::string_view data, size_t size) {
    // Only the indices restart; S keeps the swaps of earlier calls.
    x = y = 0;
    return Continue(data.substr(0, size));
}

std::string RC4::Continue(std::string_view data) {
    std::string result(data);
    for (char& byte : result) {
        y += S[++x];
        std::swap(S[x], S[y]);
        // The sum wraps at 256: 200 + 100 picks S[44].
        byte ^= static_cast<char>(S[static_cast<uint8_t>(S[x] + S[y])]);
    }
    return result;
}
