#pragma once

#include <memory>
#include <optional>

#include "engine/io/resources.hpp"
#include "engine/scene/scene_object.hpp"

// A template file is one node; a scene file is `objects:` with a list of nodes. A node is a map:
//
//     name: Gate                   # of a template's root: the file's name by default
//     include: Prefab/Wall         # start from that template, and change what follows
//     use: [Stone, Tall]           # merge these styles first
//     active: false
//     layer: Effect                # children inherit it
//     position: [0, 1, 0]          # also rotation (Euler angles) and scale (three numbers, or one)
//     MeshRenderer: {use: Lit, mesh: Models/gate}     # any other key is a component with its fields
//     Spinner#2: {enabled: false}                     # a second component of one class
//     children:
//       - name: Door               # merged into an included child of the same name; otherwise added
//
// A style is a named map in any file under "Styles/". It can serve a node or a component, and can `use` others.
namespace Engine {

// A tree of objects outside every scene, to make copies of. Its components have their fields but get no hooks.
class Template final : public Asset {
public:
    static constexpr std::string_view kExtensions = "yaml";
    static std::shared_ptr<Template> Load(const ResourceFile& file);

    explicit Template(SceneObject& root) : root_(&root) {}
    ~Template() override;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    SceneObject& Root() const { return *root_; }

private:
    Ref<SceneObject> root_;
};

// What a copy gets before its first hook runs. Without a position or rotation it keeps the original's local one.
struct Placement {
    SceneObject* parent = nullptr;
    // In the world.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<bool> active;
};

// A deep copy of a template or a live object, under the same name. References within the tree point into the copy;
// only what components list as fields is carried over.
SceneObject* Instantiate(const SceneObject& original, const Placement& placement = {});

inline SceneObject* Instantiate(const Template& original, const Placement& placement = {}) {
    return Instantiate(original.Root(), placement);
}

}  // namespace Engine
