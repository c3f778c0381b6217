/*
 * Plans one baking job for each folder of pictures and carries it out. PlanAtlases groups the
 * source files by folder and records what each job depends on. When a job runs, an AtlasJob turns
 * SVG files into sprites directly and has an IconComposer make those of the icon lists. Both kinds
 * go through one check for repeated names into a shared AtlasBuilder, which packs and writes the
 * atlas after the last file.
 */
#include "bake/atlases/atlases.hpp"

#include <fmt/format.h>

#include <set>

#include "bake/atlases/atlas_builder.hpp"
#include "bake/atlases/icons.hpp"
#include "bake/atlases/svg.hpp"
#include "engine/base/text.hpp"

namespace Bake {

namespace {

constexpr std::string_view kFolder = "Sources/Atlases";
// Leaves room for the margin: a side of 4000 is padded to 4008, which still fits the builder's
// largest sheet of 4096.
constexpr float kLargestPicture = 4000;

// The sprites of one folder.
class AtlasJob {
public:
    AtlasJob(JobContext& job, std::string atlas, std::string iconSet)
        : job_(job), atlas_(std::move(atlas)), composer_(job, std::move(iconSet)) {}

    // What is not an SVG file is taken as an icon list, which holds because PlanAtlases lets
    // through no other kind.
    void Run(const std::vector<std::string>& files) {
        for (const std::string& file : files) file.ends_with(".svg") ? AddDrawing(file) : AddIcons(file);
        builder_.Write(job_, atlas_, {.mipmaps = true});
    }

private:
    void AddDrawing(const std::string& file) {
        const Svg svg(job_.Read(file), file);
        Engine::SpriteLayout layout{.name = Stem(file)};
        float scale = 1;
        if (const auto given = svg.Numbers("data-scale", 1); !given.empty()) scale = given[0];
        if (const auto given = svg.Numbers("data-pixels-per-unit", 1); !given.empty()) layout.pixelsPerUnit = given[0];
        if (const auto given = svg.Numbers("data-pivot", 2); !given.empty()) layout.pivot = {given[0], given[1]};
        if (const auto given = svg.Numbers("data-border", 4); !given.empty()) {
            // The attribute runs left, top, right, bottom, but the layout wants left, bottom,
            // right, top. With a scale of 2, "12 8 10 6" becomes (24, 12, 20, 16).
            layout.border = Engine::Vec4(given[0], given[3], given[2], given[1]) * scale;
        }
        // More pixels and more pixels per unit cancel out, so the scale sharpens a sprite without
        // enlarging it.
        layout.pixelsPerUnit *= scale;

        // Rounded before the check, so a side of 0.4 counts as 0 and is refused, as is a scale of
        // 0.
        const Engine::Vec2 size = glm::round(svg.Size() * scale);
        if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargestPicture) {
            throw DataError(file + ":1: the picture's size is out of range");
        }
        if (layout.border.x + layout.border.z > size.x || layout.border.y + layout.border.w > size.y) {
            throw DataError(file + ":1: the border is wider than the picture");
        }
        Engine::Image picture(static_cast<int>(size.x), static_cast<int>(size.y));
        svg.Draw(picture);
        Add(file + ":1", std::move(picture), std::move(layout));
    }

    void AddIcons(const std::string& file) {
        const DataNode list = job_.ReadYaml(file);
        list.AllowOnly({"templates", "defaults", "icons"});
        const DataNode* templates = list.Find("templates");
        for (const DataNode& entry : list["icons"].Entries()) {
            // Adding comes first, so a repeated name throws before a template is written for it.
            Add(entry.Where(), composer_.Compose(list, entry), {.name = entry.Key()});
            if (!templates) continue;
            job_.Write(fmt::format("{}/{}.yaml", templates->AsText(), entry.Key()),
                       fmt::format("AssetPackage: {{Resource: \"{}/{}\"}}\n", atlas_, entry.Key()));
        }
    }

    void Add(const std::string& where, Engine::Image picture, Engine::SpriteLayout layout) {
        // Names are compared in lower case, so "Gold" and "gold" clash, even when one is a drawing
        // and the other comes from a list.
        if (!names_.insert(Engine::ToLower(layout.name)).second) {
            throw DataError(fmt::format("{}: the atlas already has a sprite \"{}\"", where, layout.name));
        }
        builder_.Add(std::move(picture), std::move(layout));
    }

    JobContext& job_;
    const std::string atlas_;
    IconComposer composer_;
    AtlasBuilder builder_;
    std::set<std::string> names_;
};

}  // namespace

void PlanAtlases(const Content& content, std::vector<Job>& jobs) {
    std::map<std::string, std::vector<std::string>> folders;
    for (const std::string& file : content.List(kFolder)) {
        const std::string folder = file.substr(0, file.rfind('/'));
        // A file directly in the root folder has no atlas name to go by, so it is refused like a
        // file of the wrong kind.
        if (folder == kFolder || !(file.ends_with(".svg") || file.ends_with(".yaml"))) {
            throw DataError(file + ":1: only SVG files and icon lists in a folder can make an atlas");
        }
        folders[folder].push_back(file);
    }
    for (const auto& [folder, files] : folders) {
        std::vector<std::string> inputs = files;
        // Folders of drawings alone do not depend on the plates or the icon collection, so a
        // change to those leaves their inputs as they were.
        if (std::ranges::any_of(files, [](const std::string& file) { return file.ends_with(".yaml"); })) {
            inputs.insert(inputs.end(), {kPlatesFolder, content.IconSet()});
        }
        // The lambda holds copies, because the job runs after these locals are gone. The atlas
        // name is the folder past the root and its slash: "Sources/Atlases/UI/Items" gives
        // "UI/Items".
        jobs.push_back({.name = folder,
                        .inputs = inputs,
                        .code = WithPictureCode({"tools/bake/atlases/", "src/engine/render/sprite.",
                                                 "src/engine/render/texture.", "src/engine/io/palette."}),
                        .parameters = fmt::format("{}", fmt::join(files, "\n")),
                        .run = [atlas = folder.substr(kFolder.size() + 1), iconSet = content.IconSet(),
                                sources = files](JobContext& job) { AtlasJob(job, atlas, iconSet).Run(sources); }});
    }
}

}  // namespace Bake
