#pragma once

#include <vector>

#include "engine/audio/audio.hpp"

namespace Orv {

// Stops the sounds of an effect when that is switched off or goes back to its pool.
class AudioPlayer final : public Engine::Component {
public:
    void AddAudio(Engine::PlayingId id);

    void OnDeactivate() override;

private:
    std::vector<Engine::PlayingId> _ids;
};

}  // namespace Orv

// Plays an audio id each time that it is enabled, and fades it out when it is disabled or destroyed.
class AutoAudio final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override { FadeOut(); }

    // 0 or less plays nothing.
    int audioID = 0;
    bool is3D = true;

private:
    void FadeOut() const;

    Engine::PlayingId playID = 0;
};

// Plays an audio id once, when it starts, and cuts it off when it is disabled.
class AudioPlayObject final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnDeactivate() override;

    int m_AudioID = 0;
    bool m_Is3D = true;

private:
    Engine::PlayingId mPlayingUID = 0;
};
