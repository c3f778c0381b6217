/*
 * Keeps geometry in main memory, translates it to and from its file form, and copies it into two
 * graphics buffers when it is to be drawn. Asking to edit marks the mesh stale; the next upload
 * checks the channels and, if they agree, refills both buffers. They are also refilled from main
 * memory after their context has gone. Encoding and loading walk the channels in the same order,
 * and a change to one needs the same change in the other.
 */
#include "engine/render/mesh.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/base/log.hpp"

namespace Engine {
namespace {

// A ".mesh" file: this mark, the four channels, the number of sub-meshes, and the sub-meshes. Each list is a 32-bit
// count followed by its entries as they lie in memory.
constexpr std::string_view kMark = "OrvMesh1";
// Counts and entries are copied as raw memory, so the format is tied to this byte order.
static_assert(std::endian::native == std::endian::little);

// The view points into the list and is good until the list is resized or destroyed.
template <class T>
std::string_view BytesOf(const std::vector<T>& list) {
    return {reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T)};
}

void AppendCount(std::string& out, size_t count) {
    const auto narrow = static_cast<uint32_t>(count);
    out.append(reinterpret_cast<const char*>(&narrow), sizeof narrow);
}

template <class T>
void AppendList(std::string& out, const std::vector<T>& list) {
    AppendCount(out, list.size());
    out += BytesOf(list);
}

// Reads a mesh from front to back, each read taking its bytes off the rest. It refers to the
// resource and its bytes without owning them, so it must not outlive them.
class MeshReader {
public:
    explicit MeshReader(const ResourceFile& file) : file_(file), rest_(file.bytes) {
        // Fail must not return: the lines after it, here and in Take, rely on the check having
        // held.
        if (!rest_.starts_with(kMark)) file.Fail("not a mesh");
        rest_.remove_prefix(kMark.size());
    }

    uint32_t Count() {
        uint32_t count = 0;
        // Copied rather than read through a pointer, since the count may lie at an unaligned
        // address.
        std::memcpy(&count, Take(sizeof count), sizeof count);
        return count;
    }

    template <class T>
    void List(std::vector<T>& list) {
        const size_t count = Count();
        // Taken before the list is resized, so a damaged count fails here and does not first
        // allocate memory for itself.
        const char* bytes = Take(count * sizeof(T));
        list.resize(count);
        std::copy_n(bytes, count * sizeof(T), reinterpret_cast<char*>(list.data()));
    }

private:
    const char* Take(size_t size) {
        if (size > rest_.size()) file_.Fail("the mesh is cut short");
        const char* start = rest_.data();
        rest_.remove_prefix(size);
        return start;
    }

    const ResourceFile& file_;
    std::string_view rest_;
};

// Joins the pieces and replaces the buffer's whole contents with them. A buffer that is empty, or
// whose context has gone, gets a new object first.
void Fill(GpuObject& buffer, GLenum kind, std::span<const std::string_view> pieces) {
    if (!buffer) buffer = GpuObject(GpuObject::Kind::Buffer);
    std::string bytes;
    for (const std::string_view piece : pieces) bytes += piece;
    glBindBuffer(kind, buffer.Name());
    glBufferData(kind, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
}

}  // namespace

std::vector<uint32_t>& MeshData::Triangles(size_t subMesh) {
    // Asking for sub-mesh 2 when there are none adds 0, 1 and 2. Growing the list may move its
    // entries, so references from earlier calls are then no longer valid.
    if (subMesh >= subMeshes.size()) subMeshes.resize(subMesh + 1);
    return subMeshes[subMesh];
}

void MeshData::ComputeNormals() {
    // Done before the check, so that old normals of the wrong length do not fail it. If anything
    // else disagrees, the normals stay zero.
    normals.assign(positions.size(), Vec3());
    if (!IsConsistent()) return;
    for (const std::vector<uint32_t>& indices : subMeshes) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 first = positions[indices[i]];
            // The cross product is left at its full length, twice the triangle's area, so large
            // faces weigh more. A right triangle with legs of 1 adds a vector of length 1, one
            // with legs of 2 a vector of length 4.
            const Vec3 face = glm::cross(positions[indices[i + 1]] - first, positions[indices[i + 2]] - first);
            for (size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += face;
        }
    }
    for (Vec3& normal : normals) normal = Normalized(normal);
}

