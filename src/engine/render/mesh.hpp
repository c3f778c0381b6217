#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/gpu_object.hpp"

namespace Engine {

// Triangles whose front runs clockwise. A channel is either empty or has one entry for each position.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    // Most shaders read only x and y.
    std::vector<Vec3> uvs;
    // Three indices a triangle; sub-mesh n is drawn with a renderer's material n.
    std::vector<std::vector<uint32_t>> subMeshes;

    // The indices of a sub-mesh, which is added when missing.
    std::vector<uint32_t>& Triangles(size_t subMesh = 0);

    // Averages the faces around each vertex.
    void ComputeNormals();

    // False when a channel has the wrong length or an index is out of range. Such a mesh is logged and not drawn.
    bool IsConsistent() const;

    // The bytes of a ".mesh" file.
    std::string Encode() const;
};

// Geometry with a readable copy in main memory. Refilling a mesh keeps its identity, and an empty one draws nothing.
class Mesh final : public Asset {
public:
    static constexpr std::string_view kExtensions = "mesh";
    static std::shared_ptr<Mesh> Load(const ResourceFile& file);

    // Corners at ±0.5 in the x-y plane, facing -z, with texture coordinates from 0 to 1.
    static const std::shared_ptr<Mesh>& Quad();

    Mesh() = default;
    explicit Mesh(MeshData data) : data_(std::move(data)) {}

    const MeshData& Data() const { return data_; }
    // Ask again for every change: asking is what marks the mesh as changed.
    MeshData& Edit();
    // Grows with every change.
    uint64_t Revision() const { return revision_; }
    void Clear() { Edit() = {}; }
    int SubMeshCount() const { return static_cast<int>(data_.subMeshes.size()); }

    // Around the positions, unless it was set after the last change.
    const Bounds& LocalBounds() const;
    void SetLocalBounds(const Bounds& bounds) { bounds_ = bounds; }

    size_t MemoryBytes() const override;

    // For the painter: the channels lie one after another in one buffer, and the sub-meshes in another.
    struct Buffers {
        GpuObject vertices;
        GpuObject indices;
    };
    // None when there is nothing to draw.
    const Buffers* Upload() const;

private:
    MeshData data_;
    uint64_t revision_ = 0;
    mutable std::optional<Bounds> bounds_;
    mutable Buffers buffers_;
    mutable bool stale_ = true;
    mutable bool drawable_ = false;
};

}  // namespace Engine
