/*
 * Plans one job for each file that is passed on unchanged: content files keep their path, and
 * system fonts go into one folder under their file name. The text of a content file is checked
 * when its job runs, whereas a bad font entry already fails during planning.
 */
#include "bake/files/files.hpp"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Bake {

namespace {

[[noreturn]] void FailAt(const std::string& path, std::string_view text, size_t offset, std::string_view problem) {
    throw DataError(fmt::format("{}:{}: {}", path, std::ranges::count(text.substr(0, offset), '\n') + 1, problem));
}

void CheckJson(const std::string& path, const std::string& text) {
    try {
        std::ignore = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message starts with its own account of the place.
        const std::string_view message = error.what();
        // The library counts bytes from 1, and offsets here start at 0.
        FailAt(path, text, error.byte - 1, message.substr(message.find(": ") + 2));
    }
}

void CheckAndCopy(JobContext& job, const std::string& path) {
    std::string text = job.Read(path);
    if (const auto bad = utf8::find_invalid(text.begin(), text.end()); bad != text.end()) {
        FailAt(path, text, bad - text.begin(), "this is not UTF-8 text");
    }
    if (path.ends_with(".json")) CheckJson(path, text);
    // The parsed tree is dropped; only the error that parsing may throw matters.
    if (path.ends_with(".yaml")) DataNode::ParseYaml(text, path);
    job.Write(path, std::move(text));
}

// Without the palette as an input, a change of colours does not run every copy again. A change to
// the checks does, through the code prefix.
Job QuickJob(const std::string& input, std::function<void(JobContext&)> run) {
    return {.name = input,
            .inputs = {input},
            .code = {"tools/bake/files/"},
            .usesPalette = false,
            .worthCaching = false,
            .run = std::move(run)};
}

}  // namespace

void PlanCopies(const Content& content, std::vector<Job>& jobs) {
    for (const std::string& path : content.List("")) {
        if (!path.starts_with("Sources/")) {
            // The path is captured by value because the job runs long after this loop has ended.
            jobs.push_back(QuickJob(path, [path](JobContext& job) { CheckAndCopy(job, path); }));
        }
    }
}

void PlanFonts(const Content& content, std::vector<Job>& jobs) {
    const std::string listPath = "Sources/Fonts.yaml";
    if (!content.Has(listPath)) return;
    const DataNode list = content.ReadYaml(listPath);
    for (const DataNode& font : list.Items()) {
        const std::filesystem::path file = font.AsText();
        if (!file.is_absolute() || !std::filesystem::exists(file)) font.Fail("this font is not installed");
        jobs.push_back(
            QuickJob(file, [file](JobContext& job) { job.Write("Fonts" / file.filename(), job.Read(file)); }));
    }
}

}  // namespace Bake
