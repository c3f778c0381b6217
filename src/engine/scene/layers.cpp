/*
 * Turns the layer names and numbers in data files into indices and bit masks, and masks back into
 * lists. All lookups of a name end in Layers::Find, which reads the names from an asset;
 * Layers::Read adds the range check that the mask codec relies on.
 */
#include "engine/scene/layers.hpp"

#include <algorithm>

#include "engine/base/text.hpp"

namespace Engine {
namespace {

struct LayerNames final : Asset {
    static constexpr std::string_view kExtensions = "yaml";

    static std::shared_ptr<LayerNames> Load(const ResourceFile& file) {
        auto layers = std::make_shared<LayerNames>();
        layers->names = ReadAs<std::vector<std::string>>(file.ParseYaml());
        // A name's position is its layer number and a mask has 32 bits, so a 33rd name could not
        // be represented.
        if (layers->names.size() > Layers::kCount) file.Fail("there are too many layers");
        return layers;
    }

    std::vector<std::string> names;
};

}  // namespace

int Layers::Find(std::string_view name) {
    // Answered without the asset, so the default layer is known even when no list can be loaded.
    if (name == "Default") return kDefault;
    const auto layers = Resources::Load<LayerNames>("Config/Layers");
    if (!layers) return kUnknown;
    const auto found = std::ranges::find(layers->names, name);
    return found == layers->names.end() ? kUnknown : static_cast<int>(found - layers->names.begin());
}

int Layers::Read(const DataNode& node) {
    // Text that parses as a number is taken as one: "5" is layer 5 even if some layer bears that
    // name. "40" fails the range check, and so does an unknown name, which arrives as -1.
    const int layer = ParseInt(node.AsText()).value_or(Find(node.AsText()));
    if (layer < 0 || layer >= kCount) node.Fail(Format("there is no layer \"{0}\"", node.AsText()));
    return layer;
}

void FieldCodec<LayerMask>::Read(const DataNode& node, LayerMask& mask, const ReadContext& context) {
    if (node.IsMap()) {
        node.AllowOnly({"except"});
        // The inner value is read as a mask of its own. Excepting layers 0 and 2 reads the bits
        // 101, and the inversion leaves every layer but those two.
        mask.bits = ~ReadAs<LayerMask>(node["except"], context).bits;
    } else if (node.IsScalar()) {
        mask = node.AsText() == "all" ? LayerMask::All() : LayerMask::Only(Layers::Read(node));
    } else {
        // Cleared first, so that a list replaces the mask's earlier value and an empty list means
        // no layer.
        mask = {};
        for (const DataNode& item : node.Items()) mask = mask.With(Layers::Read(item));
    }
}

// Layers are written as numbers in rising order, which Layers::Read accepts: a mask with bits 101
// becomes the list 0, 2.
DataNode FieldCodec<LayerMask>::Write(LayerMask mask) {
    DataNode list = DataNode::List();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (mask.Contains(layer)) list.Append(FieldCodec<int>::Write(layer));
    }
    return list;
}

}  // namespace Engine
