/*
 * Reads the connection settings and turns a failed reply into text for the player: the message id
 * and its result pick a string id, and the string table gives the text.
 */
#include "net/network_config.hpp"

#include "data/data_system.hpp"
#include "engine/base/format.hpp"
#include "engine/io/settings.hpp"
#include "proto/LoginModel.pb.h"
#include "proto/message_info.hpp"

namespace Orv {

using namespace Engine;

std::string NetworkConfig::IP() {
    return Settings::Text("network.ip");
}

int NetworkConfig::Port() {
    return Settings::Int("network.port");
}

const std::map<NetworkConfig::ResultKeyData, int>& NetworkConfig::NetworkErrorResultSetting() {
    constexpr int kCheckFailedID = 30009, kRepeatedLoginID = 30011;
    static const std::map<ResultKeyData, int> texts = {
        {{eNE_AccountCheckS, NE_AccountCheckS::eCheckFail}, kCheckFailedID},
        {{eNE_AccountCheckS, NE_AccountCheckS::eSysFail}, SystemFailureID},
        {{eNE_AccountCheckS, NE_AccountCheckS::eRepeatLogin}, DefaultErrorMessageID},
        {{eNE_AccountCheckS, NE_AccountCheckS::eBusy}, DefaultErrorMessageID},
        {{eNE_AccountCheckS, NE_AccountCheckS::eNoService}, DefaultErrorMessageID},
        {{eNE_ClosePlayerConnectS, eKKR_SysFail}, SystemFailureID},
        {{eNE_ClosePlayerConnectS, eKKR_RepeatLogin}, kRepeatedLoginID},
    };
    return texts;
}

std::string NetworkConfig::GetResultString(client_serial_type serial, int result) {
    const auto listed = NetworkErrorResultSetting().find({serial, result});
    // A pair that is not in the table gets the default id, just like the pairs that are listed
    // with it.
    const int id = listed == NetworkErrorResultSetting().end() ? DefaultErrorMessageID : listed->second;
    const std::string text = DataSystem::GetString(id);
    // Only the default text is filled in: for result 7, its {0} becomes the message's bus key
    // followed by result:7. The other texts are returned as they stand.
    return id == DefaultErrorMessageID ? Format(text, Format("{0} result:{1}", BusKey(serial), result)) : text;
}

}  // namespace Orv
