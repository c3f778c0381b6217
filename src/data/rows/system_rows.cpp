/*
 * Turns the text columns of tuning and colour rows into typed values: the three number conversions
 * share OrZero, while the colour ones pass a hex code to ColorConfig.
 */
#include "data/rows/system_rows.hpp"

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "ui/color_config.hpp"

namespace Orv::Data {
namespace {

// A text of "0" returns 0 as well but logs nothing, so only the log tells a bad text from a real
// zero.
template <class Number>
Number OrZero(const ParamaterJsonData& row, std::optional<Number> parsed) {
    if (!parsed) Engine::Log::Error("Parameter {} is not the number that is needed: \"{}\"", row.ID(), row.Data());
    return parsed.value_or(0);
}

}  // namespace

int ParamaterJsonData::DataToInt32() const {
    return OrZero(*this, Engine::ParseInt(Data()));
}

float ParamaterJsonData::DataToFloat() const {
    return OrZero(*this, Engine::ParseFloat(Data()));
}

double ParamaterJsonData::DataToDouble() const {
    return OrZero(*this, Engine::ParseDouble(Data()));
}

Engine::Color ColorJsonData::OutColor() const {
    return ColorConfig::hexToColor(Code1());
}

Engine::Color ColorJsonData::InColor() const {
    return ColorConfig::hexToColor(Code2());
}

}  // namespace Orv::Data
