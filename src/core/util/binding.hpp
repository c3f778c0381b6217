#pragma once

#include <string_view>

#include "engine/app/app.hpp"

namespace Binding {

// "de", "zh_Hant"; "en" for an unknown language.
inline std::string_view GetLocaleCode(Engine::Language language) {
    return Engine::LocaleCode(language);
}

inline std::string_view GetSystemLanguage() {
    return GetLocaleCode(Engine::App::DeviceLanguage());
}

}  // namespace Binding
