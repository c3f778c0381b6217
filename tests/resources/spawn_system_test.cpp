/*
 * Spawns widgets, effects and items from named pools and checks where they stand, when they are
 * reused and what is logged when something is missing. The fixture supplies the templates and the
 * particle rows. Going back to the pool does not destroy an object, so tests compare pointers to
 * recognise a reused one. A Spawned handle, in contrast, turns empty as soon as its object goes
 * back or is handed out again.
 */
#include "resources/spawn_system.hpp"

#include "data/rows/particle_rows.hpp"
#include "engine/scene/scenes.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/auto_despawn.hpp"
#include "resources/widget_table.hpp"
#include "support/game_test.hpp"

namespace {

using namespace Engine;
using namespace Orv;
using SpawnConfig::PoolType;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;
using Widget = SpawnConfig::UIWidgetEnum;

class Spawning : public Testing::GameTest {
protected:
    // The templates have positions and scales of their own, which lets a test tell whether a
    // spawned object took its placement from the template or from the parent.
    Spawning() {
        WriteResource("Prefab/UIWidget/World/MenuWidget.yaml", "{AutoDestroy: {enabled: false}}");
        WriteResource("Prefab/UIWidget/World/UnitViewWidget.yaml", "{position: [1, 2, 3], scale: 2}");
        WriteResource("Prefab/Particles/Flash.yaml", "{position: [0, 1, 0], scale: 3, AutoDespawn: {}}");
        WriteResource("Prefab/Particles/Sub/Glow.yaml", "{}");
        // Row 1 has a second path and an attach point, row 2 a sound, row 3 no main path and row 4
        // a path without a template. The ids 0 and 9, which tests also ask for, have no row.
        SetTable<Data::ParticleJsonData>(R"([
            {"id": 1, "path": "Flash", "path_1": "Sub/Glow", "attach": "Arm/Hand"},
            {"id": 2, "path": "Flash", "audio_id": 251},
            {"id": 3, "path_1": "Flash"},
            {"id": 4, "path": "Absent", "audio_id": 251}])");
    }

    std::vector<SceneObject*> results;
    const SpawnSystem::SpawnCallback record{kApplication, [this](SceneObject* spawned) { results.push_back(spawned); }};
};

TEST(WidgetTable, HasARowForAllButTwoIds) {
    std::map<std::string_view, int> rowsByFolder;
    // The counts per folder add up to 60 rows. With the two ids that have none, the enum runs from
    // 0 to 61, and a new widget changes both the range and one of the counts.
    for (int id = 0; id <= static_cast<int>(Widget::AlertWidget); ++id) {
        const auto* row = SpawnConfig::GetUIWidgetData(static_cast<Widget>(id));
        ASSERT_EQ(row == nullptr, id == 0 || id == 35) << id;
        if (row) ++rowsByFolder[row->prefixPath];
    }
    EXPECT_EQ(rowsByFolder, (std::map<std::string_view, int>{
                                {"", 8}, {"Common/", 12}, {"CultureTree/", 5}, {"EventTest/", 2}, {"World/", 33}}));
    EXPECT_EQ(GetUIWidgetData(Widget::AnnouncementMessageWidget)->Path(),
              "Prefab/UIWidget/Common/Announcement MessageWidget");
}

TEST_F(Spawning, ASingleInstanceWidgetIsHandedOutAgainAlsoAfterThePoolIsCleared) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SpawnSystem::GetUIWidget(Widget::MenuWidget), nullptr);
        const Spawned<AutoDestroy> first = SpawnSystem::SpawnPoolUIWidget<AutoDestroy>(Widget::MenuWidget);
        AutoDestroy* component = first;
        ASSERT_NE(component, nullptr);
        // The second spawn hands out the same component and thereby ends the first handle,
        // although the object itself lives on.
        EXPECT_EQ(SpawnSystem::SpawnPoolUIWidget<AutoDestroy>(Widget::MenuWidget).Get(), component);
        EXPECT_FALSE(first);
        // Clearing makes the next round start from nothing. An instance still remembered from the
        // first round would show up in its opening check.
        Pool::Find("UIWidget")->Clear();
    }
}

