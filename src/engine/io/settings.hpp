#pragma once

#include <string>
#include <string_view>

// The deployment settings: the resource "Config/Settings", with single values overridden by "settings.yaml" in the data
// folder. A key names nested maps with dots, as in "network.port". An absent value gives `fallback`; so does one of the
// wrong kind, which is logged.
namespace Engine::Settings {

std::string Text(std::string_view key, std::string_view fallback = {});
int Int(std::string_view key, int fallback = 0);
float Float(std::string_view key, float fallback = 0);
bool Flag(std::string_view key, bool fallback = false);

// Changes one value until the settings are read again; nothing is written.
void Override(std::string_view key, std::string_view value);

// Both files are read again at the next use.
void Reload();

}  // namespace Engine::Settings