bool MeshData::IsConsistent() const {
    const auto fits = [&](const auto& channel) { return channel.empty() || channel.size() == positions.size(); };
    const auto valid = [&](const std::vector<uint32_t>& indices) {
        // The test for empty must come first, as an empty range has no maximum.
        return indices.size() % 3 == 0 && (indices.empty() || std::ranges::max(indices) < positions.size());
    };
    return fits(normals) && fits(colors) && fits(uvs) && std::ranges::all_of(subMeshes, valid);
}

std::string MeshData::Encode() const {
    std::string out(kMark);
    AppendList(out, positions);
    AppendList(out, normals);
    AppendList(out, colors);
    AppendList(out, uvs);
    AppendCount(out, subMeshes.size());
    for (const std::vector<uint32_t>& indices : subMeshes) AppendList(out, indices);
    return out;
}

std::shared_ptr<Mesh> Mesh::Load(const ResourceFile& file) {
    MeshReader reader(file);
    MeshData data;
    reader.List(data.positions);
    reader.List(data.normals);
    reader.List(data.colors);
    reader.List(data.uvs);
    for (uint32_t left = reader.Count(); left > 0; --left) reader.List(data.subMeshes.emplace_back());
    if (!data.IsConsistent()) file.Fail("the mesh's channels and indices do not agree");
    return std::make_shared<Mesh>(std::move(data));
}

const std::shared_ptr<Mesh>& Mesh::Quad() {
    // The two triangles share the diagonal from corner 0 to corner 2.
    static const auto quad = std::make_shared<Mesh>(MeshData{
        .positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
        .normals = std::vector<Vec3>(4, {0, 0, -1}),
        .uvs = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
        .subMeshes = {{0, 1, 2, 2, 3, 0}},
    });
    return quad;
}

MeshData& Mesh::Edit() {
    // The marks are set before the caller writes. A change made through an old reference after the
    // next Upload or LocalBounds would leave the old buffers or bounds in use.
    bounds_.reset();
    stale_ = true;
    ++revision_;
    return data_;
}

const Bounds& Mesh::LocalBounds() const {
    if (!bounds_) {
        // Starting from a position keeps the origin out: x from 5 to 7 gives a box from 5 to 7,
        // not from 0. Without positions the box is a point at the origin.
        const Vec3 first = data_.positions.empty() ? Vec3() : data_.positions.front();
        bounds_ = Bounds{first, first};
        for (const Vec3& position : data_.positions) bounds_->Encapsulate(position);
    }
    return *bounds_;
}

size_t Mesh::MemoryBytes() const {
    size_t bytes = (data_.positions.size() + data_.normals.size() + data_.uvs.size()) * sizeof(Vec3);
    for (const std::vector<uint32_t>& indices : data_.subMeshes) bytes += BytesOf(indices).size();
    return bytes + BytesOf(data_.colors).size();
}

const Mesh::Buffers* Mesh::Upload() const {
    // Cleared even if the check below fails, so a bad mesh is checked and logged once per edit and
    // not on each draw.
    const bool changed = std::exchange(stale_, false);
    if (changed) {
        const bool consistent = data_.IsConsistent();
        if (!consistent) Log::Error("The channels and indices of the mesh \"{}\" do not agree", Name());
        drawable_ = consistent && !data_.positions.empty();
    }
    if (!drawable_) return nullptr;
    // The vertex buffer answers for both, since they are filled together and lost with the same
    // context.
    if (changed || !buffers_.vertices) {
        Fill(buffers_.vertices, GL_ARRAY_BUFFER,
             std::array{BytesOf(data_.positions), BytesOf(data_.normals), BytesOf(data_.colors), BytesOf(data_.uvs)});
        std::vector<std::string_view> subMeshes;
        for (const std::vector<uint32_t>& indices : data_.subMeshes) subMeshes.push_back(BytesOf(indices));
        Fill(buffers_.indices, GL_ELEMENT_ARRAY_BUFFER, subMeshes);
    }
    return &buffers_;
}

}  // namespace Engine
