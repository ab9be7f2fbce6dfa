// ByteWriter: appends fixed-width fields to a growing byte vector, field by
// field (never a struct dump).  Used by the packet writer, file writers and
// the test fixture writers.
//
// A writer may be given a limit on the size of what it writes: a write that
// would pass it is refused whole, and the writer stays failed, so that a
// record built from untrusted lengths is either complete or known bad.
//
// The writes are compiled once, in ByteWriter.cpp.  Inline, each program
// kept whichever copy its linker met first, and in a test program that is
// the one of its unoptimised test code: the fixture writers, which write
// whole data files a field at a time, then spent most of a test's time
// pushing single bytes.
#pragma once

#include <cstddef>
#include <cstdint>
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

    ByteWriter& raw(const void* data, size_t n);
    ByteWriter& raw(std::string_view text) { return raw(text.data(), text.size()); }
    ByteWriter& zeros(size_t n);
    // Text in a fixed field: at most fieldSize bytes, NUL-padded.
    ByteWriter& fixedString(std::string_view text, size_t fieldSize);
    // Overwrites a field already written (a length filled in afterwards).
    void patchU16be(size_t offset, unsigned v);
    void patchU32be(size_t offset, std::uint32_t v);

private:
    // Whether n more bytes fit under the limit; a refusal sticks.
    bool room(size_t n);
    ByteWriter& put(std::uint64_t v, size_t n);
    ByteWriter& putBE(std::uint64_t v, size_t n);

    std::vector<M_BYTE> own_;
    std::vector<M_BYTE>* out_ = &own_;
    size_t limit_ = kNoLimit;
    bool failed_ = false;
};
