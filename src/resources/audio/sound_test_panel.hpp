#pragma once

#include "engine/scene/scene_object.hpp"

namespace Engine::Ui {
class Button;
class TextField;
}  // namespace Engine::Ui

class SoundEngineController;

// A developer's screen for listening to any audio id, unplaced or from a source that swings to and fro.
class SoundTestPanel final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

private:
    void PlayTypedId(Engine::SceneObject* source) const;
    void StopMusic();

    Engine::Ref<Engine::Ui::Button> m_Play3DSFXBtn;
    Engine::Ref<Engine::Ui::Button> m_PlayAudioBtn;
    Engine::Ref<Engine::Ui::Button> m_StopMusicBtn;
    Engine::Ref<Engine::Ui::Button> m_StopSFXBtn;
    Engine::Ref<Engine::Ui::TextField> m_InputID;
    // That of the start-up scene when none is given.
    Engine::Ref<SoundEngineController> m_Controller;
    Engine::Ref<Engine::SceneObject> m_3DReference;
    Engine::Vec3 m_3DObjMoveDir{1, 1, 1};
    Engine::Vec3 mOriginPos;
};
