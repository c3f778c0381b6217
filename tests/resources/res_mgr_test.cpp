/*
 * Loads assets, scenes, serialized objects and bundles through the resource manager and checks
 * results, callbacks and log lines. The first group of tests works on loose files and needs no
 * preparation of the manager. The second writes packed bundles to the data folder, and the manager
 * finds them only after ReadDownloadedBundles(). Asynchronous loads advance with the frames a test
 * runs, so their results are checked after a set number of frames.
 */
#include "resources/res_mgr.hpp"

#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "resources/bundle.hpp"
#include "resources/serialized_file.hpp"
#include "support/bundle_packer.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;
using testing::Contains;
using testing::ElementsAre;
using Testing::RunFrames;

class Loading : public Testing::EngineTest {};

TEST_F(Loading, PathsTakeTheirThreeForms) {
    // With both flags set, the path gets the resources folder, lower case and forward slashes.
    // With both clear, it only gets assets/ in front.
    EXPECT_EQ(ResMgr::InputPathToMappingPath("Units\\Hero_A", true, true), "assets/resources/units/hero_a");
    EXPECT_EQ(ResMgr::InputPathToMappingPath("Units/Hero_A", false, false), "assets/Units/Hero_A");
    // A full path inside the bundle folder loses that folder. What remains already starts with
    // Assets/, so no resources/ is put in.
    EXPECT_EQ(ResMgr::InputPathToMappingPath(ResMgr::BundleFolder().string() + "Assets/A", true, true), "assets/a");
    // A path that starts with assets/ loses every assets/ and resources/ part, also those further
    // in. One without that start comes back unchanged.
    EXPECT_EQ(ResMgr::MappingPathToInputPath("assets/ui/resources/assets/icon"), "ui/icon");
    EXPECT_EQ(ResMgr::MappingPathToInputPath("ui/resources/icon"), "ui/resources/icon");
    // Repeated extensions all go, but a dot in a folder name does not count as one.
    EXPECT_EQ(ResMgr::RipExt("Config/a.txt.txt"), "Config/a");
    EXPECT_EQ(ResMgr::RipExt("Config.d/a"), "Config.d/a");
}

TEST_F(Loading, GivesTheSameAssetByAnyFormOfItsPathAndWarnsOfAMiss) {
    WriteResource("Notes/Hello.txt", "hi");
    // Neither the lower case nor the different extension keeps the file from being found, and the
    // later load by its plain path gives the same object.
    const auto text = ResMgr::LoadAsset<TextAsset>("assets/resources/notes/hello.asset");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ResMgr::LoadAsset("Notes/Hello"), text);
    // An asset of another type counts as a miss and logs the only line, as the three levels below
    // print nothing.
    EXPECT_EQ(ResMgr::LoadAsset<Template>("Notes/Hello"), nullptr);
    for (int silent : {-1, 0, 3}) ResMgr::Log("unheard", silent);
    EXPECT_THAT(LogLines(), ElementsAre("無法讀取 Notes/Hello"));
}

TEST_F(Loading, AnAsynchronousLoadCallsBackOnceEvenWhilePaused) {
    WriteResource("Units/Hero_A.txt", "a");
    Time::SetScale(0);
    std::vector<std::string> results;
    const auto record = [&](std::shared_ptr<TextAsset> text) { results.push_back(text ? text->bytes : "none"); };
    const RoutineHandle load = ResMgr::LoadAssetAsync<TextAsset>("Units/Hero_A", {kApplication, record});
    ResMgr::LoadAssetAsync<TextAsset>("Units/Hero_B", {kApplication, record});
    // Hero_C does not exist either, yet the log names only Hero_B: without a callback the miss
    // goes unreported.
    ResMgr::LoadAssetAsync<TextAsset>("Units/Hero_C", nullptr);
    EXPECT_TRUE(load.IsRunning());
    RunFrames(3);
    EXPECT_THAT(results, ElementsAre("a", "none"));
    EXPECT_THAT(LogLines(), ElementsAre("無法讀取units/hero_b", "無法讀取 assets/resources/units/hero_b !"));
}

TEST_F(Loading, ASceneReportsARampThenOneThenFinishes) {
    WriteResource("Scenes/Field.yaml", "objects: [{name: Tree}]");
    WriteResource("Scenes/Extra.yaml", "objects: [{name: Rock}]");
    std::vector<float> steps;
    // Queued behind another load, so that the ramp has time to rise.
    ResMgr::LoadLevelAsync("Some/Folder/Field.scene", false);
    // The finishing callback adds -1 if Rock is already in the scene and -2 if not, so a single
    // list shows the order of the calls and that the scene was ready in time.
    ResMgr::LoadLevelAsync("Extra", true, {kApplication, [&] { steps.push_back(Scenes::Find("Rock") ? -1 : -2); }},
                           {kApplication, [&](float progress) { steps.push_back(progress); }});
    RunFrames(10);
    EXPECT_THAT(steps, ElementsAre(0, 0.05f, 0.1f, 0.15f, 1, -1));
    // Tree shows that folder and extension were cut from Some/Folder/Field.scene, and that the
    // additive load of Extra kept the earlier scene. The plain load below removes it.
    EXPECT_NE(Scenes::Find("Tree"), nullptr);

    ResMgr::LoadLevel("Extra", false);
    EXPECT_EQ(Scenes::Find("Tree"), nullptr);
}

