/*
 * Builds a detached tree of objects from the root node of a scene or template file, in three
 * steps. First the node is expanded into plain data: included templates and named styles are
 * merged in, and `include` and `use` disappear. Then TreeBuilder makes every object and component
 * from that data, and only afterwards reads the components' fields. Included files and styles come
 * through Resources, and each included file is expanded as a root of its own before it is merged.
 */
#include "engine/scene/node_source.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/io/fields.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_graph.hpp"

namespace Engine {
namespace {

// Depth counts the styles followed from one to the next, not the nesting of nodes. A chain that
// goes deeper than this is taken for a cycle, which would otherwise recurse without end.
constexpr int kLongestStyleChain = 16;

// The styles of all files in one folder.
struct StyleSheet final : Asset {
    // All files of the folder share one set of names. A name defined twice is an error that points
    // at both places, so the order of the files never decides which style wins.
    static std::shared_ptr<StyleSheet> Resolve(std::string_view folder) {
        auto sheet = std::make_shared<StyleSheet>();
        for (const std::string& path : Resources::ListFiles(folder)) {
            if (!path.ends_with(".yaml")) continue;
            const DataNode file = Resources::ReadFile(path, "yaml")->ParseYaml();
            for (const DataNode& style : file.Entries()) {
                const auto [known, added] = sheet->styles.emplace(style.Key(), style);
                if (!added) style.Fail("this style is also defined at " + known->second.Where());
            }
        }
        return sheet;
    }

    static DataNode Get(const DataNode& name, int depth) {
        if (depth > kLongestStyleChain) name.Fail("this style uses itself");
        // Nearly every template reads the styles, so they are kept for the run rather than parsed again after each
        // release of unused resources. The store stays the judge of what is current: a folder mounted again is read
        // again, and this then keeps the new sheet.
        static std::shared_ptr<const StyleSheet> kept;
        const auto sheet = Resources::Require<StyleSheet>(DataNode::Text("Styles"));
        kept = sheet;
        const auto style = sheet->styles.find(name.AsText());
        if (style == sheet->styles.end()) name.Fail(Format("there is no style \"{0}\"", name.AsText()));
        return style->second;
    }

    std::map<std::string, DataNode> styles;
};

// The value of `use` is one name or a list of them.
std::span<const DataNode> StylesUsedBy(const DataNode& map) {
    const DataNode* use = map.Find("use");
    if (!use) return {};
    return use->IsScalar() ? std::span(use, 1) : use->Items();
}

// Whatever is not a known node key counts as a component, so a misspelt node key ends as an
// "unknown component" error in AddComponent.
bool IsComponentKey(std::string_view key) {
    constexpr std::string_view kNodeKeys[] = {"name",     "include",  "use",   "active",  "layer",
                                              "position", "rotation", "scale", "children"};
    return std::ranges::find(kNodeKeys, key) == std::end(kNodeKeys);
}

// A component's fields, or a record among them, with the styles merged in.
DataNode ExpandFields(const DataNode& fields, int depth) {
    if (!fields.IsMap()) return fields;
    DataNode own = fields;
    own.Erase("use");
    for (const DataNode& entry : fields.Entries()) {
        // Records are expanded before the merge, while their own `use` still stands beside their
        // own fields. The loop runs over `fields` and changes only the copy. Depth stays the same,
        // since going into a record follows no style.
        if (entry.IsMap()) own.Set(entry.Key(), ExpandFields(entry, depth));
    }
    DataNode expanded = DataNode::Map();
    for (const DataNode& name : StylesUsedBy(fields)) {
        // A style may use further styles, so it is expanded too, one level deeper.
        expanded.Merge(ExpandFields(StyleSheet::Get(name, depth), depth + 1));
    }
    expanded.Merge(own);
    return expanded;
}

void MergeNode(DataNode& base, const DataNode& overrides);

// An overriding child merges into the inherited child of the same name, which keeps its position;
// a child with no name or no namesake is added at the end. With A, B inherited and B, C, C given,
// the result is A, the merged B, C, C: the search covers only the inherited part, so children of
// one list never merge with each other.
DataNode MergeChildren(const DataNode& base, const DataNode& overrides) {
    std::vector<DataNode> children(base.Items().begin(), base.Items().end());
    const size_t inherited = children.size();
    for (const DataNode& child : overrides.Items()) {
        const DataNode* name = child.Find("name");
        // Worked out anew for each child, because push_back may move the vector's contents and
        // invalidate iterators.
        const auto end = children.begin() + static_cast<ptrdiff_t>(inherited);
        const auto namesake = std::find_if(children.begin(), end, [&](const DataNode& other) {
            return name && other.Find("name") && other["name"].AsText() == name->AsText();
        });
        if (namesake == end) {
            children.push_back(child);
        } else {
            MergeNode(*namesake, child);
        }
    }
    return DataNode::List(std::move(children));
}

// Lays `overrides` over `base`, changing `base` in place. Children are matched by name instead of
// being merged as a plain list. Any other null entry leaves an existing one as it was, so a
// component that is named again without fields keeps those it inherited.
void MergeNode(DataNode& base, const DataNode& overrides) {
    for (const DataNode& entry : overrides.Entries()) {
        DataNode* old = base.Find(entry.Key());
        if (!old) {
            base.Set(entry.Key(), entry);
        } else if (entry.Key() == "children") {
            base.Set("children", MergeChildren(*old, entry));
        } else if (!entry.IsNull()) {
            old->Merge(entry);
        }
    }
}

DataNode ExpandRoot(DataNode root, std::string_view filePath);

// A template file as the files that include it see it.
struct IncludedTemplate final : Asset {
    static constexpr std::string_view kExtensions = "yaml";

