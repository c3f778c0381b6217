/*
 * Checks how the message bus registers listeners, delivers messages at once or after a delay, and
 * defers changes to its listener lists. Most tests post the type "T" to handlers that append a
 * letter to one shared string, so that string shows both who was reached and in what order.
 * Delayed messages and deferred changes take effect only while frames run, which is why RunFrames
 * stands between sending and checking.
 */
#include "core/message_bus.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Orv;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::RunFrames;

class Bus : public Testing::EngineTest, public Engine::Tracked {
protected:
    void A(const IMessage&) { heard += 'A'; }
    void B(const IMessage&) { heard += 'B'; }

    // Clears the string first, so the result holds only the letters of this one immediate
    // delivery.
    std::string Post(std::string_view type = "T") {
        heard.clear();
        MessageSystem::SendMessage(type);
        return heard;
    }

    std::string heard;
    // Kept as members because removal has to be given a handler equal to the one that was added.
    const MessageHandler a{this, &Bus::A};
    const MessageHandler b{this, &Bus::B};
};

TEST_F(Bus, DeliversInOrderAndRemovesTheLastOccurrence) {
    for (const MessageHandler& handler : {a, b, a}) MessageSystem::AddListener("T", handler);
    // This b is registered with an object and stays silent in a Post, which names none: the result
    // is ABA, not ABAB.
    MessageSystem::AddListener(Engine::SceneObject::Create("Owner"), "T", b);
    EXPECT_EQ(Post(), "ABA");
    EXPECT_EQ(Post("t"), "");
    // Of A, B, A the last A goes. Removing the first would leave BA.
    MessageSystem::RemoveListener("T", a);
    EXPECT_EQ(Post(), "AB");
}

TEST_F(Bus, ChecksThePayloadAndHoldsTheSenderWeakly) {
    Engine::SceneObject* sender = Engine::SceneObject::Create("Sender");
    std::vector<std::pair<int, bool>> got;
    const auto record = [&](const IMessage& message) {
        if (const int* gold = message.Payload<int>()) got.emplace_back(*gold, message.Sender() == sender);
    };
    MessageSystem::AddListener(MessagesConfig::UpdateGold, {this, record});

    MessageSystem::SendMessage(sender, MessagesConfig::UpdateGold, 5);
    // The delay lets the sender be destroyed before delivery. The payload 6 still arrives, but the
    // message no longer names the sender, hence the false.
    MessageSystem::SendMessage(sender, MessagesConfig::UpdateGold, 6, 1);
    // A payload of another type reads as null and logs an error, so 7 never enters the list.
    MessageSystem::SendMessage(MessagesConfig::UpdateGold, 7.0f);
    sender->DestroyNow();
    RunFrames();

    EXPECT_THAT(got, ElementsAre(std::pair(5, true), std::pair(6, false)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"UpdateGold\" carries float, not int")));
}

TEST_F(Bus, ADeliveryKeepsItsListenersButSkipsTheDead) {
    auto doomed = std::make_unique<Engine::Tracked>();
    // In the first Post the handler a is still called although it has just been removed, b must
    // wait although it has just been added, and the listener whose owner died is skipped. The
    // second Post adds b once more, yet B is heard once, because that addition too counts only
    // from the next delivery.
    const auto meddle = [&](const IMessage&) {
        MessageSystem::RemoveListener("T", a);
        MessageSystem::AddListener("T", b);
        doomed.reset();
    };
    MessageSystem::AddListener("T", {this, meddle});
    MessageSystem::AddListener("T", {doomed.get(), [&](const IMessage&) { heard += '!'; }});
    MessageSystem::AddListener("T", a);
    EXPECT_EQ(Post(), "A");
    EXPECT_EQ(Post(), "B");
}

TEST_F(Bus, DeferredChangesApplyInReverseWithRemovalsFirstAndAfterDueMessages) {
    MessageSystem::AddListener("T", a, false);
    MessageSystem::AddListener("T", b, false);
    // When the changes are applied this removal comes first and finds no a to remove. The
    // additions follow in reverse order, which gives BA.
    MessageSystem::RemoveListener("T", a, false);
    MessageSystem::SendMessage("T", {}, -1);
    EXPECT_EQ(Post(), "");
    // The message with delay -1 is heard by nobody, since it goes out before a and b are
    // registered.
    RunFrames(3);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(Post(), "BA");
}

