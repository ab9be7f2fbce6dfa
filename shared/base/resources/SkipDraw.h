// The run-length drawers of static art, and the fetch of static-art items.
//
// A static-art item of "art.mul" (little-endian):
//   0        u32  header word, not read here
//   4        u16  width in pixels
//   6        u16  height in rows
//   8        u16  row offsets, one per row, in 16-bit words from the end of
//                 this table
//   8 + 2h   rows: runs of {u16 skip, u16 count, count pixels}; skip counts
//                 the transparent pixels since the end of the previous run
//                 (or column 0); a run of count 0 ends the row.
//
// The item comes from a data file, so nothing in it is trusted, and the
// file may be rewritten in place by another process while the client has it
// mapped (a second client of the folder applying an art update): every
// drawer reads each field once, bounds every run by the item's size and
// clamps it to the image width each time it decodes, and clips to the
// target's clip rectangle; nothing found in an item earlier is relied on.
// The clipped drawer leaves out the image's last row (its row bound is
// h - 1 while its column bound is w); callers have always drawn that way.
// Main thread only (the span handlers' state is process-wide).
#pragma once

#include <cstdint>
#include <vector>

#include "TWTypes.h"
#include "resources/BlitTarget.h"
#include "resources/SpanHandlers.h"

// An item of "art.mul" as the data-file cache returns it: its bytes and how
// many there are.  A null item draws nothing.
struct SkipImage {
    const M_BYTE* data = nullptr;
    int size = 0;

    SkipImage() = default;
    SkipImage(const M_BYTE* bytes, int count) : data(bytes), size(count) {}

    explicit operator bool() const { return data != nullptr; }
    // The header fields; 0 for a null or short item.
    int Width() const;
    int Height() const;
    // Fetched by GetArtData from a file's mapping: the bytes stay at this
    // address until a data file is mapped again, however many other items
    // are fetched meanwhile (the data-file cache may reuse the memory of an
    // item held in it or in a patch).  What they hold may still change.
    bool Stable() const { return stable_ != 0; }

private:
    friend SkipImage GetArtData(int id);
    // A whole int: with no padding in the value, a copy of it moves whole
    // words, as they were stored (a copy of a padded one was made of
    // overlapping loads that the processor could not forward from the
    // stores just made, a stall on every fetch).
    int stable_ = 0;
};

class SkipDrawHandler {
public:
    static void startup();
    static void shutdown();
    // Test support: hue 0, blend table 0, channel-scale table cleared.
    static void reset();
};

// Draws image with its top-left corner at (x, y) of the target, clipped to
// the target's clip.  Rows 0 to h - 2 at most.
void SkipDrawClipped(SpanHandler handler, const SkipImage& image, const BlitTarget& target, int x,
                     int y);
// The same, all h rows.
void SkipDrawNoClip(SpanHandler handler, const SkipImage& image, const BlitTarget& target, int x,
                    int y);

// The spans that SkipDrawClipped would write, without writing, appended
// to *spans (rows and columns of the target).
void SkipDrawClippedSpans(const SkipImage& image, const BlitTarget& target, int x, int y,
                          std::vector<PixelSpan>* spans);
// The same pixels as bits, for a target whose clip is at most 64 pixels
// wide: rows[i] gets, ORed in, bit k for each pixel written at column
// clip.left + k of row clip.top + i.
void SkipDrawClippedBits(const SkipImage& image, const BlitTarget& target, int x, int y,
                         std::uint64_t* rows);
// Narrow art as bits, for callers that meet the same art many times: for
// art no wider than 64 pixels, appends one word a row (Height() of them) to
// *artRows, bit c for each pixel of column c that the clipped drawer would
// write, and answers TRUE; appends nothing and answers FALSE for any other.
bool SkipArtRowBits(const SkipImage& image, std::vector<std::uint64_t>* artRows);
// SkipDrawClippedBits for art whose artRowCount rows' bits SkipArtRowBits
// gave.  Art that has since grown wider or taller is placed from its bytes.
void SkipDrawClippedBits(const SkipImage& image, const std::uint64_t* artRows, int artRowCount,
                         const BlitTarget& target, int x, int y, std::uint64_t* rows);

// Static-art item `id` of "art.mul" through the data-file cache; a null
// image when absent.  Item art is asked for as its number + 0x4000.
SkipImage GetArtData(int id);

// The pixel at column x of row `row`, or 0 when it is transparent, lies
// outside the image or past the row's runs, or the image is null.  Used for
// pixel-exact mouse hit tests.
M_WORD GetArtPixel(const SkipImage& image, int x, int row);
