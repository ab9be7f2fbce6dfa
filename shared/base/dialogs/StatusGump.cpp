// The status gump's life and pictures: construction and placing, the list
// of other mobiles' bars, the two frames drawn from the status record, and
// the name editor.
#include "dialogs/StatusGump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FrameBuf.h"
#include "TWReport.h"
#include "dialogs/DialogDrawing.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "login/CharCreation.h"
#include "login/LoginToApp.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "view/AnimFrames.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// Frame 0 is the full status sheet and frame 1 is the minimized bar; ShowState picks between them
// from minimized.
constexpr int kSheetFrame = 0;
constexpr int kBarFrame = 1;
// The minimize button's rectangle on the sheet, inclusive.
constexpr int kMinimizeLeft = 240, kMinimizeTop = 112, kMinimizeRight = 263, kMinimizeBottom = 136;
// The name editor: place on the bar, height, longest name, font and hue.
constexpr int kRenameX = 13, kRenameY = 12, kRenameHeight = 16, kRenameMax = 29, kRenameFont = 1,
              kRenameHue = 14;
// State values in which another mobile's bar is not tinted.
constexpr int kUntintedStates[] = {3, 4};
// The player's status flags that colour the first gauge.
constexpr M_BYTE kPoisonedFlag = 0x04, kBlessedFlag = 0x08;

// The record's name as text: at most its field, terminated.
const char* NameOf(const StatusRecord& record, char (&buffer)[sizeof(StatusRecord::name)]) {
    // The whole field is copied and the last byte forced to a terminator, so an unterminated name
    // is cut one character short of the field.
    memcpy(buffer, record.name, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

void DrawText(const BlitTarget& target, int x, int y, const char* text) {
    FontManager::DrawString(x, y, CStatusGump::TEXT_FONT, CStatusGump::TEXT_HUE, text, target);
}

void DrawNumber(const BlitTarget& target, int x, int y, unsigned value) {
    char text[16];
    snprintf(text, sizeof text, "%u", value);
    DrawText(target, x, y, text);
}

void DrawPair(const BlitTarget& target, int x, int y, unsigned current, unsigned maximum) {
    char text[32];
    snprintf(text, sizeof text, "%u/%u", current, maximum);
    DrawText(target, x, y, text);
}

// A gauge at (GAUGE_X, y): its background, and over it the fill cut to the
// filled width.
void DrawGauge(const BlitTarget& target, int y, int fillArt, unsigned current, unsigned maximum) {
    DrawGumpPixels(CopySpanTransparent, CStatusGump::GAUGE_ART, CStatusGump::GAUGE_X, y, target);
    // The filled width comes from GaugeWidth, and the fill art is clipped to that width and 11
    // rows, so only that much of it shows over the background.
    const int filled = GaugeWidth(CStatusGump::GAUGE_WIDTH, current, maximum);
    const RECT clip{CStatusGump::GAUGE_X, y, CStatusGump::GAUGE_X + filled, y + 11};
    DrawGumpPixels(CopySpanTransparent, fillArt, CStatusGump::GAUGE_X, y, target.Clipped(clip));
}

}  // namespace

CStatusGump* NextStatusGump(CGump* from) {
    // A null argument starts at the head of the gump list, so NextStatusGump(nullptr) followed by
    // NextStatusGump(g) visits every status gump in list order.
    for (CGump* g = from ? from->next : g_gumpList; g; g = g->next)
        if (g->IsStatusGump()) return static_cast<CStatusGump*>(g);
    return nullptr;
}

CStatusGump::CStatusGump(CMobile* mobile, BOOL minimizedIn)
    : CGump(0, 0, nullptr, mobile, 2, FramePitch(GumpArtWidth(SHEET_ART)),
            GumpArtHeight(SHEET_ART)) {
    name = "status gump";
    // The base takes art 0 for the player's gumps; this gump is hit on its
    // frames.
    artId = -1;
    isPlayer = mobile && mobile->IsPlayer();
    if (mobile) {
        // The first status gump of a mobile takes its first link; any later one takes the second
        // link, replacing what was there.
        if (!mobile->gump)
            mobile->gump = this;
        else
            mobile->gump2 = this;
    }
    const int barArt = isPlayer ? PLAYER_BAR_ART : OTHER_BAR_ART;
    minimizedWidth = GumpArtWidth(barArt);
    minimizedHeight = GumpArtHeight(barArt);
    NewFrameBlock(kSheetFrame, width, height);
    NewFrameBlock(kBarFrame, minimizedWidth, minimizedHeight);
    // Any nonzero argument is normalised to TRUE before the size used for placing is read.
    minimized = minimizedIn ? TRUE : FALSE;

    // Centred on the mouse by the bar's size, inside the screen.
    int mouseX = 0, mouseY = 0;
    MouseManager::GetMousePos(&mouseX, &mouseY);
    // The gump is centred on the pointer by the bar's size, then clamped so that its drawn size
    // stays inside the display and x and y never go below 0. For example, a pointer at x 10 with a
    // 100-wide bar gives −40, which becomes 0.
    x = std::max(0, std::min(mouseX - minimizedWidth / 2, g_displayWidth - 1 - DrawWidth()));
    y = std::max(0, std::min(mouseY - minimizedHeight / 2, g_displayHeight - 1 - DrawHeight()));
    // The restore and icon positions both start at the opening place.
    restoreX = iconX = x;
    restoreY = iconY = y;

    // Both frames are drawn before the minimize button is added. ShowState then runs last so the
    // new button's visibility matches the state.
    Refresh();
    (new CButtonGump(kMinimizeLeft, kMinimizeTop, kMinimizeRight, kMinimizeBottom, this,
                     CButtonGump::PUSH, CButtonGump::UP,
                     static_cast<GumpCallback>(&CGump::Minimize), 0))
        ->PutInGump(this);
    ShowState();
}

void CStatusGump::SaveToDesktop(DesktopWriter& writer) {
    // Only the player's own status gump writes a desktop record; other mobiles' bars are not
    // saved.
    if (pPlayerObject && owner == static_cast<CObj*>(pPlayerObject))
        writer.AddPlaced(DSK_STATUS, *this);
}

CStatusGump::~CStatusGump() {
    // Leaving the dock group and clearing every other status gump's dockPartner to this one leaves
    // no bar pointing at the freed gump.
    LeaveGroup();
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g))
        if (g->dockPartner == this) g->dockPartner = nullptr;
    // The mobile's two links to this gump are cleared by the gump base,
    // which forgets the gump in its owner.
}

