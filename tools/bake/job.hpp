#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_node.hpp"

// The baker is a list of steps (steps.cpp). A step looks at the content and plans jobs; a job turns a few sources into
// resource files. Whatever becomes something else lies below "Sources/"; every other file is a resource as it stands.
//
//     void PlanMaps(const Content& content, std::vector<Job>& jobs) {
//         for (const std::string& file : content.List("Sources/Maps", ".yaml")) {
//             jobs.push_back({.name = file, .inputs = {file}, .code = {"tools/bake/maps/"},
//                             .run = [file](JobContext& job) { job.Write("Maps/" + Stem(file) + ".png", ...); }});
//         }
//     }
namespace Bake {

// A mistake in the content is an Engine::DataError, whose message starts with the file and the line.
using Engine::DataError;
using Engine::DataNode;

// The content folder. Paths are relative to it and use "/".
class Content {
public:
    explicit Content(std::filesystem::path root, std::filesystem::path iconSet = {});

    const std::filesystem::path& Root() const { return root_; }

    // The absolute path of the icon collection that icon lists draw from.
    std::string IconSet() const { return iconSet_.string(); }

    // The files in and below `folder` (all for the empty text) whose names end in `suffix`, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view suffix = {}) const;

    bool Has(std::string_view path) const;

    // An absolute path reads a file that the system provides. Both throw DataError.
    std::string Read(const std::string& path) const;
    DataNode ReadYaml(const std::string& path) const;

private:
    std::filesystem::path root_;
    std::filesystem::path iconSet_;
    std::vector<std::string> files_;
};

// From resource path, with extension, to the file's bytes.
using Outputs = std::map<std::string, std::string>;

class JobContext;

// A job runs only when the digest of its name, inputs, parameters and code is new. It must give the same bytes every
// time, and runs beside other jobs: it may parse colours (Engine::Palette::Parse), but must not load other resources
// or make scene objects.
struct Job {
    // Unique in the bake; usually its main source.
    std::string name;
    // The files that it may read: of the content, or absolute. "Folder/" stands for every file in and below it.
    std::vector<std::string> inputs;
    // How the paths of the C++ sources that shape its output begin: "tools/bake/maps/", "src/engine/render/mesh.".
    std::vector<std::string> code;
    // Anything else that the output depends on.
    std::string parameters;
    // Makes the palette an input.
    bool usesPalette = true;
    // False for a job that is quicker than a look into the shared cache.
    bool worthCaching = true;
    std::function<void(JobContext&)> run;
};

// What a running job reads and writes through.
class JobContext {
public:
    JobContext(const Content& content, const Job& job) : content_(content), job_(job) {}

    // As in Content, but reading anything other than the job's inputs is an error.
    std::string Read(const std::string& path) const;
    DataNode ReadYaml(const std::string& path) const;
    std::vector<std::string> List(std::string_view folder, std::string_view suffix = {}) const;
    bool Has(std::string_view path) const { return content_.Has(path); }

    // No two jobs may write the same path.
    void Write(const std::string& path, std::string bytes);

    Outputs TakeOutputs() { return std::move(outputs_); }

private:
    const Content& content_;
    const Job& job_;
    Outputs outputs_;
};

using Step = void (*)(const Content& content, std::vector<Job>& jobs);

// A job's own code, with the engine's code behind every number, colour and picture that a job makes.
std::vector<std::string> WithPictureCode(std::vector<std::string> code);

// Every step of the game's bake.
std::vector<Step> AllSteps();

// A file's name without its folder and extension.
std::string Stem(std::string_view path);

// What lies between `folder` and the extension: "b/c" for "a/b/c.yaml" in "a".
std::string PathWithin(std::string_view folder, std::string_view path);

}  // namespace Bake
