/*
 * Presses the SDK test button in a game without the SDK, gives it ten frames to answer and expects
 * the log to say that no ID was obtained.
 */
#include <gmock/gmock.h>

#include "sdk/sdk_test.hpp"
#include "support/game_test.hpp"

namespace {

using testing::Contains;
using testing::HasSubstr;

class SdkTestButton : public Testing::GameTest {
protected:
    void Call() {
        auto* button = Engine::SceneObject::Create("SDKTest")->AddComponent<SDKTest>();
        Testing::RunFrames();
        button->CallGui();
        Testing::RunFrames(10);
    }
};

TEST_F(SdkTestButton, LogsThatThereIsNoIdWithoutTheSdk) {
    Call();
    EXPECT_THAT(LogLines(), Contains(HasSubstr("取得 ID 失敗!!")));
}

}  // namespace
