// Building an HTMLDocument: the head pass, the markup pass and the runs.
//
// Both passes work on one zero-terminated copy of the text and write into
// it (closing block tags and opening CENTER, DIV, P, BQ and BR tags leave a
// line feed in the place of one of their brackets).  Every scan stops at
// the terminator: a backslash before it, an unclosed quote or an unclosed
// tag ends the pass there instead of reading on.
#include "comm/HTMLDocument.h"

#include <algorithm>
#include <cstring>

#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

namespace {

// The title a document keeps when its text gives none: Build copies it in before parsing, and only
// a TITLE element closed by /TITLE in the head pass replaces it. With HTMLBOX_PLAIN or
// HTMLBOX_NO_LINKS the head pass does not run, so this title always stays.
constexpr M_WORD kHtmlDefaultTitle[] = {'T', 'A', 'R', 'R', 'O', 'W', 'M', 'E', 'R', 'E', 0};
// The colour each BQ context gives its text, in place of whatever colour the enclosing context
// had.
constexpr int kHtmlQuoteColour = 480;
// Added to the indent once per BQ level: a quote inside a quote at the top level gets indent 40.
constexpr int kHtmlQuoteIndent = 20;

// ASCII letters only, so ReadHtmlColour's word stops at a digit, '#', '=', a quote or a blank.
bool IsHtmlLetter(M_WORD c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when the text at p begins with the ASCII name, case-blind over A-Z.
bool HtmlBegins(const M_WORD* p, const char* name) {
    // Matches a prefix only: "B" matches "BODY" and "BIG". A lower-case unit is raised by 32
    // before comparing, so "bq>" matches "BQ".
    for (; *name; ++name, ++p) {
        M_WORD a = *p, b = static_cast<M_BYTE>(*name);
        if (a >= 'a' && a <= 'z') a = static_cast<M_WORD>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<M_WORD>(b - 32);
        if (a != b) return false;  // the terminator differs from every letter
    }
    return true;
}

// A colour name or number at p, or -1: names are read as the word of
// letters that starts there.
int ReadHtmlColour(const M_WORD* p) {
    // Room for 31 letters and the terminator; longer words are cut at 31 before the name lookup.
    M_WORD word[32];
    int n = 0;
    while (n < 31 && IsHtmlLetter(p[n])) {
        word[n] = p[n];
        ++n;
    }
    word[n] = 0;
    // With no letters at p the name lookup is skipped and -1 sends the reading to ParseHTMLColor.
    int v = n > 0 ? LookupHTMLColorName(word) : -1;
    // A name lookup outside 0..32767 falls back to reading p as a number; callers still accept
    // only a result in 0..32767.
    if (v < 0 || v > 32767) v = ParseHTMLColor(p);
    return v;
}

// Both passes share one parser over the same text and document, so the text must outlive it.
// HeadPass, when it runs, comes first: it replaces the text with the body and clears quoted_ for
// ParseHTMLMarkup.
class HtmlParser {
public:
    HtmlParser(HTMLDocument& doc, HTMLText& text) : doc_(doc), t_(text) {}

    void HeadPass();
    // Returns where it stopped: the terminator, or the '>' of the closing
    // tag that ended its context.
    size_t ParseHTMLMarkup(size_t pos, M_DWORD style, int colour, int link, int indent,
                           const char* context, int depth);
    void AddHTMLRun(size_t start, size_t end, M_DWORD style, int colour, int link, int indent);

private:
    // The position of the next '>' from i, or the terminator's.
    size_t FindClose(size_t i) const {
        while (t_[i] && t_[i] != '>') ++i;
        return i;
    }
    // One step of the shared scanner at a non-tag character.
    size_t Step(size_t i) {
        // A backslash skips the unit after it, so an escaped '<' opens no tag and an escaped '"'
        // toggles nothing. Before the terminator it moves on by one only, so the caller's loop
        // stops on the terminator.
        if (t_[i] == '\\') return t_[i + 1] ? i + 2 : i + 1;
        if (t_[i] == '"') quoted_ = !quoted_;
        return i + 1;
    }
    // Reads the value between the next pair of double quotes after i into
    // out (at most HTML_TEXT_LIMIT - 1 units); returns the position after
    // the closing quote, or the terminator's.
    size_t ReadQuoted(size_t i, HTMLText& out) const;
    // DIV and P: the ALIGN attribute up to '>', applied to style.
    M_DWORD ReadAlign(size_t from, size_t close, M_DWORD style) const;

    HTMLDocument& doc_;
    HTMLText& t_;
    // Whether the scan is inside a double-quoted stretch: while it is set a '<' is plain text. It
    // is shared by every recursion level, so a quote opened in a nested context still holds after
    // that context returns.
    bool quoted_ = false;
};

// bodyEnd starts at the terminator's index and bodyStart at 0, so a text with no BODY or /BODY tag
// is kept whole, TITLE element included.
void HtmlParser::HeadPass() {
    size_t i = 0, titleStart = 0, bodyStart = 0, bodyEnd = t_.size() - 1;
    bool titleOpen = false;
    while (t_[i]) {
        if (t_[i] != '<' || quoted_) {
            i = Step(i);
            continue;
        }
        const M_WORD* name = &t_[i + 1];
        // The title starts after the TITLE tag's '>'. A tag with no '>' ends the pass, leaving the
        // body bounds as they were.
        if (HtmlBegins(name, "TITLE")) {
            i = FindClose(i + 1);
            if (!t_[i]) break;
            titleStart = ++i;
            titleOpen = true;
        } else if (HtmlBegins(name, "/TITLE") && titleOpen) {
            // The title is taken raw, markup included, and cut to 255 units: a 300-unit title
            // keeps its first 255 and a terminator at 255.
            const size_t n = std::min<size_t>(i - titleStart, HTML_TEXT_LIMIT - 1);
            std::copy_n(&t_[titleStart], n, doc_.title);
            doc_.title[n] = 0;
            titleOpen = false;
            ++i;
        } else if (HtmlBegins(name, "BODY")) {
            std::int32_t* colour = nullptr;
            std::int32_t* margin = nullptr;
            // The first unit after "<BODY".
            size_t j = i + 5;
            static const struct {
                const char* name;
                bool isColour;
                std::int32_t HTMLDocument::*field;
            } kAttributes[] = {
                {"TEXT", true, &HTMLDocument::textColour},
                {"BGCOLOR", true, &HTMLDocument::backgroundColour},
                {"LINK", true, &HTMLDocument::linkColour},
                {"VLINK", true, &HTMLDocument::visitedColour},
                {"TOPMARGIN", false, &HTMLDocument::marginTop},
                {"BOTTOMMARGIN", false, &HTMLDocument::marginBottom},
                {"LEFTMARGIN", false, &HTMLDocument::marginLeft},
                {"RIGHTMARGIN", false, &HTMLDocument::marginRight},
            };
            while (t_[j] && t_[j] != '>') {
                bool named = false;
                // Each attribute name arms a pointer to its field. The scan then moves one unit at
                // a time and tries a value at each place until one is accepted, which disarms it.
                // A colour and a margin can be armed at once.
                for (const auto& a : kAttributes) {
                    if (!HtmlBegins(&t_[j], a.name)) continue;
                    (a.isColour ? colour : margin) = &(doc_.*a.field);
                    // Skipping the name keeps its letters from being read as a colour word. The
                    // continue re-tests the new place without the ++j below.
                    j += strlen(a.name);
                    named = true;
                    break;
                }
                if (named) continue;
                if (colour) {
                    const int v = ReadHtmlColour(&t_[j]);
                    if (v >= 0 && v <= 32767) {
                        *colour = v;
                        colour = nullptr;
                    }
                }
                if (margin) {
                    // A margin is read with the same number reader as a colour and takes any value
                    // from 0 up.
                    const int v = ParseHTMLColor(&t_[j]);
                    if (v >= 0) {
                        *margin = v;
                        margin = nullptr;
                    }
                }
                ++j;
            }
            // An unclosed BODY tag ends the pass with the earlier body bounds.
            if (!t_[j]) break;
            // A later BODY tag moves the body's start again.
            i = bodyStart = j + 1;
        } else if (HtmlBegins(name, "/BODY")) {
            // The body ends at this tag's '<', and nothing after it is read, a later TITLE
            // included.
            bodyEnd = i;
            break;
        } else {
            ++i;
        }
    }
    // The body becomes the whole text, so positions in the markup pass count from its first unit.
    // A new terminator keeps every scan's end test valid.
    HTMLText body(t_.begin() + static_cast<long>(std::min(bodyStart, bodyEnd)),
                  t_.begin() + static_cast<long>(bodyEnd));
    body.push_back(0);
    t_.swap(body);
    // The head pass can stop inside a quote opened by the text, and the markup pass must start
    // outside one.
    quoted_ = false;
}

size_t HtmlParser::ReadQuoted(size_t i, HTMLText& out) const {
    // The value starts empty, so a tag with no opening quote leaves it empty.
    out.assign(1, 0);
    while (t_[i] && t_[i] != '"') ++i;
    if (!t_[i]) return i;
    ++i;
    out.clear();
    // A link's address goes into one line of a page request to the
    // service: a line end in it is kept as a blank, or the page would add a
    // command line of its own.
    while (t_[i] && t_[i] != '"') {
        // A backslash makes the next unit part of the value, so \" does not end it.
        if (t_[i] == '\\' && t_[i + 1]) ++i;
        // Units past 255 are dropped but still scanned, so the returned position is still after
        // the closing quote.
        if (out.size() < HTML_TEXT_LIMIT - 1) out.push_back(UnicodeOnOneLine(t_[i]));
        ++i;
    }
    out.push_back(0);
    return t_[i] ? i + 1 : i;
}

// "ALIGN" arms the search. The next "CENTE" or "RIGHT" before the tag's end picks the alignment,
// so both CENTER and CENTRE spellings work. Example: ALIGN=left sets aligned with chosen 0, which
// clears centre and right, so a left P inside a CENTER goes left. With no ALIGN, style comes back
// unchanged.
M_DWORD HtmlParser::ReadAlign(size_t j, size_t close, M_DWORD style) const {
    bool armed = false, aligned = false;
    M_DWORD chosen = 0;
    while (j < close) {
        if (HtmlBegins(&t_[j], "ALIGN")) {
            armed = aligned = true;
            j += 5;
            continue;
        }
        if (armed && HtmlBegins(&t_[j], "CENTE")) {
            chosen = HTML_CENTRE;
            armed = false;
        } else if (armed && HtmlBegins(&t_[j], "RIGHT")) {
            chosen = HTML_RIGHT;
            armed = false;
        }
        ++j;
    }
    if (aligned) style = (style & ~(HTML_CENTRE | HTML_RIGHT)) | chosen;
    return style;
}

void HtmlParser::AddHTMLRun(size_t start, size_t end, M_DWORD style, int colour, int link,
                            int indent) {
    // Runs past HTML_MAX_RUNS are dropped silently. When start equals end the run is still added,
    // holding only its terminator.
    if (end < start || doc_.RunCount() >= HTML_MAX_RUNS) return;
    HTMLRun run;
    run.text.assign(t_.begin() + static_cast<long>(start), t_.begin() + static_cast<long>(end));
    run.text.push_back(0);
    // HTMLBOX_ALL_BOLD wins over HTMLBOX_ALL_ITALIC when both are set.
    if (doc_.flags & HTMLBOX_ALL_BOLD)
        style |= HTML_BOLD;
    else if (doc_.flags & HTMLBOX_ALL_ITALIC)
        style |= HTML_ITALIC;
    run.style = style;
    run.colour = colour;
    run.link = link;
    run.indent = indent;
    doc_.runs.push_back(std::move(run));
}

size_t HtmlParser::ParseHTMLMarkup(size_t i, M_DWORD style, int colour, int link, int indent,
                                   const char* context, int depth) {
    // The text since the last tag becomes one run in this context's style when the next tag or the
    // terminator is reached.
    size_t runStart = i;
    while (t_[i]) {
        if (t_[i] != '<' || quoted_) {
            i = Step(i);
            continue;
        }
        const size_t lt = i;
        const M_WORD* name = &t_[lt + 1];
        if (HtmlBegins(name, "/CENTER") || HtmlBegins(name, "/DIV") || HtmlBegins(name, "/P") ||
            HtmlBegins(name, "/BQ")) {
            // A closing block tag ends its run with a line break: its '<' becomes a line feed
            // taken into the run, so "Hi</P>" gives the run "Hi\n".
            t_[lt] = '\n';
            AddHTMLRun(runStart, lt + 1, style, colour, link, indent);
        } else {
            AddHTMLRun(runStart, lt, style, colour, link, indent);
        }
        // A '<' just before the terminator returns the terminator's position.
        if (!*name) return lt + 1;
        const size_t close = FindClose(lt + 1);
        if (!t_[close]) return close;  // the text ends inside the tag

        // A nested context: from `from` with its own style, then on after
        // the closing tag's '>' with ours.
        const bool deeper = depth + 1 < HTML_MAX_NESTING;
        // The text ended inside it: so does this context, with no run more.
        bool ended = false;
        // The nested call returns the '>' of the closing tag that ended it, and this context goes
        // on after that. If the text ran out instead, ended makes this context return with no more
        // runs.
        auto nest = [&](size_t from, M_DWORD s, int c, int l, int in, const char* ctx) {
            const size_t end = ParseHTMLMarkup(from, s, c, l, in, ctx, depth + 1);
            ended = !t_[end];
            return ended ? end : end + 1;
        };
        // For CENTER, DIV, P, BQ and BR the tag's '>' becomes a line feed, and the next run starts
        // on it, so the block opens on a new line.
        auto lineFeedAtClose = [&]() {
            t_[close] = '\n';
            return close;
        };
        // A skipped or unknown tag resumes after its '>', and its text shows in no run.
        size_t next = close + 1;
        // BASEFONT is read only at the top level, where the context is empty, or after an earlier
        // top-level BASEFONT.
        if (HtmlBegins(name, "BASEFONT") && *context && strcmp(context, "BASEFONT") != 0) {
            // Only at the top level: elsewhere skipped like a tag we do not know.
        } else if (HtmlBegins(name, "BASEFONT")) {
            // SIZE alone means 4, and a following BIG (7), SMALL (1) or number replaces that. Any
            // size above 0 clears SMALL and BIG. Below 4 sets SMALL, 5 and up set BIG: SIZE=2
            // gives SMALL, SIZE=4 clears both, SIZE=0 changes nothing.
            int size = 0;
            bool sizeArmed = false;
            bool colourArmed = false;
            // The first unit after "<BASEFONT".
            size_t j = lt + 9;
            while (j < close) {
                if (HtmlBegins(&t_[j], "SIZE")) {
                    size = 4;
                    sizeArmed = true;
                    j += 4;
                    continue;
                }
                if (HtmlBegins(&t_[j], "COLOR")) {
                    colourArmed = true;
                    j += 5;
                    continue;
                }
                if (sizeArmed) {
                    if (HtmlBegins(&t_[j], "BIG")) {
                        size = 7;
                        sizeArmed = false;
                    } else if (HtmlBegins(&t_[j], "SMALL")) {
                        size = 1;
                        sizeArmed = false;
                    } else if (UnicodeIsDigit(t_[j])) {
                        size = 0;
                        // The loop stops adding digits once the value reaches 1000, so the size
                        // stays below 10000.
                        while (j < close && UnicodeIsDigit(t_[j]) && size < 1000)
                            size = size * 10 + (t_[j++] - '0');
                        sizeArmed = false;
                        continue;
                    }
                }
                if (colourArmed) {
                    const int v = ReadHtmlColour(&t_[j]);
                    if (v >= 0 && v <= 32767) {
                        // The new colour holds for the rest of this context, since colour is this
                        // call's own copy.
                        colour = v;
                        colourArmed = false;
                    }
                }
                ++j;
            }
            if (size > 0) {
                style &= ~(HTML_SMALL | HTML_BIG);
                if (size < 4) style |= HTML_SMALL;
                if (size >= 5) style |= HTML_BIG;
            }
            // Later BASEFONT tags at this level still apply, and a closing tag beginning /BASEFONT
            // now ends the top-level pass.
            context = "BASEFONT";
        } else if (!deeper && name[0] != '/' && !HtmlBegins(name, "BR")) {
            // Too deep: skipped like a tag we do not know.
        } else if (HtmlBegins(name, "STRONG")) {
            // STRONG and EM exclude each other, as SMALL and BIG do.
            next =
                nest(close + 1, (style & ~HTML_EM) | HTML_STRONG, colour, link, indent, "STRONG");
        } else if (HtmlBegins(name, "CENTER")) {
            next = nest(lineFeedAtClose(), (style & ~HTML_RIGHT) | HTML_CENTRE, colour, link,
                        indent, "CENTER");
        } else if (HtmlBegins(name, "SMALL")) {
            next = nest(close + 1, (style & ~HTML_BIG) | HTML_SMALL, colour, link, indent, "SMALL");
        } else if (HtmlBegins(name, "BIG")) {
            next = nest(close + 1, (style & ~HTML_SMALL) | HTML_BIG, colour, link, indent, "BIG");
        } else if (HtmlBegins(name, "DIV")) {
            const M_DWORD s = ReadAlign(lt + 4, close, style);
            next = nest(lineFeedAtClose(), s, colour, link, indent, "DIV");
        } else if (HtmlBegins(name, "BQ")) {
            // BQ keeps the style but replaces the colour and adds to the indent.
            next = nest(lineFeedAtClose(), style, kHtmlQuoteColour, link, indent + kHtmlQuoteIndent,
                        "BQ");
        } else if (HtmlBegins(name, "BR")) {
            // BR opens no context: the next run starts on its line feed.
            next = lineFeedAtClose();
        } else if (HtmlBegins(name, "EM")) {
            next = nest(close + 1, (style & ~HTML_STRONG) | HTML_EM, colour, link, indent, "EM");
        } else if (name[0] == 'H' || name[0] == 'h') {
            static const char* kHeadings[] = {"H1", "H2", "H3", "H4", "H5", "H6"};
            int level = -1;
            for (int k = 0; k < 6 && level < 0; ++k)
                if (HtmlBegins(name, kHeadings[k])) level = k;
            if (level >= 0)
                next = nest(close + 1, (style & ~HTML_HEADINGS) | (HTML_H1 << level), colour, link,
                            indent, kHeadings[level]);
        } else if (HtmlBegins(name, "B")) {
            next = nest(close + 1, style | HTML_BOLD, colour, link, indent, "B");
        } else if (HtmlBegins(name, "I")) {
            next = nest(close + 1, style | HTML_ITALIC, colour, link, indent, "I");
        } else if (HtmlBegins(name, "U")) {
            next = nest(close + 1, style | HTML_UNDERLINE, colour, link, indent, "U");
        } else if (HtmlBegins(name, "P")) {
            // The first unit after "<P".
            const M_DWORD s = ReadAlign(lt + 2, close, style);
            next = nest(lineFeedAtClose(), s, colour, link, indent, "P");
        } else if (HtmlBegins(name, "A")) {
            // A link inside a link, or past HTML_MAX_LINKS, is skipped. Its text stays in the
            // enclosing context, and its closing tag is then matched against that context.
            if (!(doc_.flags & HTMLBOX_NO_LINKS) && link < 0 && doc_.LinkCount() < HTML_MAX_LINKS) {
                HTMLLink a;
                size_t j = lt + 2;
                size_t end = close;
                while (t_[j] && j < end) {
                    // The attribute names are looked for at every position inside the tag.
                    if (HtmlBegins(&t_[j], "INT")) {
                        a.internal = 1;
                        j += 3;
                    } else if (HtmlBegins(&t_[j], "NAME")) {
                        j = ReadQuoted(j + 4, a.name);
                    } else if (HtmlBegins(&t_[j], "HREF")) {
                        j = ReadQuoted(j + 4, a.href);
                    } else {
                        ++j;
                    }
                    // A quoted value may hold a '>': the tag ends after it.
                    if (j > end) end = FindClose(j);
                }
                if (!t_[end]) return end;
                // The index the link gets once pushed. Every run inside carries it, and the layout
                // uses it to record the link's rectangles and top.
                const int index = doc_.LinkCount();
                // A NAME-only anchor keeps the plain style but still carries its index.
                const bool hasHref = a.href[0] != 0;
                doc_.links.push_back(std::move(a));
                next =
                    nest(end + 1, hasHref ? style | HTML_LINK : style, colour, index, indent, "A");
            }
        } else if (name[0] == '/') {
            // A closing tag ends this context when its name begins with the context's name,
            // case-blind. At the top level the context is empty, so any closing tag that reaches
            // here ends the pass. Other closing tags are skipped.
            const size_t n = strlen(context);
            bool ours = true;
            for (size_t k = 0; k < n && ours; ++k) {
                M_WORD a = name[1 + k];
                if (a >= 'a' && a <= 'z') a = static_cast<M_WORD>(a - 32);
                ours = a == static_cast<M_BYTE>(context[k]);
            }
            if (ours) return close;
        }
        if (ended) return next;
        // The next run starts where the tag's text ended: after its '>', or on the line feed that
        // replaced it.
        i = runStart = next;
    }
    // The last run takes everything up to the terminator.
    AddHTMLRun(runStart, i, style, colour, link, indent);
    return i;
}

}  // namespace

// A null text gives an empty document.
HTMLDocument::HTMLDocument(const M_WORD* text, M_DWORD boxFlags) : flags(boxFlags) {
    HTMLText copy;
    for (const M_WORD* p = text; p && *p; ++p) copy.push_back(*p);
    copy.push_back(0);
    Build(std::move(copy));
}

HTMLDocument::HTMLDocument(const char* text, M_DWORD boxFlags) : flags(boxFlags) {
    HTMLText copy;
    // Each byte goes through M_BYTE, so units above 127 are widened as 128..255 and not
    // sign-extended.
    for (const char* p = text; p && *p; ++p) copy.push_back(static_cast<M_BYTE>(*p));
    copy.push_back(0);
    Build(std::move(copy));
}

void HTMLDocument::Build(HTMLText text) {
    UnicodeStrcpy(title, kHtmlDefaultTitle);
    HtmlParser parser(*this, text);
    if (flags & HTMLBOX_PLAIN) {
        // The whole text is one run in style 0 with no tag read. The length excludes the
        // terminator.
        parser.AddHTMLRun(0, text.size() - 1, 0, -1, -1, 0);
        return;
    }
    // With HTMLBOX_NO_LINKS the head pass is skipped, so TITLE and BODY tags reach the markup pass
    // like any other tag.
    if (!(flags & HTMLBOX_NO_LINKS)) parser.HeadPass();
    parser.ParseHTMLMarkup(0, 0, -1, -1, 0, "", 0);
}

void ClearHTMLDocument(HTMLDocument* document) {
    delete document;
}

// Returns text unchanged when out is null or max is not positive. Otherwise out is cleared first.
const M_WORD* ExtractDelimited(M_WORD* out, const M_WORD* text, M_WORD open, int max) {
    if (!out || max <= 0) return text;
    out[0] = 0;
    if (!text) return text;
    M_WORD close = open;
    if (open == '(') close = ')';
    if (open == '<') close = '>';
    if (open == '{') close = '}';
    if (open == '[') close = ']';
    const M_WORD* p = text;
    while (*p && *p != open && *p != '\n' && *p != '\r') ++p;
    // No opening character on the first line: the result is where the search stopped, at a line
    // end or the terminator.
    if (*p != open) return p;
    ++p;
    int n = 0;
    while (*p && *p != close && *p != '\n' && *p != '\r' && n < max - 1) out[n++] = *p++;
    out[n] = 0;
    return p;
}

const M_WORD* ParseMailAddress(const M_WORD* text, M_WORD* address, M_WORD* name, M_WORD* comment) {
    // Each part is read from the start of the text on its own. Example: for "Ann" <a@b> the
    // address stops at the '>' (10), the name at the second quote (4), and the comment at the
    // terminator (11), so the result is 11.
    const M_WORD* const stops[3] = {ExtractDelimited(address, text, '<', HTML_TEXT_LIMIT),
                                    ExtractDelimited(name, text, '"', HTML_TEXT_LIMIT),
                                    ExtractDelimited(comment, text, '(', HTML_TEXT_LIMIT)};
    return std::max({stops[0], stops[1], stops[2]});
}
