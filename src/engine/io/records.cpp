/*
 * Writes and reads records as MessagePack, with LZ4 around all but the short ones. RecordWriter
 * appends each value to a string of bytes, and PackRecord wraps such bytes in an extension value,
 * the envelope. RecordReader first parses everything into a flat list of tokens, and parses again
 * if it had to open an envelope; its methods then walk the list by one index. Values must be read
 * in the order in which they were written, as an unexpected kind fails.
 */
#include "engine/io/records.hpp"

#include <fmt/format.h>
#include <lz4.h>

#include <bit>
#include <msgpack/null_visitor.hpp>
#include <msgpack/pack.hpp>
#include <msgpack/unpack.hpp>

namespace Engine {
namespace {

constexpr char kExtension32 = '\xc9', kFloat32 = '\xca', kFloat64 = '\xcb';
constexpr int8_t kEnvelopeType = 99;
constexpr size_t kSmallestPacked = 64;
constexpr size_t kLengthBytes = 5;
// No LZ4 block grows by more than this when it is unpacked.
constexpr size_t kBestRatio = 255;
constexpr size_t kDeepestNesting = 64;

// Lets the library's packer append to a string.
class Packer : public msgpack::packer<Packer> {
public:
    explicit Packer(std::string& bytes) : packer(this), bytes_(bytes) {}

    void write(const char* data, size_t size) { bytes_.append(data, size); }

    // A format's tag and its big-endian bits, where the library would choose a shorter format.
    template <class Bits>
    void PackExactly(char tag, Bits bits) {
        // The position is kept as an index, since appending may move the string's buffer. The
        // library writes its own integer tag and then the bits, and only the tag is exchanged.
        const size_t start = bytes_.size();
        sizeof bits == 4 ? pack_fix_uint32(bits) : pack_fix_uint64(bits);
        bytes_[start] = tag;
    }

private:
    std::string& bytes_;
};

// One value of the data; what an array or map contains follows it.
struct Token {
    enum class Kind : uint8_t { Nil, Flag, Unsigned, Negative, Real, Text, Binary, Extension, Array, Map };

    std::string_view Bytes() const { return {data, size}; }

    Kind kind = Kind::Nil;
    // Bytes for a text, a binary value or an extension, elements for an array, pairs for a map,
    // otherwise 0.
    uint32_t size = 0;
    union {
        uint64_t whole = 0;
        double real;
        // Points into the parsed bytes, so a token is valid only as long as they stay in place.
        const char* data;
    };
};

// Lists the values as the library parses them. Nothing is reserved on the word of a count, so memory stays in
// proportion to the bytes that are really there.
struct Tokenizer : msgpack::null_visitor {
    using enum Token::Kind;

    bool visit_nil() { return Add({Nil}); }
    bool visit_boolean(bool value) { return Add({Flag, 0, {value}}); }
    bool visit_positive_integer(uint64_t value) { return Add({Unsigned, 0, {value}}); }
    bool visit_negative_integer(int64_t value) {
        // A signed format can also hold a number from 0 up. Such a number becomes Unsigned, so
        // that a value has one kind however it was packed; the envelope's length, an int32,
        // depends on this.
        return Add({value < 0 ? Negative : Unsigned, 0, {static_cast<uint64_t>(value)}});
    }
    bool visit_float32(float value) { return visit_float64(value); }
    bool visit_float64(double value) { return Add({Real, 0, {.real = value}}); }
    bool visit_str(const char* data, uint32_t size) { return Add({Text, size, {.data = data}}); }
    bool visit_bin(const char* data, uint32_t size) { return Add({Binary, size, {.data = data}}); }
    bool visit_ext(const char* data, uint32_t size) { return Add({Extension, size, {.data = data}}); }
    // The outermost array or map has depth 1, so the 65th level gives false, which stops the
    // parser.
    bool start_array(uint32_t count) { return ++depth <= kDeepestNesting && Add({Array, count}); }
    bool start_map(uint32_t count) { return ++depth <= kDeepestNesting && Add({Map, count}); }
    bool end_array() { return depth-- > 0; }
    bool end_map() { return depth-- > 0; }

    bool Add(const Token& token) {
        if (tokens.size() == kMostValues) return !(tooMany = true);
        tokens.push_back(token);
        return true;
    }

