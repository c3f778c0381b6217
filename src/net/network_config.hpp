#pragma once

#include <compare>
#include <map>
#include <string>

#include "proto/ClientModelIDs.pb.h"

namespace Orv {

// The network settings, and the texts for a reply's failure.
class NetworkConfig {
public:
    enum class ConnectType { Self = 1, Develop = 2, Build = 3, Other = 4 };

    struct ResultKeyData {
        auto operator<=>(const ResultKeyData&) const = default;

        client_serial_type serial;
        int result;
    };

    // What the start-up window offers for the connection type Other.
    static std::string IP();
    static int Port();

    // String ids. The default text holds {0}, which is filled with the message and its result.
    static constexpr int DefaultErrorMessageID = 30030;
    static constexpr int SystemFailureID = 30010;
    static constexpr int NoticeTitleID = 700018;

    static const std::map<ResultKeyData, int>& NetworkErrorResultSetting();
    static std::string GetResultString(client_serial_type serial, int result);
};

}  // namespace Orv
