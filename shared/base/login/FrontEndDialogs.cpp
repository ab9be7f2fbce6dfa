// The play and delete dialogs and the yes/no question.
#include <cstdio>

#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

// A backdrop without width cannot be drawn: the dialog would be a gump no
// one sees that still takes the clicks.
void CheckFrameWidth(int frameWidth) {
    // Every dialog constructor checks its backdrop width here before drawing; the delete dialog
    // checks the width of its tile art 2600 rather than its own width.
    if (frameWidth <= 0) TWReport::fatal("%s: assertion failed: frame_width.\n", __FILE__);
}

// Text drawn into the gump's frame, wrapped to wrapWidth and clipped to clip.
void DrawFrameText(CGump* gump, const char* text, int x, int y, int font, int hue, int wrapWidth,
                   const RECT& clip) {
    // A frame without pixels draws no text, and the call just returns.
    M_WORD* pixels = gump->FramePixels(0);
    if (!pixels) return;
    BlitTarget target = BlitTarget(pixels, gump->pitch, gump->width, gump->height).Clipped(clip);
    FontManager::DrawstringBuf(x, y, font, hue, text, wrapWidth, target, 0, 0, FALSE);
}

// Each button starts in the UP state, takes the hover art and goes into the parent's children.
CButtonGump* AddButton(CGump* parent, int x, int y, int up, int pressed, int hover,
                       GumpCallback callback) {
    auto* b =
        new CButtonGump(x, y, parent, CButtonGump::PUSH, CButtonGump::UP, callback, up, pressed, 0);
    b->hoverArt = hover;
    b->PutInGump(parent);
    return b;
}

// The play and delete dialogs both call this from their destructors, so the selection comes back
// however the dialog closes (its Close button, a right click, or Esc through OnCancel). It does
// nothing when no selection screen exists.
void ShowSelection() {
    if (pLGump) pLGump->Show();
}

}  // namespace

// Frame block 0 has the dialog's size, and the constructors draw their backdrop and text into it.
CFrontEndDialog::CFrontEndDialog(int x, int y, int w, int h)
    : CGump(x, y, nullptr, nullptr, 1, w, h) {
    NewFrameBlock(0, w, h);
}

// Enter arrives as 13 or 10 and Esc as 27. A return of 1 marks the key as handled; 0 lets it go
// elsewhere.
int CFrontEndDialog::HandleKey(int code) {
    if (code == 13 || code == 10) {
        OnAccept();
        return 1;
    }
    if (code == 27) {
        OnCancel();
        return 1;
    }
    return 0;
}

// A press raises the dialog and records the grab point, which the following drag moves measure
// from.
void CFrontEndDialog::HandleLButtonDown(int px, int py) {
    BringToFront(this, 1);
    dragging_ = TRUE;
    grabX = px;
    grabY = py;
}

void CFrontEndDialog::HandleMouseDrag(int px, int py) {
    if (!dragging_) return;
    DragMove(px, py);
}

