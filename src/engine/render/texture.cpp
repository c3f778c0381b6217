/*
 * Holds a picture as PNG bytes, as the path to read them from, or as decoded pixels, and brings it
 * to an OpenGL texture on demand. Changes to the pixels or options stay in main memory, marking
 * rows stale or dropping the texture object, until Upload makes up the difference. Upload prefers
 * what the worker decoded ahead and otherwise decodes on the spot. Images count rows from the top
 * and OpenGL from the bottom, so the sending methods convert both rows and corner. Two unlocked
 * lists of plain pointers track textures that await an upload or keep decoded pixels;
 * UploadWaiting works through both.
 */
#include "engine/render/texture.hpp"

#include <GLES3/gl3.h>

#include <bit>
#include <fstream>
#include <iterator>

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/io/resource_paths.hpp"
#include "engine/render/graphics.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

// Uploads use the last unit that every device has, and so leave the textures of a draw bound.
constexpr GLenum kUploadUnit = GL_TEXTURE15;

// Send and MemoryBytes also go by this to tell one-byte pixels from four-byte ones. Rgb is stored
// with four channels, and a swizzle makes it opaque.
GLenum StorageOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::Alpha:
        case PixelFormat::Red:
            return GL_R8;
        case PixelFormat::Depth:
            return GL_DEPTH_COMPONENT24;
        default:
            return GL_RGBA8;
    }
}

// How long what was decoded ahead is kept for a draw that does not come, from the first asking, in seconds; then
// for how long the picture is not decoded ahead again, so that one that stays just out of view is not kept for good.
constexpr double kDecodedAheadKept = 5, kDecodingAheadRests = 10;

// A texture leaves these lists when it goes. Never destroyed, so that a texture held by a static that goes at exit
// still finds them.
std::vector<const Texture*>& Waiting() {
    static auto* waiting = new std::vector<const Texture*>;
    return *waiting;
}
// Those that keep something decoded ahead.
std::vector<const Texture*>& KeepingDecoded() {
    static auto* keeping = new std::vector<const Texture*>;
    return *keeping;
}

// None when the bytes, or the file that they were let go for, do not hold a picture of that size. It touches nothing
// but its arguments, and so may run on the worker.
std::optional<Image> ReadPicture(std::string_view png, const std::filesystem::path& file, IVec2 size) {
    std::string reread;
    if (png.empty()) {
        std::ifstream stream(file, std::ios::binary);
        reread.assign(std::istreambuf_iterator<char>(stream), {});
    }
    std::optional<Image> decoded = Image::FromPng(png.empty() ? reread : png);
    // The file may have changed since it was first read.
    if (decoded && decoded->Size() != size) decoded.reset();
    return decoded;
}

// The finishing step that DecodeAhead gives the worker. Upload then sends the result with
// fromBottom set, as a second flip would turn it upside down again.
Image Upturned(Image image) {
    image.FlipVertically();
    return image;
}

void BindForUpload(GLuint name) {
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name);
}

void SetParameter(GLenum name, GLint value) {
    glTexParameteri(GL_TEXTURE_2D, name, value);
}

