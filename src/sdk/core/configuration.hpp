#pragma once

#include <string>
#include <string_view>

#include "data/json/json_value.hpp"
#include "sdk/core/task_host.hpp"
#include "sdk/core/version.hpp"

namespace Ostrel::SDK::inline Core {

// Where the configuration's values come from.
class OSLConfigurationProvider {
public:
    virtual ~OSLConfigurationProvider() = default;

    virtual bool UseUUIDForcefully() const = 0;
    virtual std::string SecretKey() const = 0;
    virtual std::string GetPackageName() const = 0;
    virtual OSLTaskHost* TaskHost() const = 0;

    OSLVersion Version() const { return OSLVersion(versionInfo); }

protected:
    TextMap versionInfo = {{"major", "0"},      {"minor", "1"}, {"patch", "0"},
                           {"pre_release", ""}, {"build", ""},  {"update", "0"}};
};

// The game's: the settings, and the host of OSLSDKMain.
class OSLConfigurationDemoProvider final : public OSLConfigurationProvider {
public:
    bool UseUUIDForcefully() const override { return false; }
    std::string SecretKey() const override;
    std::string GetPackageName() const override;
    OSLTaskHost* TaskHost() const override;
};

// The services' base addresses: the JSON object of the resource "OSLSDK/domains".
class DomainsConfiguration {
public:
    // Throws when the resource is missing.
    DomainsConfiguration();

    // Empty when there is none.
    std::string Get(std::string_view key) const;

private:
    Pellix::CoreClasses::JsonValue domains_;
};

class OSLConfiguration {
public:
    // Throws while it is unset.
    OSLTaskHost& TaskHost() const;
    void SetTaskHost(OSLTaskHost* host) { taskHost_ = host; }

    std::string PackageName;
    std::string SecretKey;
    bool UseUUIDForcefully = false;
    OSLVersion Version;
    Core::DomainsConfiguration DomainsConfiguration;

private:
    Engine::Ref<OSLTaskHost> taskHost_;
};

class OSLConfigurationManager {
public:
    // Throws, each time, while the domain table is missing.
    static OSLConfigurationManager& SharedInstance();

    const OSLConfiguration& GetConfiguration() const { return configuration_; }
    void Configurate(const OSLConfigurationProvider& provider);

private:
    OSLConfiguration configuration_;
};

}  // namespace Ostrel::SDK::inline Core
