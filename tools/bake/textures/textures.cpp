/*
 * Plans one job for each file listed in the texture folder; the job reads the recipe as YAML and
 * paints it into a PNG. Beside each picture goes a file with the encoded sampling options.
 * Normals, when the recipe yields them, pass through the same writer and so get the same options.
 */
#include "bake/textures/textures.hpp"

#include "bake/textures/recipe.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/texture.hpp"

namespace Bake {

namespace {

constexpr std::string_view kFolder = "Sources/Textures";

void BakeTexture(JobContext& job, const std::string& file) {
    const DataNode source = job.ReadYaml(file);
    Engine::TextureOptions options{.wrap = Engine::Wrap::Repeat, .mipmaps = true};
    // Repeat and mipmaps stand unless the recipe has a "sampling" section to read over them.
    if (const DataNode* sampling = source.Find("sampling")) Engine::Fields::Of(options).Read(*sampling);
    const auto write = [&](const std::string& path, const Engine::Image& picture) {
        job.Write(path + ".png", picture.ToPng());
        job.Write(path + ".sampling", options.Encode());
    };
    const Recipe recipe(source);
    write(PathWithin(kFolder, file), recipe.Paint());
    if (const auto normals = recipe.PaintNormals()) write(PathWithin(kFolder, file) + "_normal", *normals);
}

}  // namespace

void PlanTextures(const Content& content, std::vector<Job>& jobs) {
    for (const std::string& file : content.List(kFolder)) {
        jobs.push_back({.name = file,
                        .inputs = {file},
                        .code = WithPictureCode({"tools/bake/textures/", "src/engine/render/texture."}),
                        .run = [file](JobContext& job) { BakeTexture(job, file); }});
    }
}

}  // namespace Bake