CMobile* CStatusGump::Mobile() const {
    return owner && owner->IsMobile() ? static_cast<CMobile*>(owner) : nullptr;
}

void CStatusGump::ShowState() {
    currentFrame = minimized ? kBarFrame : kSheetFrame;
    // The rename editor is visible only on the minimized bar. Every other child, such as the
    // minimize button, is visible only on the sheet.
    for (CGump* c = firstChild; c; c = c->next)
        c->visible = (c == renameInput) == (minimized != FALSE) ? TRUE : FALSE;
}

void CStatusGump::Refresh() {
    int w = 0, h = 0, baseline = 0;
    FontManager::GetStringSize(TEXT_FONT, "Aq", &w, &h, &baseline);
    // Both frames are cleared to 0 across their full pitch and height before redrawing, so stale
    // text does not remain.
    for (int frame : {kSheetFrame, kBarFrame})
        if (M_WORD* pixels = FramePixels(frame))
            std::fill_n(pixels,
                        static_cast<size_t>(FramePitch(FrameWidth(frame))) * FrameHeight(frame),
                        M_WORD{0});
    DrawSheet(baseline);
    DrawBar(baseline);
}

void CStatusGump::DrawSheet(int b) {
    M_WORD* pixels = FramePixels(kSheetFrame);
    if (!pixels) return;
    const BlitTarget sheet(pixels, FramePitch(FrameWidth(kSheetFrame)), FrameWidth(kSheetFrame),
                           FrameHeight(kSheetFrame));
    DrawGumpPixels(CopySpanTransparent, SHEET_ART, 0, 0, sheet);
    // With no name and no editor open, only the background art is drawn. BeginRename empties the
    // name but opens the editor, so drawing still goes on.
    if (record.name[0] == '\0' && !renameInput) return;
    char name[sizeof record.name];
    DrawText(sheet.Clipped(RECT{86, 0, 86 + 260, sheet.height}), 86, b + 43, NameOf(record, name));
    // An extended value of 0 shows "M"; any other value shows "F".
    DrawText(sheet, 86, b + 98, record.extended == 0 ? "M" : "F");
    DrawNumber(sheet, 86, b + 62, record.strength);
    DrawNumber(sheet, 86, b + 74, record.dexterity);
    DrawNumber(sheet, 86, b + 86, record.intelligence);
    DrawPair(sheet, 173, b + 62, record.vital1Current, record.vital1Maximum);
    DrawPair(sheet, 173, b + 74, record.vital2Current, record.vital2Maximum);
    DrawPair(sheet, 173, b + 86, record.vital3Current, record.vital3Maximum);
    DrawNumber(sheet, 173, b + 98, record.gold);
    DrawNumber(sheet, 86, b + 110, record.value62);
    DrawNumber(sheet, 173, b + 110, record.value64);
}

