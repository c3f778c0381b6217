/*
 * Turns the painter's views, looks and geometry into OpenGL ES calls, leaving out many that would
 * set what is already set. SetView only stores the view; the next clear or draw first makes the
 * queued copies and then applies the view, in that order because the copies disturb the
 * framebuffer binding and the scissor test. A draw then sets state, program, uniforms and
 * attributes for each pass it runs. Loose triangles and instance data go through streams that
 * switch between buffers, so that writing need not wait for the GPU, while meshes bring buffers of
 * their own.
 */
#include "engine/render/device.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/base/log.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/program.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

using Value = PropertyBlock::Value;

// In the order of RenderState::Factor.
constexpr GLenum kFactors[] = {GL_ZERO,      GL_ONE,
                               GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                               GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                               GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                               GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
// In the order of RenderState::Equation.
constexpr GLenum kEquations[] = {GL_FUNC_ADD, GL_MAX, GL_MIN};
// In the order of RenderState::DepthTest.
constexpr GLenum kDepthTests[] = {GL_ALWAYS, GL_LEQUAL, GL_GREATER};
// What a mesh without the channel has for its position, normal, colour and texture coordinates.
const Vec4 kAbsentChannels[] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// With a buffer bound, GL takes its pointer arguments as byte offsets into that buffer, hence the
// cast.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Each of a stream's two buffers holds a few frames of plants, figures and the interface.
constexpr size_t kStreamBytes = size_t{2} << 20;
// Suits every kind of vertex and index.
constexpr size_t kStreamAlignment = 16;
// Keeps the triangles of one frame a whole number of vertices apart.
constexpr size_t kVertexAlignment = std::lcm(kStreamAlignment, sizeof(Vertex));
// The most vertices that 16-bit indices reach.
constexpr size_t kIndexedVertices = 65535;

// Offscreen, a target stands in for the screen.
const RenderTarget* OrFrame(const RenderTarget* target) {
    // The result can still be null, when the display has no frame of its own; callers then use
    // framebuffer 0 and the screen's size. A current display is needed whenever `target` is null.
    return target ? target : Display::Current()->Frame().get();
}

IVec2 PixelSize(const RenderTarget* target) {
    return target ? target->StoredSize() : Screen::Size();
}

// Left, bottom, right and top.
glm::ivec4 Edges(Vec2 min, Vec2 max) {
    // Rounding the edges and not the size lets neighbours share a pixel edge: spans from 0 to 10.4
    // and from 10.4 to 20 become 0 to 10 and 10 to 20, with no gap or overlap.
    return {RoundToInt(min.x), RoundToInt(min.y), RoundToInt(max.x), RoundToInt(max.y)};
}

const Value* Lookup(PropertyId id, const Device::Look& look) {
    // The first block that has the property wins: the draw's own values hide the material's, those
    // hide the globals, and the shader's defaults come last.
    for (const PropertyBlock* block :
         {&look.draw, &look.material, &std::as_const(ShaderGlobals()), &look.shader.Defaults()}) {
        if (const Value* value = block->Find(id)) return value;
    }
    return nullptr;
}

Vec4 AsVector(const Value* value, Vec4 fallback = Vec4(0)) {
    // A single number fills all four components, so 0.5 becomes (0.5, 0.5, 0.5, 0.5). get_if
    // accepts a null pointer, so a missing value ends at the fallback just as a texture or a
    // matrix does.
    if (const float* number = std::get_if<float>(value)) return Vec4(*number);
    const Vec4* vector = std::get_if<Vec4>(value);
    return vector ? *vector : fallback;
}

// Sends nothing that the program already holds.
void SendVector(Program& program, size_t index, Vec4 value) {
    if (program.Holds(index, {&value.x, 4})) return;
    const Program::Uniform& uniform = program.Uniforms()[index];
    switch (uniform.type) {
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, 1, &value.x);
        case GL_FLOAT_VEC3:
            return glUniform3fv(uniform.location, 1, &value.x);
        case GL_FLOAT_VEC2:
            return glUniform2fv(uniform.location, 1, &value.x);
        case GL_FLOAT:
            return glUniform1f(uniform.location, value.x);
        case GL_INT:
        case GL_BOOL:
        case GL_SAMPLER_2D:
            // Integers, switches and sampler units travel as floats up to here, so that Holds can
            // compare every kind in the same way. Only the first component counts.
            return glUniform1i(uniform.location, RoundToInt(value.x));
    }
}

