// CUnicodeBarkGump: a bark (comm/BarkGump.h) of 16-bit text, measured and
// drawn in the configured bark font (BarkFontNumber) with a dark outline.
//
// A server's speech may carry 32,000 units, thousands of lines: the bark
// keeps its whole measured size (its place, its stack and its time come
// from it) but its frame holds only the band of rows the screen can show,
// rendered from the lines that reach that band.  The band follows the bark
// when it moves so far that other rows come on screen.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "comm/BarkGump.h"
#include "resources/UnicodeFont.h"

class CDynamicObj;

class CUnicodeBarkGump : public CBarkGump {
public:
    // Reads the speaker record (world/SpeakerRecord.h) set just before;
    // gump is the open gump that shows the object's holder, or null.  A null
    // language gives "enu".  The new gump puts itself on screen; the gump
    // manager owns it.
    CUnicodeBarkGump(CDynamicObj* object, const M_WORD* text, int hue, int font,
                     const char* language, CGump* gump);

    int GetKind() override { return 0; }
    // The text as it came, terminated (GetText gives it in 8 bits).
    const M_WORD* WideText() const { return wide_.data(); }
    // Renders the rows on screen in that hue.
    void RenderText(int textHue) override;
    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;

    // Makes one and deletes it at once when its owner lies in a closed
    // container.
    static void Create(CDynamicObj* object, const M_WORD* text, int hue, int font,
                       const char* language, CGump* gump);

protected:
    Size Measure(int wrapWidth) override;
    void NewFrame() override;

private:
    // Renders the band of rows the screen can show, unless the frame holds
    // them already (always, with force).
    void ShowRowsOnScreen(bool force);
    void RenderRows(int top, int rows);

    std::vector<M_WORD> wide_;
    std::vector<UnicodeWrappedLine> lines_;
    int shownHue_ = 0;
};
