// The rules the HTML box's layout, measuring and hit testing share
// (HTMLLayout.cpp, HTMLPaint.cpp): what breaks a line, what a character
// advances the pen, and the Unicode fonts' style put back afterwards.
#pragma once

#include "TWTypes.h"
#include "comm/HTMLDocument.h"
#include "resources/UnicodeFont.h"

inline bool IsHtmlSpace(M_WORD c) {
    return c == ' ';
}

inline int HtmlAdvance(M_WORD c) {
    return c == '\n' ? 0 : UnicodeGetCharWidth(c);
}

inline bool HtmlCanWrap(M_DWORD flags) {
    return !(flags & (HTMLBOX_SINGLE_LINE | HTMLBOX_NO_WRAP | HTMLBOX_ELLIPSIS));
}

// Saves the Unicode fonts' style and font and puts them back.
class HtmlStyleScope {
public:
    HtmlStyleScope() : style_(UnicodeGetStyle()), font_(UnicodeGetCurrentFont()) {}
    ~HtmlStyleScope() {
        UnicodeSetStyle(style_);
        UnicodeSetCurrentFont(font_);
    }
    HtmlStyleScope(const HtmlStyleScope&) = delete;
    HtmlStyleScope& operator=(const HtmlStyleScope&) = delete;

private:
    M_DWORD style_;
    int font_;
};
