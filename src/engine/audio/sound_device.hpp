#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/sound_bank.hpp"

// The mixer's channels. While no device is open, all of this does nothing.
namespace Engine::SoundDevice {

struct Level {
    // From 0 to 1.
    float volume = 0;
    // From -1 (left) to 1 (right).
    float pan = 0;
};

// One use of a channel: it lapses when the channel goes to another recording.
struct Channel {
    int index = -1;
    uint64_t use = 0;
};

bool Open();
void Close();

// When every channel is busy the recording is not heard.
Channel Play(std::shared_ptr<const Recording> recording, bool loop, Level level);
void SetLevel(Channel channel, Level level);
void Halt(Channel channel);

}  // namespace Engine::SoundDevice
