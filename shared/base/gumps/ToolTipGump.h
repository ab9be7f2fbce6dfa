// ToolTipGump: the small framed box of text that the drawing pass shows when
// the mouse has rested on a gump long enough (CGumpManager::UpdateToolTip).
//
// The text is measured into a box about twice as wide as it is tall, framed
// by nine pieces of gump art (3000-3008, each of an exact size) and drawn in
// the tool-tip colour with a dark outline.  The box links itself at the head
// of the top-level list; the drawing pass closes it again.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

class ToolTipGump : public CGump {
public:
    // The frame art ids and their sizes.
    static constexpr int FRAME_ART_FIRST = 3000;
    static constexpr int FRAME_PIECES = 9;
    // Where the text area begins inside the frame.
    static constexpr int INSET = 4;

    ToolTipGump(int x, int y, const M_WORD* text);
    ~ToolTipGump() override = default;

    // A built tip's picture and what it was built from.  The drawing pass
    // keeps one while the same tip stays up, so that each later pass copies
    // the picture instead of measuring and drawing the text again.
    struct Look {
        std::vector<M_WORD> text;  // with its terminator; empty: none kept
        int font = 0;
        int colour = 0;
        BOOL wide = FALSE;  // drawn for 5-6-5 pixels
        int width = 0;
        int height = 0;
        int textWidth = 0;
        int textHeight = 0;
        std::vector<M_WORD> pixels;  // height rows of FramePitch(width)
        void Forget() {
            text.clear();
            pixels.clear();
        }
    };
    // The tip of text: a copy of look's picture when look holds the same
    // text in the current font, colour and pixel layout; otherwise built
    // anew and kept in look.
    static ToolTipGump* Make(int x, int y, const M_WORD* text, Look& look);

    // TRUE when all nine frame pieces exist at exactly their sizes.
    static BOOL HasFrameArt();
    // The tool-tip font (a Unicode font number, 0 to 2).
    static int GetFont();

    void HandleLButtonDown(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMoveAway() override;
    BOOL IsToolTipGump() override { return TRUE; }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void SetPosition(int newX, int newY) {
        x = newX;
        y = newY;
    }

    int innerLeft = 0;
    int innerTop = 0;
    // The wrapped text's area, 2 pixels larger than the text each way.
    int textWidth = 0;
    int textHeight = 0;
    int textX = 0;
    int textY = 0;

    // The text box's size for a text in the current Unicode font: the wrap
    // width grows in steps of 16 from the widest word until it is at least
    // twice the wrapped height.
    static void MeasureText(const M_WORD* text, int* wrapWidth, int* wrappedHeight);

private:
    ToolTipGump(int x, int y, const Look& look);
    void DrawFrame();
    void DrawText(const M_WORD* text);
};
