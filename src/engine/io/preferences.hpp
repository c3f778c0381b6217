#pragma once

#include <string>
#include <string_view>

// Integers and texts that last between runs, in "preferences.json" in the data folder. The application flushes them
// when it is paused and when it ends. A damaged file is reported once and counts as empty.
namespace Engine::Preferences {

// `fallback` when the key is absent or holds the other kind of value.
int GetInt(std::string_view key, int fallback = 0);
std::string GetText(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetText(std::string_view key, std::string_view value);

bool Has(std::string_view key);
void Remove(std::string_view key);
void RemoveAll();

// Writes the changes, if any. A failure is logged and gives false; the next flush tries again.
bool Flush();

// Drops what was not flushed; the file is read again at the next use.
void Reload();

}  // namespace Engine::Preferences
