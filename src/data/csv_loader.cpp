/*
 * Turns the map's object list into born points. ReadMapObjectCSV splits the text into lines and
 * the lines into fields, and ParseBornPoint converts the rows of the barbarian kind; a bad row is
 * left out while the rest are still read.
 */
#include "data/csv_loader.hpp"

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/resources.hpp"

namespace {

constexpr std::string_view kMapObjects = "Config/Map01_object";
constexpr std::string_view kBarbarianKind = "1";

// "1,12,30,44,5" gives monster 12, hex (30, 44) and radius 5. Fields after the fifth are ignored.
std::optional<CsvLoader::BarbarianCSV> ParseBornPoint(const std::vector<std::string>& fields, int line) {
    const auto number = [&](size_t index) {
        // A short row counts as one with unreadable numbers.
        return index < fields.size() ? Engine::ParseInt(fields[index]) : std::nullopt;
    };
    const auto monster = number(1), x = number(2), y = number(3), radius = number(4);
    if (!monster || !x || !y || !radius) return {};
    return CsvLoader::BarbarianCSV{*monster, {*x, *y}, *radius, line};
}

}  // namespace

std::vector<CsvLoader::BarbarianCSV> CsvLoader::ReadMapObjectCSV() {
    // From the built-in resources: a downloaded bundle does not replace this list.
    const auto asset = Engine::Resources::Load<Engine::TextAsset>(kMapObjects);
    if (!asset) {
        Engine::Log::Error("{} is missing", kMapObjects);
        return {};
    }
    std::vector<BarbarianCSV> points;
    int lineNumber = 0;
    for (const std::string& line : Engine::Split(asset->bytes, '\n')) {
        // Counted before the kind is checked, so skipped lines count too and the number matches
        // the file.
        ++lineNumber;
        const std::vector<std::string> fields = Engine::Split(line, ',');
        // Compared as text, so a row that starts with "01" is skipped without a log entry.
        if (fields.front() != kBarbarianKind) continue;
        if (const auto point = ParseBornPoint(fields, lineNumber)) {
            points.push_back(*point);
        } else {
            Engine::Log::Error("{}:{}: a born point needs four integers", kMapObjects, lineNumber);
        }
    }
    return points;
}
