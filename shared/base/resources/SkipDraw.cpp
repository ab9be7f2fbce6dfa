#include "resources/SkipDraw.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteReader.h"
#include "TWReport.h"
#include "resources/SpanOps.h"

namespace {

// A little-endian u16 field of an item at p, which the caller has bounded:
// one load on a little-endian host, wherever the item lies.
inline int Field(const M_BYTE* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t v;
        memcpy(&v, p, sizeof v);
        return v;
    } else {
        return p[0] | p[1] << 8;
    }
}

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
    // Where row r's runs start, 0 <= r < height: its offset counts 16-bit
    // words from the end of the table, and may point anywhere.
    std::ptrdiff_t RowOffset(int r) const { return 2 * std::ptrdiff_t{Field(table + 2 * r)}; }
};

// The item is read as it is now, every time: it may lie in a file that
// another process rewrites in place (a second client applying an art
// update), so nothing found in it earlier holds.  Every read is bounded by
// the item's end, yet most rows need no test of it per run, by arithmetic
// once a row: a walk goes on from a run only while the run ends at or
// before the last column shown (`end`), and every run has at least one
// pixel, so the runs it goes on from have no more than `end` pixels and
// number no more than `end`: at most 6 x end bytes.  Then it reads one
// more header and, of the run it stops at, no pixel past `end`.  From
// its first header a walk so reads at most RowReach(end) bytes, whatever
// they hold; a row that starts that far from the item's end is walked
// without a test of the end, the few others with one.
constexpr std::ptrdiff_t RowReach(int end) {
    return 6 * std::ptrdiff_t{end} + 4;
}

// Walks the runs of one row from its first header at `at`, handing each
// visible piece to emit(c, pixels, n): n pixels from image column c, inside
// columns [first, end), end at most the width.  kTight: `left` bytes from
// `at` to the item's end bound every read, and a run that passes the end is
// cut there and ends the row; otherwise the row has RowReach(end) bytes.
// kWhole: the walk shows the whole width (first is 0), the commonest case.
template <bool kTight, bool kWhole, class Emit>
inline void WalkRow(const M_BYTE* at, std::ptrdiff_t left, int first, int end, Emit& emit) {
    int c = 0;  // at most end + 65535
    for (;;) {
        if (kTight && left < 4) return;
        int n = Field(at + 2);
        if (n == 0) return;
        c += Field(at);
        const M_BYTE* pixels = at + 4;
        const std::ptrdiff_t step = 4 + 2 * std::ptrdiff_t{n};
        if (kTight) {
            if (step > left) {
                n = static_cast<int>((left - 4) / 2);
                if (n == 0) return;
            }
            left -= step;  // below 4 after a cut: nothing follows it
        }
        if ((kWhole || c >= first) && c + n <= end) {
            emit(c, pixels, n);
        } else {
            if (c >= end) return;  // nothing further in the row is visible
            const int from = std::max(c, first), to = std::min(c + n, end);
            if (from < to) emit(from, pixels + 2 * std::ptrdiff_t{from - c}, to - from);
            if (c + n >= end) return;
        }
        c += n;
        at += step;
    }
}

// The bytes after the row table, and how far a row may start into them and
// still be walked without a test of their end.
struct RowBounds {
    const M_BYTE* rows;
    std::ptrdiff_t rowBytes;
    std::ptrdiff_t roomy;

    RowBounds(const Layout& img, int end)
        : rows(img.rows),
          rowBytes(static_cast<std::ptrdiff_t>(img.rowBytes)),
          roomy(rowBytes - RowReach(end)) {}

    // Walks the row whose runs start `at` bytes in (see WalkRow); an offset
    // at or past the end leaves the row empty.
    template <bool kWhole, class Sink>
    void Walk(std::ptrdiff_t at, int first, int end, Sink& sink) const {
        if (at <= roomy)
            WalkRow<false, kWhole>(rows + at, 0, first, end, sink);
        else if (at < rowBytes)
            WalkRow<true, kWhole>(rows + at, rowBytes - at, first, end, sink);
    }
};

// Walks the rows whose offsets lie from t to tableEnd, each as it needs,
// handing each visible piece to the sink: sink(c, pixels, n) for a piece of
// the row under way, sink.NextRow() after each row.
template <bool kWhole, class Sink>
void WalkEachRow(const RowBounds& bounds, const M_BYTE* t, const M_BYTE* tableEnd, int first,
                 int end, Sink& sink) {
    // Art often ends in rows with no run, each only its closing header.
    const std::ptrdiff_t lastHeader = bounds.rowBytes - 4;
    for (; t != tableEnd; t += 2) {
        const std::ptrdiff_t at = 2 * std::ptrdiff_t{Field(t)};
        if (at > lastHeader || Field(bounds.rows + at + 2) != 0)
            bounds.Walk<kWhole>(at, first, end, sink);
        sink.NextRow();
    }
}