// The glUniform calls act on the program in use, so UseProgram has to come before this. A matrix
// uniform without a matrix value is sent as zeros, which replaces what an earlier draw left in it.
void Send(Program& program, size_t index, const Value* value) {
    if (program.Uniforms()[index].type != GL_FLOAT_MAT4) return SendVector(program, index, AsVector(value));
    static const Mat4 unset(0);
    const Mat4* matrix = std::get_if<Mat4>(value);
    const float* numbers = glm::value_ptr(matrix ? *matrix : unset);
    if (program.Holds(index, {numbers, 16})) return;
    glUniformMatrix4fv(program.Uniforms()[index].location, 1, false, numbers);
}

// As Shaders/Fog.glsl reads it: a slope and a start for linear fog, and a density for each exponential kind.
Vec4 FogTerms(const Environment& environment) {
    switch (environment.fogMode) {
        case FogMode::Exponential:
            return {0, 0, environment.fogDensity, 0};
        case FogMode::ExponentialSquared:
            return {0, 0, 0, environment.fogDensity};
        default:
            // A fog from 10 to 60 gives a slope of 1 / 50 = 0.02 and a start of 10. The lower
            // bound keeps the slope finite, at most 10000, when the end does not lie beyond the
            // start.
            return {1 / std::max(environment.fogEnd - environment.fogStart, 1e-4f), environment.fogStart, 0, 0};
    }
}

void SetViewUniforms(PropertyBlock& uniforms, const Painter::View& view, Vec2 targetSize) {
    uniforms.SetMatrix("uView", view.view);
    uniforms.SetMatrix("uProj", view.projection);
    uniforms.SetMatrix("uViewProj", view.projection * view.view);
    // The inverse of the view matrix leads from camera space to the world, so its last column is
    // where the camera stands.
    uniforms.SetVector("uCameraPosition", glm::inverse(view.view)[3]);
    uniforms.SetVector("uTime", Vec4(Time::Now(), Time::Unscaled(), 0, 0));
    uniforms.SetVector("uTargetSize", Vec4(targetSize, 1.0f / targetSize));
    // The viewport is a fraction of the target: a width of 0.5 on 1920 pixels gives 960. At least
    // one pixel is assumed, so that an empty viewport does not lead to a division by zero.
    const Vec2 viewportSize = glm::max(Vec2(view.viewport.width, view.viewport.height) * targetSize, Vec2(1));
    uniforms.SetVector("uViewportSize", Vec4(viewportSize, 1.0f / viewportSize));

    const Environment& environment = Environment::Current();
    // The environment's own sun comes first, then whatever Light::First gives. With neither, the
    // direction is up and the colour clear, so the shaders still get defined values.
    const Light* sun = environment.sun ? environment.sun.Get() : Light::First();
    uniforms.SetVector("uSunDirection", Vec4(sun ? -sun->Object().Forward() : kUp, 0));
    uniforms.SetColor("uSunColor", sun ? sun->GetColor() * sun->Intensity() : kClear);
    // The strength of reflections has no uniform of its own: it travels in the alpha of the sky's
    // ambient colour, and is zero when no bounces are set.
    const float reflection = environment.reflectionBounces > 0 ? environment.reflectionIntensity : 0;
    uniforms.SetColor("uAmbientSky", (environment.ambientSky * environment.ambientIntensity).WithAlpha(reflection));
    uniforms.SetColor("uAmbientGround", environment.ambientGround * environment.ambientIntensity);
    uniforms.SetColor("uFogColor", environment.fogColor);
    uniforms.SetVector("uFog", environment.fog && !view.flat ? FogTerms(environment) : Vec4(0));
}

void ApplyBlend(const RenderState::Blend& blend) {
    const auto factor = [](RenderState::Factor value) { return kFactors[static_cast<size_t>(value)]; };
    // The default blend switches blending off altogether. The factors and the equation are set all
    // the same, but have no effect until it is on again.
    Switch(GL_BLEND, blend != RenderState::Blend{});
    glBlendFuncSeparate(factor(blend.source), factor(blend.destination), factor(blend.sourceAlpha),
                        factor(blend.destinationAlpha));
    glBlendEquation(kEquations[static_cast<size_t>(blend.equation)]);
}

}  // namespace

Device::Device()
    : vertices_(GL_ARRAY_BUFFER, kStreamBytes),
      indices_(GL_ELEMENT_ARRAY_BUFFER, kStreamBytes / 4),
      instances_(GL_ARRAY_BUFFER, kStreamBytes) {}

