// The main menu, the account login box and the front-end button column.
#include <cstdio>
#include <cstring>

#include "FrameBuf.h"
#include "Platform.h"
#include "ProcessFlags.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "gumps/ToggleControlGump.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginState.h"
#include "login/LoginToApp.h"
#include "net/ClientSock.h"
#include "resources/BlitTarget.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "view/WorldView.h"

namespace {

// The frame of a gump as a blit target.
BlitTarget FrontEndGumpsFrameTarget(CGump* gump) {
    // Wraps frame 0's pixels with the gump's own pitch, width and height, so art drawn through it
    // lands in that gump's frame block.
    return BlitTarget(gump->FramePixels(0), gump->pitch, gump->width, gump->height);
}

// Builds a text label from a TEXT input control: the text is set and rendered before the control
// is put into the parent, and tooltipId -1 is given to it, as the login box also gives itself.
CInputControlGump* AddLabel(CGump* parent, int x, int y, int w, int h, const char* text, int font,
                            int hue) {
    auto* label = new CInputControlGump(x, y, parent, w, h, CInputControlGump::TEXT,
                                        CInputControlGump::MAX_TEXT, font, hue, FALSE, FALSE, 0);
    label->SetText(text);
    label->RedrawText();
    label->PutInGump(parent);
    label->tooltipId = -1;
    return label;
}

// Makes a push button that starts UP and calls callback; the hover art is set before the button
// joins the parent, and the button is returned so callers can set disabled or flashing on it.
CButtonGump* FrontEndGumpsAddButton(CGump* parent, int x, int y, int up, int pressed, int hover,
                                    GumpCallback callback, int tooltip) {
    auto* button =
        new CButtonGump(x, y, parent, CButtonGump::PUSH, CButtonGump::UP, callback, up, pressed, 0);
    button->hoverArt = hover;
    button->PutInGump(parent);
    button->tooltipId = tooltip;
    return button;
}

}  // namespace

CGump* frontend::quitQuestion = nullptr;
void (*frontend::heldLoginCompletion)() = nullptr;
GumpHandle frontend::requestWait;
char frontend::currentShardName[64] = {};
char frontend::currentCharName[31] = {};

// Builds the fixed button column from the table below; each row carries position, up, pressed and
// hover art, tooltip, callback, and whether the button starts disabled or belongs only to
// front-end gumps.
void AddFrontEndButtons(CGump* gump) {
    struct Row {
        int x, y, up, pressed, hover, tooltip;
        GumpCallback callback;
        bool disabled, logoutOnly;
    };
    // Two rows, account page and main web site, are added but disabled; the exit row sits at the
    // top right (555, 4) rather than in the column at x 14.
    static const Row kRows[] = {
        {14, 268, 5516, 5518, 5517, 100003, &CGump::OpenAccountPage, true, false},
        {14, 146, 5519, 5521, 5520, 100000, &CGump::OpenMainWebSite, true, false},
        {555, 4, 5513, 5515, 5514, 100011, &CGump::ExitProgram, false, false},
        {14, 205, 5522, 5524, 5523, 100001, &CGump::OpenSignUpPage, false, false},
        {14, 434, 5525, 5527, 5526, 100002, &CGump::OpenSupportPage, false, false},
        {14, 386, 5510, 5512, 5511, 100005, &CGump::LogoutToMainMenu, false, true},
        {14, 410, 5507, 5509, 5508, 100006, &CGump::ShowCredits, false, false},
    };
    // A null gump gets no buttons.
    if (!gump) return;
    for (const Row& r : kRows) {
        // The logout-to-main-menu row is skipped on any gump whose IsFrontEndGump reports false.
        if (r.logoutOnly && !gump->IsFrontEndGump()) continue;
        CButtonGump* b =
            FrontEndGumpsAddButton(gump, r.x, r.y, r.up, r.pressed, r.hover, r.callback, r.tooltip);
        // Disabled is set after the button is already in the gump, so a disabled row still exists
        // as a child.
        b->disabled = r.disabled;
    }
}

// ---- CMainMenuGump ----

CMainMenuGump* CMainMenuGump::Make() {
    return new CMainMenuGump();
}

