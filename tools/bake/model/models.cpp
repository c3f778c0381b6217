/*
 * Turns the definitions under "Sources/Models" into bake jobs. PlanModels loads one immutable
 * library, which the jobs capture by shared pointer and read when they run. A part gets a job for
 * each product it names, while plants and paged portraits are gathered from all the parts into
 * shared pictures. Every job's parameters carry fingerprints, so whatever a bake function reads
 * from the library must be reflected in them or an edit leaves a stale picture.
 */
#include "bake/model/sheet.hpp"

namespace Bake {
namespace {

using Product = void (*)(const Model::Library&, const DataNode&, JobContext&);

// The slowest come first.
constexpr std::pair<std::string_view, Product> kProducts[] = {
    {"diorama", Model::BakeDiorama}, {"figure", Model::BakeFigure}, {"portrait", Model::BakePortraits},
    {"mesh", Model::BakeMesh},       {"card", Model::BakeCard},
};

// Models share their files and parts, so a job depends on a fingerprint and not on files: an edit redraws only the
// models that it touches.
Job ModelJob(std::string name, std::string fingerprint, std::function<void(JobContext&)> run) {
    return {.name = "Sources/Models/" + name,
            .code = WithPictureCode({"tools/bake/model/", "src/engine/render/mesh.", "src/engine/render/sprite.",
                                     "src/engine/render/texture."}),
            .parameters = std::move(fingerprint),
            .usesPalette = false,
            .run = std::move(run)};
}

void PlanPlants(const std::shared_ptr<const Model::Library>& library, std::vector<Job>& jobs) {
    std::string fingerprint;
    for (const DataNode& part : library->Definitions()) {
        // The key goes in too because it names the sprite, so a rename redraws the sheet.
        // DrawPlants uses no team colour, hence no fingerprint of the default team here.
        if (part.Find("plant")) fingerprint += part.Key() + library->Fingerprint(part);
    }
    if (fingerprint.empty()) return;
    jobs.push_back(ModelJob("plants", fingerprint, [library](JobContext& job) {
        Model::WriteSheet(job, "Models/Plants", Model::DrawPlants(*library));
        job.Write("Models/Plants.sampling", Engine::TextureOptions{.mipmaps = true}.Encode());
    }));
}

// A page depends on every portrait, so an edit of one hero redraws the pages but not the other heroes' own pictures.
void PlanPortraitPages(const std::shared_ptr<const Model::Library>& library, std::vector<Job>& jobs) {
    std::string fingerprint;
    for (const DataNode& part : library->Definitions()) {
        if (part.Find("portrait")) fingerprint += part.Key() + library->Fingerprint(part);
    }
    if (fingerprint.empty()) return;
    // A portrait that names no team falls back to this colour in TeamColor, and its own definition
    // does not mention it.
    fingerprint += library->Fingerprint(DataNode::Text(Model::kDefaultTeam));
    for (const std::string& shape : Model::PagedPortraitShapes()) {
        jobs.push_back(ModelJob("portraits." + shape, fingerprint,
                                [library, shape](JobContext& job) { Model::BakePortraitPage(*library, shape, job); }));
    }
}

}  // namespace

Model::Library Model::LoadLibrary(const Content& content) {
    Library library(content.ReadYaml("Config/Palette.yaml"));
    for (const std::string& file : content.List("Sources/Models", ".yaml")) library.Add(content.ReadYaml(file));
    for (const DataNode& definition : library.Definitions()) {
        // A definition with "keys" is in the form that ReadMotion reads, which has its own list of
        // allowed entries.
        if (definition.Find("keys")) continue;
        definition.AllowOnly({"params", "shapes", "figure", "mesh", "card", "portrait", "plant", "diorama"});
    }
    return library;
}

void PlanModels(const Content& content, std::vector<Job>& jobs) {
    const auto library = std::make_shared<const Model::Library>(Model::LoadLibrary(content));
    const DataNode defaultTeam = DataNode::Text(Model::kDefaultTeam);
    // Each draws as much as several products.
    PlanPortraitPages(library, jobs);
    // The product is the outer loop, so that the order of kProducts holds across all parts. A part
    // "hut" with both a mesh and a card gets the two jobs "hut.mesh" and "hut.card".
    for (const auto& [kind, bake] : kProducts) {
        for (const DataNode& part : library->Definitions()) {
            if (!part.Find(kind)) continue;
            // The job refers to the part in place, so its captured library pointer must stay: it
            // keeps the part alive until the job has run.
            jobs.push_back(ModelJob(part.Key() + "." + std::string(kind),
                                    library->Fingerprint(part) + library->Fingerprint(defaultTeam),
                                    [library, &part, make = bake](JobContext& job) { make(*library, part, job); }));
        }
    }
    PlanPlants(library, jobs);
    Model::PlanFigureTemplates(*library, jobs);
}

}  // namespace Bake
