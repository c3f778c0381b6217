/*
 * Makes live copies of templates and objects, and disposes of a template's tree along with the
 * template.
 */
#include "engine/scene/template.hpp"

#include "engine/scene/node_source.hpp"
#include "engine/scene/scene_graph.hpp"

namespace Engine {

std::shared_ptr<Template> Template::Load(const ResourceFile& file) {
    return BuildTemplate(file.ParseYaml(), file.path);
}

Template::~Template() {
    if (root_) SceneGraph::DiscardUnused(*root_);
}

SceneObject* Instantiate(const SceneObject& original, const Placement& placement) {
    SceneObject& copy = SceneGraph::CopyDetached(original);
    if (placement.active) copy.SetActive(*placement.active);
    // The parent comes before the position and rotation, which are given in the world, and
    // activity comes last, so that hooks see the finished placement.
    SceneGraph::Move(copy, placement.parent);
    if (placement.position) copy.SetPosition(*placement.position);
    if (placement.rotation) copy.SetRotation(*placement.rotation);
    SceneGraph::UpdateActivity({&copy});
    return &copy;
}

}  // namespace Engine
