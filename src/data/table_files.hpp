#pragma once

#include <span>
#include <string_view>

#include "data/json/px_types.hpp"

namespace Orv::Data {

// A table's file under "Json/", and the class of its rows.
struct TableFile {
    std::string_view name;
    const Pellix::CoreClasses::PxType& rowClass;
};

inline constexpr std::string_view kEnglishStrings = "string_data";
inline constexpr std::string_view kChineseStrings = "string_data_tc";

// In the order of loading, with the English string table first.
std::span<const TableFile> TableFiles();

}  // namespace Orv::Data
