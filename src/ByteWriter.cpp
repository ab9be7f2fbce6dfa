/*
 * Appends fields to the writer's vector, each write first asking room whether it fits under the
 * limit; once one is refused every later write is refused too. Little-endian fields go through put
 * and big-endian ones through putBE, one insert per field. The patch methods overwrite bytes
 * already written, skip room and never grow the vector, so their offsets must lie inside what was
 * written.
 */
#include "ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TWTypes.h"

ByteWriter& ByteWriter::raw(const void* data, size_t n) {
    if (!room(n)) return *this;
    const auto* p = static_cast<const M_BYTE*>(data);
    if (n) out_->insert(out_->end(), p, p + n);
    return *this;
}

ByteWriter& ByteWriter::zeros(size_t n) {
    if (room(n)) out_->insert(out_->end(), n, 0);
    return *this;
}

ByteWriter& ByteWriter::fixedString(std::string_view text, size_t fieldSize) {
    size_t n = text.size() < fieldSize ? text.size() : fieldSize;
    raw(text.data(), n);
    // "abc" in a field of 5 writes 3 bytes then 2 zeros; longer text is cut with no terminator.
    return zeros(fieldSize - n);
}

void ByteWriter::patchU16be(size_t offset, unsigned v) {
    (*out_)[offset] = static_cast<M_BYTE>(v >> 8);
    (*out_)[offset + 1] = static_cast<M_BYTE>(v);
}

void ByteWriter::patchU32be(size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) (*out_)[offset + i] = static_cast<M_BYTE>(v >> (24 - 8 * i));
}

bool ByteWriter::room(size_t n) {
    // The size test keeps limit_ minus size from wrapping; with limit 10 and 8 written, n 3 is
    // refused since 3 > 2.
    if (!failed_ && out_->size() <= limit_ && n <= limit_ - out_->size()) return true;
    failed_ = true;
    return false;
}

// A field goes in with one insert: the vector's own members may be the
// unoptimised copies of a test program's (ByteWriter.h), paid once a field
// rather than once a byte.
ByteWriter& ByteWriter::put(std::uint64_t v, size_t n) {
    if (!room(n)) return *this;
    M_BYTE field[8];
    // 0x1234 with n 2 becomes 34 12 here and 12 34 in putBE.
    for (size_t i = 0; i < n; ++i) field[i] = static_cast<M_BYTE>(v >> (8 * i));
    out_->insert(out_->end(), field, field + n);
    return *this;
}

ByteWriter& ByteWriter::putBE(std::uint64_t v, size_t n) {
    if (!room(n)) return *this;
    M_BYTE field[8];
    for (size_t i = 0; i < n; ++i) field[i] = static_cast<M_BYTE>(v >> (8 * (n - 1 - i)));
    out_->insert(out_->end(), field, field + n);
    return *this;
}
