/*
 * Converts both ways between languages and locale codes through one table, in which a language's
 * number is the index of its code.
 */
#include "engine/app/language.hpp"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

// In the order of the enumeration.
constexpr auto kCodes = std::to_array<std::string_view>(
    {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo",      "fi",
     "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nn",      "pl",
     "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_Hans", "zh_Hant"});
// Notices a missing or surplus code, but not two that have changed places.
static_assert(kCodes.size() == static_cast<size_t>(Language::Unknown));

}  // namespace

std::string_view LocaleCode(Language language) {
    const auto index = static_cast<size_t>(language);
    return index < kCodes.size() ? kCodes[index] : "en";
}

Language LanguageOfLocale(std::string_view language, std::string_view country) {
    // Without a country, "zh" goes on to the table and gives plain Chinese.
    if (language == "zh" && !country.empty()) {
        const bool traditional = country == "TW" || country == "HK" || country == "MO" || country.starts_with("Hant");
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    if (language == "nb" || language == "no") return Language::Norwegian;
    if (language == "hr" || language == "bs") return Language::SerboCroatian;
    // German is 15 because "de" has index 15; a code that is not found gives the end, 42, which is
    // Unknown.
    return static_cast<Language>(std::ranges::find(kCodes, language) - kCodes.begin());
}

}  // namespace Engine
