/*
 * Plays recordings on the mixer's channels and hands out a Channel to steer each by. A channel's
 * number is soon used again, so the handle also carries the number of the use, and calls with an
 * outdated one do nothing. While the device is closed or every channel is busy, Play gives an
 * empty handle, and the callers carry on unheard.
 */
#include "engine/audio/sound_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

#include "engine/base/log.hpp"
#include "engine/base/math.hpp"

namespace Engine::SoundDevice {

namespace {

constexpr int kChannels = 48;
// At 32000 frames a second this is 32 milliseconds of sound.
constexpr int kBufferFrames = 1024;

// The mixer reads the samples in place, so they are kept for as long as it may.
struct Slot {
    std::shared_ptr<const Recording> recording;
    Mix_Chunk chunk{};
    uint64_t use = 0;
};

bool isOpen = false;
// Not reset by Close, so a handle from before cannot match a slot filled after opening again.
uint64_t lastUse = 0;

// Never destroyed: the mixer's thread may outlive static objects.
std::array<Slot, kChannels>& Slots() {
    static auto* const slots = new std::array<Slot, kChannels>;
    return *slots;
}

// If channel 5 was handed out as use 17 and has since been taken by use 40, the older handle no
// longer matches. The index is tested first, as -1 must not reach the array.
bool IsCurrent(Channel channel) {
    return channel.index >= 0 && Slots()[channel.index].use == channel.use;
}

}  // namespace

bool Open() {
    if (isOpen) return true;
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No changes are allowed, so SDL converts to whatever the hardware wants.
    isOpen = started && Mix_OpenAudioDevice(Recording::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
    if (isOpen) {
        Mix_AllocateChannels(kChannels);
    } else {
        Log::Info("There is no sound: {}", SDL_GetError());
        // Gives back the subsystem that was started above, since Close does nothing while `isOpen`
        // is false.
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return isOpen;
}

void Close() {
    if (!std::exchange(isOpen, false)) return;
    // The mixer has to stop before the slots are emptied, as it reads the samples that they keep.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Slots().fill({});
}

Channel Play(std::shared_ptr<const Recording> recording, bool loop, Level level) {
    constexpr int kAnyGroup = -1;
    const int index = isOpen ? Mix_GroupAvailable(kAnyGroup) : -1;
    if (index < 0) return {};
    const std::span<const std::byte> bytes = recording->Bytes();
    const Mix_Chunk chunk{.abuf = reinterpret_cast<Uint8*>(const_cast<std::byte*>(bytes.data())),
                          .alen = static_cast<Uint32>(bytes.size()),
                          .volume = MIX_MAX_VOLUME};
    // The channel is free, so the recording that the slot held before can be let go. The mixer
    // gets the address of the slot's own chunk, which stays put while it plays.
    Slot& slot = Slots()[index] = {std::move(recording), chunk, ++lastUse};
    const Channel channel{index, slot.use};
    // Set before playing, so that no samples are heard at the level of the channel's last sound.
    // It works only once the slot has its new use.
    SetLevel(channel, level);
    Mix_PlayChannel(index, &slot.chunk, loop ? -1 : 0);
    return channel;
}

void SetLevel(Channel channel, Level level) {
    if (!IsCurrent(channel)) return;
    // The nearer side stays full and only the other is lowered: a pan of 0.6 gives 102 on the left
    // and 255 on the right, and 0 gives 255 on both.
    const auto side = [](float share) { return static_cast<Uint8>(RoundToInt(255 * Clamp01(share))); };
    Mix_Volume(channel.index, RoundToInt(level.volume * MIX_MAX_VOLUME));
    Mix_SetPanning(channel.index, side(1 - level.pan), side(1 + level.pan));
}

void Halt(Channel channel) {
    if (IsCurrent(channel)) Mix_HaltChannel(channel.index);
}

}  // namespace Engine::SoundDevice
