// CHueGump: the hue picker.  A grid of 200 swatches (20 columns x 10 rows,
// 8 x 8 pixels each) shows one of five shades of the hues 2 to 1001; the
// shade slider and its two arrows choose the shade, a press or drag in the
// grid the hue, OK closes.  It serves the server's request (message 0x95,
// answered with 0x95 when it closes) and the options' colour items (which
// hear of the hue, or -1 when the picker was cancelled).
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "resources/BlitTarget.h"

class CThumbGump;

class CHueGump : public CGump {
public:
    static constexpr int kArt = 2310;
    static constexpr RECT kGrid{34, 34, 193, 113};  // bounds inclusive
    static constexpr int kColumns = 20, kRows = 10, kSwatch = 8, kShades = 5;
    static constexpr int kFirstHue = 2, kLastHue = 1001;

    // The hue of a swatch (row, column) in a shade, and the swatch and shade
    // of a hue (FALSE for a hue outside the grid).
    static int HueAt(int row, int column, int shade) {
        return kFirstHue + 100 * row + 5 * column + shade;
    }
    static BOOL SwatchOf(int hue, int* row, int* column, int* shade);

    // The options' picker: a preview of gump art (textPreview 0) or of the
    // label in the hue (1).  Null, with a log line, without its art.
    static CHueGump* Create(int x, int y, int previewArt, BOOL textPreview, const char* label,
                            M_WORD hue = 3);
    // The server's request, centred on the screen with hue 3.
    static CHueGump* CreateForServer(M_DWORD serial, M_WORD echo, M_WORD itemArt);
    ~CHueGump() override;

    M_WORD Hue() const { return hue_; }
    int Shade() const { return shade_; }
    void ShadeUp();
    void ShadeDown();
    void Redraw();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    BOOL IsHueGump() override { return TRUE; }
    // The shade arrows.
    void RunCallback(DialogCallback which) override;
    // The server's pickers are capped; the options' own is one at a time.
    WindowKind CapKind() override { return reply_ ? WindowKind::HuePicker : WindowKind::Uncapped; }
    // The server's picker answers with the hue it shows, as OK does; the
    // destructor answers through it too.
    void AnswerClose() override;

    // The options' colour item: told of the hue when the picker closes, -1
    // when it was cancelled.
    void (*optionCallback)(int hue) = nullptr;

private:
    CHueGump(int x, int y);
    void Build();
    // The swatch under a gump point becomes the hue; FALSE outside the grid.
    BOOL PickAt(int x, int y);
    void DrawPreview(const BlitTarget& frame);

    CThumbGump* slider_ = nullptr;
    BOOL artPreview_ = FALSE;
    BOOL textPreview_ = FALSE;
    BOOL itemPreview_ = FALSE;
    BOOL reply_ = FALSE;
    BOOL answered_ = FALSE;
    BOOL cancelled_ = FALSE;
    M_DWORD serial_ = 0;
    M_WORD echo_ = 0;
    M_WORD itemArt_ = 0;
    int previewArt_ = 0;
    char label_[128] = {};
    M_WORD hue_ = 3;
    int shade_ = 1;
    BOOL held_ = FALSE;
    BOOL pressInGrid_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
};