TEST_F(Loading, TheFirstManagerWinsAndReportsAtOnce) {
    ResMgr* first = ResMgr::Instance();
    // The later manager's whole object is destroyed, not just the component. The Ref turns empty
    // once that has happened.
    const Ref<SceneObject> second = &SceneObject::Create("Second")->AddComponent<ResMgr>()->Object();
    RunFrames();
    EXPECT_FALSE(second);
    EXPECT_EQ(ResMgr::Instance(), first);

    std::optional<ResMgr::STATE> state;
    // The callback runs before Initial returns. The state is None because no bundles have been
    // read.
    first->Initial({kApplication, [&](ResMgr::STATE reported) { state = reported; }});
    EXPECT_EQ(state, ResMgr::STATE::None);

    // An exception from the callback ends up as an error line instead of leaving LoadFun. Its text
    // also shows that the part was found, since a null part would give an empty message.
    ResMgr::LoadFun<ResMgr>(&first->Object(), [&](ResMgr* part) { throw std::runtime_error(part ? "got it" : ""); });
    EXPECT_THAT(TakeErrors(), ElementsAre("got it"));
}

// One Transfer template lists the fields for both saving and loading, so the two cannot drift
// apart.
struct Score {
    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(points);
    }
    std::vector<int> points;
};

TEST_F(Loading, ADamagedOrForeignObjectFileIsToldFromAMissingOneAndLeftAlone) {
    const std::string file = "New/Folder/score.dat";
    // A missing file gives an empty result, while one holding another type throws, so callers can
    // tell the two apart. Saving creates the folders on the way.
    EXPECT_EQ(ResMgr::LoadSerializedFile<Score>(file), std::nullopt);
    ResMgr::SaveSerializedFile(file, Score{{1, 2}});
    EXPECT_THAT(ResMgr::LoadSerializedFile<Score>(file)->points, ElementsAre(1, 2));
    EXPECT_THROW(ResMgr::LoadSerializedFile<ResMgr::AssetMapping>(file), DataError);

    const std::string whole = *DataFolder::Read(file);
    // One missing byte is enough to count as damage. The failed read must leave the cut file as it
    // is, neither deleted nor replaced.
    const std::string cut = whole.substr(0, whole.size() - 1);
    DataFolder::Write(file, cut);
    EXPECT_THROW(ResMgr::LoadSerializedFile<Score>(file), DataError);
    EXPECT_EQ(DataFolder::Read(file), cut);
}

class Bundles : public Testing::EngineTest {
protected:
    // The dependencies form a ring: army needs arms, arms needs iron and iron needs army. Loading
    // has to remember what it has visited, or it would never end. The map bundle stands alone.
    Bundles() {
        Install(ResMgr::BundleFolder(), {{"army", {{"Units/Army.txt", "old army"}}, {"arms"}},
                                         {"arms", {{"Units/Arms.txt", "arms"}}, {"iron"}},
                                         {"iron", {{"Units/Iron.txt", "iron"}}, {"army"}},
                                         {"map", {{"Map.txt", "map"}}}});
    }

    static void Install(const std::filesystem::path& folder, const std::vector<Testing::BundleSource>& bundles) {
        for (const auto& [name, bytes] : Testing::PackBundles(bundles)) DataFolder::Write(folder / name, bytes);
    }

    // Gives "none" for a missing bundle and also for one without the asset, which is how a test
    // sees that a bundle it still holds has been unloaded.
    static std::string TextOf(const std::shared_ptr<Bundle>& bundle, std::string_view name) {
        const auto asset = bundle ? bundle->LoadAsset(name, AssetKind::Of<TextAsset>()) : nullptr;
        return asset ? static_cast<const TextAsset&>(*asset).bytes : "none";
    }

    // Results are added as the routines finish, with null for a failed load.
    void StartLoading(const std::string& name) {
        const auto record = [this](std::shared_ptr<Bundle> bundle) { loaded.push_back(bundle); };
        StartRoutine(kApplication, manager.LoadAssetBundleRoutine(name, true, {kApplication, record}), Segment::Slow);
    }

    ResMgr& manager = *ResMgr::Instance();
    std::vector<std::shared_ptr<Bundle>> loaded;
};

