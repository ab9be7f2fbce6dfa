#include "resources/SkipDraw.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ByteReader.h"
#include "TWReport.h"
#include "resources/SpanOps.h"

namespace {

// The runs of one row, read up to the item's end.  Every field is read once
// and bounded as it is read, every time a row is decoded: the item may lie
// in a file that another process rewrites in place (a second client
// applying an art update), so nothing found in it earlier holds now.
class RowRuns {
public:
    // The runs from `at` to `end`; a row whose first run's header does not
    // fit before the end has none.
    RowRuns(const M_BYTE* at, const M_BYTE* end) : at_(at), left_(end - at) {
        if (left_ < 4) {
            at_ = kNoRuns;
            left_ = 4;
        }
    }

    // The next run; false at a run of count 0 or at the item's end.  A run
    // whose pixels pass the item's end is cut there and ends the row.  The
    // pixels stay where they lie: little-endian 16-bit values at any address.
    // The header at at_ is known to lie inside the item (left_ >= 4): one
    // test per run covers both its pixels and the next run's header, which
    // every whole item has (its rows end with a run of count 0).
    bool Next(int* skip, int* count, const M_BYTE** pixels) {
        const int n = at_[2] | at_[3] << 8;
        if (n == 0) return false;
        *skip = at_[0] | at_[1] << 8;
        *pixels = at_ + 4;
        const std::ptrdiff_t step = 4 + 2 * static_cast<std::ptrdiff_t>(n);
        if (step + 4 <= left_) {
            *count = n;
            at_ += step;
            left_ -= step;
            return true;
        }
        // The last run before the item's end, cut there if need be: nothing
        // follows it.
        *count = static_cast<int>(std::min<std::ptrdiff_t>(n, (left_ - 4) / 2));
        at_ = kNoRuns;
        left_ = 4;
        return *count > 0;
    }

    const M_BYTE* at() const { return at_; }
    std::ptrdiff_t left() const { return left_; }

private:
    // A run of count 0, where a row has nothing more.
    static constexpr M_BYTE kNoRuns[4] = {};
    const M_BYTE* at_;
    std::ptrdiff_t left_;  // bytes from at_ to the item's end, at least 4
};

// The parsed header of an item: not ok when the item cannot hold its own row
// table.  Width and height are read once, here, and bound the whole decode.
struct Layout {
    int width = 0;
    int height = 0;
    const M_BYTE* table = nullptr;  // height u16 row offsets, inside the item
    const M_BYTE* rows = nullptr;   // from the end of the table ...
    size_t rowBytes = 0;            // ... to the item's end

    explicit Layout(const SkipImage& image) {
        if (!image.data || image.size < 8) return;
        ByteReader item(image.data, static_cast<size_t>(image.size));
        item.skip(4);
        const int w = item.u16le(), h = item.u16le();
        table = item.view(2 * static_cast<size_t>(h));
        if (!table) return;
        rowBytes = item.remaining();
        rows = item.here();
        width = w;
        height = h;
    }
    bool ok() const { return table != nullptr; }
    // The runs of row r, 0 <= r < height.  Its offset counts 16-bit words
    // from the end of the table; one at or past the item's end leaves none.
    RowRuns Row(int r) const {
        const size_t at = RowOffset(r);
        const M_BYTE* end = rows + rowBytes;
        return RowRuns(at < rowBytes ? rows + at : end, end);
    }
    size_t RowOffset(int r) const {
        return 2 * static_cast<size_t>(table[2 * r] | table[2 * r + 1] << 8);
    }
};

// Hands a run of count pixels, little-endian as the file stores them, to the
// handler.  On a little-endian host they are host order already and the
// handler reads them where they lie; elsewhere they are converted in pieces.
inline void Span(SpanHandler handler, M_WORD* dst, const M_BYTE* pixels, int count) {
    if constexpr (std::endian::native == std::endian::little) {
        handler(dst, pixels, count);
    } else {
        constexpr int kPiece = 64;
        M_WORD piece[kPiece];
        ByteReader run(pixels, 2 * static_cast<size_t>(count));
        for (int done = 0; done < count; done += kPiece) {
            const int k = std::min(count - done, kPiece);
            run.u16leArray(piece, static_cast<size_t>(k));
            handler(dst + done, piece, k);
        }
    }
}

// One row's walk over its runs: Step hands the next visible piece of a run
// to emit(r, c, pixels, n) (n pixels from image column c of row r, columns
// [first, end) only) and answers false once the row has nothing more to
// show.
// The runs of a row with room (see RowPairs): read without a test of the
// item's end, which the walk that reads them cannot reach.
class RoomyRowRuns {
public:
    explicit RoomyRowRuns(const M_BYTE* at) : at_(at) {}