// Acts on the texture that is bound, so it must follow BindForUpload. Depth is forced to nearest
// because OpenGL ES 3 treats a depth texture with linear filtering and no comparison as
// incomplete.
void ApplySampling(const TextureOptions& options) {
    const bool nearest = options.filter == Filter::Nearest || options.format == PixelFormat::Depth;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // Blending between two levels would double the cost of a read.
    const GLint levels = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    SetParameter(GL_TEXTURE_MAG_FILTER, filter);
    SetParameter(GL_TEXTURE_MIN_FILTER, options.mipmaps ? levels : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        SetParameter(axis, options.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (options.format == PixelFormat::Rgb) SetParameter(GL_TEXTURE_SWIZZLE_A, GL_ONE);
    // The opacity lies in the red channel of the storage: a stored 255 samples as (1, 1, 1, 1), a
    // stored 0 as (1, 1, 1, 0).
    if (options.format == PixelFormat::Alpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            SetParameter(channel, GL_ONE);
        }
        SetParameter(GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

}  // namespace

void TextureOptions::Describe(Fields& fields) {
    fields.Add("format", format);
    fields.Add("filter", filter);
    fields.Add("wrap", wrap);
    fields.Add("mipmaps", mipmaps);
}

std::string TextureOptions::Encode() const {
    // Depth has no entry among the names, so encoding it throws std::out_of_range.
    const auto name = [](auto value) { return EnumNames(value).at(static_cast<size_t>(value)); };
    return fmt::format("format: {}\nfilter: {}\nwrap: {}\nmipmaps: {}\n", name(format), name(filter), name(wrap),
                       mipmaps);
}

std::shared_ptr<Texture> Texture::Load(const ResourceFile& file) {
    const std::optional<IVec2> size = Image::PngSize(file.bytes);
    if (!size) file.Fail("not a PNG picture");
    TextureOptions options;
    if (const auto sampling = Resources::ReadFile(file.path.substr(0, file.path.rfind('.')), "sampling")) {
        Fields::Of(options).Read(sampling->ParseYaml());
    }
    std::shared_ptr<Texture> texture(new Texture(*size, options));
    // Only the size has been read so far. image_ stays empty, and its size differing from size_ is
    // what tells the other methods that the picture is not decoded.
    texture->png_ = file.bytes;
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(Color color) {
    return std::make_shared<Texture>(Image(1, 1, color.ToBytes()), TextureOptions{.filter = Filter::Nearest});
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(kWhite);
    return white;
}

Texture::Texture(Image image, TextureOptions options)
    : size_(image.Size()), options_(options), image_(std::move(image)) {}

void Texture::SetOptions(const TextureOptions& options) {
    if (options == options_) return;
    options_ = options;
    // glTexStorage2D fixes format and levels for good, so new options need a new texture object,
    // which the next Upload makes.
    gpu_ = {};
    DropDecodedAhead();
}

const Image& Texture::Pixels() const {
    if (!FromFile() || image_.Size() == size_) return image_;
    // From here on the pixels stay in main memory, and uploads take them from image_ instead of
    // decoding again.
    image_ = Decode();
    LetGoOfFile();
    return image_;
}

Image Texture::Decoded() const {
    return !FromFile() || image_.Size() == size_ ? image_ : Decode();
}

Image Texture::Decode() const {
    std::optional<Image> decoded = ReadPicture(png_, file_, size_);
    if (!decoded) Log::Error("The picture {} is damaged", Path());
    // A damaged picture still gives an image of the expected size, so callers can crop and send it
    // without a check.
    return decoded ? std::move(*decoded) : Image(size_.x, size_.y);
}

Worker::Pending<std::optional<Image>> Texture::DecodeOnWorker(const Texture& picture, Image (*finish)(Image)) {
    if (!picture.FromFile() || picture.image_.Size() == picture.size_) return {};
    // The bytes are copied because the texture may change, let go of them or be destroyed while
    // the job runs.
    return Worker::Run([png = picture.png_, file = picture.file_, size = picture.size_, finish] {
        std::optional<Image> decoded = ReadPicture(png, file, size);
        return decoded ? std::optional(finish(std::move(*decoded))) : std::nullopt;
    });
}

bool Texture::AwaitsDecoding() const {
    return FromFile() && image_.Size() != size_ && (!gpu_ || staleRows_.x < staleRows_.y);
}

void Texture::DecodeAhead() const {
    // The order matters: KeepDecodedAhead enters the texture in the list through which
    // UploadWaiting later expires the result, so no job may start before it agrees.
    if (!AwaitsDecoding() || !KeepDecodedAhead()) return;
    if (!ahead_.Valid()) ahead_ = DecodeOnWorker(*this, Upturned);
}

bool Texture::KeepDecodedAhead() const {
    const double now = Time::Unscaled();
    if (now < aheadRestsUntil_) return false;
    // Asking again does not extend the time. First asked at 100 s, the pixels go at the first
    // UploadWaiting from 105 s on; if that is at 105 s, decoding ahead rests until 115 s.
    if (aheadSince_ < 0) {
        KeepingDecoded().push_back(this);
        aheadSince_ = now;
    }
    return true;
}

void Texture::StopKeepingDecodedAhead() const {
    if (aheadSince_ < 0) return;
    std::erase(KeepingDecoded(), this);
    aheadSince_ = -1;
}

// Leaves KeepingDecoded() alone, and overrides must too, since UploadWaiting calls this while it
// is erasing from that list.
void Texture::LetGoOfDecodedAhead() const {
    ahead_ = {};
}

void Texture::DropDecodedAhead() const {
    LetGoOfDecodedAhead();
    StopKeepingDecodedAhead();
}

int Texture::KeepingDecodedAhead() {
    return static_cast<int>(KeepingDecoded().size());
}

void Texture::LetGoOfFile() const {
    if (png_.empty() || Path().empty()) return;
    const std::optional<std::filesystem::path> file = Resources::PathOnDisk(Path(), kExtensions);
    if (!file) return;
    // Set before the bytes go, so that FromFile stays true and Decode knows where to read.
    file_ = *file;
    // Assigning an empty text would keep the storage.
    std::string().swap(png_);
}

void Texture::SetPixels(Image image) {
    if (image.Size() != size_) gpu_ = {};
    size_ = image.Size();
    image_ = std::move(image);
    png_ = {};
    file_.clear();
    DropDecodedAhead();
    staleRows_ = {0, size_.y};
}

void Texture::Write(const Image& part, IVec2 corner) {
    // Decodes the picture into image_ while its file is still known. The file is then forgotten,
    // or a later decoding would undo the change.
    Pixels();
    png_ = {};
    file_.clear();
    DropDecodedAhead();
    image_.Paste(part, corner);
    // A part may overhang the picture: 10 rows at y = -4 in a picture 64 high give the rows [0,
    // 6).
    const IVec2 rows = glm::clamp(IVec2(corner.y, corner.y + part.Height()), 0, image_.Height());
    const bool clean = staleRows_.x >= staleRows_.y;
    // One range covers all changes: [10, 20) and then [40, 50) become [10, 50). A clean range is
    // replaced, not merged, or {0, 0} would stretch [40, 50) to [0, 50).
    staleRows_ = clean ? rows : IVec2(std::min(rows.x, staleRows_.x), std::max(rows.y, staleRows_.y));
}

size_t Texture::MemoryBytes() const {
    // Worked out from size and format whether or not it is uploaded, without mipmap levels or
    // copies in main memory. Casting the first factor keeps the product from overflowing an int.
    return static_cast<size_t>(size_.x) * size_.y * (StorageOf(options_.format) == GL_R8 ? 1 : 4);
}

void Texture::Allocate(IVec2 size) const {
    size = glm::max(size, IVec2(1));
    gpu_ = GpuObject(GpuObject::Kind::Texture);
    BindForUpload(gpu_.Name());
    // Levels down to a single pixel: a longer side of 256 or of 300 gives 9.
    const int levels = options_.mipmaps ? std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, StorageOf(options_.format), size.x, size.y);
    ApplySampling(options_);
}

unsigned Texture::Upload() const {
    if (!gpu_) {
        Allocate(size_);
        // New storage has undefined contents, so every row must be sent, whatever was stale
        // before.
        staleRows_ = {0, size_.y};
    }
    if (staleRows_.x < staleRows_.y) {
        // A picture that is kept as a PNG is sent whole, and decoded only to be sent: without a copy. Should decoding
        // ahead have failed, decoding here finds why and names it.
        if (FromFile() && image_.Size() != size_) {
            if (std::optional<Image> ahead = ahead_.Valid() ? ahead_.Take() : std::nullopt) {
                Send(std::move(*ahead), {0, 0}, true);
            } else {
                Send(Decode(), {0, 0});
            }
            ahead_ = {};
            StopKeepingDecodedAhead();
            LetGoOfFile();
        } else {
            UploadRows(staleRows_.x, staleRows_.y);
        }
        staleRows_ = {};
    }
    return gpu_.Name();
}

void Texture::UploadBeforeDrawing() const {
    // The flag keeps a texture from entering the list twice, however often it is asked for.
    if (!std::exchange(waiting_, true)) Waiting().push_back(this);
}

int Texture::UploadWaiting() {
    std::erase_if(KeepingDecoded(), [now = Time::Unscaled()](const Texture* texture) {
        if (now - texture->aheadSince_ < kDecodedAheadKept) return false;
        texture->LetGoOfDecodedAhead();
        // Reset by hand, because StopKeepingDecodedAhead would erase from the list being gone
        // through; returning true removes the entry.
        texture->aheadSince_ = -1;
        texture->aheadRestsUntil_ = now + kDecodingAheadRests;
        return true;
    });
    if (Waiting().empty() || !Graphics::IsDrawing()) return 0;
    // An upload may ask for another.
    const std::vector<const Texture*> waiting = std::exchange(Waiting(), {});
    for (const Texture* texture : waiting) {
        // Cleared before the upload, so that a request made during it enters the new list for the
        // next call.
        texture->waiting_ = false;
        texture->Upload();
    }
    return static_cast<int>(waiting.size());
}

Texture::~Texture() {
    // The lists hold plain pointers, so a texture left in one would be used after its end.
    if (waiting_) std::erase(Waiting(), this);
    StopKeepingDecodedAhead();
}

void Texture::UploadRows(int first, int end) const {
    Send(Pixels().Crop({0, first}, {size_.x, end - first}), {0, first});
}

void Texture::Send(Image part, IVec2 corner, bool fromBottom) const {
    if (StorageOf(options_.format) == GL_R8) {
        std::vector<uint8_t> channel(part.Pixels().size());
        std::ranges::transform(part.Pixels(), channel.begin(),
                               options_.format == PixelFormat::Alpha ? &Color32::a : &Color32::r);
        return SendChannel(channel, part.Size(), corner, fromBottom);
    }
    if (!fromBottom) part.FlipVertically();
    BindForUpload(gpu_.Name());
    // The corner counts from the top, OpenGL from the bottom: 10 rows at y = 20 in a picture 100
    // high start at row 100 - 20 - 10 = 70.
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, size_.y - corner.y - part.Height(), part.Width(), part.Height(),
                    GL_RGBA, GL_UNSIGNED_BYTE, part.Pixels().data());
    if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::SendChannel(std::span<const uint8_t> part, IVec2 size, IVec2 corner, bool fromBottom) const {
    const auto width = static_cast<size_t>(size.x);
    std::vector<uint8_t> flipped;
    if (!fromBottom) {
        flipped.resize(part.size());
        for (size_t row = 0; row < static_cast<size_t>(size.y); ++row) {
            // Row 0 goes to the end of the buffer: with 3 rows of 4 bytes it fills bytes 8 to 11.
            std::copy_n(part.begin() + static_cast<ptrdiff_t>(row * width), width,
                        flipped.end() - static_cast<ptrdiff_t>((row + 1) * width));
        }
    }
    BindForUpload(gpu_.Name());
    // By default OpenGL expects rows to start at multiples of four bytes, so a row 5 pixels wide
    // would be read as 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, size_.y - corner.y - size.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                    fromBottom ? part.data() : flipped.data());
    if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace Engine
