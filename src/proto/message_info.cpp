/*
 * Builds the text names of protocol ids, for the bus and for printing a message.
 */
#include "proto/message_info.hpp"

#include <string_view>

namespace Orv {

std::string BusKey(int id) {
    constexpr std::string_view kSchemaPrefix = "eNE_";
    if (!client_serial_type_IsValid(id)) return std::to_string(id);
    // "eNE_UpdateUnitS" loses its first four characters unchecked.
    return "ENe" + client_serial_type_Name(id).substr(kSchemaPrefix.size());
}

std::string Network::MessageInfo::ToString() const {
    return "serial:" + BusKey(id_);
}

}  // namespace Orv