// A 640 by 480 gump at the screen origin; every size set below matches it.
CMainMenuGump::CMainMenuGump() : CGump(0, 0, nullptr, nullptr, 1, 640, 480) {
    name = "MainMenu gump";
    LoginToApp::Get().SetInWorld(FALSE);
    // The front end is drawn at the screen's corner wherever the play
    // window was moved to.
    g_viewX = 0;
    g_viewY = 0;
    g_loginComplete = FALSE;
    // A login completion held by an earlier front end never runs.
    frontend::heldLoginCompletion = nullptr;
    // The gameplay size is set first, then the display hooks run (full screen only), the main
    // bitmap is rebuilt and the window resized, with the screen invalidated both before and after.
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    InvalidateScreen();
    if (FullScreen) {
        DisplayModeHookA();
        DisplayModeHookB();
    }
    CGumpManager::RecreateMainBitmap();
    ResizeMainWindow(0, 0, 640, 480);
    InvalidateScreen();
    // Matches the background art drawn over the tiles below.
    artId = 5500;
    LoginToApp::Get().ClearBackBuffer();

    // If no frame block can be had, nothing is drawn, but the login box and buttons are still
    // built.
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        const BlitTarget whole(pixels, pitch, width, height);
        int tw = 0, th = 0;
        // Tile 3604 is repeated from the origin in steps of its own size: with a 100 by 100 tile,
        // x runs 0 to 600 and y 0 to 400.
        GetGumpArtSize(3604, &tw, &th);
        // A missing tile would repeat for ever.
        if (tw > 0 && th > 0)
            for (int ty = 0; ty < height; ty += th)
                for (int tx = 0; tx < width; tx += tw) DrawGumpArt(CopySpan, 3604, tx, ty, whole);
        // Drawn after the tiles with the transparent span handler, so art 5500 and 5536 sit over
        // them.
        DrawGumpArt(CopySpanTransparent, 5500, 0, 0, whole);
        DrawGumpArt(CopySpanTransparent, 5536, 0, 4, whole);
    }

    auto* login = new CAcctLoginGump();
    // Set before the fields are filled; OnAccept reaches the box only through this global.
    pAcctLoginGump = login;
    // An empty stored account leaves the field as the constructor made it.
    if (AcctID[0]) {
        login->accountField->SetText(AcctID);
        login->accountField->RedrawText();
    }
    if (RememberAcctPW) {
        login->passwordField->SetText(AcctPassword);
        // The password field has the keys: what is typed goes after the
        // remembered password, as after End, not in front of it.
        login->passwordField->HandleKey(CInputControlGump::KEY_END);
    }
    login->PutInGump(this);
    // With noHit FALSE, HitTest reports any visible point inside the 640 by 480 area.
    noHit = FALSE;
    extraGump = nullptr;
    AddFrontEndButtons(this);
}

// extraGump is owned and deleted here; the server list is deleted only when its ownerGump is this
// menu.
CMainMenuGump::~CMainMenuGump() {
    delete extraGump;
    extraGump = nullptr;
    // The server-mode shard list is the menu's own.
    if (pServerListGump && pServerListGump->ownerGump.get() == this) delete pServerListGump;
    // Cleared only if it still points at this menu, so a newer menu is left registered.
    if (GraphicManager::pMainMenuGump == this) GraphicManager::pMainMenuGump = nullptr;
}

void CMainMenuGump::DrawContents(const RECT& dirty) {
    CGump::DrawContents(dirty);
}

BOOL CMainMenuGump::HitTest(int px, int py) {
    return visible && !noHit && px >= 0 && py >= 0 && px < width && py < height;
}

void CMainMenuGump::HandleLButtonDown(int, int) {
    BringToFront(this, 1);
}

// Either button's release drops the mouse capture.
void CMainMenuGump::HandleLButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

void CMainMenuGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

void CMainMenuGump::HandleMouseMove(int, int) {
    MouseManager::SetCursorType(17);
}

void CMainMenuGump::OnAccept() {
    // The fields Enter means are the login box's.
    if (pAcctLoginGump) pAcctLoginGump->Connect();
}

// The next sibling is read before each child updates, so a child that unlinks or deletes itself in
// UpdateState does not break the walk.
void CMainMenuGump::UpdateState() {
    for (CGump* child = firstChild; child;) {
        CGump* following = child->next;
        child->UpdateState();
        child = following;
    }
}

// ---- CAcctLoginGump ----

CAcctLoginGump* pAcctLoginGump = nullptr;