void CStatusGump::DrawBar(int b) {
    M_WORD* pixels = FramePixels(kBarFrame);
    if (!pixels) return;
    const BlitTarget bar(pixels, FramePitch(FrameWidth(kBarFrame)), FrameWidth(kBarFrame),
                         FrameHeight(kBarFrame));
    CMobile* mobile = Mobile();
    if (isPlayer) {
        // A mobile that is missing counts as not in war mode.
        const BOOL war = mobile && static_cast<CPlayer*>(mobile)->GetWarMode();
        DrawGumpPixels(CopySpanTransparent, war ? WAR_BAR_ART : PLAYER_BAR_ART, 0, 0, bar);
    } else {
        const int state = mobile ? mobile->GetStateValue() : 0;
        const int hue = GetNotorietyHue(mobile);
        // The bar is left untinted when the notoriety hue is 0 or the mobile's state value is one
        // of the listed states.
        const bool untinted =
            hue == 0 || std::find(std::begin(kUntintedStates), std::end(kUntintedStates), state) !=
                            std::end(kUntintedStates);
        if (untinted) {
            DrawGumpPixels(CopySpanTransparent, OTHER_BAR_ART, 0, 0, bar);
        } else {
            // The notoriety value is the hue table's index itself, not
            // a hue number to take one from.
            DrawHue = hue;
            DrawGumpPixels(HueSpanTransparent, OTHER_BAR_ART, 0, 0, bar);
        }
    }
    if (record.name[0] == '\0' && !renameInput) return;
    if (isPlayer) {
        const M_BYTE flags = mobile ? mobile->statusFlags : 0;
        // Poisoned wins over blessed when both flags are set. The fill colour applies only to the
        // first gauge.
        const int fill = (flags & kPoisonedFlag)  ? POISONED_FILL_ART
                         : (flags & kBlessedFlag) ? BLESSED_FILL_ART
                                                  : GAUGE_FILL_ART;
        DrawGauge(bar, 12, fill, record.vital1Current, record.vital1Maximum);
        DrawGauge(bar, 25, GAUGE_FILL_ART, record.vital2Current, record.vital2Maximum);
        DrawGauge(bar, 38, GAUGE_FILL_ART, record.vital3Current, record.vital3Maximum);
        return;
    }
    // Another mobile's bar shows only the first vital, on the bottom gauge row.
    DrawGauge(bar, 38, GAUGE_FILL_ART, record.vital1Current, record.vital1Maximum);
    // While the rename editor is open, the name is not drawn on the bar; the editor shows it
    // instead.
    if (!renameInput) {
        char name[sizeof record.name];
        DrawText(bar.Clipped(RECT{16, 0, 16 + 138, bar.height}), 16, b + 14, NameOf(record, name));
    }
}

void CStatusGump::BeginRename() {
    // At most one editor is opened; a second call does nothing.
    if (renameInput) return;
    auto* input = new CInputControlGump(kRenameX, kRenameY, this, minimizedWidth - 32,
                                        kRenameHeight, CInputControlGump::TEXT, kRenameMax,
                                        kRenameFont, kRenameHue, TRUE, FALSE, 0);
    char name[sizeof record.name];
    input->SetText(NameOf(record, name));
    renameInput = input;
    input->PutInGump(this);
    ShowState();
    // The server's status (0x11) offers the rename: the field has the keys
    // only while the player types nowhere else, or once clicked into.
    if (!CGumpManager::PlayerIsTyping()) CGumpManager::SetActiveGump(input);
    // The name is cleared after being copied into the editor. ShowNameInEditor then skips updating
    // the editor until a record with a name arrives.
    record.name[0] = '\0';
}

void CStatusGump::ShowNameInEditor() {
    // The editor text is replaced only while the player is not typing in it and the record has a
    // name, so typed text is not overwritten.
    if (!renameInput || g_focusGump == renameInput || record.name[0] == '\0') return;
    char name[sizeof record.name];
    renameInput->SetText(NameOf(record, name));
    renameInput->RedrawText();
}

void CStatusGump::OnAccept() {
    if (!renameInput) return;
    const char* typed = renameInput->text;
    const BOOL refused =
        tw::Service<LoginToApp>::IsInstalled() ? LoginToApp::Get().IsBadName(typed) != 0 : FALSE;
    if (refused) {
        CGumpManager::OpenWaitingGump("Unacceptable name.", nullptr, TRUE, FALSE, FALSE);
        // A refused name leaves the editor open with its text, so the player can correct it.
        return;
    }
    if (CMobile* mobile = Mobile()) {
        PDSTRUCT packet;
        PacketManager::BuildRename(&packet, mobile->GetSerial(), typed);
        if (g_pGameSocket) g_pGameSocket->Write(&packet);
    }
    // The gump is deactivated even when there is no mobile or socket and nothing was sent.
    CGumpManager::DeactivateGump();
}

void CStatusGump::DrawContents(const RECT& dirty) {
    // minimized can change without going through this gump, so the frame and child visibility are
    // set again before each draw, child lookup and hit test.
    ShowState();
    CGump::DrawContents(dirty);
}

CGump* CStatusGump::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    ShowState();
    return CGump::GetGumpAt(px, py, excluded, flag);
}

BOOL CStatusGump::HitTest(int px, int py) {
    ShowState();
    return CGump::HitTest(px, py);
}
