#pragma once

#include <cstdint>
#include <string>

#include "engine/base/delegate.hpp"
#include "engine/time/routine.hpp"

namespace WebTranslate {

// Has a text translated by the service of the settings. The callback gets `id` and the result, empty on any failure.
Engine::Routine Process(int64_t id, std::string sourceLang, std::string targetLang, std::string sourceText,
                        Engine::Delegate<int64_t, const std::string&> callback);

}  // namespace WebTranslate
