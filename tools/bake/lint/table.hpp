#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "bake/lint/lint.hpp"

namespace Bake {

// A table's file as the lint reads it.
class Table {
public:
    explicit Table(Engine::ResourceFile file)
        : file_(std::move(file)), root_(Engine::DataNode::ParseJson(file_.bytes, file_.path)) {}

    std::span<const Engine::DataNode> Rows() const { return root_["data"].Items(); }

    bool Has(const std::string& column, const std::string& value) {
        const auto [values, isNew] = columns_.try_emplace(column);
        for (const Engine::DataNode& row : isNew ? Rows() : std::span<const Engine::DataNode>()) {
            if (const Engine::DataNode* cell = row.Find(column)) values->second.insert(cell->AsText());
        }
        return values->second.contains(value);
    }

    // Only the slow YAML reader knows lines, so it is asked when there is something to report.
    void Report(Findings& findings, const Engine::DataNode& row, const std::string& problem) {
        if (!withLines_) withLines_ = file_.ParseYaml();
        findings.Check(file_.path, [&] { (*withLines_)["data"].Items()[&row - Rows().data()].Fail(problem); });
    }

private:
    Engine::ResourceFile file_;
    Engine::DataNode root_;
    std::optional<Engine::DataNode> withLines_;
    std::map<std::string, std::set<std::string>> columns_;
};

}  // namespace Bake
