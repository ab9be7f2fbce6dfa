// The pieces the span handlers are built from, inline, so that the
// run-length drawers can run the commonest handlers inside their own run
// loops (SkipDraw.cpp) with exactly the handlers' results.  For the
// resources folder only.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "TWTypes.h"
#include "resources/PixelFormat.h"
#include "resources/SpanHandlers.h"

namespace spanops {

// Pixel i of a source run: 16 bits in host order at any address.
inline M_WORD Load(const M_BYTE* src, int i) {
    M_WORD v;
    memcpy(&v, src + 2 * static_cast<std::ptrdiff_t>(i), sizeof v);
    return v;
}

// Channels index 32-entry rows, so a pixel's bit 15 must never reach them.
inline unsigned Channel(unsigned pixel, int shift) {
    return (pixel >> shift) & 31;
}

// The hue lookups: by the red channel or by the green one.  A hue number that
// names no hue gives NoHue, which leaves the pixel unhued.
struct RedHue {
    const M_WORD* row;
    int shift;
    M_WORD operator()(unsigned s) const { return row[Channel(s, shift)]; }
};
struct GreenHue {
    const M_WORD* row;
    M_WORD operator()(unsigned s) const { return row[Channel(s, 5)]; }
};
struct NoHue {
    M_WORD operator()(unsigned s) const { return static_cast<M_WORD>(s); }
};

template <class Body>
void WithRedHue(Body body) {
    if (const M_WORD* row = HueColours(DrawHue))
        body(RedHue{row, PixelRedShift});
    else
        body(NoHue{});
}

template <class Body>
void WithGreenHue(Body body) {
    if (const M_WORD* row = HueColours(DrawHue))
        body(GreenHue{row});
    else
        body(NoHue{});
}

// The one loop every handler runs: op(source, destination) gives the pixel
// to write; with SkipZero a source pixel of 0 leaves the destination alone.
template <bool SkipZero, class Op>
inline void Run(M_WORD* dst, const void* source, int count, Op op) {
    const auto* src = static_cast<const M_BYTE*>(source);
    // A select rather than a branch, so that the loop vectorises.
    for (int i = 0; i < count; ++i) {
        const unsigned s = Load(src, i);
        const M_WORD d = dst[i];
        const M_WORD out = op(s, d);
        dst[i] = (SkipZero && s == 0) ? d : out;
    }
}

// A plain copy of count pixels.  Runs of sprites are short (a few pixels
// to a few dozen): they are moved in at most four fixed-size pieces that
// may overlap each other, with no call; long ones by memcpy.
inline void Copy(M_WORD* dst, const void* source, int count) {
    const auto* src = static_cast<const M_BYTE*>(source);
    auto* out = reinterpret_cast<M_BYTE*>(dst);
    const size_t n = count > 0 ? static_cast<size_t>(count) * 2 : 0;
    auto piece = [&](size_t at, auto size) {
        M_BYTE buffer[decltype(size)::value];
        memcpy(buffer, src + at, sizeof buffer);
        memcpy(out + at, buffer, sizeof buffer);
    };
    using P16 = std::integral_constant<size_t, 16>;
    using P8 = std::integral_constant<size_t, 8>;
    using P4 = std::integral_constant<size_t, 4>;
    using P2 = std::integral_constant<size_t, 2>;
    // Most runs of sprites are 4 to 16 pixels.
    if (n <= 32) {
        if (n >= 16) {
            piece(0, P16{});
            piece(n - 16, P16{});
        } else if (n >= 8) {
            piece(0, P8{});
            piece(n - 8, P8{});
        } else if (n >= 4) {
            piece(0, P4{});
            piece(n - 4, P4{});
        } else if (n == 2) {
            piece(0, P2{});
        }
    } else if (n <= 64) {
        piece(0, P16{});
        piece(16, P16{});
        piece(n - 32, P16{});
        piece(n - 16, P16{});
    } else {
        memcpy(out, src, n);
    }
}

}  // namespace spanops
