// Laying an HTMLDocument out and drawing it.
//
// A layout walks the runs once from the top, drawing nothing, and keeps
// where each line starts (run, character, pen, the character before it),
// the links' rectangles and tops by line, and the pen at the end.  Drawing
// then walks only the lines whose pixels can reach the clip, each from its
// kept start: a redraw or a scroll step costs the lines on the screen, not
// the page.  Both walks are one piece of code, so the lines drawn are the
// lines measured.  A layout is kept with the document together with what
// it depends on (the clip's left and right, the margins, the flags, the
// fonts, the space width and the draw option, the runs and links); when any
// of them differs, the document is laid out again.
//
// A glyph's offsets and height are signed bytes: its pixels lie from 128
// rows above its line's top to 254 rows below it, and from 128 columns left
// of the pen on, which bounds the lines (and characters) that can touch the
// clip.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "comm/HTMLLayoutRules.h"
#include "config/Config.h"
#include "resources/UnicodeFont.h"

namespace {

constexpr long kGlyphReachAbove = 128;
constexpr long kGlyphReachBelow = 254;
constexpr long kGlyphReachLeft = 128;

}  // namespace

// Where a line starts: the character it begins with, the pen's x there and
// the character before it.  A line that began by moving a character that
// did not fit down to it (wrapped) draws that character without testing
// it again.
struct HTMLLineStart {
    std::int32_t run = 0;
    std::int32_t k = 0;      // in the run
    std::int32_t index = 0;  // among the characters of all runs
    std::int32_t x = 0;
    M_WORD previous = 0;
    bool wrapped = false;
};

struct HTMLLinkPlace {
    std::int32_t left, line, right;
};

struct HTMLLaidOut {
    // What the layout depends on.
    long clipLeft = 0, clipRight = 0;
    std::int32_t marginLeft = 0, marginRight = 0;
    M_DWORD flags = 0;
    unsigned fontGeneration = 0;
    int spaceWidth = 0;
    M_BYTE drawOption = 0;
    size_t runs = 0, links = 0;

    // What it found; the last line holds the end.
    std::vector<HTMLLineStart> lines;
    std::vector<std::int32_t> linkTopLine;  // -1: no run of the link met
    std::vector<std::vector<HTMLLinkPlace>> linkPlaces;
    std::int32_t endX = 0, endIndex = 0;
    // The Unicode fonts' style the walk ends in.
    M_DWORD endStyle = 0;
};

HTMLLayoutMemo::HTMLLayoutMemo() = default;
HTMLLayoutMemo::HTMLLayoutMemo(const HTMLLayoutMemo&) {}
HTMLLayoutMemo& HTMLLayoutMemo::operator=(const HTMLLayoutMemo&) {
    Forget();
    return *this;
}
HTMLLayoutMemo::~HTMLLayoutMemo() = default;

void HTMLLayoutMemo::Forget() {
    laidOut_.reset();
}

void HTMLLayoutMemo::Set(std::unique_ptr<HTMLLaidOut> laidOut) {
    laidOut_ = std::move(laidOut);
}

namespace {

M_WORD HtmlPixelMask() {
    return Display565 ? 0xFFFF : 0x7FFF;
}

void HtmlInvertPixel(M_WORD* p) {
    const M_WORD v = static_cast<M_WORD>(~*p & HtmlPixelMask());
    *p = v ? v : 1;
}

// Inverts the part of the rectangle inside the target's clip.
void HtmlInvertArea(const BlitTarget& target, long left, long top, long right, long bottom) {
    const RECT& c = target.clip;
    left = std::max<long>(left, c.left);
    top = std::max<long>(top, c.top);
    right = std::min<long>(right, c.right);
    bottom = std::min<long>(bottom, c.bottom);
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x) HtmlInvertPixel(target.At(x, y));
}

