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
    using M_UINT64 = std::uint64_t;
    static constexpr M_UINT64 kAll = ~M_UINT64(0);

public:
    // Every pixel of area uncovered.  The bits past the area's right edge in
    // each row's last word are set from the start (no span ever reaches
    // them), so that a row is wholly covered exactly when all its words are
    // full.
    void Reset(const RECT& area) {
        area_ = area;
        stride_ = (area.right - area.left + 63) >> 6;
        const int rows = area.bottom - area.top;
        const size_t words = static_cast<size_t>(stride_) * rows;
        if (bits_.size() < words) bits_.resize(words);
        std::fill_n(bits_.begin(), words, 0);
        wholeFrom_ = area.bottom;
        lastCopy = -1;
        const int used = (area.right - area.left) & 63;
        if (used != 0)
            for (int y = 0; y < rows; ++y)
                bits_[static_cast<size_t>(y + 1) * stride_ - 1] = kAll << used;
    }

    // Pixels [first, end) of play-area row y will be written; parts outside
    // the area are ignored.
    void Add(int y, int first, int end) {
        Words w;
        if (!Cut(y, first, end, &w)) return;
        if (w.first == w.last) {
            w.row[w.first] |= w.head & w.tail;
            return;
        }
        w.row[w.first] |= w.head;
        for (int i = w.first + 1; i < w.last; ++i) w.row[i] = kAll;
        w.row[w.last] |= w.tail;
    }

    // r cut to the area, less the rows at its top and bottom that are
    // wholly covered already (empty when all are, and then whatever is drawn
    // there before the items that covered it leaves nothing in the
    // picture): spans in those rows are covered, and adding them changes
    // nothing.  The front of a scene, which
    // the walk back from the last item covers first, lies at the bottom.
    RECT OpenRows(RECT r) {
        r.top = std::max(r.top, area_.top);
        r.bottom = std::min(r.bottom, area_.bottom);
        // Rows only ever fill up, so the whole rows found at the area's
        // bottom are kept: the next object behind need not pass them again.
        const bool fromTail = r.bottom >= wholeFrom_;
        if (fromTail) r.bottom = std::max(r.top, wholeFrom_);
        while (r.top < r.bottom && RowWhole(r.top)) ++r.top;
        while (r.bottom > r.top && RowWhole(r.bottom - 1)) --r.bottom;
        if (fromTail) wholeFrom_ = std::min(wholeFrom_, r.bottom);
        return r;
    }

    // TRUE when every pixel of box inside the area is covered.  The columns
    // are cut to words once for all the rows.
    bool CoversBox(const RECT& box) const {
        const int top = std::max(box.top, area_.top), bottom = std::min(box.bottom, area_.bottom);
        Words w;
        if (top >= bottom || !Cut(top, box.left, box.right, &w)) return true;
        if (w.first == w.last) w.head &= w.tail;
        for (int y = top; y < bottom; ++y, w.row += stride_) {
            if ((w.row[w.first] & w.head) != w.head) return false;
            if (w.first == w.last) continue;
            if ((w.row[w.last] & w.tail) != w.tail) return false;
            for (int i = w.first + 1; i < w.last; ++i)
                if (w.row[i] != kAll) return false;
        }
        return true;
    }

    // TRUE when every pixel [first, end) of row y inside the area is covered.
    bool Covers(int y, int first, int end) const {
        Words w;
        if (!Cut(y, first, end, &w)) return true;
        if (w.first == w.last) return (w.row[w.first] & (w.head & w.tail)) == (w.head & w.tail);
        if ((w.row[w.first] & w.head) != w.head || (w.row[w.last] & w.tail) != w.tail) return false;
        for (int i = w.first + 1; i < w.last; ++i)
            if (w.row[i] != ~M_UINT64(0)) return false;
        return true;
    }

    void Add(const std::vector<PixelSpan>& runs) {
        for (const PixelSpan& s : runs) Add(s.y, s.first, s.end);
    }

    // Covers(runs) as the mask was before the call, and, with add, the
    // runs added: one pass, each span cut to the area once.  The spans
    // must not overlap one another (one drawing's runs never do), so that
    // adding one cannot change the answer for another.
    bool CoversThenAdd(const std::vector<PixelSpan>& runs, bool add) {
        bool covered = true;
        for (const PixelSpan& s : runs) {
            if (OneWordInside(s)) {
                M_UINT64& word = bits_[static_cast<size_t>(s.y - area_.top)];
                const M_UINT64 bits = SpanBits(s);
                covered &= (word & bits) == bits;
                if (add) word |= bits;
                continue;
            }
            Words w;
            if (!Cut(s.y, s.first, s.end, &w)) continue;
            if (w.first == w.last) {
                const M_UINT64 bits = w.head & w.tail;
                covered &= (w.row[w.first] & bits) == bits;
                if (add) w.row[w.first] |= bits;
                continue;
            }
            covered &= (w.row[w.first] & w.head) == w.head && (w.row[w.last] & w.tail) == w.tail;
            for (int i = w.first + 1; i < w.last; ++i) covered &= w.row[i] == kAll;
            if (!add) continue;
            w.row[w.first] |= w.head;
            for (int i = w.first + 1; i < w.last; ++i) w.row[i] = kAll;
            w.row[w.last] |= w.tail;
        }
        return covered;
    }

    bool Covers(const std::vector<PixelSpan>& runs) const {
        for (const PixelSpan& s : runs) {
            if (OneWordInside(s)) {
                const M_UINT64 bits = SpanBits(s);
                if ((bits_[static_cast<size_t>(s.y - area_.top)] & bits) != bits) return false;
                continue;
            }
            if (!Covers(s.y, s.first, s.end)) return false;
        }
        return true;
    }

    // Scratch room for the spans of one item, kept between items.
    std::vector<PixelSpan> spans;

    // An area at most 64 pixels wide (a small repaint rectangle) asks and
    // adds whole rows of bits: one word a row, the bits of an item's row
    // gathered first (SkipDrawClippedBits) in place of its spans.
    bool OneWordWide() const { return stride_ == 1; }
    // Zeroed scratch words for rows [top, bottom) of the area, one a row.
    M_UINT64* RowScratch(int top, int bottom) {
        rowScratch_.assign(static_cast<size_t>(std::max(0, bottom - top)), 0);
        return rowScratch_.data();
    }
    // Whether every bit of rows[i] is covered in row r.top + i of a
    // one-word area, i < r.bottom - r.top, bit k meaning column r.left + k;
    // with add, those bits added.  r must lie inside the area.
    bool CoversThenAdd(const RECT& r, const M_UINT64* rows, bool add) {
        if (r.right <= r.left) return true;  // no bits, and no shift past the word
        const int shift = r.left - area_.left;
        M_UINT64* word = bits_.data() + (r.top - area_.top);
        M_UINT64 missing = 0;
        for (int i = 0; i < r.bottom - r.top; ++i) {
            const M_UINT64 bits = rows[i] << shift;
            missing |= bits & ~word[i];
            if (add) word[i] |= bits;
        }
        return missing == 0;
    }

    // The copy added last, by the number its drawer gave it (-1: none): a
    // copy of the same art at the same place writes no pixel that one did
    // not, so an item stacked under its twin is found covered without its
    // runs being gathered.
    int lastCopy = -1;

