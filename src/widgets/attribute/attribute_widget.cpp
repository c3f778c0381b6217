/*
 * Fills a folding list of bonuses, and runs a banner that hides itself after a set time. Show and
 * the buff notice both lead to Refresh, which rebuilds mTempInfo; the recycled list then calls
 * ProvideData with an index into that vector to fill a cell. The open state is static, so a new
 * widget starts folded or unfolded as the last one was left. A banner is spawned, shown and then
 * given its text and timer by Create.
 */
#include "widgets/attribute/attribute_widget.hpp"

#include <algorithm>

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/recycled_list.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/notifications.hpp"
#include "net/socket_core.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;
using SpawnConfig::UIWidgetEnum;
using Setup = Ui::Animator::Setup;

namespace {

// Shared by CancelCall and CallAfter in OccupyMsgWidget::Setup: the cancel finds the pending hide
// by this name.
constexpr std::string_view kHideCall = "InvokeHide";

void PlayAll(const std::vector<Ref<Ui::Animator>>& animators, Setup setup) {
    for (Ui::Animator* animator : animators) {
        if (animator) animator->Play(setup);
    }
}

}  // namespace

void AttributeCard::Setup(std::string_view name, std::string_view effect) const {
    m_BuffName->SetText(name);
    m_BuffEffect->SetText(effect);
}

void AttributeCard::Describe(Fields& fields) {
    fields.Require("m_BuffName", m_BuffName);
    fields.Require("m_BuffEffect", m_BuffEffect);
}

void AttributeWidget::OnCreate() {
    m_OpenBtn->Clicked() += {this, [this] { Show(!mLastOpen); }};
    m_ViewRect = Ui::Box::Find(m_ScrollRoot->Object());
    // OnDispose passes the same three arguments to undo this, so change both together.
    MessageSystem::AddListener(BusKey(eNE_BuffPlayerS), {this, &AttributeWidget::OnPlayerBuffer}, false);
    mRootAnimator = m_Root->GetComponent<Ui::Animator>();
    // Cells come from a pool and return to it, so one cell may serve several indices in turn.
    m_ScrollRoot->SetCellSource({
        .take = [this]() -> SceneObject* {
            return SpawnSystem::SpawnPoolUIWidget(UIWidgetEnum::AttributeCard, &m_ScrollRoot->Content()->Object());
        },
        .giveBack = [](SceneObject& cell) { SpawnSystem::DespawnPoolObject(&cell, SpawnConfig::PoolType::UIWidget); },
    });
    // Set before Show, so that a list left folded is already inactive and Show(false) skips the
    // root's outro.
    m_Root->SetActive(mLastOpen);
    Show(mLastOpen);
}

void AttributeWidget::OnDispose() {
    MessageSystem::RemoveListener(BusKey(eNE_BuffPlayerS), {this, &AttributeWidget::OnPlayerBuffer}, false);
}

void AttributeWidget::Show(bool open) {
    if (open) {
        m_Root->SetActive(true);
        Refresh();
        if (mRootAnimator) mRootAnimator->Play(Setup::Intro);
        PlayAll(mCellAnimator, Setup::Intro);
    } else {
        // Runs later, so it reads mLastOpen at that moment instead of trusting the state at the
        // click.
        const auto fold = [this] {
            // Unfolded again meanwhile.
            if (mLastOpen) return;
            m_Root->SetActive(false);
            mTempInfo.clear();
            m_ScrollRoot->ClearCells();
        };
        if (mRootAnimator && m_Root->ActiveInHierarchy()) {
            mRootAnimator->Play(Setup::Outro, fold);
        } else {
            CallAfter("Fold", 0, fold);
        }
        PlayAll(mCellAnimator, Setup::Outro);
    }
    m_OpenImage->Object().SetLocalEulerAngles({0, 0, open ? 180.0f : 0.0f});
    // Fold tests this flag: run before this line, it would still read the old true and leave the
    // list up.
    mLastOpen = open;
}