Device::Stream::~Stream() {
    // A fence of a context that has gone went with it, as its buffer did.
    for (Storage& storage : storages_) {
        if (storage.fence && storage.buffer) glDeleteSync(static_cast<GLsync>(storage.fence));
    }
}

// Moves on to the next storage when the present one is full, leaving a fence behind in the old
// one. The draws that read the old storage must have been issued by now, or the fence would not
// cover them; so each write is drawn before the same stream is written again. A capacity of zero
// means that nothing was ever stored, and the present storage is used without a fence.
void Device::Stream::Renew(size_t bytes) {
    Storage* storage = &storages_[current_];
    if (storage->capacity > 0) {
        storage->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        current_ = (current_ + 1) % storages_.size();
        storage = &storages_[current_];
    }
    glBindBuffer(kind_, storage->buffer.Name());
    bool done = true;
    if (const auto fence = static_cast<GLsync>(std::exchange(storage->fence, nullptr))) {
        // A timeout of zero only asks how far the GPU is. Any answer other than done, a failure
        // included, leads to fresh storage and not to a wait.
        const GLenum waited = glClientWaitSync(fence, 0, 0);
        done = waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED;
        glDeleteSync(fence);
    }
    // The size is rounded up to a power of two, and never falls below the starting size or the
    // size reached before: 3000000 bytes ask for 4194304.
    if (!done || storage->capacity < bytes) {
        // Draws that still read the old storage keep it until they are done.
        storage->capacity = std::max({startingBytes_, storage->capacity, std::bit_ceil(bytes)});
        glBufferData(kind_, static_cast<GLsizeiptr>(storage->capacity), nullptr, GL_STREAM_DRAW);
    }
    used_ = 0;
}

// Returns the offset of the bytes in the buffer that Name gives afterwards. Name must be read
// after the write, since the write may move on to another buffer.
size_t Device::Stream::Write(std::span<const std::byte> bytes, size_t alignment) {
    // The buffers of a context that has gone read as empty, and their fences went with them.
    if (!storages_[current_].buffer) {
        // The very first write comes here too. Resetting the storages sets their capacities to
        // zero, so the next write with any bytes goes to Renew, which allocates and starts again
        // from offset zero.
        storages_ = {};
        for (Storage& storage : storages_) storage.buffer = GpuObject(GpuObject::Kind::Buffer);
    }
    // The buffer stays bound after the return, and DrawTriangles relies on that for its indices:
    // glDrawElementsInstanced reads from whichever element buffer is bound.
    glBindBuffer(kind_, Name());
    // Rounds up to the next multiple, so 100 used bytes and an alignment of 16 give 112. It
    // divides instead of masking bits because kVertexAlignment need not be a power of two.
    size_t start = (used_ + alignment - 1) / alignment * alignment;
    // Bytes that do not fit are never split between two storages; the whole write starts at the
    // beginning of another one.
    if (start + bytes.size() > storages_[current_].capacity) {
        Renew(bytes.size());
        start = 0;
    }
    used_ = start + bytes.size();
    // GL refuses to map a range of no bytes.
    if (bytes.empty()) return start;
    // Nothing reads this part of the storage yet, so the write need not wait.
    constexpr GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    const auto size = static_cast<GLsizeiptr>(bytes.size());
    if (void* mapped = glMapBufferRange(kind_, static_cast<GLintptr>(start), size, access)) {
        std::memcpy(mapped, bytes.data(), bytes.size());
        glUnmapBuffer(kind_);
    } else {
        // Mapping can fail, and the bytes then take the slower way through the driver.
        glBufferSubData(kind_, static_cast<GLintptr>(start), size, bytes.data());
    }
    return start;
}

void Device::SetView(const Painter::View& view) {
    // Left attached, the two textures would outlive their targets.
    if (view.depthTarget != view_.depthTarget) pairedTargets_ = {};
    // Nothing reaches GL yet, so several changes of view between two draws cost only one
    // application.
    view_ = view;
    viewStale_ = true;
}

void Device::BindTarget() {
    const RenderTarget* target = OrFrame(view_.target.get());
    if (!view_.target || !view_.depthTarget)
        return glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    // The colour of one target and the depth of another need a framebuffer of their own to be
    // joined. A depth target without a colour target is passed over above.
    if (!pairedTargets_) pairedTargets_ = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pairedTargets_.Name());
    // Both are attached at each binding, since Upload may give a texture another name than it had
    // the last time.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->Upload(), 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, view_.depthTarget->Upload(), 0);
}

