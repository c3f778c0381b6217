/*
 * Command-line front end that turns one UI template into a PNG file. It parses the arguments,
 * mounts the resources that Preview::Draw needs, then writes the picture. Exceptions are logged as
 * errors, and the log's error count decides the exit code.
 */
#include <CLI/CLI.hpp>
#include <fstream>

#include "engine/base/log.hpp"
#include "engine/io/resources.hpp"
#include "preview/preview.hpp"

int main(int count, char** arguments) {
    Preview::Options options;
    std::string file, content;
    std::vector<int> size{options.size.x, options.size.y};
    CLI::App app("Draws a UI template into a picture.", "orv-preview");
    app.add_option("template", options.path, "Its resource path, such as Prefab/Kit/Gallery")->required();
    app.add_option("picture", file, "The PNG file to write")->required();
    // "800x600" splits at the x into two values, and expected(2) keeps the indexing of size below
    // within bounds.
    app.add_option("--size", size, "WxH")->delimiter('x')->expected(2)->check(CLI::Range(16, 8192));
    app.add_option("--seconds", options.seconds, "The time that passes first");
    app.add_option("--content", content, "Takes templates and styles from this content folder, without baking");
    app.add_flag("--bare", options.bare, "Leaves out the game's components");
    CLI11_PARSE(app, count, arguments);
    options.size = {size[0], size[1]};

    try {
        Engine::Resources::Mount(std::filesystem::path(arguments[0]).parent_path() / "../resources");
        if (!content.empty()) Engine::Resources::Mount(content);
        const std::string png = Preview::Draw(options).ToPng();
        // Without the flush, a write that fails late would surface only in the stream's
        // destructor, which reports nothing.
        if (!(std::ofstream(file, std::ios::binary) << png).flush()) Engine::Log::Error("cannot write {}", file);
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
    }
    // Errors logged while drawing count too, so a run can fail although the picture was written.
    return Engine::Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
