/*
 * Wires the buttons of the sound test screen to AudioSystem and, for silencing the music, straight
 * to the controller. The typed id is read at each click, and the 3D source is moved every frame so
 * that changes in direction and distance can be heard.
 */
#include "resources/audio/sound_test_panel.hpp"

#include "data/data_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/audio/sound_engine_controller.hpp"

using namespace Engine;

void SoundTestPanel::Describe(Fields& fields) {
    fields.Require("m_Play3DSFXBtn", m_Play3DSFXBtn);
    fields.Require("m_PlayAudioBtn", m_PlayAudioBtn);
    fields.Require("m_StopMusicBtn", m_StopMusicBtn);
    fields.Require("m_StopSFXBtn", m_StopSFXBtn);
    fields.Require("m_InputID", m_InputID);
    fields.Add("m_Controller", m_Controller);
    fields.Add("m_3DReference", m_3DReference);
    fields.Add("m_3DObjMoveDir", m_3DObjMoveDir);
}

void SoundTestPanel::OnStart() {
    // PlayAudio finds its rows in this data, so it is loaded before a button can be pressed.
    Orv::DataSystem::LoadData();
    m_PlayAudioBtn->Clicked() += {this, [this] { PlayTypedId(nullptr); }};
    // The reference is read at the click; without one the sound plays unplaced.
    m_Play3DSFXBtn->Clicked() += {this, [this] { PlayTypedId(m_3DReference); }};
    m_StopSFXBtn->Clicked() += &Orv::AudioSystem::StopAllSFXs;
    m_StopMusicBtn->Clicked() += {this, &SoundTestPanel::StopMusic};
    if (m_3DReference) mOriginPos = m_3DReference->Position();
}

void SoundTestPanel::OnFrame() {
    // The sine stays between -1 and 1, so the source swings by at most m_3DObjMoveDir to either
    // side of where it started.
    const auto swing = static_cast<float>(std::sin(Time::Now()));
    if (m_3DReference) m_3DReference->SetPosition(mOriginPos + m_3DObjMoveDir * swing);
}

void SoundTestPanel::PlayTypedId(SceneObject* source) const {
    // Text that is not a whole number is ignored.
    if (const std::optional<int> audioID = ParseInt(m_InputID->Text())) Orv::AudioSystem::PlayAudio(*audioID, source);
}

void SoundTestPanel::StopMusic() {
    if (!m_Controller) m_Controller = Scenes::FindComponent<SoundEngineController>();
    if (m_Controller) m_Controller->PlayMusic(SoundEngineController::kSilence);
}