CAcctLoginGump::CAcctLoginGump() : CGump(0, 0, nullptr, nullptr, 1, 640, 480) {
    name = "AcctLogin gump";
    artId = 1040;
    tooltipId = -1;
    // The frame and the art are drawn once into frame 0; if the block cannot be had, the labels
    // and fields are still built.
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        DrawTiledFrameAt(128, 288, 451, 157, 5054, pixels - 2, FALSE);
        DrawGumpArt(CopySpanTransparent, 1418, 286, 45, FrontEndGumpsFrameTarget(this));
    }
    AddLabel(this, 250, 303, 320, 30, "Log in to Tarrowmere", 2, 847);
    char version[96];
    // snprintf cuts a long version text to fit the 96 bytes, always terminated.
    snprintf(version, sizeof version, "TW Version %s.", LoginToApp::Get().VersionText());
    AddLabel(this, 283, 453, 360, 30, version, 9, 846);
    AddLabel(this, 180, 343, 160, 30, "Account Name", 2, 847);

    // Both fields sit at x 328, 210 by 30, font 5, hue 847; inset becomes the top margin (0 for
    // the account, 2 for the password), and max caps the text length.
    auto field = [this](int fy, int inset, int tooltip, int max) {
        auto* f = new CInputLineGump(328, fy, this, 210, 30, CInputControlGump::TEXT, max, 5, 847,
                                     TRUE, FALSE, 0);
        f->hoverHue = 696;
        f->selectedHue = 35;
        f->leftMargin = 7;
        f->topMargin = static_cast<M_BYTE>(inset);
        f->PutInGump(this);
        f->tooltipId = tooltip;
        return f;
    };
    accountField = field(343, 0, 100009, FIELD_MAX);
    AddLabel(this, 180, 383, 140, 30, "Password", 2, 847);
    // A stored password of 30 characters must fit whole.
    passwordField = field(383, 2, 100010, login::kCharField);
    passwordField->masked = TRUE;
    // The password field starts selected, the account field does not, so the password shows the
    // selected hue first.
    passwordField->selected = TRUE;
    // Focused first: the field draws its caret only while it has the
    // keyboard, and taking the keyboard does not repaint it.
    CGumpManager::SetActiveGump(passwordField);
    passwordField->RedrawText();

    AddLabel(this, 348, 419, 320, 30, "Save Password", 9, 902);
    // The toggle starts at 1 when passwords are remembered, 0 otherwise.
    savePassword = new CToggleControlGump(328, 417, this, 210, 211, 9, 902, nullptr,
                                          RememberAcctPW ? 1 : 0, 0, 0);
    savePassword->PutInGump(this);
    savePassword->tooltipId = 1053;

    connectArrow =
        FrontEndGumpsAddButton(this, 610, 445, 5540, 5542, 5541, &CGump::Connect, 100008);
    // With the two periods set here, the flashing itself is turned on and off by UpdateState
    // through flashArt.
    connectArrow->flashOffPeriod = 12;
    connectArrow->flashOnPeriod = 6;
    AddFrontEndButtons(this);
}

CAcctLoginGump::~CAcctLoginGump() {
    // Cleared only when the global still names this box.
    if (pAcctLoginGump == this) pAcctLoginGump = nullptr;
}

void CAcctLoginGump::DrawContents(const RECT& dirty) {
    CGump::DrawContents(dirty);
}

BOOL CAcctLoginGump::HitTest(int px, int py) {
    // Unlike the main menu's, this test ignores visible and noHit.
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CAcctLoginGump::HandleLButtonDown(int, int) {
    BringToFront(this, 1);
}

void CAcctLoginGump::HandleLButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

void CAcctLoginGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

// Only the two text fields count, and clicking the one already selected changes nothing; otherwise
// the selection moves to the clicked field and both redraw, so their hues swap.
void CAcctLoginGump::HandleChildEvent(CGump* child) {
    if (child != accountField && child != passwordField) return;
    auto* field = static_cast<CInputLineGump*>(child);
    if (field->selected) return;
    accountField->selected = child == accountField;
    passwordField->selected = child == passwordField;
    accountField->RedrawText();
    passwordField->RedrawText();
}

void CAcctLoginGump::OnActivate() {
    BringToFront(this, 1);
    // Any focus other than the account field counts as the password field: with focus on the
    // save-password toggle, from is the password field and to is the account field.
    CInputLineGump* from = g_focusGump == accountField ? accountField : passwordField;
    CInputLineGump* to = from == accountField ? passwordField : accountField;
    from->Deactivate();
    from->selected = FALSE;
    to->selected = TRUE;
    from->RedrawText();
    CGumpManager::SetActiveGump(to);
    // The caret goes after the text, as End puts it: at its start, a name
    // typed into a remembered one went in front of it, and the player
    // logged in as both.
    to->HandleKey(CInputControlGump::KEY_END);
}

void CAcctLoginGump::UpdateState() {
    // Art 5541, the same as the arrow's hover art, is set only while both fields hold text, for
    // example "abc" and "x"; with either empty it is 0. This is done before the children update.
    connectArrow->flashArt =
        (accountField->TextLength() > 0 && passwordField->TextLength() > 0) ? 5541 : 0;
    // As in the main menu, the next sibling is kept first so a child may remove itself during its
    // update.
    for (CGump* child = firstChild; child;) {
        CGump* following = child->next;
        child->UpdateState();
        child = following;
    }
}