    bool Next(int* skip, int* count, const M_BYTE** pixels) {
        const int n = at_[2] | at_[3] << 8;
        if (n == 0) return false;
        *skip = at_[0] | at_[1] << 8;
        *count = n;
        *pixels = at_ + 4;
        at_ += 4 + 2 * static_cast<std::ptrdiff_t>(n);
        return true;
    }

private:
    const M_BYTE* at_;
};

// One row's walk over its runs: Step hands the next visible piece of a run
// to emit(r, c, pixels, n) (n pixels from image column c of row r, columns
// [first, end) only, end at most the width) and answers false once the row
// has nothing more to show.  No run is read once the walk has reached end.
template <class Runs>
class RowWalk {
public:
    RowWalk(Runs runs, int row) : runs_(runs), row_(row) {}

    template <class Emit>
    bool Step(int first, int end, Emit& emit) {
        int skip, count;
        const M_BYTE* pixels;
        if (!runs_.Next(&skip, &count, &pixels)) return false;
        c_ += skip;
        if (c_ >= end) return false;  // nothing further in the row is visible
        if (c_ >= first) {
            const long n = std::min<long>(count, end - c_);
            emit(row_, static_cast<int>(c_), pixels, static_cast<int>(n));
        } else if (c_ + count > first) {
            const long n = std::min<long>(c_ + count, end) - first;
            emit(row_, first, pixels + 2 * (first - c_), static_cast<int>(n));
        }
        c_ += count;
        return c_ < end;
    }

private:
    Runs runs_;
    int row_;
    long c_ = 0;
};

// One row's walk across the whole width, columns [0, width): the common
// case of a sprite wholly inside the clip.  A run that passes the width, or
// (kTight) the item's end, fails one test, which only a malformed or
// rewritten item does; what of it lies inside both is drawn and nothing
// after it, as RowWalk draws it.  As in RowRuns, the header at at_ lies
// inside the item.  Rows with room (RowPairs) are walked without kTight.
template <bool kTight>
class WholeRowWalk {
public:
    WholeRowWalk(const RowRuns& runs, int row) : at_(runs.at()), left_(runs.left()), row_(row) {}
    // A row with room, its runs at `at`.
    WholeRowWalk(const M_BYTE* at, int row) : at_(at), left_(0), row_(row) {}