    std::vector<Token> tokens;
    size_t depth = 0;
    bool tooMany = false;
};

}  // namespace

void RecordWriter::Nil() {
    // Each method that appends a value counts it, and an array or map counts itself but not its
    // contents. This matches the Tokenizer, which lists one token for each value.
    ++values_;
    Packer(bytes_).pack_nil();
}

void RecordWriter::Flag(bool value) {
    ++values_;
    Packer packer(bytes_);
    value ? packer.pack_true() : packer.pack_false();
}

void RecordWriter::Integer(int64_t value) {
    ++values_;
    Packer(bytes_).pack_int64(value);
}

void RecordWriter::Unsigned(uint64_t value) {
    ++values_;
    Packer(bytes_).pack_uint64(value);
}

void RecordWriter::Float(float value) {
    ++values_;
    Packer(bytes_).PackExactly(kFloat32, std::bit_cast<uint32_t>(value));
}

void RecordWriter::Double(double value) {
    ++values_;
    Packer(bytes_).PackExactly(kFloat64, std::bit_cast<uint64_t>(value));
}

void RecordWriter::Text(std::string_view text) {
    ++values_;
    Packer(bytes_).pack_str(text.size());
    bytes_ += text;
}

void RecordWriter::Binary(std::string_view bytes) {
    ++values_;
    Packer(bytes_).pack_bin(bytes.size());
    bytes_ += bytes;
}

void RecordWriter::BeginArray(size_t count) {
    ++values_;
    Packer(bytes_).pack_array(count);
}

void RecordWriter::BeginMap(size_t count) {
    ++values_;
    Packer(bytes_).pack_map(count);
}

bool RecordWriter::BeginShared(const void* object) {
    if (!object) {
        Nil();
        return false;
    }
    // Objects are known by their address and numbered from 0 in the order of their first use. When
    // this gives true, the caller must write the object itself, and it must not start with nil or
    // an unsigned integer, which TakeKnown would take for a null or a number.
    const auto [entry, isNew] = shared_.try_emplace(object, shared_.size());
    if (!isNew) Unsigned(entry->second);
    return isNew;
}

std::string PackRecord(std::string_view plain) {
    if (plain.size() > kLargestRecord) throw DataError("a record is too large to be stored");
    if (plain.size() < kSmallestPacked) return std::string(plain);
    const int length = static_cast<int>(plain.size());
    std::string block(LZ4_compressBound(length), '\0');
    block.resize(LZ4_compress_default(plain.data(), block.data(), length, static_cast<int>(block.size())));

    std::string bytes;
    // The size of an extension leaves out its type byte, so a block of 100 bytes gives 105. The
    // type and the length follow in the order in which OpenEnvelope takes them.
    Packer(bytes).PackExactly(kExtension32, static_cast<uint32_t>(block.size() + kLengthBytes));
    bytes += kEnvelopeType;
    Packer(bytes).pack_fix_int32(length);
    return bytes + block;
}

struct RecordReader::Values {
    // Of the first value in `data`; `end` is where that value stops.
    std::vector<Token> Tokenize(std::string_view data, size_t& end) const {
        Tokenizer tokenizer;
        end = 0;
        try {
            // A false result and an unpack_error both lead to the Fail below. A success gives at
            // least one token, which the calls of front() rely on.
            if (msgpack::parse(data.data(), data.size(), end, tokenizer)) return std::move(tokenizer.tokens);
        } catch (const msgpack::unpack_error&) {
        }
        Fail(tokenizer.tooMany ? "the data holds too many values" : "the data is damaged or cut short");
    }

    void Parse() {
        size_t end = 0;
        tokens = Tokenize(bytes, end);
        if (end != bytes.size()) Fail("there are bytes after the record");
    }

    bool IsEnvelope() const {
        const Token& first = tokens.front();
        return first.kind == Token::Kind::Extension && first.size > 1 && first.data[0] == kEnvelopeType;
    }

    void OpenEnvelope() {
        const std::string_view payload = tokens.front().Bytes().substr(1);
        size_t end = 0;
        const Token length = Tokenize(payload, end).front();
        const std::string_view block = payload.substr(end);
        // Checked before the memory is claimed: a block of 10 bytes can state 2550 at most.
        if (length.kind != Token::Kind::Unsigned ||
            length.whole > std::min(kLargestRecord, block.size() * kBestRatio)) {
            Fail("the packed data states an impossible length");
        }
        std::string plain(length.whole, '\0');
        const int size = static_cast<int>(plain.size());
        if (LZ4_decompress_safe(block.data(), plain.data(), static_cast<int>(block.size()), size) != size) {
            Fail("the packed data is damaged");
        }
        // The views payload and block look into the old bytes, so these are replaced only once the
        // unpacking is done. The old tokens point into them too, and Parse lists new ones.
        bytes = std::move(plain);
        Parse();
    }

