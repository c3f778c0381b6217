#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/base/worker.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/gpu_object.hpp"
#include "engine/render/image.hpp"

namespace Engine {

class Fields;

// Rgb samples as opaque, Alpha as white with that opacity, Red and Depth as (value, 0, 0, 1).
// Depth is for render targets only.
enum class PixelFormat { Rgba, Rgb, Alpha, Red, Depth };
enum class Filter { Linear, Nearest };
enum class Wrap { Clamp, Repeat };

constexpr auto EnumNames(PixelFormat) {
    return std::array{"rgba", "rgb", "alpha", "red"};
}
constexpr auto EnumNames(Filter) {
    return std::array{"linear", "nearest"};
}
constexpr auto EnumNames(Wrap) {
    return std::array{"clamp", "repeat"};
}

struct TextureOptions {
    PixelFormat format = PixelFormat::Rgba;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

    void Describe(Fields& fields);
    // The text of a ".sampling" file.
    std::string Encode() const;
    bool operator==(const TextureOptions&) const = default;
};

// A picture that shaders sample: u grows to the right and v upwards, so the image's top row lies at v = 1.
// The resource is "Name.png", with its TextureOptions, if any, as YAML in "Name.sampling". It is decoded and uploaded
// at its first use, or decoded ahead of it on the worker (DecodeAhead). Once its pixels are on the graphics processor,
// here or on a page, it lets go of the file's bytes and reads the file again should it need them once more: after a
// loss of the context, or to be decoded.
class Texture : public Asset {
public:
    static constexpr std::string_view kExtensions = "png";
    static std::shared_ptr<Texture> Load(const ResourceFile& file);

    // One pixel of that colour.
    static std::shared_ptr<Texture> Solid(Color color);
    // What an unset texture samples as.
    static const std::shared_ptr<Texture>& White();

    explicit Texture(Image image, TextureOptions options = {});

    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    IVec2 Size() const { return size_; }
    const TextureOptions& Options() const { return options_; }
    void SetOptions(const TextureOptions& options);

    // Empty for a render target or a painted texture, which have ReadPixels instead.
    const Image& Pixels() const;
    // The same, as a copy: a picture that has not been decoded yet is decoded for it alone and stays compressed.
    Image Decoded() const;
    // May change the size.
    void SetPixels(Image image);
    // Replaces a part, with its top left at `corner`; only the rows that changed are uploaded again.
    void Write(const Image& part, IVec2 corner);

    size_t MemoryBytes() const override;

    // For the painter: brings the copy on the graphics processor up to date and gives its name.
    virtual unsigned Upload() const;

    // For a picture whose pixels now live elsewhere: frees the bytes of its file, unless it has no file in the
    // resources to read them from again.
    void LetGoOfFile() const;

    // Whether its next upload would decode a file: whether DecodeAhead has anything to do.
    virtual bool AwaitsDecoding() const;
    // For a picture that is about to be drawn for the first time, or for the first since the graphics processor lost
    // it: decodes the file on the worker, so that the upload at that draw only sends the pixels. That upload waits for
    // a decoding that has begun and is not done, and decodes itself one that has not begun. Asked again while it is
    // wanted: what was decoded for a draw that has not come within a few seconds is let go of, and for a while after
    // that the picture is not decoded ahead again.
    virtual void DecodeAhead() const;
    // How many textures keep pictures decoded ahead of a draw.
    static int KeepingDecodedAhead();

    // Has the copy on the graphics processor brought up to date before the next frame is drawn, instead of in the
    // middle of a frame that may be drawing from it, which would wait for that. For a texture that is already on the
    // graphics processor, or is surely drawn before long: pictures that are only read stay off it.
    void UploadBeforeDrawing() const;
    // For the application, once a frame before drawing: uploads what was asked for, and lets go of what was decoded
    // ahead for a draw that did not come. While nothing is drawn it keeps the requests for the first frame that is.
    // Gives the number uploaded.
    static int UploadWaiting();

    ~Texture() override;

protected:
    Texture(IVec2 size, TextureOptions options) : size_(size), options_(options) {}

    // Makes the storage, with undefined contents, and leaves it bound.
    void Allocate(IVec2 size) const;
    // Replaces a part of the storage, with its top left at `corner`. The graphics processor keeps the rows from the
    // bottom: a part that already has them so is sent as it is.
    void Send(Image part, IVec2 corner, bool fromBottom = false) const;
    // The same for a one-channel storage, from a byte a pixel.
    void SendChannel(std::span<const uint8_t> part, IVec2 size, IVec2 corner, bool fromBottom = false) const;

    // Decodes the file of the picture on the worker, and makes there of its pixels what `finish` gives, to be sent
    // from the bottom row. The job owns copies of all it reads. Its result is none when the file no longer holds a
    // picture of the size that was loaded, which the upload then finds and names as it would have without it. Not
    // valid for a picture whose pixels are not to be decoded from a file.
    static Worker::Pending<std::optional<Image>> DecodeOnWorker(const Texture& picture, Image (*finish)(Image));
    // Keeps what is decoded ahead for a few seconds from the first call, after which LetGoOfDecodedAhead is called.
    // False while decoding ahead rests after that.
    bool KeepDecodedAhead() const;
    // For an upload that has sent all that was decoded ahead.
    void StopKeepingDecodedAhead() const;
    virtual void LetGoOfDecodedAhead() const;

    mutable GpuObject gpu_;

private:
    void UploadRows(int first, int end) const;
    // For pixels that change: what was decoded ahead is no longer what is to be sent.
    void DropDecodedAhead() const;
    Image Decode() const;
    // Whether the pixels are those of a file, which are decoded for each use unless image_ holds them.
    bool FromFile() const { return !png_.empty() || !file_.empty(); }

    IVec2 size_;
    TextureOptions options_;
    // The file's bytes, until it lets go of them; then where they are read from again.
    mutable std::string png_;
    mutable std::filesystem::path file_;
    mutable Image image_;
    // The image's rows [x, y) differ from what was uploaded.
    mutable IVec2 staleRows_;
    // Whether it is among the textures that UploadWaiting uploads.
    mutable bool waiting_ = false;
    // What the next upload sends, when DecodeAhead was asked.
    mutable Worker::Pending<std::optional<Image>> ahead_;
    // The frame clock's time when what is decoded ahead began to be kept, or negative while nothing is.
    mutable double aheadSince_ = -1;
    // Until when DecodeAhead does nothing, after a letting go.
    mutable double aheadRestsUntil_ = -1;
};

}  // namespace Engine
