#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include "playtest/driver.hpp"
#include "support/process.hpp"

namespace Testing {

// The real game on its first run, or, for a fixture that starts it later, on a folder left by an earlier run.
class Launch : public testing::Test {
protected:
    Launch() { Start(); }
    explicit Launch(std::nullopt_t) {}

    void Start() { Start(data.Path()); }
    void Start(const std::filesystem::path& folder) {
        game.emplace(Engine::LaunchOptions{.dataDir = folder, .draw = false});
    }

    bool CanTap(std::string_view node) const {
        const auto found = game->Look().Find(node);
        return found && found->tappable;
    }

    // Waits for the node as a player would.
    void Tap(std::string_view node) {
        for (int tries = 0; tries < 20 && !CanTap(node); ++tries) game->Wait(0.5f);
        ASSERT_TRUE(CanTap(node)) << node;
        game->Wait(0.6f);
        game->Tap(game->Look().Find(node)->Middle());
        game->Wait(0.5f);
    }

    // Agrees to the terms and sets out on the first stage, up to its opening words.
    void OpenTheFirstStage() {
        for (const char* node : {"checkToggle", "comfirmBtn", "NewGame", "Start1"}) Tap(node);
        game->Wait(5);
    }

    void HearTheStory() {
        for (int page = 0; page < 10 && game->Look().screen == "UIStory"; ++page) {
            game->Tap({640, 200});
            game->Wait(0.6f);
        }
        game->Wait(0.5f);
    }

    // Kept only when ORV_TEST_PICTURES names a folder.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("ORV_TEST_PICTURES"))
            game->Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    std::string Text(std::string_view node) const {
        const auto found = game->Look().Find(node);
        return found ? found->text : "";
    }

    TempDir data;
    std::optional<Playtest::Driver> game;
};

// The first stage, after its opening words, on the main screen; a normal run logs no error line.
class FirstStage : public Launch {
protected:
    void SetUp() override {
        OpenTheFirstStage();
        HearTheStory();
    }
    void TearDown() override {
        if (game) EXPECT_EQ(game->Look().errors, 0);
    }
};

}  // namespace Testing
