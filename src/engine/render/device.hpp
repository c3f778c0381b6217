#pragma once

#include <array>
#include <map>
#include <optional>

#include "engine/render/gpu_object.hpp"
#include "engine/render/painter.hpp"

namespace Engine {

class Program;

// The painter's hand: the one place that sets the graphics context's state and issues draw calls.
class Device {
public:
    // How something is to be shaded.
    struct Look {
        const Shader& shader;
        int pass;
        const PropertyBlock& material;
        const PropertyBlock& draw;
        // In place of "_MainTex".
        const Texture* mainTexture = nullptr;
    };

    Device();

    // Takes effect at the next draw or clear.
    void SetView(const Painter::View& view);

    void Clear(std::optional<Color> color, bool depth);
    // Hands what was drawn so far to the driver, which starts shading it while the rest is still being drawn.
    void Submit();
    void DrawTriangles(const Look& look, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    void DrawMesh(const Look& look, const Mesh& mesh, int subMesh, std::span<const Mat4> matrices);
    Image ReadPixels(const RenderTarget* target);
    // The source's colour as a plain copy, which draws nothing into the destination. It is made when the device next
    // clears, draws or reads, in turn with the copies asked for before it.
    void Copy(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
              IVec2 corner);
    // Only the source's pixels within `area`, to the same place.
    void CopyArea(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                  const Rect& area);
    Image ReadPixels(const PaintedTexture& texture);

private:
    // Where one channel lies in a vertex buffer; it is absent without components.
    struct Channel {
        int components = 0;
        unsigned type = 0;
        int stride = 0;
        size_t offset = 0;

        bool operator==(const Channel&) const = default;
    };

    // Where an attribute reads its values.
    struct Pointer {
        unsigned buffer = 0;
        Channel channel;
        bool perInstance = false;

        bool operator==(const Pointer&) const = default;
    };

    // What earlier draws left in the context, so that a draw sets only what differs. The textures of the last unit
    // are left to uploads; attributes and units beyond these are always set.
    struct Bindings {
        uint64_t generation = 0;
        unsigned program = 0;
        unsigned frontFace = 0;
        std::array<unsigned, 15> textures{};
        std::array<std::optional<Pointer>, 16> pointers;
        std::array<std::optional<Vec4>, 16> constants;
    };

    struct Geometry {
        unsigned vertexBuffer;
        // Position, normal, colour and texture coordinates.
        std::array<Channel, 4> channels;
        unsigned indexType;
        size_t indexOffset;
        int indexCount;
        std::span<const Mat4> matrices;
    };

    // Data made anew for each draw. It goes to the unused part of one of two buffers, and on to the other once that
    // is full, so that no draw waits for an earlier one. The other buffer's storage is used again once the draws that
    // read it are done, and only when they are not, or it is too small, is it given fresh storage, so that storage is
    // not given back to the system and taken anew every few frames.
    class Stream {
    public:
        Stream(unsigned kind, size_t startingBytes) : kind_(kind), startingBytes_(startingBytes) {}
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        // Binds the buffer and gives the bytes' offset in it, a multiple of the alignment.
        size_t Write(std::span<const std::byte> bytes, size_t alignment);
        unsigned Name() const { return storages_[current_].buffer.Name(); }

    private:
        struct Storage {
            GpuObject buffer;
            size_t capacity = 0;
            // Set when the stream moved on from it: passed once the draws that read it are done.
            void* fence = nullptr;
        };

        // Makes the current buffer one that can take `bytes` from its start.
        void Renew(size_t bytes);

        unsigned kind_;
        size_t startingBytes_;
        std::array<Storage, 2> storages_;
        size_t current_ = 0;
        size_t used_ = 0;
    };

    // The source's pixels from `from` on, `size` of them, to `to` on in the destination. The objects are held until
    // the copy is made.
    struct PendingCopy {
        std::shared_ptr<const RenderTarget> source;
        std::shared_ptr<const PaintedTexture> destination;
        IVec2 from, size, to;
    };

    void Draw(const Look& look, const Geometry& geometry);
    // Hands the drawing into the source over, so that it is shaded while the copy waits.
    void CopyPixels(PendingCopy copy);
    // In the order in which they were asked for.
    void MakePendingCopies();
    void ApplyView();
    void BindTarget();
    void ApplyState(RenderState state);
    // Up to date with the objects that have gone.
    Bindings& Bound();
    void BindTexture(int unit, unsigned texture);
    void UseProgram(unsigned program);
    void PointAttribute(int location, const Pointer& pointer);
    void SetConstantAttribute(int location, Vec4 value);
    void ApplyUniforms(Program& program, const Look& look);
    void ApplyAttributes(const Program& program, const Look& look, const Geometry& geometry);
    void EnableAttributes(uint32_t wanted);
    const Texture& TextureFor(PropertyId id, const Look& look);

    Painter::View view_;
    bool viewStale_ = true;
    int64_t viewNumber_ = 0;
    PropertyBlock viewUniforms_;

    std::optional<RenderState> state_;
    uint32_t enabledAttributes_ = 0;
    Bindings bound_{.generation = ~uint64_t{0}};

    Stream vertices_;
    // Where in vertices_ the attributes of made triangles point.
    size_t triangleBase_ = 0;
    // Indices that count from there.
    std::vector<uint16_t> rebased_;
    Stream indices_;
    Stream instances_;
    // Joins a colour target and a separate depth target.
    GpuObject pairedTargets_;
    // Holds a painted texture only while it is copied into or read.
    GpuObject copyFramebuffer_;
    std::vector<PendingCopy> pendingCopies_;
    std::vector<float> instanceData_;
    // Instance channels that point into instanceData_, until it is written.
    std::vector<std::pair<int, Channel>> instanceChannels_;
    // For textures that were given a colour, by that colour.
    std::map<uint32_t, std::shared_ptr<Texture>> solids_;
};

}  // namespace Engine
