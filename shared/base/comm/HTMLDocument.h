// The parsed form of a text shown by an HTMLBox: runs of text in one style
// each, the links some runs belong to, the page title, the margins and the
// colours, built from a small HTML-like markup.  Also the splitter of mail
// address lines that the mail windows use.
//
// Building runs two passes over a copy of the text.  The head pass takes the
// TITLE element and the BODY tag's attributes and cuts the text down to the
// body; the markup pass walks fonts, sizes, colours, alignment, block quotes,
// headings, links and anchors recursively, one nested context per open tag.
// Tag and attribute names match as case-blind prefixes, so a BODY tag inside
// the body reads as B, an IMG tag as I, and so on; pages written for this
// markup rely on nothing else.
//
// Limits: 50,000 runs, 10,000 links, 50 rectangles per link, a title of
// 255 characters, attribute values of 255, and 64 nested contexts (a tag
// that would open a deeper one is skipped, so a hostile page cannot exhaust
// the stack).  What exceeds a limit is dropped, never an error.  Markup
// makes about one run per 20 characters and a link per few hundred: a page
// of 300,000 characters of it makes some 15,000 runs and a thousand links,
// all kept.  A page of nothing but tags stops at some 4 MB of runs and
// 2 MB of links.  (A link beyond the bound is a skipped tag, and its
// closing tag then ends the page when it stands at the top level.)  A page
// from the message service holds at most 30,000 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "TWTypes.h"

// Style bits the markup sets (the Unicode fonts map them to a font and draw
// attributes).
enum : M_DWORD {
    HTML_SMALL = 0x00002,
    HTML_BIG = 0x00004,
    HTML_ITALIC = 0x00008,
    HTML_BOLD = 0x00010,
    HTML_UNDERLINE = 0x00020,
    HTML_EM = 0x00040,
    HTML_STRONG = 0x00080,
    HTML_H1 = 0x00100,
    HTML_H2 = 0x00200,
    HTML_H3 = 0x00400,
    HTML_H4 = 0x00800,
    HTML_H5 = 0x01000,
    HTML_H6 = 0x02000,
    HTML_HEADINGS = 0x03F00,
    HTML_RIGHT = 0x04000,
    HTML_CENTRE = 0x08000,
    HTML_LINK = 0x10000,
};

// Box flags: given to a box at construction and copied into its document.
enum : M_DWORD {
    HTMLBOX_SINGLE_LINE = 0x0001,
    HTMLBOX_READ_ONLY = 0x0002,
    HTMLBOX_NO_SCROLLBAR = 0x0004,
    HTMLBOX_NO_WRAP = 0x0008,
    HTMLBOX_ELLIPSIS = 0x0010,
    HTMLBOX_PLAIN = 0x0020,
    HTMLBOX_NO_LINKS = 0x0040,
    HTMLBOX_NO_FRAME = 0x0080,
    HTMLBOX_SHRINK = 0x0100,
    HTMLBOX_CLICK_TO_OWNER = 0x0200,
    HTMLBOX_FIRST_RUN_ONLY = 0x0400,
    HTMLBOX_ALL_BOLD = 0x0800,
    HTMLBOX_ALL_ITALIC = 0x1000,
    HTMLBOX_SECOND_ART = 0x2000,
};

constexpr int HTML_MAX_RUNS = 50000;
constexpr int HTML_MAX_LINKS = 10000;
constexpr int HTML_MAX_LINK_RECTS = 50;
constexpr int HTML_TEXT_LIMIT = 256;  // title and attribute buffers, terminator included
constexpr int HTML_MAX_NESTING = 64;

// A zero-terminated M_WORD text that owns its units.
using HTMLText = std::vector<M_WORD>;

// Box frame coordinates; right and bottom exclusive.
struct HTMLLinkRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct HTMLLink {
    HTMLText name{0};  // the NAME attribute: an anchor
    HTMLText href{0};
    M_BYTE internal = 0;
    M_BYTE visited = 0;
    // Document y of the line where the link's first run starts; -1 until
    // laid out.
    std::int32_t top = -1;
    std::vector<HTMLLinkRect> rects;  // at most HTML_MAX_LINK_RECTS, filled by the layout

    const M_WORD* Name() const { return name.data(); }
    const M_WORD* Href() const { return href.data(); }
};

struct HTMLRun {
    HTMLText text{0};
    std::int32_t colour = -1;  // -1: the document's text colour
    M_DWORD style = 0;
    std::int32_t link = -1;   // index into the document's links
    std::int32_t indent = 0;  // pixels from the left margin

    const M_WORD* Text() const { return text.data(); }
    int Length() const { return static_cast<int>(text.size()) - 1; }
};

// Where the last layout of a document put its lines (comm/HTMLPaint.cpp),
// kept for the next layout at the same width: a document copied or
// assigned starts without one.
struct HTMLLaidOut;
class HTMLLayoutMemo {
public:
    HTMLLayoutMemo();
    HTMLLayoutMemo(const HTMLLayoutMemo&);
    HTMLLayoutMemo& operator=(const HTMLLayoutMemo&);
    ~HTMLLayoutMemo();

    void Forget();
    HTMLLaidOut* Get() const { return laidOut_.get(); }
    void Set(std::unique_ptr<HTMLLaidOut> laidOut);

private:
    std::unique_ptr<HTMLLaidOut> laidOut_;
};

class HTMLDocument {
public:
    HTMLDocument(const M_WORD* text, M_DWORD flags);
    // The 8-bit text widened character by character.
    HTMLDocument(const char* text, M_DWORD flags);

    // Code that changes the runs, the links, the margins or the flags after
    // a layout calls this: the next layout starts over.
    void TextChanged() { layout.Forget(); }

    std::int32_t marginTop = 0, marginRight = 0, marginBottom = 0, marginLeft = 0;
    std::int32_t textColour = 1;
    std::int32_t backgroundColour = 0;
    std::int32_t linkColour = 31;
    std::int32_t visitedColour = 31744;
    M_DWORD flags = 0;
    M_WORD title[HTML_TEXT_LIMIT] = {};
    std::vector<HTMLRun> runs;    // at most HTML_MAX_RUNS
    std::vector<HTMLLink> links;  // at most HTML_MAX_LINKS

    int RunCount() const { return static_cast<int>(runs.size()); }
    int LinkCount() const { return static_cast<int>(links.size()); }

    HTMLLayoutMemo layout;

private:
    void Build(HTMLText text);
};

// Frees a document with everything it owns (null: nothing).
void ClearHTMLDocument(HTMLDocument* document);

// Splits a mail address line: the address between its first '<' and the
// next '>', the name between its first pair of double quotes, the comment
// between its first '(' and the next ')'.  Each part ends early at a line
// feed, a carriage return or the end of the text, keeps at most 255
// characters, and is empty when its opening character does not occur on
// the first line.  Each out buffer holds HTML_TEXT_LIMIT units; null ones
// are passed over.  Returns the furthest point of the first line that the
// parts' reading reached (text when every buffer is null): a caller
// looking for the line's end goes on from there.
const M_WORD* ParseMailAddress(const M_WORD* text, M_WORD* address, M_WORD* name, M_WORD* comment);
// One such part with a chosen opening character (closed by its partner:
// ')' for '(', '>' for '<', '}' for '{', ']' for '[', else itself), at most
// max - 1 characters; out must hold max units.  Returns where its reading
// stopped, within the first line.
const M_WORD* ExtractDelimited(M_WORD* out, const M_WORD* text, M_WORD open, int max);
