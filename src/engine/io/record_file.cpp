/*
 * Wraps one packed record in a signature and a digest, and takes it out again. Begin writes the
 * kind and version, the caller adds exactly one value, and Finish packs the array and puts the
 * signature and digest before it. Open checks signature, digest, kind and version in that order,
 * which leaves the reader at the record.
 */
#include "engine/io/record_file.hpp"

#include <fmt/format.h>

#include "engine/net/crypto.hpp"

namespace Engine::RecordFile {
namespace {

constexpr std::string_view kSignature = "ORVR";
constexpr size_t kDigestBytes = 32;
// The kind, the version and the record.
constexpr size_t kParts = 3;

}  // namespace

RecordWriter Begin(Format format) {
    RecordWriter writer;
    writer.BeginArray(kParts);
    writer.Text(format.kind);
    writer.Integer(format.version);
    return writer;
}

std::string Finish(const RecordWriter& writer) {
    // The Tokenizer refuses data with more than kMostValues values, so a record beyond that is
    // stopped here and not first when it is read.
    if (writer.Values() > kMostValues) throw DataError("a record holds too many values to be stored");
    const std::string body = PackRecord(writer.Bytes());
    return std::string(kSignature) + Crypto::Sha256(body) + body;
}

RecordReader Open(std::string_view bytes, std::string source, Format format) {
    if (bytes.size() < kSignature.size() + kDigestBytes || !bytes.starts_with(kSignature)) {
        throw DataError(source + ": this is not a record file");
    }
    const std::string_view body = bytes.substr(kSignature.size() + kDigestBytes);
    // The digest is taken over the packed body, so damage is found before anything is unpacked.
    if (bytes.substr(kSignature.size(), kDigestBytes) != Crypto::Sha256(body)) {
        throw DataError(source + ": the file is damaged");
    }
    RecordReader reader(body, std::move(source));
    if (reader.BeginArray() != kParts || reader.Text() != format.kind) {
        reader.Fail(fmt::format("the file holds no {}", format.kind));
    }
    if (const int64_t version = reader.Integer(); version != format.version) {
        reader.Fail(fmt::format("the file has version {}, not {}", version, format.version));
    }
    return reader;
}

}  // namespace Engine::RecordFile
