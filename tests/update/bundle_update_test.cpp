/*
 * Tests the updater that brings the game's bundles up to date, against a local web server. The
 * fixture publishes a version and two sets of files, a necessary one and a full one. StartCheck
 * then plays a fresh start of the game, and a test waits with Finishes for the end or with Says
 * for a question, which it answers with Press. What counts afterwards is the files on disk, the
 * saved version and the requests that the server saw. Runs are interrupted, replies garbled and
 * files blocked to show that installed files are replaced only by a whole set.
 */
#include <atomic>
#include <mutex>

#include "engine/app/app.hpp"
#include "engine/base/format.hpp"
#include "engine/base/random.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/crypto.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/serialized_file.hpp"
#include "resources/update/bundle_downloader.hpp"
#include "support/bundle_packer.hpp"
#include "support/drawing.hpp"
#include "support/game_test.hpp"
#include "support/loopback.hpp"
#include "support/screen_text.hpp"
#include "ui/startup/bundle_download_ui.hpp"

using namespace Engine;
using namespace testing;
using namespace Testing;
using Orv::DataSystem;

namespace {

using Files = std::map<std::string, std::string>;

const std::string kNecessary = "/Android/5/", kFull = "/Android/1_2/", kVersion = "/Android/Version.txt";
const std::string kRetry = "[DEBUG]重試";

// Bundles "b0", "b1" and so on; the edition changes their size.
Files BundleSet(int count, size_t edition = 1) {
    std::vector<BundleSource> bundles;
    for (int i = 0; i < count; ++i) {
        bundles.push_back({fmt::format("b{}", i), {{fmt::format("Json/t{}.json", i), std::string(edition + i, 'x')}}});
    }
    return PackBundles(bundles);
}

class Update : public GameTest {
protected:
    // Both sets start without bundles, so a test publishes only the set that it is about. The
    // server is a member and therefore already runs when its address is put into the settings.
    Update() {
        Settings::Override("content.address", server.Url("/"));
        server.Serve(kVersion, {BundleDownloader::Version{1, 2, 5, 7}.ToJson()});
        Publish(kNecessary, BundleSet(0));
        Publish(kFull, BundleSet(0));
        screen = Make("include: Prefab/UI/Startup/BundleDownloadUI")->GetComponent<BundleDownloadUI>();
        screen->Init();
    }

    void Publish(const std::string& folder, const Files& files) {
        for (const auto& [name, bytes] : files) server.Serve(folder + name, {bytes});
    }

    static void Install(const std::filesystem::path& folder, const Files& files) {
        for (const auto& [name, bytes] : files) DataFolder::Write(folder / name, bytes);
    }

    static Files OnDisk(const std::filesystem::path& folder) {
        Files files;
        // Lists the files directly in the folder, not those of folders below it. That lets a test
        // look at the full folder while the download folder inside it fills up.
        for (const std::string& name : DataFolder::ListFiles(folder)) files[name] = *DataFolder::Read(folder / name);
        return files;
    }

    // As a fresh run of the game would.
    void StartCheck() {
        if (downloader) downloader->Object().DestroyNow();
        BundleDownloader::SetDownloadUrl(Settings::Text("content.address"));
        downloader = SceneObject::Create("Start")->AddComponent<BundleDownloader>();
        finished = 0;
        downloader->Init(screen, {kApplication, [this] { ++finished; }});
        ASSERT_TRUE(RunUntil([this] { return finished == 1; }));
        finished = 0;
        screen->CloseMsg();
        screen->Object().SetActive(true);
        downloader->StartRoutine(downloader->GetVersionInfo());
    }

    [[nodiscard]] bool Finishes() {
        const bool ended = RunUntil([this] { return finished > 0; });
        // Goes on for a moment after the end, so that a second call of the callback would be
        // noticed too.
        RunSeconds(0.3f);
        return ended && finished == 1;
    }

    [[nodiscard]] bool Says(const std::string& text) {
        // Also stops when the updater finishes, and then fails: a question must come before the
        // end.
        return RunUntil([&] { return IsOnScreen(text) || finished > 0; }) && finished == 0;
    }

    // Counts every request for the path, including those that were answered with an error.
    int Fetches(const std::string& path) const {
        return std::ranges::count(server.Requests(), path, &WebServer::Request::path);
    }

