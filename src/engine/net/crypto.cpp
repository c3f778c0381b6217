#include "engine/net/crypto.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

constexpr size_t kAesBlock = 16;

// Never none: to the library, no key means the previous key.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Require(bool succeeded, std::string_view what) {
    if (!succeeded) throw std::runtime_error(fmt::format("the system cannot provide {}", what));
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1, EVP_MD_get0_name(kind));
    return digest;
}

std::optional<std::string> Aes(std::string_view key, std::string_view bytes, bool encrypt) {
    if (key.size() != kAesBlock) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    std::string result(bytes.size() + kAesBlock, '\0');
    int body = 0, tail = 0;
    if (EVP_CipherInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, In(key), nullptr, encrypt) != 1 ||
        EVP_CipherUpdate(cipher.get(), Out(result), &body, In(bytes), static_cast<int>(bytes.size())) != 1 ||
        EVP_CipherFinal_ex(cipher.get(), Out(result) + body, &tail) != 1) {
        return std::nullopt;
    }
    result.resize(body + tail);
    return result;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha1(std::string_view key, std::string_view bytes) {
    std::string code(EVP_MD_get_size(EVP_sha1()), '\0');
    Require(HMAC(EVP_sha1(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(code), nullptr),
            "HMAC-SHA1");
    return code;
}

std::optional<std::string> AesEncrypt(std::string_view key, std::string_view bytes) {
    return Aes(key, bytes, true);
}

std::optional<std::string> AesDecrypt(std::string_view key, std::string_view bytes) {
    return Aes(key, bytes, false);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1, "random bytes");
    return bytes;
}

std::string Hex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string Base64(std::string_view bytes) {
    // With room for the zero that the library adds.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string letters(text);
    std::erase_if(letters, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // The library takes "=" anywhere for a digit, and counts the padding as bytes.
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string padding = letters.substr(std::min(letters.find_first_not_of(kDigits), letters.size()));
    if (letters.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;

    std::string bytes(letters.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(letters), static_cast<int>(letters.size())) < 0) return std::nullopt;
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace Engine::Crypto
