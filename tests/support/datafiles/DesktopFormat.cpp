/*
 * Appends the records of a desktop file to one byte buffer. The constructor writes the serial
 * first; each placed or window call then appends one record in call order and returns the builder,
 * so calls chain.
 */
#include "support/datafiles/DesktopFormat.h"

#include <initializer_list>

#include "ByteWriter.h"

namespace tw::datafiles {

DesktopBuilder::DesktopBuilder(M_DWORD serial) {
    ByteWriter(bytes_).u32le(serial);
}

DesktopBuilder& DesktopBuilder::placed(DesktopType type, std::int32_t x, std::int32_t y,
                                       bool minimized) {
    ByteWriter w(bytes_);
    w.u8(static_cast<unsigned>(type));
    // A negative coordinate keeps its two's-complement bits through the cast, so -1 is written FF
    // FF FF FF.
    w.u32le(static_cast<M_DWORD>(x));
    w.u32le(static_cast<M_DWORD>(y));
    w.u8(minimized ? 1 : 0);
    return *this;
}

DesktopBuilder& DesktopBuilder::window(DesktopType type, std::int32_t x, std::int32_t y,
                                       std::int32_t width, std::int32_t height, bool minimized,
                                       bool open) {
    ByteWriter w(bytes_);
    w.u8(static_cast<unsigned>(type));
    // Unlike placed, minimized and open take a full 32-bit word each here.
    for (std::int32_t value : {x, y, width, height, std::int32_t{minimized}, std::int32_t{open}})
        w.u32le(static_cast<M_DWORD>(value));
    return *this;
}

}  // namespace tw::datafiles