void AttributeWidget::Refresh() {
    mTempInfo.clear();
    for (const BuffInfo& buff : Database().AttributeManager().GetPlayerBuffTotalInfo()) {
        if (buff.Value > 0) mTempInfo.push_back(buff);
    }
    // Stable, so bonuses of equal type keep the order in which the manager gave them.
    std::ranges::stable_sort(mTempInfo, {}, &BuffInfo::Type);
    // ProvideData collects the animators again as it fills cells.
    mCellAnimator.clear();
    m_ScrollRoot->SetDataSource({this, &AttributeWidget::ProvideData});
    const int count = static_cast<int>(mTempInfo.size());
    // The view grows with the list up to mMaxDisplay lines: 4 bonuses give 4 * 35 = 140, while 12
    // give 9 * 35 = 315 and the rest are scrolled to.
    m_ViewRect->SetSize(Ui::kVertical, static_cast<float>(std::min(mMaxDisplay, count)) * kLineHeight);
    if (m_EmptyRoot) m_EmptyRoot->SetActive(count == 0);
    // With an unchanged count the cells are only filled anew; another count starts again from the
    // first line.
    if (m_ScrollRoot->TotalCount() == count) {
        m_ScrollRoot->RefreshCells();
    } else {
        m_ScrollRoot->SetTotalCount(count);
        m_ScrollRoot->Refill(0);
    }
}

void AttributeWidget::ProvideData(SceneObject& cell, int index) {
    if (index < 0 || index >= static_cast<int>(mTempInfo.size())) return;
    if (Ui::Animator* animator = cell.GetComponent<Ui::Animator>()) {
        // A refreshed or recycled cell comes here again, and must not be listed twice.
        if (std::ranges::find(mCellAnimator, Ref<Ui::Animator>(animator)) == mCellAnimator.end())
            mCellAnimator.emplace_back(animator);
        if (animator->Current() != Setup::Intro) animator->Play(Setup::Intro);
    }
    const BuffInfo& buff = mTempInfo[static_cast<size_t>(index)];
    const auto row = DataSystem::GetData<Data::AttributeEffectStrJsonData>(static_cast<int>(buff.Type));
    auto* card = cell.GetComponent<AttributeCard>();
    if (!row || !card)
        return Log::Warning("[AttributeWidget] the bonus {} has no line to show it", static_cast<int>(buff.Type));
    card->Setup(row->GetText1(buff.Value), row->GetText2(buff.Value));
}

void AttributeWidget::OnPlayerBuffer(const IMessage& message) {
    // A folded list can ignore the notice, because Show(true) refreshes before it plays the intro.
    if (Network::Read<NE_BuffPlayerS>(message) && mLastOpen) Refresh();
}

void AttributeWidget::Describe(Fields& fields) {
    fields.Require("m_OpenBtn", m_OpenBtn);
    fields.Require("m_OpenImage", m_OpenImage);
    fields.Require("m_Root", m_Root);
    fields.Require("m_ScrollRoot", m_ScrollRoot);
    fields.Add("m_EmptyRoot", m_EmptyRoot);
}

Spawned<OccupyMsgWidget> OccupyMsgWidget::Create(std::string_view msg, float duration) {
    const auto banner = SpawnSystem::SpawnPoolUIWidget<OccupyMsgWidget>(UIWidgetEnum::OccupyMsgWidget);
    if (!banner) return banner;
    banner->Show();
    banner->Setup(msg, duration);
    return banner;
}

void OccupyMsgWidget::Setup(std::string_view msg, float duration) {
    if (!msg.empty()) _info->SetText(msg);
    // Without this, an earlier timer would cut the new one short: set for 3 seconds, then after 2
    // seconds for 5 more, the banner would hide at 3 instead of 7.
    CancelCall(kHideCall);
    CallAfter(kHideCall, duration, [this] { InvokeHide(); });
}

void OccupyMsgWidget::InvokeHide() {
    Hide();
}

void OccupyMsgWidget::Describe(Fields& fields) {
    fields.Require("_info", _info);
}