private:
    // The words of a span cut to the area: its row, its first and last word
    // and the bits of the span in those two.
    struct Words {
        M_UINT64* row;
        int first, last;
        M_UINT64 head, tail;
    };
    bool Cut(int y, int first, int end, Words* w) const {
        if (y < area_.top || y >= area_.bottom) return false;
        const int a = std::max(first, area_.left) - area_.left;
        const int b = std::min(end, area_.right) - area_.left;
        if (a >= b) return false;
        w->row = const_cast<M_UINT64*>(bits_.data()) + static_cast<size_t>(y - area_.top) * stride_;
        w->first = a >> 6;
        w->last = (b - 1) >> 6;
        w->head = ~M_UINT64(0) << (a & 63);
        w->tail = ~M_UINT64(0) >> (63 - ((b - 1) & 63));
        return true;
    }

    // A small rectangle's area is one word wide, and the spans of a drawing
    // clipped to it lie inside it: one word, one shift.
    bool OneWordInside(const PixelSpan& s) const {
        return stride_ == 1 && s.y >= area_.top && s.y < area_.bottom && s.first >= area_.left &&
               s.end <= area_.right && s.first < s.end;
    }
    M_UINT64 SpanBits(const PixelSpan& s) const {
        return (kAll >> (64 - (s.end - s.first))) << (s.first - area_.left);
    }

    bool RowWhole(int y) const {
        const M_UINT64* row = bits_.data() + static_cast<size_t>(y - area_.top) * stride_;
        for (int i = 0; i < stride_; ++i)
            if (row[i] != kAll) return false;
        return true;
    }

    RECT area_{0, 0, 0, 0};
    int stride_ = 0;
    int wholeFrom_ = 0;  // every row from here to the area's bottom is whole
    std::vector<M_UINT64> bits_;
    std::vector<M_UINT64> rowScratch_;
};
