#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/json_row.hpp"

namespace Orv::Data {

// One loaded table, whatever its row class: a view of {"data": [rows]} with one row object for each id.
class JsonArrayData : public Pellix::CoreClasses::PxJsonDictionary {
public:
    // None when the text is not such an object. A row that is no object, or
    // whose id is no number, is logged and left out; of two rows with one id the first counts.
    static std::shared_ptr<const JsonArrayData> Parse(std::string_view file, std::string_view text,
                                                      const Pellix::CoreClasses::PxType& rowClass);

    // The "data" list as it stands in the file; none when there is none.
    const Pellix::CoreClasses::JsonList* array() const;

    // None when no row has the id.
    const RowPtr<JsonRow>& GetData(int id) const;
    const std::vector<RowPtr<JsonRow>>& GetDatas() const { return rows_; }

private:
    void AddRow(const Pellix::CoreClasses::JsonValue& element, const Pellix::CoreClasses::PxType& rowClass);

    std::vector<RowPtr<JsonRow>> rows_;
    std::unordered_map<int, RowPtr<JsonRow>> map_;
};

}  // namespace Orv::Data
