#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/resources.hpp"

// Baked binary files: plain values as they lie in memory, and blocks of bytes after their 32-bit length.
namespace Engine {

class BinaryWriter {
public:
    // The tag names the format and its version.
    explicit BinaryWriter(std::string_view tag) : bytes_(tag) {}

    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Put(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    void PutCount(size_t count) { Put(static_cast<uint32_t>(count)); }

    void PutBlock(std::string_view block) {
        PutCount(block.size());
        bytes_.append(block);
    }

    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Throws DataError for another tag or a file that ends too early.
class BinaryReader {
public:
    BinaryReader(const ResourceFile& file, std::string_view tag) : BinaryReader(file, file.bytes, tag) {}
    // Of bytes that are kept elsewhere; `file` names them in errors.
    BinaryReader(const ResourceFile& file, std::string_view bytes, std::string_view tag) : file_(file), rest_(bytes) {
        if (Next(tag.size()) != tag) file.Fail("this file has another format");
    }

    template <class T>
        requires std::is_trivially_copyable_v<T>
    T Get() {
        T value;
        std::memcpy(&value, Next(sizeof value).data(), sizeof value);
        return value;
    }

    size_t GetCount() { return Get<uint32_t>(); }

    std::string_view GetBlock() { return Next(GetCount()); }

private:
    std::string_view Next(size_t size) {
        if (size > rest_.size()) file_.Fail("the file is cut short");
        const std::string_view next = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return next;
    }

    const ResourceFile& file_;
    std::string_view rest_;
};

}  // namespace Engine
