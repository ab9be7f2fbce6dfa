// The pixels of a play-area rectangle that opaque drawing will still write
// in a repaint: one bit a pixel.  The drawing walk (WorldDraw.cpp) fills it
// from the last item of a rectangle back to the first, from the objects
// drawn by a plain or hued copy (which write every pixel of their runs
// whatever lies below); land whose every pixel is among them is not drawn,
// as nothing of it would be left in the picture.  For the view's folder only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TWTypes.h"
#include "resources/BlitTarget.h"

class CoverMask {
public:
    // Every pixel of area uncovered.
    void Reset(const RECT& area) {
        area_ = area;
        stride_ = (area.right - area.left + 63) >> 6;
        const size_t words = static_cast<size_t>(stride_) * (area.bottom - area.top);
        if (bits_.size() < words) bits_.resize(words);
        std::fill_n(bits_.begin(), words, 0);
    }

    // Pixels [first, end) of play-area row y will be written; parts outside
    // the area are ignored.
    void Add(int y, int first, int end) {
        M_UINT64* row;
        if (!Span(y, &first, &end, &row)) return;
        ForWords(first, end, [row](int w, M_UINT64 bits) {
            row[w] |= bits;
            return true;
        });
    }

    void Add(const std::vector<PixelSpan>& spans) {
        for (const PixelSpan& s : spans) Add(s.y, s.first, s.end);
    }

    // TRUE when every pixel [first, end) of row y inside the area is covered.
    bool Covers(int y, int first, int end) const {
        M_UINT64* row;
        if (!Span(y, &first, &end, &row)) return true;
        return ForWords(first, end,
                        [row](int w, M_UINT64 bits) { return (row[w] & bits) == bits; });
    }

    bool Covers(const std::vector<PixelSpan>& spans) const {
        for (const PixelSpan& s : spans)
            if (!Covers(s.y, s.first, s.end)) return false;
        return true;
    }

    // Scratch room for the spans of one item, kept between items.
    std::vector<PixelSpan> spans;

private:
    using M_UINT64 = std::uint64_t;

    // Cuts the span to the area and finds its row of words; false when
    // nothing of it lies inside.
    bool Span(int y, int* first, int* end, M_UINT64** row) const {
        if (y < area_.top || y >= area_.bottom) return false;
        const int a = std::max(*first, area_.left) - area_.left;
        const int b = std::min(*end, area_.right) - area_.left;
        if (a >= b) return false;
        *first = a;
        *end = b;
        *row = const_cast<M_UINT64*>(bits_.data()) + static_cast<size_t>(y - area_.top) * stride_;
        return true;
    }

    // f(word, bits) for each word of bits [a, b) of a row; stops at the
    // first false.
    template <class F>
    static bool ForWords(int a, int b, F f) {
        const int wa = a >> 6, wb = (b - 1) >> 6;
        const M_UINT64 head = ~M_UINT64(0) << (a & 63);
        const M_UINT64 tail = ~M_UINT64(0) >> (63 - ((b - 1) & 63));
        if (wa == wb) return f(wa, head & tail);
        if (!f(wa, head)) return false;
        for (int w = wa + 1; w < wb; ++w)
            if (!f(w, ~M_UINT64(0))) return false;
        return f(wb, tail);
    }

    RECT area_{0, 0, 0, 0};
    int stride_ = 0;
    std::vector<M_UINT64> bits_;
};
