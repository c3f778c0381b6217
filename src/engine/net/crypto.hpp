#pragma once

#include <optional>
#include <string>
#include <string_view>

// Digests, ciphers and encodings. Bytes are held in strings; Hex and Base64 make them readable.
namespace Engine::Crypto {

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);

// AES-128 in ECB mode with PKCS#7 padding. None for a key that is not 16 bytes long, or for bytes that do not decrypt.
std::optional<std::string> AesEncrypt(std::string_view key, std::string_view bytes);
std::optional<std::string> AesDecrypt(std::string_view key, std::string_view bytes);

// From the system's source, not the game's seeded one.
std::string RandomBytes(size_t count);

// Lower case.
std::string Hex(std::string_view bytes);

// With padding and without line breaks. Decoding passes over white space, and gives none for anything else that is
// out of place.
std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace Engine::Crypto