    template <class Emit>
    bool Step(int width, Emit& emit) {
        const int n = at_[2] | at_[3] << 8;
        if (n == 0) return false;
        const int c = c_ + (at_[0] | at_[1] << 8);
        const M_BYTE* pixels = at_ + 4;
        const std::ptrdiff_t step = 4 + 2 * static_cast<std::ptrdiff_t>(n);
        if ((kTight && step + 4 > left_) || c + n > width) {
            long k = std::min<long>(n, static_cast<long>(width) - c);
            if (kTight) k = std::min<long>(k, (left_ - 4) / 2);
            if (k > 0) emit(row_, c, pixels, static_cast<int>(k));
            return false;
        }
        emit(row_, c, pixels, n);
        c_ = c + n;
        at_ += step;
        if (kTight) left_ -= step;
        return true;
    }

private:
    const M_BYTE* at_;
    std::ptrdiff_t left_;
    int row_;
    int c_ = 0;  // at most the width, 65535
};

// Steps the walks of rows [firstRow, endRow), walk(r) making row r's, two
// rows at a time: the runs of a row follow one another, each found from
// the length of the last, so the two walks do not wait for each other.
// Rows never share a pixel, so the order of their pieces does not show.
template <class MakeWalk, class Step>
void TwoRowsAtATime(int firstRow, int endRow, MakeWalk walk, Step step) {
    int r = firstRow;
    for (; r + 1 < endRow; r += 2) {
        auto a = walk(r), b = walk(r + 1);
        bool moreA = true, moreB = true;
        while (moreA && moreB) {
            moreA = step(a);
            moreB = step(b);
        }
        while (moreA) moreA = step(a);
        while (moreB) moreB = step(b);
    }
    if (r < endRow) {
        auto last = walk(r);
        while (step(last)) {
        }
    }
}

// Steps the walks of rows [firstRow, endRow) in pairs (TwoRowsAtATime),
// roomy(at, r) making the walk of row r whose runs start at `at` when both
// rows of a pair have room, tight(r) any other: at least 8 x width + 8
// bytes from a row's start to the item's end need no test of the end as
// its runs are read.  A walk goes on from a run only while it has stayed
// inside the width, and each such run has at least one pixel: at most
// `width` of them, of at most 4 + 2 x its pixels bytes each, 6 x width
// bytes; then one more header, and the run the walk stops at, read no
// further than the width: 8 x width + 4 bytes at most.  This holds for
// whatever the bytes are as they are read.
template <class Roomy, class Tight, class Step>
void RowPairs(const Layout& img, int firstRow, int endRow, Roomy roomy, Tight tight, Step step) {
    // The item's fields in locals: the drawing's stores could otherwise be
    // taken to change them, and they would be read again every row.
    const size_t room = 8 * static_cast<size_t>(img.width) + 8;
    const M_BYTE* const rows = img.rows;
    const size_t rowBytes = img.rowBytes;
    int r = firstRow;
    for (; r + 1 < endRow; r += 2) {
        const size_t a = img.RowOffset(r), b = img.RowOffset(r + 1);
        if (a + room <= rowBytes && b + room <= rowBytes)
            TwoRowsAtATime(
                r, r + 2, [&](int row) { return roomy(rows + (row == r ? a : b), row); }, step);
        else
            TwoRowsAtATime(r, r + 2, tight, step);
    }
    if (r < endRow) TwoRowsAtATime(r, r + 1, tight, step);
}

// Calls emit for each visible piece of the runs of rows [firstRow, endRow),
// columns [first, end) with end at most the width.  Its callers are
// flattened: whatever the compiler counts, the walk, its steps and emit are
// inlined into them, not called once a run.
template <class Emit>
void WalkRuns(const Layout& img, int first, int end, int firstRow, int endRow, Emit emit) {
    if (first == 0 && end == img.width) {
        const int width = img.width;
        RowPairs(
            img, firstRow, endRow,
            [](const M_BYTE* at, int r) { return WholeRowWalk<false>(at, r); },
            [&](int r) { return WholeRowWalk<true>(img.Row(r), r); },
            [&](auto& walk) { return walk.Step(width, emit); });
        return;
    }
    RowPairs(
        img, firstRow, endRow,
        [](const M_BYTE* at, int r) { return RowWalk<RoomyRowRuns>(RoomyRowRuns(at), r); },
        [&](int r) { return RowWalk<RowRuns>(img.Row(r), r); },
        [&](auto& walk) { return walk.Step(first, end, emit); });
}

// Draws rows [firstRow, endRow) and columns [first, end) of the image placed
// at (x, y) of the buffer; the bounds are already clipped to the target.
// op(destination, pixels, count) writes one run.
template <class Op>
void DrawRuns(Op op, const Layout& img, M_WORD* buffer, long pitch, int x, int y, int first,
              int end, int firstRow, int endRow) {
    WalkRuns(img, first, end, firstRow, endRow, [&](int r, int c, const M_BYTE* pixels, int n) {
        // Index arithmetic: with x < 0 the row's column 0 lies outside the buffer.
        op(buffer + (static_cast<std::ptrdiff_t>(y + r) * pitch + x + c), pixels, n);
    });
}

// The commonest handlers run inside the run loop; any other is called per
// run.  The pixels are read where they lie, so only on a little-endian host.
[[gnu::flatten]] void DrawRunsWith(SpanHandler handler, const Layout& img, M_WORD* buffer,
                                   long pitch, int x, int y, int first, int end, int firstRow,
                                   int endRow) {
    if constexpr (std::endian::native == std::endian::little) {
        if (handler == CopySpan) {
            DrawRuns([](M_WORD* d, const M_BYTE* s, int n) { spanops::Copy(d, s, n); }, img, buffer,
                     pitch, x, y, first, end, firstRow, endRow);
            return;
        }
        if (handler == HueSpan) {
            spanops::WithRedHue([&](auto hue) {
                DrawRuns(
                    [hue](M_WORD* d, const M_BYTE* s, int n) {
                        spanops::Run<false>(d, s, n,
                                            [hue](unsigned p, unsigned) { return hue(p); });
                    },
                    img, buffer, pitch, x, y, first, end, firstRow, endRow);
            });
            return;
        }
    }
    DrawRuns([handler](M_WORD* d, const M_BYTE* s, int n) { Span(handler, d, s, n); }, img, buffer,
             pitch, x, y, first, end, firstRow, endRow);
}

// The columns and rows of the image at (x, y) that the clipped drawer
// draws; false when none.
bool ClippedBounds(const Layout& img, const BlitTarget& target, int x, int y, int* first, int* end,
                   int* firstRow, int* endRow) {
    if (!img.ok() || target.Empty()) return false;
    const RECT& clip = target.clip;
    const long w = img.width, h = img.height;
    const long f = clip.left > x ? clip.left - static_cast<long>(x) : 0;
    const long e = clip.right < x + w ? clip.right - static_cast<long>(x) : w;
    if (f >= e) return false;
    const long fr = clip.top > y ? clip.top - static_cast<long>(y) : 0;
    const long er = clip.bottom < y + h ? clip.bottom - static_cast<long>(y) : h - 1;
    if (fr >= er) return false;
    *first = static_cast<int>(f);
    *end = static_cast<int>(e);
    *firstRow = static_cast<int>(fr);
    *endRow = static_cast<int>(er);
    return true;
}

}  // namespace