// Draws c at the pen in the current style; returns its advance.
int HtmlDrawChar(const BlitTarget& target, M_WORD c, long x, long y, M_WORD colour) {
    const int advance = UnicodeGetCharWidth(c);
    // No pixel of a glyph this far right of the clip lands in it.
    if (x - kGlyphReachLeft >= target.clip.right) return advance;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    const M_BYTE* rows = UnicodeGetGlyphBits(c, &gx, &gy, &gw, &gh);
    const bool thick = UnicodeStyleHasMaskB();
    const bool slant = UnicodeStyleHasMaskC();
    const bool option = UnicodeGetDrawOption() != 0;
    const M_WORD dim = static_cast<M_WORD>((colour & 0x7BDE) >> 1);
    const int rowBytes = (gw + 7) / 8;
    for (int row = 0; rows && row < gh; ++row) {
        const long py = y + gy + row;
        if (py < target.clip.top || py >= target.clip.bottom) continue;
        const long shift = slant ? (gh - row - 1) / 2 : 0;
        const M_BYTE* bits = rows + static_cast<long>(row) * rowBytes;
        bool first = true;
        for (int col = 0; col < gw; ++col) {
            if (!(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
            const long px = x + gx + col + shift;
            const M_WORD ink = option && first ? dim : colour;
            first = false;
            if (target.Contains(px, py)) *target.At(px, py) = ink;
            if (thick && target.Contains(px + 1, py)) *target.At(px + 1, py) = ink;
        }
    }
    if (UnicodeStyleHasMaskA()) {
        const long uy = y + UNICODE_UNDERLINE_ROW;
        if (uy >= target.clip.top && uy < target.clip.bottom)
            for (long px = std::max<long>(x, target.clip.left);
                 px < std::min<long>(x + advance, target.clip.right); ++px)
                *target.At(px, uy) = colour;
    }
    return advance;
}

long long FloorDivide(long long a, long long b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// One walk over the document into a target: the layout (Measure) or the
// drawing of one of its lines (Draw).
class HtmlWalk {
public:
    HtmlWalk(HTMLDocument& doc, const BlitTarget& target, long firstTop, int selStart, int selEnd)
        : doc_(doc),
          t_(target),
          flags_(doc.flags),
          single_(doc.flags & HTMLBOX_SINGLE_LINE),
          wrap_(HtmlCanWrap(doc.flags)),
          x0_(doc.marginLeft + target.clip.left),
          right_(target.clip.right - doc.marginRight),
          available_(static_cast<int>(right_ - x0_)),
          firstTop_(firstTop),
          lo_(std::min(selStart, selEnd)),
          hi_(std::max(selStart, selEnd)),
          range_(lo_ >= 0 && lo_ != hi_),
          caret_(!range_ && selStart >= 0),
          selStart_(selStart),
          runCount_((doc.flags & HTMLBOX_FIRST_RUN_ONLY) ? std::min(doc.RunCount(), 1)
                                                         : doc.RunCount()) {}

    void Measure(HTMLLaidOut* laid) {
        laid->lines.assign(1, HTMLLineStart{0, 0, 0, static_cast<std::int32_t>(x0_), 0, false});
        laid->linkTopLine.assign(doc_.links.size(), -1);
        laid->linkPlaces.assign(doc_.links.size(), {});
        Walk<false>(laid->lines[0], 0, laid);
    }

    void Draw(const HTMLLaidOut& laid, int line) {
        Walk<true>(laid.lines[static_cast<size_t>(line)], line, nullptr);
    }

    // No selection range, a caret at selStart.
    bool Caret() const { return caret_; }

private:
    // From a line's start on: measuring, to the end of the runs, keeping
    // every line's start; drawing, to the end of that line.
    template <bool kDraw>
    void Walk(HTMLLineStart from, int line, HTMLLaidOut* laid) {
        long x = from.x;
        const long y = firstTop_ + static_cast<long>(line) * HTML_LINE_HEIGHT;
        int index = from.index;
        M_WORD previous = from.previous;
        bool wrapped = from.wrapped;
        for (int r = from.run; r < runCount_; ++r) {
            const HTMLRun& run = doc_.runs[static_cast<size_t>(r)];
            const bool linked = run.link >= 0 && run.link < doc_.LinkCount();
            M_WORD ink = 0;
            if constexpr (kDraw) {
                int colour = run.colour;
                if (run.style & HTML_LINK) {
                    colour = doc_.linkColour;
                    const HTMLLink* link =
                        linked ? &doc_.links[static_cast<size_t>(run.link)] : nullptr;
                    if (link && (link->visited || VisitedLinks.Contains(link->Href())))
                        colour = doc_.visitedColour;
                }
                if (colour < 0) colour = doc_.textColour;
                ink = ChatPixel(colour);
            }
            M_DWORD style = run.style;
            if ((flags_ & HTMLBOX_SHRINK) && !RunFitsWidth(doc_, r, style, available_)) {
                style &= ~HTML_BIG;
                if (!RunFitsWidth(doc_, r, style, available_)) style |= HTML_SMALL;
            }
            UnicodeSetStyle(style);
            if constexpr (!kDraw) {
                if (linked && laid->linkTopLine[static_cast<size_t>(run.link)] < 0)
                    laid->linkTopLine[static_cast<size_t>(run.link)] = line;
            }
            long rectLeft = x;
            int rectLine = line;
            auto closeRect = [&]() {
                if constexpr (!kDraw) {
                    if (!linked || x <= rectLeft) return;
                    auto& places = laid->linkPlaces[static_cast<size_t>(run.link)];
                    if (static_cast<int>(places.size()) >= HTML_MAX_LINK_RECTS) return;
                    places.push_back({static_cast<std::int32_t>(rectLeft), rectLine,
                                      static_cast<std::int32_t>(std::min<long>(x, t_.clip.right))});
                }
            };
            // Measuring: the next line starts at (r, k) with the given
            // character before it (and true is returned); drawing: this
            // line is done (false).
            auto newLine = [&](int k, int at, M_WORD before, bool movedDown) {
                if constexpr (kDraw) {
                    return false;
                } else {
                    closeRect();
                    ++line;
                    x = x0_ + GetLineStartX(doc_, r, k, available_);
                    UnicodeSetStyle(style);
                    rectLeft = x;
                    rectLine = line;
                    laid->lines.push_back(
                        {r, k, at, static_cast<std::int32_t>(x), before, movedDown});
                    return true;
                }
            };
            auto mark = [&](int i, long width) {
                if constexpr (kDraw) {
                    if (range_ && i >= lo_ && i < hi_)
                        HtmlInvertArea(t_, x, y, x + width, y + HTML_LINE_HEIGHT);
                    if (caret_ && i == selStart_)
                        HtmlInvertArea(t_, x, y, x + 1, y + HTML_LINE_HEIGHT);
                }
            };
            auto put = [&](M_WORD c) {
                if constexpr (kDraw)
                    return HtmlDrawChar(t_, c, x, y, ink);
                else
                    return UnicodeGetCharWidth(c);
            };
            const int n = run.Length();
            for (int k = r == from.run ? from.k : 0; k < n; ++k, ++index) {
                const M_WORD c = run.text[static_cast<size_t>(k)];
                const bool skipTest = wrapped;
                wrapped = false;
                if (c == '\n') {
                    if (single_) continue;
                    mark(index, 8);
                    previous = c;
                    if (!newLine(k + 1, index + 1, c, false)) return;
                    continue;
                }
                if (flags_ & HTMLBOX_ELLIPSIS) {
                    long next3 = 0;
                    for (int j = k; j < std::min(k + 3, n); ++j)
                        next3 += HtmlAdvance(run.text[static_cast<size_t>(j)]);
                    if (x + next3 >= right_) {
                        for (int d = 0; d < 3; ++d) {
                            const int w = put('.');
                            mark(index + d, w);
                            x += w;
                        }
                        index += n - k;
                        break;
                    }
                } else if (!skipTest && wrap_ && index > 0 && UnicodeCanBreakBetween(previous, c) &&
                           x + GetWordWidth(doc_, r, k) >= right_) {
                    if (!newLine(k, index, previous, true)) return;
                }
                const int w = put(c);
                mark(index, w);
                x += w;
                previous = c;
                if (IsHtmlSpace(c) && wrap_ && x + GetWordWidth(doc_, r, k + 1) >= right_) {
                    UnicodeSetStyle(style);
                    if (!newLine(k + 1, index + 1, c, false)) return;
                }
                UnicodeSetStyle(style);
            }
            closeRect();
        }
        if constexpr (!kDraw) {
            laid->endX = static_cast<std::int32_t>(x);
            laid->endIndex = index;
            laid->endStyle = UnicodeGetStyle();
        }
    }

    HTMLDocument& doc_;
    const BlitTarget& t_;
    const M_DWORD flags_;
    const bool single_, wrap_;
    const long x0_, right_;
    const int available_;
    const long firstTop_;
    const int lo_, hi_;
    const bool range_, caret_;
    const int selStart_;
    const int runCount_;
};

bool StillFits(const HTMLLaidOut& laid, const HTMLDocument& doc, const RECT& clip) {
    return laid.clipLeft == clip.left && laid.clipRight == clip.right &&
           laid.marginLeft == doc.marginLeft && laid.marginRight == doc.marginRight &&
           laid.flags == doc.flags && laid.fontGeneration == UnicodeFontGeneration() &&
           laid.spaceWidth == UnicodeGetSpaceWidth() && laid.drawOption == UnicodeGetDrawOption() &&
           laid.runs == doc.runs.size() && laid.links == doc.links.size();
}

}  // namespace

int LayoutHTMLDocument(HTMLDocument& doc, const BlitTarget& target, int scroll, int selStart,
                       int selEnd, BOOL fill) {
    for (HTMLLink& link : doc.links) {
        link.rects.clear();
        link.top = -1;
    }
    if (!target.pixels) return 0;
    const RECT clip = target.clip;
    scroll = std::max(scroll, 0);
    if (fill) {
        const M_WORD bg = ChatPixel(doc.backgroundColour);
        for (long y = clip.top; y < clip.bottom; ++y)
            std::fill(target.At(clip.left, y), target.At(clip.right, y), bg);
    }
    if (!UnicodeFontsLoaded()) LoadUnicodeFont();
    if (!UnicodeFontsLoaded() || doc.RunCount() == 0) return 0;

    HtmlStyleScope keep;
    const long firstTop = static_cast<long>(doc.marginTop) + clip.top - scroll;
    HtmlWalk walk(doc, target, firstTop, selStart, selEnd);
    HTMLLaidOut* laid = doc.layout.Get();
    if (!laid || !StillFits(*laid, doc, clip)) {
        auto fresh = std::make_unique<HTMLLaidOut>();
        fresh->clipLeft = clip.left;
        fresh->clipRight = clip.right;
        fresh->marginLeft = doc.marginLeft;
        fresh->marginRight = doc.marginRight;
        fresh->flags = doc.flags;
        fresh->fontGeneration = UnicodeFontGeneration();
        fresh->spaceWidth = UnicodeGetSpaceWidth();
        fresh->drawOption = UnicodeGetDrawOption();
        fresh->runs = doc.runs.size();
        fresh->links = doc.links.size();
        walk.Measure(fresh.get());
        doc.layout.Set(std::move(fresh));
        laid = doc.layout.Get();
    }

    // The links' places for this scroll.
    for (size_t i = 0; i < doc.links.size(); ++i) {
        HTMLLink& link = doc.links[i];
        if (laid->linkTopLine[i] >= 0)
            link.top = static_cast<std::int32_t>(static_cast<long>(doc.marginTop) + clip.top +
                                                 laid->linkTopLine[i] * HTML_LINE_HEIGHT);
        for (const HTMLLinkPlace& place : laid->linkPlaces[i]) {
            const long top = firstTop + static_cast<long>(place.line) * HTML_LINE_HEIGHT;
            link.rects.push_back({place.left, static_cast<std::int32_t>(top), place.right,
                                  static_cast<std::int32_t>(top + HTML_LINE_HEIGHT)});
        }
    }

    // The lines whose pixels can reach the clip, top to bottom.
    const long long lines = static_cast<long long>(laid->lines.size());
    const long long first = std::max<long long>(
        FloorDivide(clip.top - kGlyphReachBelow - firstTop, HTML_LINE_HEIGHT) + 1, 0);
    const long long end = std::min<long long>(
        -FloorDivide(-(clip.bottom + kGlyphReachAbove - firstTop), HTML_LINE_HEIGHT), lines);
    for (long long line = first; line < end; ++line) walk.Draw(*laid, static_cast<int>(line));

    const long endLine = static_cast<long>(lines) - 1;
    const long endTop = firstTop + endLine * HTML_LINE_HEIGHT;
    if (walk.Caret() && selStart == laid->endIndex)
        HtmlInvertArea(target, laid->endX, endTop, laid->endX + 1, endTop + HTML_LINE_HEIGHT);
    // The style the whole walk ends in, for the scope to keep as the
    // saved one.
    UnicodeSetStyle(laid->endStyle);
    return static_cast<int>(endLine * HTML_LINE_HEIGHT) + doc.marginTop + doc.marginBottom +
           HTML_LINE_HEIGHT;
}
