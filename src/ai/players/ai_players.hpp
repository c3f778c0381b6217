#pragma once

#include <set>

#include "ai/players/ai_player_base.hpp"

// The local player: its armies pursue the targets that they were sent against, and its towers fire.
class AI_Player final : public AIPlayerBase {
public:
    using AIPlayerBase::AIPlayerBase;

private:
    AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) override;
};

// A force of the campaign, whose armies do what their spawners say.
class AI_StagePlayer final : public AIPlayerBase {
public:
    using AIPlayerBase::AIPlayerBase;

private:
    AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) override;
    AIUnitPtr SpecifyAIUnit(const Orv::UnitPtr& unit, MysteryAI aiType) override;
};

// A side whose armies do what their entries in a stage file say.
class AI_ScriptedPlayer : public AIPlayerBase {
public:
    using AIPlayerBase::AIPlayerBase;

protected:
    AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) override;
    // An army can be switched only to staying, patrolling or attacking its mark.
    AIUnitPtr SpecifyAIUnit(const Orv::UnitPtr& unit, MysteryAI aiType) override;

    virtual const MysteryArmy* EntryOf(const Orv::UnitPtr& unit) const = 0;
    virtual AIUnitPtr MakeKind(const Orv::UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType) const;

private:
    AIUnitPtr MakeChecked(const Orv::UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType);

    std::set<int> reportedEntries_;
};

// A side of the story stage.
class AI_Mystery final : public AI_ScriptedPlayer {
public:
    using AI_ScriptedPlayer::AI_ScriptedPlayer;

private:
    const MysteryArmy* EntryOf(const Orv::UnitPtr& unit) const override;
};

// A side of a world-script stage.
class AI_WorldPlayer final : public AI_ScriptedPlayer {
public:
    using AI_ScriptedPlayer::AI_ScriptedPlayer;

private:
    AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) override;
    const MysteryArmy* EntryOf(const Orv::UnitPtr& unit) const override;
    AIUnitPtr MakeKind(const Orv::UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType) const override;
};