int SkipImage::Width() const {
    if (!data || size < 8) return 0;
    ByteReader header(data + 4, 2);
    return header.u16le();
}
int SkipImage::Height() const {
    if (!data || size < 8) return 0;
    ByteReader header(data + 6, 2);
    return header.u16le();
}

void SkipDrawHandler::startup() {
    TWReport::message("SkipDrawHandler::startup: begin.\n");
}

void SkipDrawHandler::shutdown() {}

void SkipDrawHandler::reset() {
    DrawHue = 0;
    SelectBlendTable(0);
    memset(ChannelScaleTable, 0, sizeof ChannelScaleTable);
}

void SkipDrawClipped(SpanHandler handler, const SkipImage& image, const BlitTarget& target, int x,
                     int y) {
    const Layout img(image);
    int first, end, firstRow, endRow;
    if (!ClippedBounds(img, target, x, y, &first, &end, &firstRow, &endRow)) return;
    DrawRunsWith(handler, img, target.pixels, target.pitch, x, y, first, end, firstRow, endRow);
}

[[gnu::flatten]] void SkipDrawClippedSpans(const SkipImage& image, const BlitTarget& target, int x,
                                           int y, std::vector<PixelSpan>* spans) {
    const Layout img(image);
    int first, end, firstRow, endRow;
    if (!ClippedBounds(img, target, x, y, &first, &end, &firstRow, &endRow)) return;
    WalkRuns(img, first, end, firstRow, endRow, [&](int r, int c, const M_BYTE*, int n) {
        spans->push_back(PixelSpan{y + r, x + c, x + c + n});
    });
}

namespace {

// The bits [from, to) of a word, 0 <= from < to <= 64.
inline std::uint64_t WordBits(int from, int to) {
    return (~std::uint64_t(0) >> (64 - (to - from))) << from;
}

// Row r's bits of narrow art: its runs, cut at the width as the clipped
// drawer cuts them, so inside the word.
inline std::uint64_t NarrowRowBits(const Layout& img, int r) {
    std::uint64_t row = 0;
    RowWalk<RowRuns> walk(img.Row(r), r);
    auto add = [&row](int, int c, const M_BYTE*, int n) { row |= WordBits(c, c + n); };
    while (walk.Step(0, img.width, add)) {
    }
    return row;
}

bool IsNarrow(const Layout& img) {
    return img.ok() && img.width <= 64;
}

// ORs into rows the bits of rows [firstRow, endRow) of narrow art at (x, y),
// rowBits(r) giving row r's: each is moved to its place and cut to the clip
// at once.  The art lies across the clip's left edge or inside it, so no
// shift leaves the word; columns left of the clip fall off the right shift,
// those right of it are masked away.
template <class RowBits>
void PlaceRowBits(const BlitTarget& target, int x, int y, int firstRow, int endRow, RowBits rowBits,
                  std::uint64_t* rows) {
    const int row0 = y - target.clip.top, column0 = x - target.clip.left;
    const std::uint64_t inClip = WordBits(0, target.clip.right - target.clip.left);
    for (int r = firstRow; r < endRow; ++r) {
        const std::uint64_t row = rowBits(r);
        rows[row0 + r] |= (column0 >= 0 ? row << column0 : row >> -column0) & inClip;
    }
}

}  // namespace

