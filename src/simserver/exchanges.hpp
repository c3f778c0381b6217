#pragma once

#include <functional>

#include "proto/GameModel.pb.h"
#include "proto/LoginModel.pb.h"
#include "proto/unit.hpp"

namespace Orv {

// The in-game-data reply as its requester gets it. A message cannot share records, so its own list is empty and
// `units` holds the database's own units instead, in the database's order.
struct InGameData {
    NE_GetInGameDataS message;
    UnitList units;
};

// The reply type of a request that is never answered.
struct NoReply {};

template <client_serial_type Id, class ReplyType>
struct ExchangeOf {
    static constexpr client_serial_type kId = Id;
    using Reply = ReplyType;
};

// The id under which a request is sent, and what answers it.
template <class Request>
struct Exchange;

// clang-format off
template <> struct Exchange<NE_GetPlayerDataC> : ExchangeOf<eNE_GetPlayerDataC, NE_GetPlayerDataS> {};
template <> struct Exchange<NE_GetAllHerosC> : ExchangeOf<eNE_GetAllHerosC, NE_GetAllHerosS> {};
template <> struct Exchange<NE_GetInGameDataC> : ExchangeOf<eNE_GetInGameDataC, InGameData> {};
template <> struct Exchange<NE_MarchC> : ExchangeOf<eNE_MarchC, NE_MarchS> {};
template <> struct Exchange<NE_CreateSquadAndMarchC> : ExchangeOf<eNE_CreateSquadAndMarchC, NE_CreateSquadAndMarchS> {};
template <> struct Exchange<NE_CreateSquadC> : ExchangeOf<eNE_CreateSquadC, NE_CreateSquadS> {};
template <> struct Exchange<NE_StartCampingC> : ExchangeOf<eNE_StartCampingC, NE_StartCampingS> {};
template <> struct Exchange<NE_EndCampingC> : ExchangeOf<eNE_EndCampingC, NE_EndCampingS> {};
template <> struct Exchange<NE_CraftC> : ExchangeOf<eNE_CraftC, NE_CraftS> {};
template <> struct Exchange<NE_RequestConfluenceC> : ExchangeOf<eNE_RequestConfluenceC, NE_NotifyConfluenceS> {};
template <> struct Exchange<NE_CreateMainBuildingC> : ExchangeOf<eNE_CreateMainBuildingC, NE_CreateMainBuildingS> {};
template <> struct Exchange<NE_CreateSubBuildingC> : ExchangeOf<eNE_CreateSubBuildingC, NE_CreateSubBuildingS> {};
template <> struct Exchange<NE_ChangeCastleC> : ExchangeOf<eNE_ChangeCastleC, NoReply> {};
template <> struct Exchange<NE_AttackTargetC> : ExchangeOf<eNE_AttackTargetC, NE_AttackTargetS> {};
template <> struct Exchange<NE_RequestConfluenceAttackModeC>
    : ExchangeOf<eNE_RequestAttackModeC, NE_RequestConfluenceAttackModeS> {};
// clang-format on

template <class Request>
using ReplyTo = typename Exchange<Request>::Reply;

}  // namespace Orv
