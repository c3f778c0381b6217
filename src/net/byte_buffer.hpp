/*
 * Writes bytes at a movable position, so a caller can step back and replace part of what it has
 * already written.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orv::Utils {

// A growable writer of little-endian bytes.
class ByteBuffer {
public:
    static ByteBuffer Allocate(size_t capacity) {
        // Capacity only: Length is still 0 until something is written.
        ByteBuffer buffer;
        buffer._buffer.reserve(capacity);
        return buffer;
    }

    void WriteUInt16(uint16_t value) {
        // Low byte first: 0x1234 is stored as 34 12.
        WriteBytes(std::string{static_cast<char>(value), static_cast<char>(value >> 8)});
    }

    void WriteUInt32(uint32_t value) {
        WriteUInt16(static_cast<uint16_t>(value));
        WriteUInt16(static_cast<uint16_t>(value >> 16));
    }

    // Over whatever lies at Position.
    void WriteBytes(std::string_view bytes) {
        if (bytes.empty()) return;
        // The buffer grows but never shrinks here: writing 4 bytes at position 2 of 12 leaves the
        // length at 12.
        _buffer.resize(std::max(_buffer.size(), Position + bytes.size()));
        Position += bytes.copy(&_buffer[Position], bytes.size());
    }

    std::string ToArray() const { return _buffer; }
    size_t Length() const { return _buffer.size(); }

    size_t Position = 0;

private:
    std::string _buffer;
};

}  // namespace Orv::Utils
