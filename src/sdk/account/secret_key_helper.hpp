#pragma once

#include <string>
#include <string_view>

namespace Ostrel::SDK::inline Modules {

// Derives the key of the stored user id from the deployment's key material, mask pieces and shift. Texts are in
// hexadecimal digits.
class SecretKeyHelper {
public:
    // With the mask and shift of the settings.
    SecretKeyHelper();

    std::string Mix(std::string_view key) const { return Xorxor(PaintChars(SwapChars(key), distance_)); }

    // Exchanges each pair of characters.
    static std::string SwapChars(std::string_view key);
    // Moves each digit round the sixteen; any other character counts as -1.
    static std::string PaintChars(std::string_view key, int distance);
    // Throws std::invalid_argument for data longer than the mask.
    std::string Xorxor(std::string_view data) const;

    // Throws std::invalid_argument for a character that is no digit.
    static std::string Hex2Bin(std::string_view text);
    static std::string Bin2Hex(std::string_view bytes);

private:
    int distance_;
    std::string maskPieces_;
};

}  // namespace Ostrel::SDK::inline Modules
