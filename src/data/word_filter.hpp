#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orv::Data {

// Finds forbidden words anywhere in a text, whatever their letter case.
class WordFilter {
public:
    void Add(std::string_view word);

    bool Finds(std::string_view text) const;

    // The text in lower case, with "***" for each stretch of forbidden words that overlap.
    std::string Masked(std::string_view text) const;

private:
    // The length of the longest word that the text begins with; 0 for none.
    size_t MatchAtStart(std::u32string_view text) const;

    // In lower case, by their first character.
    std::unordered_map<char32_t, std::vector<std::u32string>> words_;
};

}  // namespace Orv::Data
