/*
 * Turns shader text into passes of vertex and fragment source with their render state, and
 * compiles them on demand. Shader::Load runs ShaderParser over the lines: a directive changes the
 * shader, the stage or the current pass, an include is parsed in place by recursion, and other
 * lines are added to the pass's source. A file's number is its index in files_; it travels inside
 * the #line numbers, and WithFileName turns it back into a path when Shader::Compiled reports a
 * problem.
 */
#include "engine/render/shader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/render/program.hpp"

namespace Engine {
namespace {

using Factor = RenderState::Factor;
using Words = std::vector<std::string>;

template <class T>
using Names = std::initializer_list<std::pair<std::string_view, T>>;

const Names<int> kQueues{{"background", RenderQueue::kBackground},
                         {"opaque", RenderQueue::kOpaque},
                         {"cutout", RenderQueue::kCutout},
                         {"transparent", RenderQueue::kTransparent},
                         {"overlay", RenderQueue::kOverlay}};

const Names<Factor> kFactors{{"zero", Factor::Zero},         {"one", Factor::One},
                             {"srcAlpha", Factor::SrcAlpha}, {"1-srcAlpha", Factor::InvSrcAlpha},
                             {"srcColor", Factor::SrcColor}, {"1-srcColor", Factor::InvSrcColor},
                             {"dstAlpha", Factor::DstAlpha}, {"1-dstAlpha", Factor::InvDstAlpha},
                             {"dstColor", Factor::DstColor}, {"1-dstColor", Factor::InvDstColor}};

// The order is source, destination, source alpha, destination alpha. With "alpha", the target's
// own alpha gathers coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. "add" and
// "multiply" leave the target's alpha as it was. GL ignores the factors for maximum and minimum.
const Names<RenderState::Blend> kBlends{
    {"off", {}},
    {"alpha", {Factor::SrcAlpha, Factor::InvSrcAlpha, Factor::One, Factor::InvSrcAlpha}},
    {"premultiplied", {Factor::One, Factor::InvSrcAlpha, Factor::One, Factor::InvSrcAlpha}},
    {"add", {Factor::SrcAlpha, Factor::One, Factor::Zero, Factor::One}},
    {"multiply", {Factor::DstColor, Factor::Zero, Factor::Zero, Factor::One}},
    {"max", {Factor::One, Factor::One, Factor::One, Factor::One, RenderState::Equation::Maximum}},
    {"min", {Factor::One, Factor::One, Factor::One, Factor::One, RenderState::Equation::Minimum}}};

const Names<RenderState::Cull> kCulls{
    {"back", RenderState::Cull::Back}, {"front", RenderState::Cull::Front}, {"off", RenderState::Cull::Off}};

// Whether to test, and whether to write.
const Names<std::pair<bool, bool>> kDepthModes{
    {"on", {true, true}}, {"test", {true, false}}, {"write", {false, true}}, {"off", {false, false}}};

template <class T>
std::optional<T> Named(const Names<T>& names, std::string_view word) {
    for (const auto& [name, value] : names) {
        if (name == word) return value;
    }
    return std::nullopt;
}

Words WordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Not every compiler reports which source a line is from, so the file's number is made part of the line's.
constexpr size_t kLinesPerFile = 10000;

// Turns the compiler's "0:20014(5): error…" into "Shaders/Fog.glsl:14(5): error…".
std::string WithFileName(const std::string& problem, const std::vector<std::string>& files) {
    const size_t source = problem.find("0:");
    if (source == std::string::npos) return problem;
    size_t line = 0;
    const auto [rest, error] = std::from_chars(problem.data() + source + 2, problem.data() + problem.size(), line);
    // A message without a readable number, or with one beyond the known files, is passed on
    // unchanged.
    if (error != std::errc() || line / kLinesPerFile >= files.size()) return problem;
    return fmt::format("{}:{}{}", files[line / kLinesPerFile], line % kLinesPerFile, rest);
}

}  // namespace

// A plain number is tried first, so "-5" is a queue and not an offset without a name.
// "transparent+10" is cut at the sign into 3000 and 10, giving 3010; a bare name has offset 0.
int RenderQueue::Read(const DataNode& node) {
    const std::string_view text = node.AsText();
    if (const std::optional<int> number = ParseInt(text)) return *number;
    const size_t sign = text.find_first_of("+-");
    const std::optional<int> base = Named(kQueues, text.substr(0, sign));
    const std::optional<int> offset = sign == text.npos ? 0 : ParseInt(text.substr(sign));
    if (!base || !offset) node.Fail(fmt::format("unknown render queue \"{}\"", text));
    return *base + *offset;
}

// Divides a shader file into its passes and their stages.
class ShaderParser {
public:
    explicit ShaderParser(Shader& shader) : shader_(shader) {}

