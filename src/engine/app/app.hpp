#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/app/language.hpp"

// What game code may ask of the running application. All of it works without a window, too.
namespace Engine::App {

std::string_view Version();

// Ends the application after this frame: it is paused first, like any other way of leaving, and then shut down.
void Quit();
bool IsQuitRequested();

// Real seconds since the start.
double RunningSeconds();

// A development build has assertions and call-stack texts: the setting "developmentBuild", or the environment below.
bool IsDevelopmentBuild();

// The development environment (--dev) asks for the server and bundle source at start-up and allows the cheats.
bool IsDevelopmentEnvironment();
void SetDevelopmentEnvironment(bool on);

// The developer scene named by --scene, to be opened after start-up; empty without one.
const std::string& RequestedScene();
void SetRequestedScene(std::string name);

// From 0, the cheapest, to kBestQuality; an index beyond either end counts as that end.
inline constexpr int kBestQuality = 2;
int Quality();
void SetQuality(int index);

// Frames a second. The game's speeds are tuned for kMaxFrameRate, which a higher cap, or none (0 or less), also gives.
inline constexpr int kMaxFrameRate = 60;
int FrameCap();
void SetFrameCap(int framesPerSecond);

// Screen refreshes to wait for in each frame; 0 switches the synchronisation off.
int VSyncCount();
void SetVSyncCount(int count);

// Keeps the screen from going to sleep.
bool KeepsAwake();
void SetKeepAwake(bool on);

// Resizes the window, or fills the screen. A size that is not positive is logged and ignored.
void SetResolution(int width, int height, bool fullScreen);

// The first of the player's preferred languages.
Language DeviceLanguage();

// Opens an http or https address in the player's browser. Anything else is logged and refused; an empty address is
// refused silently.
bool OpenAddress(std::string_view address);

// Replaces the browser, until it is set to none again.
void SetAddressOpener(std::function<bool(const std::string&)> opener);

}  // namespace Engine::App