void Device::ApplyView() {
    if (!std::exchange(viewStale_, false)) return;
    BindTarget();
    const IVec2 pixels = PixelSize(view_.target.get());
    const Vec2 size = pixels;
    const glm::ivec4 viewport = Edges(view_.viewport.Min() * size, view_.viewport.Max() * size);
    glViewport(viewport.x, viewport.y, std::max(viewport.z - viewport.x, 0), std::max(viewport.w - viewport.y, 0));

    glm::ivec4 box = viewport;
    // The clip is in pixels while the viewport is in fractions. The clip is cut to the target and
    // then to the viewport: on an 800 pixel wide target, a clip from 700 to 900 leaves 700 to 800.
    if (view_.clip) {
        const glm::ivec4 clip = Edges(glm::max(view_.clip->Min(), Vec2(0)), glm::min(view_.clip->Max(), size));
        box = {std::max(box.x, clip.x), std::max(box.y, clip.y), std::min(box.z, clip.z), std::min(box.w, clip.w)};
    }
    Switch(GL_SCISSOR_TEST, box != glm::ivec4(0, 0, pixels));
    // A clip that misses the viewport gives a box whose right lies before its left, such as 500 to
    // 400. The width then becomes 500 - 500 = 0 and nothing is drawn, where GL would refuse a
    // negative width and keep the previous box.
    glScissor(box.x, box.y, std::max(box.z, box.x) - box.x, std::max(box.w, box.y) - box.y);

    SetViewUniforms(viewUniforms_, view_, size);
    // The new number tells every program that the view uniforms it holds are out of date; see
    // ApplyUniforms.
    ++viewNumber_;
}

void Device::ApplyState(RenderState state) {
    if (state_ == state) return;
    state_ = state;
    ApplyBlend(state.blend);
    Switch(GL_CULL_FACE, state.cull != RenderState::Cull::Off);
    glCullFace(state.cull == RenderState::Cull::Front ? GL_FRONT : GL_BACK);
    // GL writes no depth while its depth test is off, so a state that writes without testing must
    // switch the test on as well.
    Switch(GL_DEPTH_TEST, state.depthTest != RenderState::DepthTest::Off || state.depthWrite);
    glDepthFunc(kDepthTests[static_cast<size_t>(state.depthTest)]);
    glDepthMask(state.depthWrite);
    // Bits 0 to 3 stand for red, green, blue and alpha, so channels of 7 write the colour and
    // leave the alpha as it is.
    const auto written = [&](int channel) { return (state.channels >> channel & 1) != 0; };
    glColorMask(written(0), written(1), written(2), written(3));
    Switch(GL_POLYGON_OFFSET_FILL, state.offset != Vec2(0));
    glPolygonOffset(state.offset.x, state.offset.y);
}

void Device::Clear(std::optional<Color> color, bool depth) {
    // A queued copy has to read its source before this clear can change it. Draw starts the same
    // way for the same reason.
    MakePendingCopies();
    // The scissor box set here confines glClear too, which is how a clear of only an area comes
    // about.
    ApplyView();
    // Clearing obeys the write masks.
    ApplyState({});
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Device::Submit() {
    ++Graphics::Stats().handOvers;
    // This sets the driver to work on the commands so far without waiting until they are finished.
    glFlush();
}

const Texture& Device::TextureFor(PropertyId id, const Look& look) {
    static const PropertyId mainTexture = "_MainTex";
    // The look's own main texture, such as the source of a blit, comes before every property
    // block.
    if (look.mainTexture && id == mainTexture) return *look.mainTexture;
    const Value* value = Lookup(id, look);
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(value); texture && *texture) return **texture;

    // A property without a usable texture is served by a texture of one colour: the value's own
    // when it is a number or a vector, and otherwise white.
    const Vec4 channels = AsVector(value, Vec4(1));
    const Color color{channels.r, channels.g, channels.b, channels.a};
    // The four colour bytes form the key, so colours that round to the same bytes share one
    // texture.
    std::shared_ptr<Texture>& solid = solids_[std::bit_cast<uint32_t>(color.ToBytes())];
    if (!solid) solid = Texture::Solid(color);
    return *solid;
}

