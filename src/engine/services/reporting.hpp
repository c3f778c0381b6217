#pragma once

#include <string>
#include <string_view>

#include "engine/net/web_request.hpp"
#include "engine/scene/component.hpp"
#include "engine/services/service.hpp"

// The services that are told about the player. Locally, whatever they are told goes to the log.
namespace Engine {

class AnalyticsService : public Service<AnalyticsService> {
public:
    virtual void SetUserId(std::string_view id) { userId_ = id; }
    virtual void LogEvent(std::string_view name, const TextPairs& parameters);

private:
    std::string userId_;
};

// Finds out which campaign an installation came from.
class AttributionService : public Service<AttributionService> {
public:
    virtual void SetKey(std::string_view /*key*/) {}
    virtual void SetDebug(bool /*on*/) {}
    virtual void SetApplicationId(std::string_view id) { applicationId_ = id; }
    // Results go to the AttributionCallbacks of the object with that name.
    virtual void Start(std::string_view developerKey, std::string_view callbackObject);
    virtual void TrackEvent(std::string_view name, const TextPairs& values);

private:
    std::string applicationId_;
};

// Takes the named message "attributionResult", with a text, from the attribution service.
class AttributionCallbacks final : public Component {
public:
    bool OnNamedMessage(std::string_view name, const std::any& argument) override;
};

}  // namespace Engine
