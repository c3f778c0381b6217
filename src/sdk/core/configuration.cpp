#include "sdk/core/configuration.hpp"

#include "core/singleton.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/settings.hpp"
#include "sdk/core/sdk_main.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Core {

using namespace Engine;
using Pellix::CoreClasses::JsonValue;

std::string OSLConfigurationDemoProvider::SecretKey() const {
    return Settings::Text("sdk.secretKey");
}

std::string OSLConfigurationDemoProvider::GetPackageName() const {
    return Settings::Text("packageName");
}

OSLTaskHost* OSLConfigurationDemoProvider::TaskHost() const {
    return OSLSDKMain::Host();
}

DomainsConfiguration::DomainsConfiguration() {
    const std::optional<ResourceFile> file = Resources::ReadFile("OSLSDK/domains", TextAsset::kExtensions);
    if (!file) throw std::runtime_error("OSLSDK/domains Not Found.");
    UniformLogger::Info("DomainsConfiguration", "text:" + file->bytes);
    domains_ = JsonValue::Parse(file->bytes);
}

std::string DomainsConfiguration::Get(std::string_view key) const {
    const JsonValue* value = domains_.Find(key);
    return value && !value->IsNull() && !value->IsContainer() ? value->ToText() : std::string();
}

OSLTaskHost& OSLConfiguration::TaskHost() const {
    if (!taskHost_) throw std::runtime_error("TaskHost 组件是 SDK 的基础配置，必须在使用 SDK 之前配置。");
    return *taskHost_;
}

OSLConfigurationManager& OSLConfigurationManager::SharedInstance() {
    return Orv::Utils::Singleton<OSLConfigurationManager>::Instance();
}

void OSLConfigurationManager::Configurate(const OSLConfigurationProvider& provider) {
    configuration_.PackageName = provider.GetPackageName();
    configuration_.SecretKey = provider.SecretKey();
    configuration_.UseUUIDForcefully = provider.UseUUIDForcefully();
    configuration_.SetTaskHost(provider.TaskHost());
    configuration_.Version = provider.Version();
}

}  // namespace Ostrel::SDK::inline Core