// Releasing the button ends the drag and frees the mouse capture.
void CFrontEndDialog::HandleLButtonUp(int, int) {
    dragging_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

// The dialog deletes itself inside its own handler, so nothing may touch its members after this
// line. The subclasses' OnCancel calls this method with (0, 0), so Esc closes the dialog the same
// way.
void CFrontEndDialog::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

// ---- CPlayCharGump ----

CPlayCharGump::CPlayCharGump(const char* characterName, const char*)
    : CFrontEndDialog(121, 102, GumpArtWidth(1140), GumpArtHeight(1140)) {
    name = "PlayChar gump";
    CheckFrameWidth(width);
    if (M_WORD* pixels = FramePixels(0))
        DrawGumpArt(CopySpanTransparent, 1140, 0, 0, BlitTarget(pixels, pitch, width, height));
    const RECT all{0, 0, width, height};
    DrawFrameText(this, "Password", 60, 125, 2, 902, width - 120, all);
    char question[64];
    snprintf(question, sizeof question, "Play as %s?", characterName ? characterName : "");
    DrawFrameText(this, question, 60, 50, 2, 902, width - 120, all);

    // The masked password field is made the active gump, so typing goes into it rather than into
    // the hidden selection.
    passwordField = new CInputControlGump(60, 130, GumpArtWidth(1141), GumpArtHeight(1141) + 1,
                                          this, 1142, 1143, CInputControlGump::TEXT,
                                          login::kCharField, 1, 902, TRUE, FALSE, 0);
    passwordField->leftMargin = 12;
    passwordField->topMargin = 5;
    passwordField->masked = TRUE;
    passwordField->selected = TRUE;
    passwordField->PutInGump(this);
    passwordField->RedrawText();
    CGumpManager::SetActiveGump(passwordField);
    AddButton(this, 117, 190, 1147, 1148, 1149, &CGump::PlayChar);
    AddButton(this, 204, 190, 1144, 1145, 1146, &CGump::Close);
}

CPlayCharGump::~CPlayCharGump() {
    ShowSelection();
}

// ---- CDeleteCharGump ----

namespace {
// The size is two tiles of art 2600 plus a fixed inner area. With a 20-pixel tile the dialog is
// 308 wide, and in a 640-wide window it sits at x = 320 - 154 = 166.
int DeleteWidth() {
    return 2 * GumpArtWidth(2600) + 268;
}
int DeleteHeight() {
    return 2 * GumpArtHeight(2600) + 124;
}
}  // namespace

CDeleteCharGump::CDeleteCharGump(const char* characterName, const char*)
    : CFrontEndDialog(GraphicManager::getGameplayWindowPixelWidth() / 2 - DeleteWidth() / 2,
                      GraphicManager::getGameplayWindowPixelHeight() / 2 - DeleteHeight() / 2,
                      DeleteWidth(), DeleteHeight()) {
    name = "DeleteChar gump";
    CheckFrameWidth(GumpArtWidth(2600));
    if (M_WORD* pixels = FramePixels(0)) DrawTiledFrame(2600, pixels - 2, FALSE);
    char question[64];
    snprintf(question, sizeof question, "Permanently delete %s?",
             characterName ? characterName : "");
    DrawFrameText(this, question, 60, 50, 2, 902, width - 120, RECT{0, 0, width, height});
    const int bw = GumpArtWidth(1150), bh = GumpArtHeight(1150);
    // x0 centres a row four buttons wide. Delete takes the first place and cancel the fourth: with
    // a width of 308 and a button 40 wide, x0 is 74 and cancel sits at 194. The row sits two
    // button heights above the bottom.
    const int x0 = (width - 4 * bw) / 2, by = height - 2 * bh;
    AddButton(this, x0, by, 1153, 1155, 1154, &CGump::DelChar);
    AddButton(this, x0 + 3 * bw, by, 1150, 1152, 1151, &CGump::Close);
    // Enter deletes, Esc cancels: the hidden selection must not hear them.
    CGumpManager::SetActiveGump(this);
}

CDeleteCharGump::~CDeleteCharGump() {
    ShowSelection();
}

// ---- CYesNoGump ----

CYesNoGump::CYesNoGump(const char* text, GumpCallbackFn first, GumpCallbackFn second, CGump* owner)
    : CFrontEndDialog(GraphicManager::getGameplayWindowPixelWidth() / 2 - GumpArtWidth(2070) / 2,
                      GraphicManager::getGameplayWindowPixelHeight() / 2 - GumpArtHeight(2070) / 2,
                      GumpArtWidth(2070), GumpArtHeight(2070)),
      questionOwner(owner) {
    name = "YesNo gump";
    CheckFrameWidth(width);
    // Making the question modal gives it the input until it closes.
    CGumpManager::SetModalGump(this);
    if (M_WORD* pixels = FramePixels(0))
        DrawGumpArt(CopySpanTransparent, 2070, 0, 0, BlitTarget(pixels, pitch, width, height));
    // The text wraps at 115 pixels and is clipped to the box from (33, 30) to (148, 63).
    DrawFrameText(this, text ? text : "", 33, 30, 1, 902, 115, RECT{33, 30, 148, 63});
    // The first callback's button is the right-hand one at x 100; the second's is on the left at x
    // 37.
    AddButton(this, 100, 75, 2074, 2075, 2076, first);
    AddButton(this, 37, 75, 2071, 2072, 2073, second);
}

CYesNoGump::~CYesNoGump() {
    // Each pointer is cleared only if it still points here, so a newer modal gump or quit question
    // stays in place.
    if (CGumpManager::modalGump == this) CGumpManager::modalGump = nullptr;
    if (frontend::quitQuestion == this) frontend::quitQuestion = nullptr;
}

// Unlike the base class, a right click here only frees the capture and keeps the question open.
void CYesNoGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}
