/*
 * Lints a resource tree by mounting it alone in the global resource store, running the checks and
 * returning the texts they collected. Findings gathers thrown DataErrors and logged errors alike,
 * so a loader that logs and carries on is caught too.
 */
#include "bake/lint/lint.hpp"

#include <algorithm>

#include "app/game.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/time/loop.hpp"

namespace Bake {

void Findings::Add(std::string_view file, int line, std::string_view problem) {
    Add(fmt::format("{}:{}: {}", file, line, problem));
}

// A mistake in a template that many others include is told once.
void Findings::Add(std::string finding) {
    if (std::ranges::find(list_, finding) == list_.end()) list_.push_back(std::move(finding));
}

void Findings::Check(std::string_view file, const std::function<void()>& check) {
    const Engine::Log::Listener listener([&](Engine::Log::Level level, std::string_view text) {
        if (level == Engine::Log::Level::Error) Add(file, 1, text);
    });
    try {
        check();
    } catch (const Engine::DataError& error) {
        Add(error.what());
    }
}

void Findings::LoadAll(const Engine::AssetKind& kind, std::string_view prefix) {
    const std::vector<std::string> extensions = Engine::Split(kind.extensions, ' ');
    for (const std::string& file : Engine::Resources::ListFiles("")) {
        const size_t dot = file.rfind('.');
        // "Config/Palette.yaml" has its last dot at 14, so "yaml" is compared with the kind's
        // extensions and "Config/Palette" is what gets loaded.
        if (!file.starts_with(prefix) || std::ranges::count(extensions, file.substr(dot + 1)) == 0) continue;
        Check(file, [&] { Engine::Resources::FindOrThrow(kind, file.substr(0, dot)); });
    }
}

std::vector<std::string> Lint(const std::filesystem::path& resources) {
    Orv::RegisterComponents();
    Engine::Resources::UnmountAll();
    Engine::Resources::Mount(resources);
    Findings findings;
    RunChecks(findings);
    Engine::Loop::Shutdown();
    Engine::Resources::UnmountAll();
    return findings.List();
}

}  // namespace Bake