Device::Bindings& Device::Bound() {
    // A name that went may have been given again, and what it was bound to holds none now.
    if (const uint64_t generation = GpuObject::Generation(); bound_.generation != generation) {
        bound_ = {};
        bound_.generation = generation;
    }
    return bound_;
}

void Device::BindTexture(int unit, unsigned texture) {
    Bindings& bound = Bound();
    // Units beyond the record are not remembered and are simply bound each time.
    if (unit < static_cast<int>(bound.textures.size())) {
        if (bound.textures[unit] == texture) return;
        bound.textures[unit] = texture;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Device::UseProgram(unsigned program) {
    if (std::exchange(Bound().program, program) != program) glUseProgram(program);
}

void Device::ApplyUniforms(Program& program, const Look& look) {
    using Role = Program::Uniform::Role;
    // Only the first use of a program in a view needs the view's uniforms. This check spares the
    // later draws from looking them up.
    const bool newView = program.TakeView(viewNumber_);
    const std::vector<Program::Uniform>& uniforms = program.Uniforms();
    int unit = 0;
    for (size_t index = 0; index < uniforms.size(); ++index) {
        const Program::Uniform& uniform = uniforms[index];
        if (uniform.type == GL_SAMPLER_2D) {
            // Upload first: it may replace the texture's name.
            const GLuint texture = TextureFor(uniform.id, look).Upload();
            BindTexture(unit, texture);
            // Samplers take units 0, 1, 2 and so on in the order of the program's uniforms. The
            // order does not change between draws, so the unit numbers are as a rule already held
            // and only textures are bound.
            SendVector(program, index, Vec4(static_cast<float>(unit++)));
        } else if (uniform.role == Role::Plain) {
            Send(program, index, Lookup(uniform.id, look));
        } else if (uniform.role == Role::TextureTransform) {
            // A missing transform is (1, 1, 0, 0) and not the zeros that a plain uniform would
            // get.
            SendVector(program, index, AsVector(Lookup(uniform.id, look), {1, 1, 0, 0}));
        } else if (uniform.role == Role::TexelSize) {
            const Texture& texture = TextureFor(uniform.id, look);
            const auto* target = dynamic_cast<const RenderTarget*>(&texture);
            // A render target counts with its stored size, as it does for viewports and copies. A
            // size of 256x128 gives (0.00390625, 0.0078125, 256, 128).
            const Vec2 size = target ? target->StoredSize() : texture.Size();
            SendVector(program, index, Vec4(1.0f / size, size));
        } else if (newView) {
            Send(program, index, viewUniforms_.Find(uniform.id));
        }
    }
}

void Device::EnableAttributes(uint32_t wanted) {
    // The exclusive or leaves just the locations that differ, and each round drops the lowest bit.
    // From 0111 to 1101 the difference is 1010: location 1 is disabled, location 3 enabled, and
    // the others cost no call.
    for (uint32_t changed = wanted ^ enabledAttributes_; changed != 0; changed &= changed - 1) {
        const int location = std::countr_zero(changed);
        (wanted >> location & 1) ? glEnableVertexAttribArray(location) : glDisableVertexAttribArray(location);
    }
    enabledAttributes_ = wanted;
}

void Device::PointAttribute(int location, const Pointer& pointer) {
    Bindings& bound = Bound();
    if (location < static_cast<int>(bound.pointers.size())) {
        // An array that is read leaves the attribute's own value undefined.
        bound.constants[location].reset();
        if (bound.pointers[location] == pointer) return;
        bound.pointers[location] = pointer;
    }
    const Channel& channel = pointer.channel;
    // glVertexAttribPointer takes the buffer bound at the time of the call and remembers it for
    // the attribute, so the binding has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, pointer.buffer);
    // The `true` asks for normalised integers: a colour byte of 255 reaches the shader as 1.0.
    // Float channels are not affected by it.
    glVertexAttribPointer(location, channel.components, channel.type, true, channel.stride, Offset(channel.offset));
    // A divisor of 1 moves on once per instance, and 0 once per vertex.
    glVertexAttribDivisor(location, pointer.perInstance);
}

void Device::SetConstantAttribute(int location, Vec4 value) {
    Bindings& bound = Bound();
    if (location < static_cast<int>(bound.constants.size())) {
        std::optional<Vec4>& held = bound.constants[location];
        // Compared by bytes, a value that is not a number equals itself and is not sent again for
        // every draw.
        if (held && std::memcmp(&*held, &value, sizeof(Vec4)) == 0) return;
        held = value;
    }
    glVertexAttrib4fv(location, &value.x);
}

// Works in two rounds. The first settles constants and vertex channels, and gathers all the
// per-instance values in instanceData_; the second writes these to the stream at once and points
// the attributes at them. The matrices must not be empty, and must lie side by side in memory,
// which a span grants.
void Device::ApplyAttributes(const Program& program, const Look& look, const Geometry& geometry) {
    using Role = Program::Attribute::Role;
    uint32_t enabled = 0;
    const auto point = [&](int location, GLuint buffer, const Channel& channel, bool perInstance) {
        PointAttribute(location, {buffer, channel, perInstance});
        enabled |= 1u << location;
    };
    // A list that is too short for the instances is filled up with zeros.
    const auto addInstanceData = [&](std::span<const float> values, size_t components) {
        const size_t start = instanceData_.size(), wanted = geometry.matrices.size() * components;
        instanceData_.resize(start + wanted);
        std::copy_n(values.begin(), std::min(values.size(), wanted), instanceData_.begin() + start);
        return start * sizeof(float);
    };

    instanceData_.clear();
    instanceChannels_.clear();
    for (const auto& [id, role, location] : program.Attributes()) {
        if (role == Role::Model) {
            const Mat4& first = geometry.matrices.front();
            const size_t count = geometry.matrices.size();
            const size_t start = count > 1 ? addInstanceData({glm::value_ptr(first), count * 16}, 16) : 0;
            // A matrix attribute takes four locations, one per column. With several instances the
            // columns start 0, 16, 32 and 48 bytes into each 64-byte matrix; a single instance
            // gets them as constants and needs no buffer.
            for (int column = 0; column < 4; ++column) {
                const Channel channel{4, GL_FLOAT, sizeof(Mat4), start + column * sizeof(Vec4)};
                if (count > 1) {
                    instanceChannels_.emplace_back(location + column, channel);
                } else {
                    SetConstantAttribute(location + column, first[column]);
                }
            }
        } else if (role == Role::Instance) {
            const Value* value = Lookup(id, look);
            if (const auto* array = std::get_if<PropertyBlock::Array>(value)) {
                const size_t start = addInstanceData(*array->values, array->components);
                // A stride of zero means that the values are tightly packed. The offset still
                // counts from the start of instanceData_.
                instanceChannels_.emplace_back(location, Channel{array->components, GL_FLOAT, 0, start});
            } else {
                SetConstantAttribute(location, AsVector(value));
            }
        } else if (const auto index = static_cast<size_t>(role); geometry.channels[index].components > 0) {
            point(location, geometry.vertexBuffer, geometry.channels[index], false);
        } else {
            SetConstantAttribute(location, kAbsentChannels[index]);
        }
    }
    if (!instanceData_.empty()) {
        const size_t base = instances_.Write(std::as_bytes(std::span(instanceData_)), kStreamAlignment);
        for (auto [location, channel] : instanceChannels_) {
            // Where the data lands in the stream is known only after the write, so the offsets are
            // moved by that place now.
            channel.offset += base;
            point(location, instances_.Name(), channel, true);
        }
    }
    // Locations that got a constant are not in the mask: GL reads an attribute's constant value
    // only while its array is disabled.
    EnableAttributes(enabled);
}

void Device::Draw(const Look& look, const Geometry& geometry) {
    MakePendingCopies();
    ApplyView();
    // A negative determinant, as from a scale of (-1, 1, 1), turns the winding of the triangles
    // around, and the front face is switched to match. The first matrix decides for the whole
    // draw, so mirrored and unmirrored instances should not be mixed in one.
    const bool mirrored = glm::determinant(glm::mat3(geometry.matrices.front())) < 0;
    if (const GLenum front = mirrored ? GL_CCW : GL_CW; std::exchange(Bound().frontFace, front) != front)
        glFrontFace(front);
    const auto instances = static_cast<GLsizei>(geometry.matrices.size());
    const std::vector<Shader::Pass>& passes = look.shader.Passes();
    for (int pass = 0; pass < static_cast<int>(passes.size()); ++pass) {
        // A pass that was not asked for, or that gives no program, is skipped without ending the
        // draw.
        Program* program = look.pass == kAllPasses || look.pass == pass ? look.shader.Compiled(pass) : nullptr;
        if (!program) continue;
        RenderState state = passes[pass].state;
        // In a flat view the order of the draws alone decides what covers what, whatever the
        // shader's pass says.
        if (view_.flat) {
            state.cull = RenderState::Cull::Off;
            state.depthTest = RenderState::DepthTest::Off;
            state.depthWrite = false;
        }
        ApplyState(state);
        // The program must be in use before its uniforms are sent, because glUniform names no
        // program.
        UseProgram(program->Name());
        ApplyUniforms(*program, look);
        ApplyAttributes(*program, look, geometry);
        glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, geometry.indexType, Offset(geometry.indexOffset),
                                instances);
        ++Graphics::Stats().drawCalls;
        // Ten instances of 36 indices count as 120 triangles. The product is formed in 64 bits, so
        // large instanced draws do not overflow it.
        Graphics::Stats().triangles += int64_t{instances} * geometry.indexCount / 3;
    }
}

void Device::DrawTriangles(const Look& look, std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    static const Mat4 identity(1);
    const size_t first = vertices_.Write(std::as_bytes(vertices), kVertexAlignment);
    // The indices count from where the attributes already point, while they reach that far, so that the attributes
    // stay as they are from one draw to the next.
    if (first < triangleBase_ || (first - triangleBase_) / sizeof(Vertex) + vertices.size() > kIndexedVertices)
        triangleBase_ = first;
    // The stream's alignment is a multiple of the vertex size, so this division leaves no
    // remainder as long as the base was a write's start too.
    const auto skipped = static_cast<uint16_t>((first - triangleBase_) / sizeof(Vertex));
    if (skipped > 0) {
        rebased_.resize(indices.size());
        // Vertices that start 100 after the base turn index 3 into 103. The check above keeps the
        // sum within 16 bits, provided that the indices stay below the number of vertices given.
        std::ranges::transform(indices, rebased_.begin(), [&](uint16_t index) { return uint16_t(index + skipped); });
        indices = rebased_;
    }
    const size_t indexOffset = indices_.Write(std::as_bytes(indices), kStreamAlignment);
    const size_t base = triangleBase_;
    // The channels start at the base and not at `first`, so they match what PointAttribute already
    // holds and the buffer is not pointed at again. There are no normals, so the constant for an
    // absent channel stands in.
    Draw(look, {.vertexBuffer = vertices_.Name(),
                .channels = {Channel{3, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, position)}, Channel{},
                             Channel{4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, color)},
                             Channel{2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, uv)}},
                .indexType = GL_UNSIGNED_SHORT,
                .indexOffset = indexOffset,
                .indexCount = static_cast<int>(indices.size()),
                .matrices = {&identity, 1}});
}