    void Parse(const ResourceFile& file) {
        // The file itself has to be number 0 before any line is parsed, because Fail looks its
        // path up by that number.
        shader_.files_.push_back(file.path);
        ParseLines(file, 0);
        // Without any @pass line, everything was gathered in shared_, which now becomes the only
        // pass.
        if (shader_.passes_.empty()) shader_.passes_.push_back(shared_);
        for (const Shader::Pass& pass : shader_.passes_) {
            if (pass.vertex.find("main") == std::string::npos || pass.fragment.find("main") == std::string::npos) {
                file.Fail("every pass needs @vertex and @fragment code");
            }
        }
        // Leaves a RenderType that the file has set. Otherwise queue 2500 still counts as opaque
        // and 2501 as transparent.
        shader_.tags_.try_emplace("RenderType", shader_.queue_ > RenderQueue::kLastOpaque ? "Transparent" : "Opaque");
    }

private:
    enum class Stage { Both, Vertex, Fragment };

    struct Place {
        size_t file = 0;
        int line = 0;
    };

    // Before the first @pass, state and code go to the pattern that later passes are copied from.
    // The reference does not outlast the next @pass, which may move the passes in memory.
    Shader::Pass& CurrentPass() { return shader_.passes_.empty() ? shared_ : shader_.passes_.back(); }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw DataError(fmt::format("{}:{}: {}", shader_.files_[place_.file], place_.line, problem));
    }

    void Emit(const std::string& code) {
        if (stage_ != Stage::Fragment) CurrentPass().vertex += code + '\n';
        if (stage_ != Stage::Vertex) CurrentPass().fragment += code + '\n';
    }

    void ParseLines(const ResourceFile& file, size_t number) {
        bool numbered = false;
        int lineNumber = 0;
        for (const std::string& line : Split(file.bytes, '\n')) {
            // Set anew for each line, since an include leaves the place inside the included file.
            place_ = {number, ++lineNumber};
            const std::string_view text = Trim(line);
            const bool directive = text.starts_with('@'), include = text.starts_with("#include");
            if (directive) {
                // Drops the "@" and any trailing comment, so a directive's value cannot contain
                // two slashes. Without a comment, the count is still larger than the text, and
                // substr takes all the rest.
                ParseDirective(text.substr(1, text.find("//") - 1));
            } else if (include) {
                Include(text);
            } else {
                // Keeps the compiler's line numbers those of the file.
                if (!numbered) Emit(fmt::format("#line {}", number * kLinesPerFile + lineNumber));
                Emit(line);
            }
            numbered = !directive && !include;
        }
    }

    void Include(std::string_view line) {
        const Words quoted = Split(line, '"');
        // The two quotes cut the line into what stands before the path, the path, and what stands
        // after it.
        if (quoted.size() != 3) Fail("expected #include \"path\"");
        const std::optional<ResourceFile> file = Resources::ReadFile(quoted[1], "glsl");
        if (!file) Fail(fmt::format("there is no \"{}\" to include", quoted[1]));

        std::vector<std::string>& files = shader_.files_;
        const size_t number = std::ranges::find(files, file->path) - files.begin();
        if (number == files.size()) files.push_back(file->path);
        // including_ holds the includes that are open at this moment. A file that reaches itself
        // again, directly or through others, is passed over here, which ends the recursion.
        if (std::ranges::count(including_, number) > 0) return;

        including_.push_back(number);
        // The same file may be included for both stages or by several passes, and each source
        // needs its own copy. So the text is emitted again, and the preprocessor drops repeats
        // within one source.
        Emit(fmt::format("#ifndef INCLUDED_{0}\n#define INCLUDED_{0}", number));
        ParseLines(*file, number);
        Emit("#endif");
        including_.pop_back();
    }

    // @queue, @tag and @default apply to the whole shader, wherever they stand. The directives
    // left to ParseState change the current pass only.
    void ParseDirective(std::string_view text) {
        const Words words = WordsOf(text);
        const std::string& name = Word(words, 0);
        if (name == "pass") {
            // Starts from the shared state and code. The stage goes back to Both, so that code
            // ahead of the pass's own @vertex reaches both sources.
            shader_.passes_.push_back(shared_);
            stage_ = Stage::Both;
        } else if (name == "vertex" || name == "fragment") {
            stage_ = name == "vertex" ? Stage::Vertex : Stage::Fragment;
        } else if (name == "queue") {
            shader_.queue_ = RenderQueue::Read(Value(words, 1));
        } else if (name == "tag") {
            shader_.tags_[Word(words, 1)] = Rest(words, 2);
        } else if (name == "default") {
            shader_.defaults_.Read(Word(words, 1), Value(words, 2));
        } else {
            ParseState(words, CurrentPass().state);
        }
    }

