#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/singleton.hpp"
#include "data/json_array_data.hpp"

namespace Engine {
struct TextAsset;
}

namespace Orv::Data {

// Loads the tables from "Json/" + file, one for each row class, and finds rows by id. Game code reads them through
// DataSystem.
class JsonManager : public Utils::Singleton<JsonManager> {
    using RowClass = Pellix::CoreClasses::PxType;

public:
    // Whether a full load has run since the last unload.
    static bool IsLoaded();

    // Replaces every table. A missing or damaged file is logged and leaves its table absent.
    void LoadData();

    // Only clears IsLoaded: look-ups keep working.
    void UnloadData();

    // Loads one table, unless T has one already.
    template <class T>
    Rows<T> LoadData(std::string_view file) {
        LoadIfAbsent(RowClass::Of<T>(), file);
        return GetDatas<T>();
    }

    // Loads one table that must not be there yet, and logs its size; none when that fails.
    template <class T>
    std::shared_ptr<const JsonArrayData> loadData(std::string_view file) {
        return LoadAndReport(RowClass::Of<T>(), file);
    }

    // Makes the text T's table, in place of any other.
    template <class T>
    void PremierLoadData(const Engine::TextAsset& asset) {
        Replace(RowClass::Of<T>(), asset);
    }

    template <class T>
    void ReleasePremierData() {
        tables_.erase(&RowClass::Of<T>());
    }

    // None when the table is absent or lacks the id.
    template <class T>
    RowPtr<T> GetData(int id) const {
        return std::static_pointer_cast<const T>(FindRow(RowClass::Of<T>(), id));
    }

    template <class T>
    Rows<T> GetDatas() const {
        const auto table = getArrayData<T>();
        Rows<T> rows(table != nullptr);
        if (!table) return rows;
        rows.reserve(table->GetDatas().size());
        for (const auto& row : table->GetDatas()) rows.push_back(std::static_pointer_cast<const T>(row));
        return rows;
    }

    template <class T>
    std::shared_ptr<const JsonArrayData> getArrayData() const {
        return FindTable(RowClass::Of<T>());
    }

    // Logs a missing file.
    static std::shared_ptr<Engine::TextAsset> getResourceTextAsset(std::string_view file);

    // The loose copy of a table, outside the resources.
    static std::optional<std::string> getResourceTextFile(std::string_view file);

private:
    const std::shared_ptr<const JsonArrayData>& FindTable(const RowClass& rowClass) const;
    const RowPtr<JsonRow>& FindRow(const RowClass& rowClass, int id) const;
    void LoadIfAbsent(const RowClass& rowClass, std::string_view file);
    std::shared_ptr<const JsonArrayData> LoadAndReport(const RowClass& rowClass, std::string_view file);
    void Replace(const RowClass& rowClass, const Engine::TextAsset& asset);
    void Store(const RowClass& rowClass, std::string_view file, std::string_view text);

    std::unordered_map<const RowClass*, std::shared_ptr<const JsonArrayData>> tables_;
    bool loaded_ = false;
};

}  // namespace Orv::Data
