#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/paths.hpp"

namespace Testing {

inline constexpr float kFrameSeconds = 1.0f / 60;

void RunFrames(int count = 1);

// Real seconds, at 60 frames each.
void RunSeconds(float seconds);

// The engine without a window: the baked resources, an empty data folder, every component registered, a fixed seed and
// a hand-stepped clock. An error line that the test did not take makes it fail. Each test runs in a process of its own.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Adds a file to the resource tree, in place of a baked one with that path.
    void WriteResource(const std::string& path, std::string_view bytes);

    // Makes the objects of a template given as text.
    Engine::SceneObject* Make(std::string_view yaml, Engine::SceneObject* parent = nullptr);

    // The error lines since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

    // Every line so far, of any level.
    const std::vector<std::string>& LogLines() const { return lines_; }

    const TempDir& Scratch() const { return scratch_; }

private:
    TempDir scratch_;
    TempDir data_;
    TempDir resources_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    Engine::Log::Listener listener_;
    int madeTemplates_ = 0;
};

}  // namespace Testing