TEST_F(Bundles, LoadWithAllTheirDependenciesAndTheNecessaryUpdateWins) {
    // The file exists, but the mapping has not been read yet, so the name cannot be traced to a
    // bundle.
    EXPECT_EQ(manager.LoadBundleByAssetName("Map"), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre("AssetMapping檔 索引Key assets/resources/map 失敗！"));

    // The update folder holds army alone. Its dependencies still come from the bundle folder,
    // while its own text replaces the old one.
    Install(ResMgr::NecessaryUpdateFolder(), {{"army", {{"Units/Army.txt", "new army"}}, {"arms"}}});
    manager.ReadDownloadedBundles();
    EXPECT_EQ(manager.State(), ResMgr::STATE::DependencyReady);
    EXPECT_EQ(TextOf(manager.LoadBundleByAssetName("Units/Army"), "ARMY"), "new army");

    // With the files gone, iron can only come from memory. Loading army brought it in two steps
    // down, through arms.
    DataFolder::Remove(ResMgr::BundleFolder());
    EXPECT_EQ(TextOf(manager.LoadBundleByAssetName("Units/Iron"), "iron"), "iron");
}

TEST_F(Bundles, TwoRoutinesForOneBundleShareOneLoad) {
    manager.ReadDownloadedBundles();
    // Both routines start before a frame runs, so the second meets the first one's load under way.
    // A direct request in that time gives null instead of opening the bundle again.
    StartLoading("army");
    StartLoading("army");
    EXPECT_EQ(manager.LoadBundleByAssetName("Units/Army"), nullptr);
    RunFrames(6);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], loaded[1]);

    WriteResource("Units/Plain.txt", "built in");
    std::vector<std::string> texts;
    const ResMgr::AssetCallback record{
        kApplication, [&](std::shared_ptr<Asset> asset) { texts.push_back(static_cast<TextAsset&>(*asset).bytes); }};
    // The given bundle has no Units/Plain, so that path falls back to the built-in resource.
    for (const char* path : {"Units/Army", "Units/Plain"}) {
        StartRoutine(kApplication, ResMgr::LoadFromAssetbundleOrResourcesAsync(record, path, loaded[0]));
    }
    RunFrames(2);
    EXPECT_THAT(texts, ElementsAre("old army", "built in"));
}

TEST_F(Bundles, AFailedLoadCallsBackWithNoneAndCanBeTriedAgain) {
    manager.ReadDownloadedBundles();
    const std::filesystem::path file = ResMgr::BundleFolder() / "map.bundle";
    const std::string sound = *DataFolder::Read(file);

    // The bundle is requested while its file is missing and again while it is damaged. Neither
    // failure may be remembered, since the load after the file is restored has to succeed.
    DataFolder::Remove(file);
    EXPECT_EQ(manager.LoadBundleByAssetName("Map"), nullptr);
    StartLoading("map");
    DataFolder::Write(file, "damaged");
    EXPECT_EQ(manager.LoadBundleByAssetName("Map"), nullptr);
    // With the routine started above, this makes four results. An unknown name logs an error each
    // time it is asked for, while a known bundle that cannot be read gives an ordinary log line.
    for (const char* name : {"map", "unknown", "unknown"}) StartLoading(name);
    RunFrames(2);
    EXPECT_THAT(loaded, ElementsAre(nullptr, nullptr, nullptr, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre("現存Bundle檔案中找不到：unknown", "現存Bundle檔案中找不到：unknown"));
    EXPECT_THAT(LogLines(), Contains("讀不出對照表中的AssetBundle檔 : map"));

    DataFolder::Write(file, sound);
    EXPECT_EQ(TextOf(manager.LoadBundleByAssetName("Map"), "map"), "map");
}

TEST_F(Bundles, ClearReleasesWhatNobodyAskedForSinceTheMarking) {
    WriteResource("Loose.txt", "");
    WriteResource("Scenes/Field.yaml", "objects: []");
    // A weak pointer, so that the test itself does not keep the asset alive.
    const std::weak_ptr<Asset> loose = ResMgr::LoadAsset("Loose");
    manager.ReadDownloadedBundles();
    const auto army = manager.LoadBundleByAssetName("Units/Army"), map = manager.LoadBundleByAssetName("Map");

    // Everything loaded so far is marked as unused, and the next request takes the mark off the
    // map bundle. Clear then releases army and keeps map.
    manager.SetIsDirty(true);
    manager.LoadBundleByAssetName("Map");
    std::string finished;
    manager.Clear({kApplication, [&] { finished += "first"; }});
    // A second call before the first has finished takes its place, and only the later callback
    // runs.
    manager.Clear({kApplication, [&] { finished += "second"; }});
    Testing::RunSeconds(0.2f);
    EXPECT_EQ(finished, "second");
    EXPECT_TRUE(loose.expired() && manager.isDirty());
    // Holding the pointer does not keep a bundle's content: army gives "none", map still gives
    // "map".
    EXPECT_EQ(TextOf(army, "army") + TextOf(map, "map"), "nonemap");

    StartRoutine(kApplication, manager.LoadSceneAndUnloadBundle("Field", "map", false));
    RunFrames(4);
    EXPECT_EQ(TextOf(map, "map"), "none");

    const auto again = manager.LoadBundleByAssetName("Map");
    // The second argument makes Clear act before it returns and release even a bundle that was
    // just requested. The mapping goes too, so bundles have to be read again before the next use.
    manager.Clear({}, true);
    EXPECT_EQ(TextOf(again, "map"), "none");
    EXPECT_EQ(manager.State(), ResMgr::STATE::None);
}

}  // namespace
