/*
 * Bakes the content folder into the resource folder from the command line and then lints the
 * result. Errors go to stderr and the counts to stdout.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "bake/bake.hpp"
#include "bake/lint/lint.hpp"
#include "bake/shared_cache.hpp"

int main(int count, char** arguments) {
    Bake::Options options;
    bool sharedCache = false;
    CLI::App app("Turns Orv's content sources into its resource tree, and checks them.", "orv-bake");
    app.add_option("--content", options.content, "The content folder")->required();
    app.add_option("--out", options.out, "The resource folder")->required();
    app.add_option("--icons", options.iconSet, "The icon collection (default: game-icons/icons.json of the build)");
    app.add_flag("--shared-cache", sharedCache, "Share baked files with other builds, in the user's cache directory");
    // The macro returns from main on bad arguments or a call for help.
    CLI11_PARSE(app, count, arguments);
    if (sharedCache) options.cache = Bake::SharedCache::UserFolder();
    if (options.iconSet.empty()) {
        // Found from the program's path as it was called: "build/bin/orv-bake" gives
        // "build/bin/../game-icons/icons.json".
        options.iconSet = std::filesystem::path(arguments[0]).parent_path() / "../game-icons/icons.json";
    }

    Bake::Report report = Bake::Run(options);
    // Only a bake without errors is linted, so the assignment overwrites an empty list.
    if (report.errors.empty()) report.errors = Bake::Lint(options.out);
    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("Jobs: {} run, {} from the cache. Files: {} written, {} removed.\n", report.jobsRun,
               report.jobsFromCache, report.filesWritten, report.filesRemoved);
    return report.errors.empty() ? 0 : 1;
}
