/*
 * Boils a job's name, parameters, inputs and code down to one SHA-256 digest, made from the
 * digests of the parts. Results for inputs and code are remembered, so an object keeps describing
 * the files as it first read them.
 */
#include "bake/job_key.hpp"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

#include "engine/base/text.hpp"

namespace Bake {

namespace {

constexpr const char* kPalette = "Config/Palette.yaml";

std::string Digest(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

std::string JobKeys::Of(const Job& job) {
    // Digests have a fixed length, so text cannot slip from one part into the next: "ab" with "c"
    // differs from "a" with "bc".
    std::string facts = Digest(job.name) + Digest(job.parameters);
    for (const std::string& input : job.inputs) facts += OfInput(input);
    for (const std::string& prefix : job.code) facts += OfCode(prefix);
    if (job.usesPalette && content_.Has(kPalette)) facts += OfInput(kPalette);
    return Digest(facts);
}

const std::string& JobKeys::OfInput(const std::string& input) {
    if (const auto known = inputs_.find(input); known != inputs_.end()) return known->second;
    if (!input.ends_with('/')) return inputs_[input] = Digest(content_.Read(input));
    std::string facts;
    // The file names count as well, so that a rename inside the folder changes the key.
    for (const std::string& file : content_.List(input)) facts += file + '\n' + OfInput(file);
    return inputs_[input] = Digest(facts);
}

const std::string& JobKeys::OfCode(const std::string& prefix) {
    if (const auto known = code_.find(prefix); known != code_.end()) return known->second;
    std::string facts;
    for (const std::string& line : Engine::Split(sourceDigests_, '\n')) {
        // The two spaces before the path tie the prefix to its beginning.
        if (line.find("  " + prefix) != std::string::npos) facts += line;
    }
    if (facts.empty()) throw DataError(fmt::format("a job depends on the code \"{}\", which does not exist", prefix));
    return code_[prefix] = Digest(facts);
}

}  // namespace Bake