TEST_F(Spawning, OtherWidgetsMultiplyAndAWaitingOneIsFoundFirst) {
    SceneObject* parent = Make("{position: [5, 5, 5]}");
    // Under a parent the template's placement is dropped: the widget stands at the parent's (5, 5,
    // 5) with scale 1, not at (1, 2, 3) with scale 2.
    SceneObject* shown = SpawnSystem::SpawnPoolUIWidget(Widget::UnitViewWidget, parent);
    SceneObject* loose = SpawnSystem::SpawnPoolUIWidget(Widget::UnitViewWidget);
    EXPECT_EQ(std::pair(shown->Position(), shown->LocalScale()), std::pair(Vec3(5), Vec3(1)));
    EXPECT_EQ(loose->Parent(), nullptr);

    // Giving the widget to the wrong pool, or to one that does not exist, has no effect, so the
    // search still finds the one on show. Once it really waits in its own pool, it is found first.
    SpawnSystem::DespawnPoolObject(loose, PoolType::Particle);
    SpawnSystem::DespawnPoolObject(loose, "Nowhere");
    EXPECT_EQ(SpawnSystem::GetUIWidget(Widget::UnitViewWidget), shown);
    SpawnSystem::DespawnPoolObject(loose, PoolType::UIWidget);
    EXPECT_EQ(SpawnSystem::GetUIWidget(Widget::UnitViewWidget), loose);
}

TEST_F(Spawning, AnAsynchronousWidgetHasItsRowsFolderAndLimit) {
    // The second request comes before the first has finished. The limit of one instance still
    // holds, and both callbacks get the same object.
    SpawnSystem::SpawnPoolUIWidgetAsync<SceneObject>(Widget::MenuWidget, record);
    SpawnSystem::SpawnPoolUIWidgetAsync<SceneObject>(Widget::MenuWidget, record);
    RunFrames(3);
    SceneObject* menu = SpawnSystem::GetUIWidget(Widget::MenuWidget);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(results, ElementsAre(menu, menu));
}

TEST_F(Spawning, AnEffectAttachesOneOrTwoLevelsDownWithItsTemplatesPlacement) {
    // Each case pairs the unit's children with the object the effect should hang from. Arm/Hand is
    // found below the first child or that child's own first child. In the third case it sits below
    // the second child, so the effect goes to the unit itself.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[{name: A, children: [{name: Arm, children: [{name: Hand}]}]}]", "Hand"},
        {"[{name: A, children: [{name: B, children: [{name: Arm, children: [{name: Hand}]}]}]}]", "Hand"},
        {"[{name: A}, {name: B, children: [{name: Arm, children: [{name: Hand}]}]}]", "Unit"},
        {"[]", "Unit"}};
    for (const auto& [children, parentName] : cases) {
        SceneObject* unit = Make(fmt::format("{{name: Unit, scale: 2, position: [7, 0, 0], children: {}}}", children));
        const SceneObject* effect = SpawnSystem::SpawnPoolParticle(1, unit);
        EXPECT_EQ(effect->Parent()->Name(), parentName) << children;
        // The template's offset of 1 is doubled by the unit's scale, which gives (7, 2, 0). The
        // local scale stays the template's 3.
        EXPECT_EQ(std::pair(effect->Position(), effect->LocalScale()), std::pair(Vec3(7, 2, 0), Vec3(3)));
    }

    // The last argument chooses the row's second path, hence Glow instead of Flash.
    SceneObject* second = SpawnSystem::SpawnPoolParticle(1, nullptr, true);
    EXPECT_EQ(second->Name(), "Glow");
    SpawnSystem::DespawnPoolObject(second, PoolType::Particle);
    EXPECT_EQ(SpawnSystem::SpawnPoolParticle(1, nullptr, true).Get(), second);
}

TEST_F(Spawning, AnEffectsSoundStopsWhenItGoesBack) {
    // The failed spawn gives an empty handle, which selects the slider sound. Its id is the base
    // for the next one, so the sound of row 2 is expected at before + 1.
    const PlayingId before = AudioSystem::PlayAudio(SpawnSystem::SpawnPoolParticle(4) ? 0 : AudioConfig::SliderSFX);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("SpawnPoolObject Can't find poolType:Particle prefab:Prefab/Particles/Absent"));
    ASSERT_NE(before, 0u) << "a failed spawn must not use up the sound";
    RunFrames(4);

    SceneObject* effect = SpawnSystem::SpawnPoolParticle(2);
    EXPECT_TRUE(Audio::IsPlaying(before + 1));
    SpawnSystem::DespawnPoolObject(effect, PoolType::Particle);
    EXPECT_FALSE(Audio::IsPlaying(before + 1));
}

