/*
 * Turns the text of one table into row objects, held in file order and also by id. Parse checks
 * the outer shape before it makes the table, then hands the elements one by one to AddRow.
 */
#include "data/json_array_data.hpp"

#include "engine/base/log.hpp"

namespace Orv::Data {

using namespace Pellix::CoreClasses;

std::shared_ptr<const JsonArrayData> JsonArrayData::Parse(std::string_view file, std::string_view text,
                                                          const PxType& rowClass) {
    const JsonValue tree = JsonValue::Parse(text);
    const JsonValue* data = tree.Find("data");
    if (!tree.Object() || (data && !data->IsNull() && !data->List())) return nullptr;

    const auto table = CreateFromJson<JsonArrayData>(tree, Permissions::READONLY);
    const JsonList* elements = table->array();
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        // The try sits inside the loop so that one bad row does not end the load; i + 1 counts
        // rows from one.
        try {
            table->AddRow((*elements)[i], rowClass);
        } catch (const std::runtime_error& error) {
            Engine::Log::Error("Row {} of {} is skipped: {}", i + 1, file, error.what());
        }
    }
    return table;
}

void JsonArrayData::AddRow(const JsonValue& element, const PxType& rowClass) {
    if (!element.Object()) throw FormatError("it is not an object");
    auto row = std::static_pointer_cast<const JsonRow>(CreateFromJsonByType(element, rowClass, Permissions::READONLY));
    // try_emplace leaves an id that is already there alone, so a repeated row enters neither
    // container and both hold the same rows.
    if (map_.try_emplace(row->GetId(), row).second) rows_.push_back(std::move(row));
}

const JsonList* JsonArrayData::array() const {
    const JsonValue* data = json().Find("data");
    return data ? data->List() : nullptr;
}

const RowPtr<JsonRow>& JsonArrayData::GetData(int id) const {
    // Static, because the returned reference must outlive the call.
    static const RowPtr<JsonRow> kNone;
    const auto found = map_.find(id);
    return found == map_.end() ? kNone : found->second;
}

}  // namespace Orv::Data