    static std::string Saved() { return DataFolder::Read("Version.txt").value_or("none"); }
    static std::string Json(int big) { return BundleDownloader::Version{1, big, 5, 7}.ToJson(); }

    const std::filesystem::path full = ResMgr::BundleFolder(), temp = full / "download temp";
    const std::string confirm = DataSystem::GetString(500);
    WebServer server;
    Engine::Ref<BundleDownloadUI> screen;
    Engine::Ref<BundleDownloader> downloader;
    int finished = 0;
};

TEST_F(Update, TheScreenEasesItsBarChangesItsTipAndClosesABoxBeforeItsAction) {
    // A tip at once, and another every ten seconds.
    const Ui::Label& tip = *screen->Object().FindDescendant("Tip")->GetComponent<Ui::Label>();
    const std::string first = tip.Text();
    EXPECT_FALSE(first.empty());
    // From here on random picks are fixed, so the next tip is the same in each run. The empty
    // source below ends that.
    Random::SetSource([] { return 0.999; });
    RunSeconds(9.5f);
    EXPECT_EQ(tip.Text(), first);
    RunSeconds(1);
    EXPECT_NE(tip.Text(), first);
    Random::SetSource({});

    const Ui::Slider& bar = *screen->Object().GetComponentInChildren<Ui::Slider>();
    screen->SetProgress(0.8f);
    RunSeconds(1);
    EXPECT_NEAR(bar.Value(), 0.8f, 1e-3f);
    // Going back to 0 happens at once, while going up is eased.
    screen->SetProgress(0);
    EXPECT_EQ(bar.Value(), 0);
    screen->SetProgress(1);
    RunFrames(1);
    // Each frame covers a fifth of the way that is left: 0.2 after the first, then 0.2 + 0.2 * 0.8
    // = 0.36.
    EXPECT_NEAR(bar.Value(), 0.2f, 1e-5f);
    RunFrames(1);
    EXPECT_NEAR(bar.Value(), 0.36f, 1e-5f);

    const SceneObject& box = *screen->Object().Find("m_YesMsgRoot");
    std::vector<std::string> answers;
    // The action notes whether the box is still open while it runs. The text is captured by value,
    // because the parameter is gone by the time the button is pressed.
    const auto answer = [&](std::string said) {
        return [&, said] { answers.push_back(said + (box.ActiveSelf() ? " over the box" : "")); };
    };
    screen->OpenYesNoMsg("Download the update?", "Now", answer("now"), "Later", answer("later"));
    OffscreenDisplay().DrawFrame("two buttons");
    Press("Later");
    screen->OpenYesMsg("The server cannot be reached.", "Again", answer("again"));
    OffscreenDisplay().DrawFrame("one button");
    // The box with one button must hide the second one that the question before it had shown.
    EXPECT_FALSE(IsOnScreen("Later"));
    Press("Again");
    EXPECT_THAT(answers, ElementsAre("later", "again"));
    EXPECT_FALSE(IsOnScreen("The server cannot be reached."));
}

TEST_F(Update, InitOnlyReadsTheApplicationsVersion) {
    // Only the first entry of data counts, and a byte order mark before the text does no harm. A
    // text that does not parse and an empty list both give 0.0.0.0.
    const std::string file = R"( {"data":[{"System":3,"BigChange":1,"SmallChange":4,"Num":9},{"System":8}]} )";
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF" + file, "3.1.4.9"}, {file, "3.1.4.9"}, {"{", "0.0.0.0"}, {R"({"data":[]})", "0.0.0.0"}};
    for (const auto& [text, version] : cases) {
        WriteResource("Version.txt", text);
        finished = 0;
        SceneObject::Create("Start")->AddComponent<BundleDownloader>()->Init(screen,
                                                                             {kApplication, [this] { ++finished; }});
        EXPECT_TRUE(Finishes());
        EXPECT_EQ(BundleDownloader::CLIENT_VER->ToString(), version);
    }
    EXPECT_FALSE(screen->Object().ActiveSelf());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Update, AFirstRunFetchesBothSetsWithoutAsking) {
    // The name has a blank and a percent sign, which a web address can carry only in escaped form.
    const Files necessary = PackBundles({{"hot fix%", {{"Json/fix.json", "{}"}}}});
    Publish(kNecessary, necessary);
    Publish(kFull, BundleSet(12));
    // A damaged version file counts as none. Nobody presses a button here, so any question would
    // keep the run from finishing.
    DataFolder::Write("Version.txt", "damaged");
    StartCheck();
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(OnDisk(ResMgr::NecessaryUpdateFolder()), necessary);
    EXPECT_EQ(OnDisk(full), BundleSet(12));
    EXPECT_FALSE(DataFolder::FolderExists(temp));
    EXPECT_EQ(Saved(), R"({"data":[{"Date":0,"System":1,"BigChange":2,"SmallChange":5,"Num":7}]})");
    EXPECT_EQ(BundleDownloader::CLIENT_VER->ToString(), "1.2.5.7");
    EXPECT_TRUE(BundleDownloader::LoadAssetBundleManifest(full, "AssetBundles"));
    EXPECT_THAT(*BundleDownloader::LoadSerializedFile<ResMgr::AssetMapping>(full / "AssetMapping"), SizeIs(12));
    // The updater's information lines stay below the resource log's threshold; its warnings pass.
    EXPECT_THAT(LogLines(), AllOf(Contains("所有Bundle處理完畢！"), Contains("檔案檢查與下載完畢，現在版本：1.2.5.7")));
    EXPECT_THAT(LogLines(), Not(Contains(AnyOf(StartsWith("下載檔案完成"), StartsWith("解析版本資訊"),
                                               StartsWith("LocalVar"), StartsWith("Bundle下載任務")))));

    // The second start finds the saved version to be the latest and fetches no bundle again.
    StartCheck();
    ASSERT_TRUE(Finishes());
    EXPECT_THAT(LogLines(), Contains("版本檢查為最新版本"));
    EXPECT_EQ(Fetches(kFull + "b0.bundle"), 1);
}

TEST_F(Update, RunsFiveAtATimeAndResumesAfterAnInterruption) {
    // The first four are served; the others hang until the game has been stopped.
    const Files set = BundleSet(12);
    Publish(kFull, set);
    // The handlers belong to the server, which outlives this test's variables, so they share
    // ownership of the counter and the gate.
    const auto served = std::make_shared<std::atomic<int>>(0);
    const auto gate = std::make_shared<std::mutex>();
    // While this lock is held, the handlers behind the gate wait. If an ASSERT ends the test
    // early, it is released on the way out, so that none of them stays stuck.
    std::unique_lock closed(*gate);
    for (const auto& file : set) {
        if (!file.first.ends_with(".bundle")) continue;
        server.Handle(kFull + file.first, [served, gate, bytes = file.second](const WebServer::Request&) {
            // The guard lives only for this statement: a handler waits until the gate opens, lets
            // go at once and then replies.
            if (++*served > 4) const std::lock_guard wait(*gate);
            return WebServer::Reply{bytes};
        });
    }
    StartCheck();
    // Four bundles are answered and five more hang, which makes nine requests. The download folder
    // then holds the four bundles together with the manifest and the mapping.
    ASSERT_TRUE(RunUntil([&] { return *served >= 9 && DataFolder::ListFiles(temp).size() == 6; }));
    // Time enough for a sixth download to start, if the limit did not hold. The progress shown is
    // 4 of 12 bundles, 33.3 %.
    RunSeconds(2);
    EXPECT_EQ(*served, 9);
    EXPECT_TRUE(IsOnScreen("[DEBUG] 檔案下載中 ... 33.3 %"));
    OffscreenDisplay().DrawFrame("downloading");
    EXPECT_THAT(OnDisk(full), IsEmpty());

    // The updater goes before the gate opens, so the five late replies reach nobody and those
    // bundles have to be fetched again.
    downloader->Object().DestroyNow();
    closed.unlock();
    StartCheck();
    ASSERT_TRUE(Finishes());
    // The second run asks only for the 12 - 4 = 8 bundles that had not arrived.
    EXPECT_EQ(*served, 9 + 8);
    EXPECT_EQ(OnDisk(full), set);
}

TEST_F(Update, LeftoversOfAnInterruptedRunNeverReplaceGoodFiles) {
    const Files set = BundleSet(2);
    Publish(kFull, set);
    Install(full, {{"b0.bundle", set.at("b0.bundle")}});
    // The good b0 is installed already and must survive the partial copy here. The whole b1 is
    // taken from here. Hence neither bundle is requested, and everything else in this folder has
    // to vanish or be replaced.
    Install(temp, {{"b0.bundle", "partial"},
                   {"b1.bundle", set.at("b1.bundle")},
                   {"gone.bundle", "old"},
                   {"AssetMapping", "outdated"},
                   {"stray", ""}});
    StartCheck();
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(OnDisk(full), set);
    EXPECT_EQ(Fetches(kFull + "b0.bundle") + Fetches(kFull + "b1.bundle"), 0);
}

TEST_F(Update, ALaterFullSetIsOfferedAndMayBeDeclined) {
    // The second bundle holds 2^19 = 524288 bytes, half a megabyte, which the question shows as
    // .5. Random bytes do not get smaller when they are packed. The first bundle is put among the
    // old files below, so it need not be fetched.
    const Files large =
        PackBundles({{"b0", {{"Json/t0.json", "xx"}}}, {"b1", {{"Json/t1.json", Crypto::RandomBytes(1 << 19)}}}});
    Files old = BundleSet(5);
    old["b0.bundle"] = large.at("b0.bundle");
    Install(full, old);
    Install(ResMgr::NecessaryUpdateFolder(), {{"obsolete.bundle", "x"}});
    Publish(kFull, large);
    DataFolder::Write("Version.txt", BundleDownloader::Version{1, 1, 4, 6}.ToJson());

    const std::string offer = Format(DataSystem::GetString(20522), ".5");
    StartCheck();
    ASSERT_TRUE(Says(offer));
    // The necessary set has replaced the obsolete file by the time the question appears; only the
    // full set waits for an answer.
    EXPECT_EQ(OnDisk(ResMgr::NecessaryUpdateFolder()), BundleSet(0));
    Press(DataSystem::GetString(20524));
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(Saved(), Json(1));
    EXPECT_EQ(OnDisk(full), old);

    StartCheck();
    ASSERT_TRUE(Says(offer));
    Press(confirm);
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(Saved(), Json(2));
    // Comparing inside EXPECT_TRUE keeps a failure from printing half a megabyte of random bytes.
    EXPECT_TRUE(OnDisk(full) == large);
    EXPECT_EQ(Fetches(kFull + "b0.bundle"), 0);
}

TEST_F(Update, AnotherSystemVersionLeadsToTheStore) {
    std::string opened;
    // The comma first stores the address and then makes true the result.
    App::SetAddressOpener([&](const std::string& address) { return opened = address, true; });
    Settings::Override("storeAddress", "https://store.example/orv");
    server.Serve(kVersion, {BundleDownloader::Version{3, 2, 5, 7}.ToJson()});
    StartCheck();
    ASSERT_TRUE(Says(DataSystem::GetString(20525)));
    Press(confirm);
    EXPECT_EQ(opened, "https://store.example/orv");
    EXPECT_TRUE(App::IsQuitRequested());
    // Only the version was requested: with another System number neither set is looked at and no
    // version is saved.
    EXPECT_THAT(server.Requests(), SizeIs(1));
    EXPECT_EQ(Saved(), "none");
}

TEST_F(Update, AnUnreadableVersionOrManifestIsAskedForAgain) {
    // The first failure is a refused connection. After it the address is changed under the running
    // updater, and the same question then leads to the working server.
    TcpServer refusing(TcpServer::Mode::Refuse);
    Settings::Override("content.address", refusing.Url());
    StartCheck();
    ASSERT_TRUE(Says(DataSystem::GetString(20518)));
    // An address that already ends in the Android folder reaches the same files as the bare one in
    // the fixture.
    BundleDownloader::SetDownloadUrl(server.Url("/Android/"));
    for (const char* lie : {"", "<html>", R"({"data":[{"System":"one"}]})"}) {
        server.Serve(kVersion, {lie});
        Press(confirm);
        // A box closes before its action runs, so the text found here belongs to a new question
        // and not to the one just answered.
        ASSERT_TRUE(Says(DataSystem::GetString(20518))) << lie;
    }

    server.Serve(kVersion, {"\xEF\xBB\xBF" + Json(2)});
    server.Serve(kFull + "AssetBundles", {"no bundle"});
    Press(confirm);
    ASSERT_TRUE(Says("[DEBUG] 取得線上Manifest失敗"));
    Publish(kFull, BundleSet(1));
    Press(kRetry);
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(OnDisk(full), BundleSet(1));
}

TEST_F(Update, AGarbledOrDangerousMappingIsRefused) {
    // Packs a well-formed mapping with a single entry, so that only the name or the size in it can
    // be the reason for a refusal.
    const auto naming = [](const std::string& name, int64_t size = 1) {
        return RecordFile::Encode(Orv::FileFormatOf<ResMgr::AssetMapping>(), ResMgr::AssetMapping{{"a", {name, size}}});
    };
    // In turn: no record at all, one that is cut short, a negative size, and a record that bears
    // the mapping's name but holds a list of numbers. The names added below are empty, lead out of
    // the folder, or contain characters that split a path or an address.
    std::vector<std::string> lies = {"garbage", naming("ok").substr(0, 40), naming("ok", -1),
                                     RecordFile::Encode({"AssetMapping"}, std::vector<int>{1})};
    for (const char* name : {"", "../../evil", "..", "a/b", "a\\b", "a?b", "a#b", "a\nb"}) lies.push_back(naming(name));

    Install(full, BundleSet(2));
    server.Serve(kFull + "AssetMapping", {.status = 500});
    StartCheck();
    ASSERT_TRUE(Says("[DEBUG] 取得線上Mapping失敗"));
    for (const std::string& lie : lies) {
        server.Serve(kFull + "AssetMapping", {lie});
        Press(kRetry);
        ASSERT_TRUE(Says("[DEBUG] 取得線上Mapping失敗"));
        // One error for each bad mapping. The first round shows as well that the status 500 before
        // it left none behind.
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
    EXPECT_EQ(OnDisk(full), BundleSet(2));
    // No bundle may be requested on the word of a refused mapping. The necessary set is empty
    // here, so it causes no such request either.
    EXPECT_THAT(server.Requests(), Each(Field(&WebServer::Request::path, Not(HasSubstr(".bundle")))));
}

TEST_F(Update, SucceedsOnlyOnceEveryFileHasArrivedWhole) {
    // b0 fails three times and then arrives, b1 is short, and b2 cannot be written.
    const Files set = BundleSet(4, 9), old = BundleSet(5);
    Install(full, old);
    Publish(kFull, set);
    server.Handle(kFull + "b0.bundle", [this, bytes = set.at("b0.bundle")](const WebServer::Request& request) {
        // The count includes the request being answered, so the first three fail and the fourth
        // brings the file.
        return WebServer::Reply{bytes, Fetches(request.path) <= 3 ? 503 : 200};
    });
    server.Serve(kFull + "b1.bundle", {set.at("b1.bundle").substr(1)});
    // A folder with the bundle's name stands where the download should be written.
    DataFolder::Write(temp / "b2.bundle" / "in the way", "");
    StartCheck();
    ASSERT_TRUE(Says("[DEBUG] 共 2 個檔案下載失敗"));
    // One try and three repeats, after which the file counts as failed. b0 just makes it on its
    // fourth.
    EXPECT_EQ(Fetches(kFull + "b1.bundle"), 4);

    DataFolder::Remove(temp / "b2.bundle");
    Press(kRetry);
    ASSERT_TRUE(Says("[DEBUG] 共 1 個檔案下載失敗"));
    // Three of the four bundles have arrived by now, yet the installed files and the version stay
    // untouched until the last one is there.
    EXPECT_EQ(OnDisk(full), old);
    EXPECT_EQ(Saved(), "none");

    // Replaces the short b1 by the whole one. b0 is kept from the first round, so its count stays
    // at 4.
    Publish(kFull, set);
    Press(kRetry);
    ASSERT_TRUE(Finishes());
    EXPECT_EQ(OnDisk(full), set);
    EXPECT_EQ(Fetches(kFull + "b0.bundle"), 4);
}

}  // namespace