    static std::shared_ptr<IncludedTemplate> Load(const ResourceFile& file) {
        auto included = std::make_shared<IncludedTemplate>();
        // Styles and nested includes are resolved here, so whoever includes the file gets a
        // finished tree to merge over.
        included->root = ExpandRoot(file.ParseYaml(), file.path);
        return included;
    }

    DataNode root;
};

// A node with no `include` or `use` left in or below it.
DataNode ExpandNode(const DataNode& node, int depth) {
    DataNode expanded = DataNode::Map();
    if (const DataNode* path = node.Find("include")) expanded = Resources::Require<IncludedTemplate>(*path)->root;
    for (const DataNode& name : StylesUsedBy(node)) {
        MergeNode(expanded, ExpandNode(StyleSheet::Get(name, depth), depth + 1));
    }

    DataNode own = DataNode::Map();
    for (const DataNode& entry : node.Entries()) {
        if (entry.Key() == "children") {
            DataNode children = DataNode::List();
            // Each child is expanded on its own before MergeNode matches it with inherited
            // children by name, so a name that comes from its include or style counts for the
            // match.
            for (const DataNode& child : entry.Items()) children.Append(ExpandNode(child, depth));
            own.Set("children", std::move(children));
        } else if (entry.Key() != "include" && entry.Key() != "use") {
            own.Set(entry.Key(), ExpandFields(entry, depth));
        }
    }
    MergeNode(expanded, own);
    return expanded;
}

DataNode ExpandRoot(DataNode root, std::string_view filePath) {
    // A root without a name takes that of its file: "Props/Lamp.yaml" gives "Lamp". It is set
    // before the expansion and so counts as the node's own, ahead of a name from an include or a
    // style.
    if (!root.Find("name")) root.Set("name", DataNode::Text(std::filesystem::path(filePath).stem().string()));
    return ExpandNode(root, 0);
}

// Makes every object and component first and reads the fields afterwards, so that references can point anywhere.
class TreeBuilder {
public:
    // The node's own entries are all applied before its children are made, so a `layer` key works
    // for the children wherever it stands in the node.
    void Fill(SceneObject& object, const DataNode& node) {
        for (const DataNode& entry : node.Entries()) {
            if (IsComponentKey(entry.Key())) {
                AddComponent(object, entry);
            } else {
                SetProperty(object, entry);
            }
        }
        if (const DataNode* children = node.Find("children")) {
            for (const DataNode& childNode : children->Items()) {
                SceneObject& child = SceneGraph::MakeDetached("Node");
                SceneGraph::AppendChild(object, child);
                // The child starts on its parent's layer; a `layer` key of its own, read in Fill,
                // replaces it.
                child.SetLayer(object.Layer());
                Fill(child, childNode);
            }
        }
    }

    // To be called once the whole tree is filled, since a field may refer to an object or
    // component that comes later in the file.
    void ReadFields(SceneObject& root) {
        for (auto& [component, fields] : components_) {
            Fields::Of(*component).Read(fields, {.object = &component->Object(), .root = &root});
        }
    }

private:
    // Keys that are not listed here, such as `children`, pass without effect; Fill deals with them
    // itself.
    static void SetProperty(SceneObject& object, const DataNode& entry) {
        const std::string& key = entry.Key();
        if (key == "name") object.SetName(entry.AsText());
        if (key == "active") object.SetActive(entry.AsBool());
        if (key == "layer") object.SetLayer(Layers::Read(entry));
        if (key == "position") object.SetLocalPosition(ReadAs<Vec3>(entry));
        if (key == "rotation") object.SetLocalRotation(ReadAs<Quat>(entry));
        if (key == "scale") object.SetLocalScale(ReadAs<Vec3>(entry));
    }

    void AddComponent(SceneObject& object, DataNode fields) {
        // The part from '#' on is dropped, so "Light#2" finds the class "Light". Distinct suffixes
        // let one node hold several components of a class under different keys.
        const ComponentType* type = ComponentRegistry::Find(fields.Key().substr(0, fields.Key().find('#')));
        if (!type) fields.Fail("unknown component");
        Component& component = SceneGraph::AppendComponent(object, *type);
        if (const DataNode* enabled = fields.Find("enabled")) component.SetEnabled(enabled->AsBool());
        // `enabled` belongs to every component and has just been applied, so it is taken out of
        // the fields that the component's own description will read.
        fields.Erase("enabled");
        components_.emplace_back(&component, std::move(fields));
    }

    std::vector<std::pair<Component*, DataNode>> components_;
};

}  // namespace

std::unique_ptr<Template> BuildTemplate(DataNode root, std::string_view filePath) {
    const DataNode expanded = ExpandRoot(std::move(root), filePath);
    auto built = std::make_unique<Template>(SceneGraph::MakeDetached({}));
    TreeBuilder builder;
    // The root can be made without a name, because ExpandRoot has seen to it that the data holds
    // one.
    builder.Fill(built->Root(), expanded);
    builder.ReadFields(built->Root());
    return built;
}

}  // namespace Engine