[[gnu::flatten]] void SkipDrawClippedBits(const SkipImage& image, const BlitTarget& target, int x,
                                          int y, std::uint64_t* rows) {
    const Layout img(image);
    int first, end, firstRow, endRow;
    if (target.clip.right - target.clip.left > 64 ||
        !ClippedBounds(img, target, x, y, &first, &end, &firstRow, &endRow))
        return;
    if (!IsNarrow(img)) {
        // Wider art, or art whose runs need cutting at its width: each
        // visible piece of a run, cut to the clip (so inside the word), as
        // bits.
        const int row0 = y - target.clip.top, column0 = x - target.clip.left;
        WalkRuns(img, first, end, firstRow, endRow, [&](int r, int c, const M_BYTE*, int n) {
            rows[row0 + r] |= WordBits(column0 + c, column0 + c + n);
        });
        return;
    }
    PlaceRowBits(
        target, x, y, firstRow, endRow, [&](int r) { return NarrowRowBits(img, r); }, rows);
}

bool SkipArtRowBits(const SkipImage& image, std::vector<std::uint64_t>* artRows) {
    const Layout img(image);
    if (!IsNarrow(img)) return false;
    for (int r = 0; r < img.height; ++r) artRows->push_back(NarrowRowBits(img, r));
    return true;
}

void SkipDrawClippedBits(const SkipImage& image, const std::uint64_t* artRows, int artRowCount,
                         const BlitTarget& target, int x, int y, std::uint64_t* rows) {
    const Layout img(image);
    int first, end, firstRow, endRow;
    if (target.clip.right - target.clip.left > 64 ||
        !ClippedBounds(img, target, x, y, &first, &end, &firstRow, &endRow))
        return;
    // The bits were made from the art as it was then: art rewritten since
    // as wider or taller is placed from its bytes instead.
    if (!IsNarrow(img) || endRow > artRowCount) {
        SkipDrawClippedBits(image, target, x, y, rows);
        return;
    }
    PlaceRowBits(
        target, x, y, firstRow, endRow, [&](int r) { return artRows[r]; }, rows);
}

void SkipDrawNoClip(SpanHandler handler, const SkipImage& image, const BlitTarget& target, int x,
                    int y) {
    const Layout img(image);
    if (!img.ok() || target.Empty()) return;
    const RECT& clip = target.clip;
    const long first = std::max<long>(0, clip.left - static_cast<long>(x));
    const long end = std::min<long>(img.width, clip.right - static_cast<long>(x));
    const long firstRow = std::max<long>(0, clip.top - static_cast<long>(y));
    const long endRow = std::min<long>(img.height, clip.bottom - static_cast<long>(y));
    if (first >= end || firstRow >= endRow) return;
    DrawRunsWith(handler, img, target.pixels, target.pitch, x, y, static_cast<int>(first),
                 static_cast<int>(end), static_cast<int>(firstRow), static_cast<int>(endRow));
}

M_WORD GetArtPixel(const SkipImage& image, int x, int row) {
    const Layout img(image);
    if (!img.ok() || row < 0 || row >= img.height || x < 0 || x >= img.width) return 0;
    RowRuns runs = img.Row(row);
    int skip, count;
    const M_BYTE* pixels;
    long remainder = x;
    while (runs.Next(&skip, &count, &pixels)) {
        remainder -= skip;
        if (remainder < 0) return 0;
        if (remainder < count) {
            ByteReader pixel(pixels + 2 * remainder, 2);
            return pixel.u16le();
        }
        remainder -= count;
    }
    return 0;
}
