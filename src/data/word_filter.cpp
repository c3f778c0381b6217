/*
 * Keeps forbidden words grouped by first character and tries them at each position of a text.
 * Words and texts pass through the same lowering and decoding, so they compare character by
 * character and lengths count code points, not bytes.
 */
#include "data/word_filter.hpp"

#include "engine/base/text.hpp"

namespace Orv::Data {
namespace {

std::u32string LowerCharacters(std::string_view text) {
    return Engine::DecodeUtf8(Engine::ToLower(text));
}

}  // namespace

void WordFilter::Add(std::string_view word) {
    const std::u32string characters = LowerCharacters(word);
    // An empty word has no first character to file it under, so it is dropped.
    if (!characters.empty()) words_[characters.front()].push_back(characters);
}

bool WordFilter::Finds(std::string_view text) const {
    const std::u32string characters = LowerCharacters(text);
    for (std::u32string_view rest = characters; !rest.empty(); rest.remove_prefix(1)) {
        if (MatchAtStart(rest) > 0) return true;
    }
    return false;
}

std::string WordFilter::Masked(std::string_view text) const {
    const std::u32string characters = LowerCharacters(text);
    std::u32string masked;
    size_t hiddenUntil = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        const size_t length = MatchAtStart(std::u32string_view(characters).substr(i));
        if (i >= hiddenUntil) masked += length > 0 ? U"***" : characters.substr(i, 1);
        // With "ab" and "bc" stored, "abcd" gives "***d": the match at 1 begins inside the first,
        // so it adds no mask but moves hiddenUntil from 2 to 3.
        hiddenUntil = std::max(hiddenUntil, i + length);
    }
    return Engine::EncodeUtf8(masked);
}

size_t WordFilter::MatchAtStart(std::u32string_view text) const {
    // The text must not be empty, which both callers ensure.
    const auto group = words_.find(text.front());
    if (group == words_.end()) return 0;
    size_t longest = 0;
    for (const std::u32string& word : group->second) {
        if (text.starts_with(word)) longest = std::max(longest, word.size());
    }
    return longest;
}

}  // namespace Orv::Data