void Device::DrawMesh(const Look& look, const Mesh& mesh, int subMesh, std::span<const Mat4> matrices) {
    const MeshData& data = mesh.Data();
    // A sub-mesh that is out of range or empty, or a list without matrices, draws nothing. Draw
    // itself reads the first matrix without asking.
    if (subMesh < 0 || subMesh >= mesh.SubMeshCount() || data.subMeshes[subMesh].empty() || matrices.empty()) return;
    const Mesh::Buffers* buffers = mesh.Upload();
    if (!buffers) return;

    size_t vertexOffset = 0;
    // The mesh's vertex buffer holds one whole channel after another, and each call steps past one
    // list: after 100 positions of three floats, the next channel starts at byte 1200. The calls
    // below must keep the order positions, normals, colours, uvs; a braced list evaluates them
    // from left to right. An empty list takes no room.
    const auto next = [&]<class T>(const std::vector<T>& list) {
        const size_t start = std::exchange(vertexOffset, vertexOffset + list.size() * sizeof(T));
        return list.empty() ? Channel{} : Channel{sizeof(T) / sizeof(float), GL_FLOAT, 0, start};
    };
    size_t indexOffset = 0;
    // The sub-meshes' 32-bit indices follow one another in a single buffer. After sub-meshes of 36
    // and 12 indices, the third starts at byte 48 * 4 = 192.
    for (int earlier = 0; earlier < subMesh; ++earlier)
        indexOffset += data.subMeshes[earlier].size() * sizeof(uint32_t);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indices.Name());
    Draw(look, {.vertexBuffer = buffers->vertices.Name(),
                .channels = {next(data.positions), next(data.normals), next(data.colors), next(data.uvs)},
                .indexType = GL_UNSIGNED_INT,
                .indexOffset = indexOffset,
                .indexCount = static_cast<int>(data.subMeshes[subMesh].size()),
                .matrices = matrices});
}

