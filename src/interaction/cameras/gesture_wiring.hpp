#pragma once

// What a camera does to each of its gestures' signals as it wakes and sleeps; each camera's `ForEachGesture` hands
// them every signal with its handler.
namespace GestureWiring {

inline constexpr auto Listen = [](auto& signal, const auto& listener) { signal += listener; };
// Listens once, however often the camera wakes.
inline constexpr auto Relisten = [](auto& signal, const auto& listener) {
    signal -= listener;
    signal += listener;
};
inline constexpr auto StopListening = [](auto& signal, const auto& listener) { signal -= listener; };

}  // namespace GestureWiring
