/*
 * Draws a window in the developer GUI pass while active; its button requests the user id, and the
 * answer comes back through OnUserId.
 */
#include "sdk/sdk_test.hpp"

#include "engine/base/log.hpp"
#include "engine/ui/dev_gui.hpp"
#include "sdk/sdk_interface.hpp"

using namespace Engine;

void SDKTest::OnActivate() {
    DevGui::Pass() += {this, &SDKTest::Draw};
}

void SDKTest::OnDeactivate() {
    // Must name the same object and method as OnActivate, or the pass would keep calling Draw.
    DevGui::Pass() -= {this, &SDKTest::Draw};
}

void SDKTest::Draw() {
    DevGui::PlaceNext({200, 200});
    DevGui::Window("SDK test", [this] {
        if (DevGui::Button("Call GUI", {200, 200})) CallGui();
    });
}

void SDKTest::CallGui() {
    SdkInterface::GetUserID({this, &SDKTest::OnUserId});
}

void SDKTest::OnUserId(const std::string& id) {
    if (id.empty()) return Log::Warning("取得 ID 失敗!!");
    Log::Info("{}", id);
    SdkInterface::LogEvent(id, "Game_Start", {{"memory", "128"}});
}