TEST_F(Spawning, ARespawnedEffectGetsItsWholeTimeAndEndsWithTheScene) {
    // This first use starts a timer that must not carry over. The effect lasts between 0.9 and 1.1
    // seconds, so a timer left running would end the second use about 0.4 seconds in, well before
    // the first check.
    SpawnSystem::DespawnPoolObject(SpawnSystem::SpawnPoolParticle(1), PoolType::Particle);
    RunSeconds(0.6f);
    const Spawned<SceneObject> effect = SpawnSystem::SpawnPoolParticle(1);
    RunSeconds(0.9f);
    EXPECT_TRUE(effect);
    RunSeconds(0.2f);
    EXPECT_FALSE(effect);

    // An item without a parent stands loose in the scene and still goes back when another scene is
    // loaded.
    const Spawned<SceneObject> item = SpawnSystem::SpawnPoolItem("FieldObject", "Prefab/Particles/Sub/Glow");
    EXPECT_EQ(item->Parent(), nullptr);
    Scenes::LoadNow("Empty");
    EXPECT_FALSE(item);
}

TEST_F(Spawning, AsynchronousSpawnsCallBackOnlyForARowAndSurviveALostParent) {
    SceneObject* parent = Make("{}");
    SceneObject* doomed = Make("{}");
    // Id 0 is skipped silently and id 9 logs an error, both without a callback. Only id 1 reports
    // an object.
    for (int id : {0, 9, 1}) SpawnSystem::SpawnPoolParticleAsync(id, parent, record);
    SpawnSystem::SpawnPoolParticleAsync(1, doomed, record);
    SpawnSystem::PreloadAgentAsync("Glow", "Prefab/Particles/Sub/", parent, record);
    // The parent is lost while the load is under way. The callback still comes, with null, between
    // the two that succeed.
    doomed->Destroy();
    RunFrames(3);
    ASSERT_EQ(parent->ChildCount(), 2);
    EXPECT_THAT(results, ElementsAre(parent->Child(0), nullptr, parent->Child(1)));
    EXPECT_TRUE(Pool::Find("Agent")->IsSpawned(parent->Child(1)));
    EXPECT_THAT(TakeErrors(), ElementsAre("SpawnPoolParticleAsync get data is null. id:9"));
}

TEST_F(Spawning, UnpooledCopiesStandWhereTheirTemplateDoes) {
    // The object passed last stands at (9, 9, 9), but the copy keeps the template's own position.
    const SceneObject* copy =
        SpawnSystem::InstantiateTemplate("Flash", "Prefab/Particles/", Make("position: [9, 9, 9]"));
    EXPECT_EQ(copy->Position(), Vec3(0, 1, 0));

    WriteResource("Prefab/Brief.yaml", "AutoDestroy: {delayTime: 0.5}");
    std::vector<std::shared_ptr<Template>> loaded;
    const auto keep = [&](std::shared_ptr<Template> original) { loaded.push_back(original); };
    // Loading creates no object in the scene yet. The missing template logs an error and skips the
    // callback, so one entry is kept.
    for (const char* name : {"Brief", "Absent"})
        SpawnSystem::InstantiateTemplateAsync(name, "Prefab", {kApplication, keep});
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(" Can't found the prefab! "));
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(Scenes::Find("Brief"), nullptr);

    // Only now does the copy appear. Its delay of 0.5 seconds lies between the checks at 0.4 and
    // 0.6.
    SpawnSystem::InstantiateTemplates(loaded);
    RunSeconds(0.4f);
    EXPECT_NE(Scenes::Find("Brief"), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(Scenes::Find("Brief"), nullptr);
}

TEST_F(Spawning, WhatIsMissingIsNamedAndGivesNone) {
    // These two and the unknown pool below give nothing without an error. Row 3 fails even though
    // its second path is asked for and exists, because its main path is missing.
    EXPECT_FALSE(SpawnSystem::SpawnPoolParticle(0) || SpawnSystem::SpawnPoolParticle(3, nullptr, true));
    EXPECT_FALSE(SpawnSystem::SpawnPoolItem("Nowhere", "Prefab/Particles/Flash"));
    EXPECT_FALSE(SpawnSystem::SpawnPoolUIWidget(Widget::ArmyWidget));
    EXPECT_FALSE(SpawnSystem::SpawnPoolParticle(9));
    EXPECT_FALSE(SpawnSystem::SpawnPoolItem("Decal", "Absent"));
    // A widget without a row calls back with null before the call returns, as no frame is run
    // here.
    SpawnSystem::SpawnPoolUIWidgetAsync<SceneObject>(Widget::None, record);
    EXPECT_THAT(results, ElementsAre(nullptr));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("SpawnPoolUIWidget is null:ArmyWidget", "SpawnPoolParticle get data is null. id:9",
                            "SpawnPoolUIWidget Can't find prefab:Absent", "spawnPoolUIWidgetAsync is null:None"));
}

}  // namespace