    const Token& Peek() const {
        if (next == tokens.size()) Fail("the data ends too soon");
        return tokens[next];
    }

    // On a mismatch the index stays put, so a caller can try one kind after another. At the end of
    // the data this fails instead of giving null.
    const Token* TakeIf(Token::Kind kind) { return Peek().kind == kind ? &tokens[next++] : nullptr; }

    const Token& Take(Token::Kind kind, std::string_view expected) {
        const Token* token = TakeIf(kind);
        if (!token) Fail(fmt::format("value {} is not {}", next, expected));
        return *token;
    }

    [[noreturn]] void Fail(std::string_view problem) const { throw DataError(fmt::format("{}: {}", source, problem)); }

    std::string source;
    std::string bytes;
    std::vector<Token> tokens;
    size_t next = 0;
};

RecordReader::RecordReader(std::string_view bytes, std::string source) : values_(std::make_unique<Values>()) {
    values_->source = std::move(source);
    if (bytes.size() > kLargestRecord) Fail("the data is too large");
    values_->bytes = bytes;
    values_->Parse();
    if (values_->IsEnvelope()) values_->OpenEnvelope();
}

// Defaulted here because Values is defined in this file. It lies on the heap, so views from Text
// and Binary stay valid when the reader is moved.
RecordReader::RecordReader(RecordReader&&) noexcept = default;
RecordReader::~RecordReader() = default;

bool RecordReader::TakeNil() {
    return values_->TakeIf(Token::Kind::Nil) != nullptr;
}

bool RecordReader::Flag() {
    return values_->Take(Token::Kind::Flag, "a flag").whole != 0;
}

int64_t RecordReader::Integer(int64_t min, int64_t max) {
    const Token* negative = values_->TakeIf(Token::Kind::Negative);
    // An unsigned value above the largest int64_t turns negative in this cast, 2^63 into the
    // smallest one, and that is what overflowed detects.
    const auto value = static_cast<int64_t>(negative ? negative->whole : Unsigned());
    const bool overflowed = !negative && value < 0;
    if (overflowed || value < min || value > max) Fail("an integer does not fit its field");
    return value;
}

uint64_t RecordReader::Unsigned() {
    return values_->Take(Token::Kind::Unsigned, "a fitting integer").whole;
}

double RecordReader::Number() {
    if (const Token* whole = values_->TakeIf(Token::Kind::Unsigned)) return static_cast<double>(whole->whole);
    if (values_->Peek().kind == Token::Kind::Negative) return static_cast<double>(Integer());
    return values_->Take(Token::Kind::Real, "a number").real;
}

std::string_view RecordReader::Text() {
    return values_->Take(Token::Kind::Text, "a text").Bytes();
}

std::string_view RecordReader::Binary() {
    return values_->Take(Token::Kind::Binary, "a binary value").Bytes();
}

size_t RecordReader::BeginArray() {
    return values_->Take(Token::Kind::Array, "an array").size;
}

size_t RecordReader::BeginMap() {
    return values_->Take(Token::Kind::Map, "a map").size;
}

void RecordReader::Skip() {
    // The counter holds how many values are still to be passed. For [1, [2, 3]] it starts at 1 and
    // is 2, 1, 2, 1, 0 after each token, so five tokens are passed.
    for (size_t left = 1; left > 0; --left, ++values_->next) {
        const Token& token = values_->Peek();
        if (token.kind == Token::Kind::Array) left += token.size;
        if (token.kind == Token::Kind::Map) left += size_t{2} * token.size;
    }
}

std::optional<std::shared_ptr<void>> RecordReader::TakeKnown(std::type_index type) {
    // There are three outcomes: an empty pointer for nil, no value when the object itself comes
    // next, or the object known under that number. The type must match because a void pointer
    // carries none.
    if (TakeNil()) return std::shared_ptr<void>();
    const Token* number = values_->TakeIf(Token::Kind::Unsigned);
    if (!number) return std::nullopt;
    if (number->whole >= shared_.size() || shared_[number->whole].first != type) Fail("a reference leads nowhere");
    return shared_[number->whole].second;
}

void RecordReader::Fail(std::string_view problem) const {
    values_->Fail(problem);
}

}  // namespace Engine
