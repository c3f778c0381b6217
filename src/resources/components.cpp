#include "resources/components.hpp"

#include "engine/render/texture.hpp"
#include "engine/time/loop.hpp"
#include "resources/asset_package.hpp"
#include "resources/audio/audio_components.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/audio/sound_engine_controller.hpp"
#include "resources/audio/sound_test_panel.hpp"
#include "resources/auto_despawn.hpp"
#include "resources/performance_system.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"

namespace Orv {
namespace {

// Right before the frame is drawn, so that what was spawned in it is on the graphics processor when it first shows.
void UploadWaitingTextures() {
    Engine::Texture::UploadWaiting();
}

}  // namespace

void RegisterResourceComponents() {
    if (Engine::Event<>& layout = Engine::Loop::At(Engine::Phase::Layout); !layout.Contains(UploadWaitingTextures)) {
        layout += UploadWaitingTextures;
    }
    Engine::ComponentRegistry::Add<AssetPackage, AutoDespawn, AutoDestroy, PerformanceSystem, ResMgr, SpawnSystem>();
    Engine::ComponentRegistry::Add<AudioPlayer, AudioPlayObject, AudioSystem, AutoAudio, SoundEngineController,
                                   SoundTestPanel>();
}

}  // namespace Orv