void Device::Copy(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                  IVec2 corner) {
    if (!source || !destination) return;
    const IVec2 size = source->StoredSize();
    // The whole source has to fit: 64 pixels placed at 200 end at 264 and are refused by a 256
    // pixel wide texture. Nothing is queued then.
    if (source->GetTargetOptions().format == PixelFormat::Depth || glm::any(glm::lessThan(corner, IVec2(0))) ||
        glm::any(glm::greaterThan(corner + size, destination->Size()))) {
        return Log::Error("A copy of {}x{} pixels to ({}, {}) does not fit a texture of {}x{}", size.x, size.y,
                          corner.x, corner.y, destination->Width(), destination->Height());
    }
    CopyPixels({std::move(source), std::move(destination), {}, size, corner});
}

void Device::CopyArea(std::shared_ptr<const RenderTarget> source, std::shared_ptr<const PaintedTexture> destination,
                      const Rect& area) {
    if (!source || !destination) return;
    const glm::ivec4 edges = Edges(area.Min(), area.Max());
    const IVec2 min(edges.x, edges.y), max(edges.z, edges.w);
    // An area that rounds to no pixels is dropped without an error, as there is nothing to copy.
    if (glm::any(glm::lessThanEqual(max, min))) return;
    if (source->GetTargetOptions().format == PixelFormat::Depth || glm::any(glm::lessThan(min, IVec2(0))) ||
        glm::any(glm::greaterThan(max, glm::min(source->StoredSize(), destination->Size())))) {
        return Log::Error(
            "A copy of the pixels from ({}, {}) to ({}, {}) does not fit a target of {}x{} and a texture "
            "of {}x{}",
            min.x, min.y, max.x, max.y, source->StoredSize().x, source->StoredSize().y, destination->Width(),
            destination->Height());
    }
    // The same corner serves for reading and for writing, so the pixels keep their place.
    CopyPixels({std::move(source), std::move(destination), min, max - min, min});
}

