/*
 * Writes analytics and attribution events to the log as one line each, with their name and value
 * pairs appended by a shared helper.
 */
#include "engine/services/reporting.hpp"

#include "engine/base/log.hpp"

namespace Engine {
namespace {

std::string Listed(const TextPairs& pairs) {
    std::string text;
    // Each pair brings its own leading space, so an empty list adds nothing to the line.
    for (const auto& [name, value] : pairs) text += fmt::format(" {}={}", name, value);
    return text;
}

}  // namespace

void AnalyticsService::LogEvent(std::string_view name, const TextPairs& parameters) {
    Log::Info("[Analytics] user {}: {}{}", userId_, name, Listed(parameters));
}

void AttributionService::Start(std::string_view, std::string_view callbackObject) {
    Log::Info("[Attribution] started for {}, reporting to {}", applicationId_, callbackObject);
}

void AttributionService::TrackEvent(std::string_view name, const TextPairs& values) {
    Log::Info("[Attribution] {}{}", name, Listed(values));
}

bool AttributionCallbacks::OnNamedMessage(std::string_view name, const std::any& argument) {
    if (name != "attributionResult") return false;
    // The pointer form yields null for another type instead of throwing; the message still counts
    // as handled.
    if (const auto* result = std::any_cast<std::string>(&argument)) Log::Info("[Attribution] result: {}", *result);
    return true;
}

}  // namespace Engine
