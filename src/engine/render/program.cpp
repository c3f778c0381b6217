/*
 * Builds a GLES 3 program from a vertex and a fragment source and lists the inputs that stay
 * active after linking. The constructor compiles, links and then queries, and the first failure
 * ends it with problem_ set and both lists empty. Each uniform gets a role by its name and a slot
 * in held_ at the same index, through which Holds lets a caller skip sending numbers that are
 * there already.
 */
#include "engine/render/program.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Engine {
namespace {

// Software renderers are slower, not faster, at lower precisions.
constexpr std::string_view kSharedPrelude = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform mat4 uView, uProj, uViewProj;
uniform vec3 uCameraPosition, uSunDirection, uSunColor, uAmbientGround, uFogColor;
uniform vec4 uTime, uTargetSize, uViewportSize, uAmbientSky, uFog;
)";

// `varying` becomes `out` here and `in` in the fragment prelude, so one declaration can serve both
// stages. VERTEX is defined in this stage alone, for code that must tell them apart.
constexpr std::string_view kVertexPrelude = R"(#define VERTEX
#define varying out
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec3 aUv;
in mat4 aModel;
)";

constexpr std::string_view kFragmentPrelude = R"(#define varying in
out vec4 fragColor;
)";

// In the order of Attribute::Role.
constexpr std::array<std::string_view, 5> kStandardAttributes{"aPosition", "aNormal", "aColor", "aUv", "aModel"};

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";

// The first line that reports an error: warnings may come before it, and what follows is mostly its echo.
template <class GetLog>
std::string FirstComplaint(GLuint name, GetLog getLog) {
    // A longer log is cut short but still ends in a zero.
    std::array<char, 4096> buffer{};
    getLog(name, buffer.size(), nullptr, buffer.data());
    const std::string_view log = buffer.data();
    const size_t error = log.find("error");
    // When the error is on the first line, rfind gives npos, and npos + 1 wraps to 0. In "warning:
    // a\nerror: b\nmore" the error is at 11 and the newline before it at 10, so the line starts at
    // 11 and has 8 characters.
    const size_t start = error == log.npos ? 0 : log.rfind('\n', error) + 1;
    return std::string(log.substr(start, log.find('\n', start) - start));
}

template <class GetActive, class Visit>
void ForEachActive(GLuint program, GLenum countName, GetActive getActive, Visit visit) {
    GLint count = 0;
    glGetProgramiv(program, countName, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        getActive(program, i, name.size(), nullptr, &size, &type, name.data());
        visit(std::string(name.data()), type);
    }
}

// The space before and the comma or semicolon after make the match a whole name: "uFog" is found
// at " uFog;" and not within " uFogColor;". Names in the shared prelude must therefore keep
// exactly that spacing.
bool IsDeclaredInPrelude(const std::string& name) {
    return std::ranges::any_of(std::string_view(",;"),
                               [&](char end) { return kSharedPrelude.find(' ' + name + end) != std::string::npos; });
}

}  // namespace

Program::Program(const std::string& vertex, const std::string& fragment) : program_(GpuObject::Kind::Program) {
    Attach(GL_VERTEX_SHADER, vertex);
    // Skipped after a failure, so that the vertex stage's complaint is not overwritten.
    if (!problem_) Attach(GL_FRAGMENT_SHADER, fragment);
    if (!problem_) Link();
    if (problem_) return;
    FindUniforms();
    FindAttributes();
}

void Program::Attach(unsigned stage, const std::string& code) {
    const std::string_view prelude = stage == GL_VERTEX_SHADER ? kVertexPrelude : kFragmentPrelude;
    // The shared prelude must come first, because #version has to open the source. No lengths are
    // passed, so each piece must end in a zero, as the literals do.
    const std::array pieces{kSharedPrelude.data(), prelude.data(), code.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, pieces.size(), pieces.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) problem_ = FirstComplaint(shader, glGetShaderInfoLog);
    glAttachShader(Name(), shader);
    // An attached shader is only marked for deletion here; it lives on until the program lets go
    // of it.
    glDeleteShader(shader);
}

void Program::Link() {
    glLinkProgram(Name());
    GLint linked = 0;
    glGetProgramiv(Name(), GL_LINK_STATUS, &linked);
    if (!linked) problem_ = FirstComplaint(Name(), glGetProgramInfoLog);
}

void Program::FindUniforms() {
    ForEachActive(Name(), GL_ACTIVE_UNIFORMS, glGetActiveUniform, [this](std::string name, GLenum type) {
        // Asked for before the suffix is cut off below, since the driver knows only the full name.
        const int location = glGetUniformLocation(Name(), name.c_str());
        Uniform::Role role = Uniform::Role::Plain;
        if (IsDeclaredInPrelude(name)) {
            role = Uniform::Role::View;
        } else if (name.ends_with("_ST")) {
            role = Uniform::Role::TextureTransform;
        } else if (name.ends_with(kTexelSizeSuffix)) {
            role = Uniform::Role::TexelSize;
            // "_MainTex_TexelSize" is kept as "_MainTex", the texture whose size is wanted. An
            // "_ST" name stays whole.
            name.resize(name.size() - kTexelSizeSuffix.size());
        }
        uniforms_.push_back({name, role, location, type});
    });
    // Every slot starts empty, so the first Holds for a uniform is false even when the numbers are
    // zeros.
    held_.resize(uniforms_.size());
}

bool Program::Holds(size_t uniform, std::span<const float> values) {
    std::optional<std::array<float, 16>>& held = held_.at(uniform);
    // Only the numbers given are compared: a Vec4 is 16 bytes, a matrix the full 64.
    const size_t bytes = std::min(values.size(), size_t{16}) * sizeof(float);
    // Compared bit for bit, so that a NaN is sent once too.
    if (held && std::memcmp(held->data(), values.data(), bytes) == 0) return true;
    if (!held) held.emplace();
    std::memcpy(held->data(), values.data(), bytes);
    return false;
}

void Program::FindAttributes() {
    ForEachActive(Name(), GL_ACTIVE_ATTRIBUTES, glGetActiveAttrib, [this](const std::string& name, GLenum) {
        const int location = glGetAttribLocation(Name(), name.c_str());
        // A name that is not in the list gives the index 5, which is Role::Instance; "aUv" gives
        // 3, Role::Uv. The list and the enum must keep the same order.
        const auto role = std::ranges::find(kStandardAttributes, name) - kStandardAttributes.begin();
        // Built-ins such as gl_VertexID are reported as active but have no location.
        if (location >= 0) attributes_.push_back({name, static_cast<Attribute::Role>(role), location});
    });
}

}  // namespace Engine
