/*
 * Shows the client version, reads a typed player id and hands it to the login callback that came
 * with the screen's data. InitUI must have stored that data before a press of the play button can
 * log in.
 */
#include "ui/screens/ui_login.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/update/bundle_downloader.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace Engine;

void UILogin::ShowLog(std::string_view text) {
    Log::Info("[ UILogin:]{}", text);
}

void UILogin::Clear() {
    Version = nullptr;
    PlayButton = nullptr;
    InputField = nullptr;
    Text_Style17 = nullptr;
}

void UILogin::InitUI(const std::any& uiData) {
    // Data of another type gives a null pointer here, and _data stays as it was.
    if (const auto* data = std::any_cast<UILoginData>(&uiData)) _data = *data;
    registerMsg();
    Version->SetText("Ver " + BundleDownloader::CLIENT_VER.value_or(BundleDownloader::Version()).ToString());
}

void UILogin::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    // Emptied first, so that a repeated show leaves one handler and a press logs in once.
    PlayButton->Clicked().Clear();
    PlayButton->Clicked() += {this, &UILogin::OnPlay};
}

void UILogin::OnHide() {
    PlayButton->Clicked().Clear();
    VUIBehaviour::OnHide();
}

void UILogin::OnPlay() {
    const std::string typed(Trim(InputField->Text()));
    const std::optional<int64_t> id = ParseInt64(typed);
    // Text that doesn't parse ends here, with the database untouched; " 42 " is trimmed and goes
    // on as 42.
    if (!id) return;
    Orv::Data::Database().SetPlayerOrvID(*id);
    if (_data) _data->onLogin(typed);
}

void UILogin::Describe(Fields& fields) {
    fields.Require("Version", Version);
    fields.Require("PlayButton", PlayButton);
    fields.Require("InputField", InputField);
    fields.Add("Text_Style17", Text_Style17);
}
