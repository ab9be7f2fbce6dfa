// ByteWriter: appends fixed-width fields to a growing byte vector, field by
// field (never a struct dump).  Used by the packet writer, file writers and
// the test fixture writers.
//
// A writer may be given a limit on the size of what it writes: a write that
// would pass it is refused whole, and the writer stays failed, so that a
// record built from untrusted lengths is either complete or known bad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "TWTypes.h"

class ByteWriter {
public:
    static constexpr size_t kNoLimit = SIZE_MAX;

    ByteWriter() = default;
    // Writes into its own vector, at most limit bytes.
    explicit ByteWriter(size_t limit) : limit_(limit) {}
    explicit ByteWriter(std::vector<M_BYTE>& out, size_t limit = kNoLimit)
        : out_(&out), limit_(limit) {}
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    std::vector<M_BYTE>& bytes() { return *out_; }
    const std::vector<M_BYTE>& bytes() const { return *out_; }
    size_t size() const { return out_->size(); }
    // No write has been refused.
    bool ok() const { return !failed_; }
    // Empties the bytes and forgets a refused write.
    void clear() {
        out_->clear();
        failed_ = false;
    }

    ByteWriter& u8(unsigned v) { return put(v, 1); }
    ByteWriter& u16le(unsigned v) { return put(v, 2); }
    ByteWriter& u32le(std::uint32_t v) { return put(v, 4); }
    ByteWriter& u16be(unsigned v) { return putBE(v, 2); }
    ByteWriter& u32be(std::uint32_t v) { return putBE(v, 4); }

    ByteWriter& raw(const void* data, size_t n) {
        if (!room(n)) return *this;
        const auto* p = static_cast<const M_BYTE*>(data);
        if (n) out_->insert(out_->end(), p, p + n);
        return *this;
    }
    ByteWriter& raw(std::string_view text) { return raw(text.data(), text.size()); }
    ByteWriter& zeros(size_t n) {
        if (room(n)) out_->insert(out_->end(), n, 0);
        return *this;
    }
    // Text in a fixed field: at most fieldSize bytes, NUL-padded.
    ByteWriter& fixedString(std::string_view text, size_t fieldSize) {
        size_t n = text.size() < fieldSize ? text.size() : fieldSize;
        raw(text.data(), n);
        return zeros(fieldSize - n);
    }
    // Overwrites a field already written (a length filled in afterwards).
    void patchU16be(size_t offset, unsigned v) {
        (*out_)[offset] = static_cast<M_BYTE>(v >> 8);
        (*out_)[offset + 1] = static_cast<M_BYTE>(v);
    }
    void patchU32be(size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) (*out_)[offset + i] = static_cast<M_BYTE>(v >> (24 - 8 * i));
    }

private:
    // Whether n more bytes fit under the limit; a refusal sticks.
    bool room(size_t n) {
        if (!failed_ && out_->size() <= limit_ && n <= limit_ - out_->size()) return true;
        failed_ = true;
        return false;
    }
    ByteWriter& put(std::uint64_t v, size_t n) {
        if (!room(n)) return *this;
        for (size_t i = 0; i < n; ++i) out_->push_back(static_cast<M_BYTE>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& putBE(std::uint64_t v, size_t n) {
        if (!room(n)) return *this;
        for (size_t i = n; i-- > 0;) out_->push_back(static_cast<M_BYTE>(v >> (8 * i)));
        return *this;
    }

    std::vector<M_BYTE> own_;
    std::vector<M_BYTE>* out_ = &own_;
    size_t limit_ = kNoLimit;
    bool failed_ = false;
};