// A message sent to a recipient reaches the listeners under that name alone, and theirs only; theirs change as any do.
TEST_F(Bus, AMessageSentToARecipientReachesItsListenersAlone) {
    const auto sendTo = [this](std::string_view recipient, int delay = 0) {
        heard.clear();
        MessageSystem::SendMessageTo(recipient, "T", {}, delay);
        return heard;
    };
    MessageSystem::AddListener("T", a);
    MessageSystem::AddListenerFor("troop 7", "T", b);
    // Recipient names are compared whole, so "troop 7" does not reach "troop 70".
    MessageSystem::AddListenerFor("troop 70", "T", a);
    EXPECT_EQ(Post(), "A");
    EXPECT_EQ(sendTo("troop 7"), "B");
    EXPECT_EQ(sendTo("troop 8"), "");

    MessageSystem::RemoveListener("T", b);
    EXPECT_EQ(sendTo("troop 7"), "B") << "a listener under a name goes out under that name";
    MessageSystem::RemoveListenerFor("troop 7", "T", b, false);
    MessageSystem::AddListenerFor("troop 8", "T", b, false);
    EXPECT_EQ(sendTo("troop 7"), "B");
    // The delay gives the deferred addition for "troop 8" time to be applied before the message is
    // due.
    sendTo("troop 8", 3);
    RunFrames(3);
    EXPECT_EQ(heard, "B");
    EXPECT_EQ(sendTo("troop 7"), "");
    EXPECT_EQ(Post(), "A");
}

TEST_F(Bus, DelayedMessagesCountScaledTime) {
    MessageSystem::AddListener("T", a);
    MessageSystem::SendMessage("T", {}, 11);
    // Six frames are too few for a delay of 11 and the seventh is enough, but only frames at a
    // running scale count: the 60 at scale 0 add nothing.
    RunFrames(6);
    Engine::Time::SetScale(0);
    RunFrames(60);
    EXPECT_EQ(heard, "");
    Engine::Time::SetScale(1);
    RunFrames();
    EXPECT_EQ(heard, "A");
    RunFrames(20);
    EXPECT_EQ(heard, "A");
}

TEST_F(Bus, AListenerMayClearTheBusDuringADelayedDelivery) {
    // Clearing drops the second message and the deferred b, but the delivery in progress goes on,
    // so the next listener must still be able to read the payload "first". The a it adds comes
    // after the clearing and therefore stays.
    MessageSystem::AddListener("T", {this, [](const IMessage&) { MessageSystem::ClearMessageAndListener(); }});
    MessageSystem::AddListener("T", {this, [&](const IMessage& message) {
                                         heard += *message.Payload<std::string>();
                                         MessageSystem::AddListener("T", a);
                                     }});
    MessageSystem::AddListener("T", b, false);
    MessageSystem::SendMessage("T", std::string("first"), 1);
    MessageSystem::SendMessage("T", std::string("second"), 1);
    RunFrames(3);
    EXPECT_EQ(heard, "first");
    EXPECT_EQ(Post(), "A");
}

TEST_F(Bus, AFailingListenerEndsOnlyThatFramesUpdate) {
    MessageSystem::AddListener("Bad", {this, [](const IMessage&) { throw std::runtime_error("broken"); }});
    MessageSystem::AddListener("T", a);
    // Sent at once, the exception reaches the sender and is not logged. In a delayed delivery the
    // frame logs it and leaves the remaining messages for a later frame, without sending the
    // failed one again.
    EXPECT_THROW(MessageSystem::SendMessage("Bad"), std::runtime_error);

    MessageSystem::SendMessage("Bad", {}, 1);
    MessageSystem::SendMessage("T", {}, 1);
    RunFrames();
    EXPECT_EQ(heard, "");
    RunFrames(2);
    EXPECT_EQ(heard, "A");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Bus, ReusesItsRecordsAndLetsGoOfPayloads) {
    const auto payload = std::make_shared<int>();
    MessageSystem::AddListener("T", a);
    for (int round = 0; round < 3; ++round) {
        // A round sends 46 messages, 138 in all, yet the count stays at 50, so records are used
        // again. Payloads must be released even for "Unheard", which has no listener.
        for (int i = 0; i < 45; ++i) MessageSystem::SendMessage(i % 2 ? "T" : "Unheard", payload, 1);
        MessageSystem::SendMessage("T", payload);
        RunFrames();
    }
    EXPECT_EQ(MessageBus::Instance().RecordCount(), 50u);
    EXPECT_EQ(payload.use_count(), 1);
}

}  // namespace