// WalkEachRow out of line, from the first row that needs a test of the
// item's end: rows mostly follow each other through the item, so the rest
// lie near its end too, and such rows are few.  The walk of the others
// keeps its registers.  The sink is a small value; what it writes goes
// through pointers it holds.
template <bool kWhole, class Sink>
[[gnu::noinline]] void WalkRowsNearTheEnd(RowBounds bounds, const M_BYTE* t, const M_BYTE* tableEnd,
                                          int first, int end, Sink sink) {
    WalkEachRow<kWhole>(bounds, t, tableEnd, first, end, sink);
}

// Walks rows [firstRow, endRow), columns [first, end) with end at most the
// width (see WalkEachRow).
template <bool kWhole, class Sink>
inline void WalkRows(const Layout& img, int first, int end, int firstRow, int endRow, Sink& sink) {
    // The item's fields in locals: the drawing's stores could otherwise be
    // taken to change them, and they would be read again every row.
    const RowBounds bounds(img, end);
    const M_BYTE* const rows = bounds.rows;
    const std::ptrdiff_t roomy = bounds.roomy;
    const M_BYTE* const tableEnd = img.table + 2 * std::ptrdiff_t{endRow};
    for (const M_BYTE* t = img.table + 2 * std::ptrdiff_t{firstRow}; t != tableEnd; t += 2) {
        const std::ptrdiff_t at = 2 * std::ptrdiff_t{Field(t)};
        if (at > roomy) {
            WalkRowsNearTheEnd<kWhole>(bounds, t, tableEnd, first, end, sink);
            return;
        }
        WalkRow<false, kWhole>(rows + at, 0, first, end, sink);
        sink.NextRow();
    }
}

// Its callers are flattened: whatever the compiler counts, the walk and the
// sink are inlined into them, not called once a run.
template <class Sink>
void WalkRuns(const Layout& img, int first, int end, int firstRow, int endRow, Sink sink) {
    if (first == 0 && end == img.width)
        WalkRows<true>(img, first, end, firstRow, endRow, sink);
    else
        WalkRows<false>(img, first, end, firstRow, endRow, sink);
}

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

// A sink that draws each piece with op(destination, pixels, count), row by
// row from the first row's column 0, `at` pixels into the buffer.
template <class Op>
struct DrawSink {
    Op op;
    M_WORD* buffer;
    std::ptrdiff_t at;  // an index: with x < 0 column 0 lies outside the buffer
    std::ptrdiff_t pitch;

    void operator()(int c, const M_BYTE* pixels, int n) const { op(buffer + (at + c), pixels, n); }
    void NextRow() { at += pitch; }
};

// Draws rows [firstRow, endRow) and columns [first, end) of the image placed
// at (x, y) of the buffer; the bounds are already clipped to the target.
// op(destination, pixels, count) writes one run.
template <class Op>
void DrawRuns(Op op, const Layout& img, M_WORD* buffer, long pitch, int x, int y, int first,
              int end, int firstRow, int endRow) {
    WalkRuns(
        img, first, end, firstRow, endRow,
        DrawSink<Op>{op, buffer, (static_cast<std::ptrdiff_t>(y) + firstRow) * pitch + x, pitch});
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
    struct SpanSink {
        std::vector<PixelSpan>* spans;
        int y, x;
        void operator()(int c, const M_BYTE*, int n) const {
            spans->push_back(PixelSpan{y, x + c, x + c + n});
        }
        void NextRow() { ++y; }
    };
    WalkRuns(img, first, end, firstRow, endRow, SpanSink{spans, y + firstRow, x});
}

namespace {

// The bits [from, to) of a word, 0 <= from < to <= 64.
inline std::uint64_t WordBits(int from, int to) {
    return (~std::uint64_t(0) >> (64 - (to - from))) << from;
}

// Row r's bits of narrow art: its runs, cut at the width as the clipped
// drawer cuts them, so inside the word.
inline std::uint64_t NarrowRowBits(const Layout& img, int r) {
    struct RowSink {
        std::uint64_t* row;
        void operator()(int c, const M_BYTE*, int n) const { *row |= WordBits(c, c + n); }
    };
    std::uint64_t row = 0;
    RowSink sink{&row};
    RowBounds(img, img.width).Walk<true>(img.RowOffset(r), 0, img.width, sink);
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
        struct BitsSink {
            std::uint64_t* row;
            int column0;
            void operator()(int c, const M_BYTE*, int n) const {
                *row |= WordBits(column0 + c, column0 + c + n);
            }
            void NextRow() { ++row; }
        };
        WalkRuns(img, first, end, firstRow, endRow,
                 BitsSink{rows + (y - target.clip.top + firstRow), x - target.clip.left});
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
    // The pixel the clipped drawer would show at column x alone.
    struct PixelSink {
        M_WORD* pixel;
        void operator()(int, const M_BYTE* at, int) const {
            *pixel = static_cast<M_WORD>(Field(at));
        }
    };
    M_WORD pixel = 0;
    PixelSink sink{&pixel};
    RowBounds(img, x + 1).Walk<false>(img.RowOffset(row), x, x + 1, sink);
    return pixel;
}
