/*
 * Runs the whole lint over the mounted resource tree: assets are loaded kind by kind first, then
 * the tables, the places on the map and the audio table are checked. All of them report into the
 * one Findings that is passed through, and none hands a result to the next.
 */
#include "bake/lint/lint.hpp"
#include "bake/lint/places.hpp"
#include "bake/lint/tables.hpp"
#include "core/scene_manager.hpp"
#include "data/animator_config.hpp"
#include "engine/io/palette.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/template.hpp"
#include "interaction/cameras/camera_shake.hpp"
#include "terrain/bake/repositories.hpp"
#include "ui/objec_3d_icon_setting.hpp"
#include "ui/text_style_setting.hpp"

namespace Bake {

namespace {

// Assets that these refer to are loaded, and so checked, along with them.
void CheckAssets(Findings& findings) {
    // The closing dot pins the whole file name: "Config/Palette.yaml" begins with this prefix,
    // "Config/Palette2.yaml" does not.
    findings.LoadAll<Engine::Palette>("Config/Palette.");
    findings.LoadAll<AnimatorControllerInfo>("Config/AnimatorControllerInfo.");
    findings.LoadAll<CameraShakeSetting>("Config/CameraShakeSetting.");
    findings.LoadAll<SceneNames>("Config/SceneSetting.");
    findings.LoadAll<TextStyleSetting>("Config/TextStyleSetting.");
    findings.LoadAll<Objec3DIconSetting>("Objec3DIconSetting.");
    // An empty prefix matches every path, so files of these kinds are loaded wherever they lie in
    // the tree.
    findings.LoadAll<Engine::NavigationData>("");
    findings.LoadAll<Engine::Atlas>("");
    findings.LoadAll<Engine::Mesh>("");
    findings.LoadAll<Engine::Material>("");
    findings.LoadAll<CommonTextureRepository>("Terrain/CommonTex.");
    findings.LoadAll<Engine::Template>("Prefab/");
    findings.LoadAll<Engine::SceneAsset>("Scenes/");
}

}  // namespace

void RunChecks(Findings& findings) {
    CheckAssets(findings);
    CheckTableLinks(findings);
    CheckTableRules(findings);
    CheckPlaces(findings);
    CheckAudioTable(findings);
}

}  // namespace Bake