void Device::CopyPixels(PendingCopy copy) {
    // The drawing into the source is what the copy waits for: handed over now, it is shaded while the caller goes on.
    // Drawing into another target is left alone, as each hand-over costs the driver a pass over the whole target.
    if (pendingCopies_.empty() && copy.source == view_.target) glFlush();
    // The copy waits for the next clear, draw or read-back, and copies are made in the order they
    // were queued. The queue shares ownership of both textures, so the caller may let go of them
    // at once.
    pendingCopies_.push_back(std::move(copy));
}

void Device::MakePendingCopies() {
    if (pendingCopies_.empty()) return;
    if (!copyFramebuffer_) copyFramebuffer_ = GpuObject(GpuObject::Kind::Framebuffer);
    // Of the fragment operations only the scissor test applies to a copy.
    glDisable(GL_SCISSOR_TEST);
    // The list is emptied before the loop, while the copies taken from it keep their textures
    // alive until the loop is over.
    for (const auto& [source, destination, from, size, to] : std::exchange(pendingCopies_, {})) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_.Name());
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destination->Upload(), 0);
        // Both rectangles have the same size, so nothing is scaled and each pixel is taken over as
        // it is.
        glBlitFramebuffer(from.x, from.y, from.x + size.x, from.y + size.y, to.x, to.y, to.x + size.x, to.y + size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Detached, the destination is not kept in the driver by this framebuffer once its owner
        // lets it go.
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    // The next draw binds its target and clip again.
    viewStale_ = true;
}

Image Device::ReadPixels(const PaintedTexture& texture) {
    // The texture may itself be the destination of a queued copy, which has to be made before its
    // pixels are read.
    MakePendingCopies();
    Image image(texture.Width(), texture.Height());
    if (!copyFramebuffer_) copyFramebuffer_ = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Upload(), 0);
    // Reading waits until the GPU has finished the drawing that the pixels depend on. Four bytes
    // per pixel keep every row at GL's default alignment of four, so the rows follow one another
    // without gaps.
    glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // GL gives the bottom row first, so the rows are turned over for the image.
    image.FlipVertically();
    return image;
}

Image Device::ReadPixels(const RenderTarget* target) {
    MakePendingCopies();
    // From here on, null means framebuffer 0, read at the screen's size.
    target = OrFrame(target);
    const IVec2 size = PixelSize(target);
    Image image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.FlipVertically();
    return image;
}

}  // namespace Engine
