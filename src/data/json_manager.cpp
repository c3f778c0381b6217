/*
 * Keeps one parsed table for each row class, keyed by the address of its PxType, and serves tables
 * and rows from that map. Loading by file name runs from LoadIfAbsent through the text asset to
 * Store, while Replace brings its own asset. Store does not overwrite, so its callers first make
 * sure that the class has no table.
 */
#include "data/json_manager.hpp"

#include <fstream>

#include "data/data_system.hpp"
#include "data/table_files.hpp"
#include "engine/base/log.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "resources/res_mgr.hpp"
#include "resources/resources_path_config.hpp"

namespace Orv::Data {
namespace {

void ReportFailure(std::string_view file) {
    Engine::Log::Error("Load {} Data Fail.", file);
}

}  // namespace

bool JsonManager::IsLoaded() {
    return Instance().loaded_;
}

void JsonManager::LoadData() {
    tables_.clear();
    const bool english = DataSystem::language() == eLGG_English;
    for (const TableFile& file : TableFiles()) {
        // Languages other than English read the Chinese file in place of the English one, under
        // the same row class. A class listed twice keeps the first table that loads.
        LoadIfAbsent(file.rowClass, file.name == kEnglishStrings && !english ? kChineseStrings : file.name);
    }
    loaded_ = true;
}

void JsonManager::UnloadData() {
    loaded_ = false;
}

std::shared_ptr<Engine::TextAsset> JsonManager::getResourceTextAsset(std::string_view file) {
    auto asset = ResMgr::LoadAsset<Engine::TextAsset>(fmt::format("{}{}", ResourcesPathConfig::JsonRoot, file));
    if (!asset) ReportFailure(file);
    return asset;
}

std::optional<std::string> JsonManager::getResourceTextFile(std::string_view file) {
    // Binary mode keeps the bytes as they are. An empty file gives an empty text; one that cannot
    // be opened gives none.
    std::ifstream stream(ResourcesPathConfig::StandaloneJsonRoot() / fmt::format("{}.txt", file), std::ios::binary);
    if (!stream) return {};
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

const std::shared_ptr<const JsonArrayData>& JsonManager::FindTable(const RowClass& rowClass) const {
    static const std::shared_ptr<const JsonArrayData> kNone;
    const auto found = tables_.find(&rowClass);
    return found == tables_.end() ? kNone : found->second;
}

const RowPtr<JsonRow>& JsonManager::FindRow(const RowClass& rowClass, int id) const {
    static const RowPtr<JsonRow> kNone;
    const auto& table = FindTable(rowClass);
    return table ? table->GetData(id) : kNone;
}

void JsonManager::LoadIfAbsent(const RowClass& rowClass, std::string_view file) {
    if (FindTable(rowClass)) return;
    if (const auto asset = getResourceTextAsset(file)) Store(rowClass, file, asset->bytes);
}

std::shared_ptr<const JsonArrayData> JsonManager::LoadAndReport(const RowClass& rowClass, std::string_view file) {
    if (FindTable(rowClass)) {
        Engine::Log::Error("{} has a table already; {} is not loaded", Engine::ShortTypeName(rowClass.info), file);
        return nullptr;
    }
    LoadIfAbsent(rowClass, file);
    // Looked up again because the load may have added it. The count below is that of the raw list,
    // skipped rows included.
    const auto& table = FindTable(rowClass);
    if (table) Engine::Log::Info("Load {} Data Success. Count:{}", file, table->array() ? table->array()->size() : 0);
    return table;
}

void JsonManager::Replace(const RowClass& rowClass, const Engine::TextAsset& asset) {
    // Erased first because emplace in Store would keep the old table. If the new text is then
    // rejected, the class is left without one.
    tables_.erase(&rowClass);
    Store(rowClass, asset.Name(), asset.bytes);
}

void JsonManager::Store(const RowClass& rowClass, std::string_view file, std::string_view text) {
    if (auto table = JsonArrayData::Parse(file, text, rowClass)) {
        tables_.emplace(&rowClass, std::move(table));
    } else {
        ReportFailure(file);
    }
}

}  // namespace Orv::Data
