#include <unordered_set>

#include "engine/base/log.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/handlers/handlers.hpp"
#include "simserver/socket_simulate.hpp"

namespace Orv::Network::Handlers {

using Data::Database;

namespace {

using Uids = google::protobuf::RepeatedField<int>;

void AddOnce(Uids& uids, int uid) {
    if (std::ranges::find(uids, uid) == uids.end()) uids.Add(uid);
}

void Remove(Uids& uids, int uid) {
    const auto found = std::ranges::find(uids, uid);
    if (found != uids.end()) uids.erase(found);
}

// Carries out the records of one request. Nothing is posted until all are done, and then each changed unit once.
class Regrouping {
public:
    explicit Regrouping(NE_NotifyConfluenceS& notice) : notice_(notice), leaders_(*notice.add_infos()) {}

    void Apply(int parentUid, int joinerUid) {
        if (joinerUid == parentUid) return;
        const UnitPtr leader = TakeUpLeader(parentUid, joinerUid);
        if (!leader && parentUid != 0) return;

        ConfuencesInfo followers;
        followers.set_parentuid(leader ? leader->uid() : 0);
        if (joinerUid > 0) {
            const UnitPtr joiner = Database().GetUnit(joinerUid);
            if (!joiner || joiner->parentuid() == followers.parentuid()) return;
            Join(joiner, leader, followers);
        }
        *notice_.add_infos() = followers;
    }

    void PostChanged() const {
        for (const int uid : marked_) {
            const UnitPtr unit = Database().GetUnit(uid);
            if (unit) SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eUpdate, unit);
        }
    }

private:
    // Joining a member means joining its leader, unless that leader is the one who joins: then the two swap roles.
    UnitPtr TakeUpLeader(int parentUid, int joinerUid) {
        UnitPtr leader = Database().GetUnit(parentUid);
        if (!leader) return nullptr;
        const UnitPtr above = Database().GetUnit(leader->parentuid());
        if (above && above->uid() != joinerUid) leader = above;
        leader->set_parentuid(0);
        AddOnce(*leaders_.mutable_uids(), leader->uid());
        return leader;
    }

    // Without a leader, the joiner only leaves its confluence.
    void Join(const UnitPtr& joiner, const UnitPtr& leader, ConfuencesInfo& followers) {
        if (const UnitPtr former = Database().GetUnit(joiner->parentuid())) {
            Remove(*former->mutable_members(), joiner->uid());
            Mark(former);
        }
        Engine::Log::Info("unit.{},rootParentUnit.{}", joiner->ShortDebugString(),
                          leader ? leader->ShortDebugString() : "");
        if (leader) {
            AddOnce(*leader->mutable_members(), joiner->uid());
            Mark(leader);
            Remove(*joiner->mutable_members(), leader->uid());
            BringMembers(joiner, leader, followers);
        }
        Follow(joiner, followers);
    }

    void BringMembers(const UnitPtr& joiner, const UnitPtr& leader, ConfuencesInfo& followers) {
        for (const int uid : Uids(joiner->members())) {
            if (const UnitPtr member = Database().GetUnit(uid)) {
                Follow(member, followers);
                AddOnce(*leader->mutable_members(), uid);
            } else {
                Engine::Log::Warning("{}擁有不存在的隊員{}", joiner->uid(), uid);
            }
        }
    }

    void Follow(const UnitPtr& unit, ConfuencesInfo& followers) {
        unit->set_parentuid(followers.parentuid());
        unit->clear_members();
        followers.add_uids(unit->uid());
        Mark(unit);
    }

    void Mark(const UnitPtr& unit) {
        Database().UpdateUnit(unit);
        if (isMarked_.insert(unit->uid()).second) marked_.push_back(unit->uid());
    }

    NE_NotifyConfluenceS& notice_;
    // The notice's first record: those who follow nobody.
    ConfuencesInfo& leaders_;
    std::vector<int> marked_;
    std::unordered_set<int> isMarked_;
};

}  // namespace

NE_NotifyConfluenceS RequestConfluence(const NE_RequestConfluenceC& request) {
    auto reply = ReplyFor(request);
    Regrouping regrouping(reply);
    for (const ConfuencesInfo& info : request.infos()) {
        regrouping.Apply(info.parentuid(), info.uids().empty() ? 0 : info.uids(0));
    }
    regrouping.PostChanged();
    Post(eNE_NotifyConfluenceS, reply);
    return reply;
}

NE_RequestConfluenceAttackModeS SetupConfluenceAttackMode(const NE_RequestConfluenceAttackModeC& request) {
    const auto reply = ReplyFor(request);
    const UnitPtr army = Database().GetUnit(request.uid());
    if (!army) return Refused(reply);
    army->set_isspreadingtarget(request.mode());
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eUpdate, army);
    return reply;
}

void Release(const UnitPtr& unit) {
    for (const int uid : Uids(unit->members())) {
        if (const UnitPtr member = Database().GetUnit(uid)) {
            member->set_parentuid(0);
            SocketSimulate::Publish(member);
        }
    }
    unit->clear_members();

    if (const UnitPtr leader = Database().GetUnit(unit->parentuid())) {
        Remove(*leader->mutable_members(), unit->uid());
        SocketSimulate::Publish(leader);
    }
}

}  // namespace Orv::Network::Handlers