    void ParseState(const Words& words, RenderState& state) const {
        // The list cannot be empty here, as ParseDirective has already read its first word.
        const std::string& name = words.front();
        if (name == "blend") {
            state.blend = ParseBlend(words);
        } else if (name == "cull") {
            state.cull = Choose(kCulls, words, 1);
        } else if (name == "depth") {
            const auto [test, write] = Choose(kDepthModes, words, 1);
            using enum RenderState::DepthTest;
            // "@depth test greater" gives Farther without writing. Where the mode does not test, a
            // trailing "greater" has no effect.
            state.depthTest = !test ? Off : words.back() == "greater" ? Farther : Nearer;
            state.depthWrite = write;
        } else if (name == "channels") {
            state.channels = ParseChannels(Word(words, 1));
        } else if (name == "offset") {
            state.offset = {Number(words, 1), Number(words, 2)};
        } else {
            Fail(fmt::format("unknown directive @{}", name));
        }
    }

    // A single word names a preset. Two factors serve colour and alpha alike: "one 1-srcColor" has
    // three words with the directive, so alpha is read from word 1 again. With four, alpha starts
    // at word 3. Three factors fail in Word as incomplete.
    RenderState::Blend ParseBlend(const Words& words) const {
        if (words.size() <= 2) return Choose(kBlends, words, 1);
        const size_t alpha = words.size() > 3 ? 3 : 1;
        return {Choose(kFactors, words, 1), Choose(kFactors, words, 2), Choose(kFactors, words, alpha),
                Choose(kFactors, words, alpha + 1)};
    }

    // A letter's place in "rgba" is its bit, so "rgb" gives 1 + 2 + 4 = 7 and "none" gives 0.
    // Order and repeats do not matter.
    uint8_t ParseChannels(std::string_view letters) const {
        uint8_t channels = 0;
        for (const char letter : letters == "none" ? "" : letters) {
            const size_t channel = std::string_view("rgba").find(letter);
            if (channel == std::string_view::npos) Fail("expected letters of \"rgba\", or none");
            channels |= 1 << channel;
        }
        return channels;
    }

    const std::string& Word(const Words& words, size_t index) const {
        if (index >= words.size()) Fail("the directive is incomplete");
        return words[index];
    }

    // Joins the words with single spaces, so longer gaps in the file shrink to one.
    std::string Rest(const Words& words, size_t first) const {
        std::string rest = Word(words, first);
        for (size_t i = first + 1; i < words.size(); ++i) rest += ' ' + words[i];
        return rest;
    }

    // The leading blank lines give the node its line in the file.
    DataNode Value(const Words& words, size_t first) const {
        return DataNode::ParseYaml(std::string(place_.line - 1, '\n') + Rest(words, first),
                                   shader_.files_[place_.file]);
    }

    float Number(const Words& words, size_t index) const {
        const std::optional<float> number = ParseFloat(Word(words, index));
        if (!number) Fail("expected a number");
        return *number;
    }

    template <class T>
    T Choose(const Names<T>& names, const Words& words, size_t index) const {
        const std::optional<T> value = Named(names, Word(words, index));
        // words[index] is in range here, since Word has checked it just above.
        if (!value) Fail(fmt::format("@{} does not know \"{}\"", words.front(), words[index]));
        return *value;
    }

    Shader& shader_;
    Shader::Pass shared_;
    Stage stage_ = Stage::Both;
    Place place_;
    std::vector<size_t> including_;
};

// Defined here because the header only declares Program, and destroying the programs needs the
// whole type.
Shader::Shader() = default;
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Load(const ResourceFile& file) {
    auto shader = std::make_shared<Shader>();
    ShaderParser(*shader).Parse(file);
    // One empty place for each pass, which Compiled indexes without growing the list.
    shader->programs_.resize(shader->passes_.size());
    return shader;
}

// The view points into the shader's own tags and must not outlive them.
std::string_view Shader::Tag(std::string_view name) const {
    const auto found = tags_.find(name);
    return found == tags_.end() ? std::string_view() : found->second;
}

Program* Shader::Compiled(int pass) const {
    if (pass < 0 || static_cast<size_t>(pass) >= passes_.size()) return nullptr;
    std::unique_ptr<Program>& program = programs_[pass];
    // Also rebuilds a program that no longer exists, which is why the passes keep their source
    // after compiling. One that failed stays in its place too, and its problem turns the result
    // into none.
    if (!program || !program->Exists()) {
        program = std::make_unique<Program>(passes_[pass].vertex, passes_[pass].fragment);
        if (program->Problem()) {
            Log::Error("The shader {} does not compile: {}", files_.front(), WithFileName(*program->Problem(), files_));
        }
    }
    return program->Problem() ? nullptr : program.get();
}

}  // namespace Engine
