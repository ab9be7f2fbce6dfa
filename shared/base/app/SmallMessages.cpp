/*
 * Handles the small server messages that need only a few lines each: the combatant, light level,
 * login completion, popup help, the arrow, server moves and version queries.
 * RegisterSmallMessageHandlers binds each message id to its handler in the packet manager. Each
 * handler that reads fields does so with a ByteReader and drops the message as too short when any
 * read fails, before it acts. CompleteLogin runs either straight from the login-complete message
 * or later, when a held front end lets it go on; it rereads the configuration and macros, rebuilds
 * the gumps and desktop, and shows the world again.
 */
#include "app/SmallMessages.h"

#include <vector>

#include "DebugHooks.h"
#include "app/App.h"
#include "app/Desktop.h"
#include "app/VersionManager.h"
#include "comm/ScrollTextGump.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "login/CharCreation.h"
#include "login/LoginRoad.h"
#include "login/LoginState.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "strings/LanguageManager.h"
#include "view/GameAreaEdge.h"
#include "view/Light.h"
#include "view/MapGump.h"
#include "view/WorldView.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"

// Set TRUE by CompleteLogin.
BOOL g_worldShown = FALSE;
int g_gumpRootState = 0;

namespace {

// Size of the popup-help window; a popup that is not sticky is moved back by half of each (80 and
// 50), which centres it on the mouse.
constexpr int kPopupWidth = 160;
constexpr int kPopupHeight = 100;

// The player fights the object named by its serial; a serial that names
// nothing clears the combatant.  Kept by serial so that it never names a
// deleted object.
void HandleCombatant(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    if (!pPlayerObject) return;
    // A serial for which FindObject finds nothing stores 0, the same as the cleared combatant of
    // message 0x31.
    pPlayerObject->fightTargetSerial = CObjectManager::FindObject(serial) ? serial : 0;
}

void HandleCombatantCleared(const PacketIn&) {
    if (pPlayerObject) pPlayerObject->fightTargetSerial = 0;
}

void HandleEditServerNotice(const PacketIn&) {
    if (EditServerAddress != 0) EditServerHook();
}

void HandleLightLevel(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int level = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    // Only a changed level redraws: the radar map is rendered again and the screen invalidated.
    if (level == thelightthingie::ambientLevel) return;
    thelightthingie::ambientLevel = level;
    if (CGumpManager::radarGump) CGumpManager::radarGump->RenderMap();
    InvalidateScreen();
}

void HandleLoginComplete(const PacketIn&) {
    CloseCreationGumps();
    // An open front end holds the rest until the player goes on.
    if (HoldLoginCompletion(CompleteLogin)) return;
    CompleteLogin();
}

// 0xB7: a serial, then the text in big-endian 16-bit units up to the end of
// the message (an odd last byte is not a unit).
void HandlePopupHelp(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    std::vector<M_WORD> text;
    // For example, 7 bytes left give 3 units and the odd byte stays unread; the pushed 0 always
    // terminates the text, even when no units remain.
    const size_t units = r.remaining() / 2;
    text.reserve(units + 1);
    for (size_t i = 0; i < units; ++i) text.push_back(r.u16be());
    text.push_back(0);

    // The text is read before the checks, so the message is consumed either way; an unknown serial
    // shows nothing, and CheckNonEnglishLanguage runs for a known object even when popups are
    // disabled.
    if (!CObjectManager::FindObject(serial)) return;
    CheckNonEnglishLanguage();
    if (!PopupHelpEnabled) return;
    // The manager's handle forgets a popup that closed; what it names is
    // the open popup.
    if (CGump* old = CGumpManager::popupHelpGump.get()) {
        // A persistent popup keeps the open one and drops the new text; otherwise the old popup is
        // deleted before the new one is made and stored in the handle.
        if (PopupHelpPersistant) return;
        delete old;
    }
    int x = 0;
    int y = 0;
    MouseManager::GetMousePos(&x, &y);
    CGump* gump = new CScrollTextGump(x, y, kPopupWidth, kPopupHeight, text.data());
    CGumpManager::popupHelpGump.set(gump);
    if (!PopupHelpSticky) {
        RECT dirty{};
        gump->MoveBy(-kPopupWidth / 2, -kPopupHeight / 2, TRUE, dirty, TRUE);
    }
}

void HandleArrow(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int on = r.u8();
    const int x = r.u16be();
    const int y = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    // A nonzero first byte shows the arrow at x, y; zero hides it.
    CGumpManager::SetArrow(x, y, on ? TRUE : FALSE);
}

void HandleHeldItemDropped(const PacketIn&) {
    CObjectManager::holdingItem = FALSE;
}

void HandleEditServerCheck(const PacketIn&) {
    CVersionManager::CheckEditServer();
}

void HandleServerMove(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int direction = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    MoveManager::HandleServerMove(direction);
}

void HandleVersionQuery(const PacketIn&) {
    PDSTRUCT out;
    PacketManager::BuildClientVersion(&out, CVersionManager::GetVersionText());
    CApp::WriteToGame(&out);
}

void HandleVersionValue(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD value = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    PDSTRUCT out;
    // The server's 32-bit value goes back with the client's version text.
    PacketManager::BuildBe(&out, value, CVersionManager::GetVersionText());
    CApp::WriteToGame(&out);
}

// Framed and read; nothing in them is used.
void HandleIgnored(const PacketIn&) {}

}  // namespace

void RegisterSmallMessageHandlers() {
    PacketManager::SetHandler(0x29, HandleHeldItemDropped);
    PacketManager::SetHandler(0x30, HandleCombatant);
    PacketManager::SetHandler(0x31, HandleCombatantCleared);
    PacketManager::SetHandler(0x45, HandleEditServerNotice);
    PacketManager::SetHandler(0x4F, HandleLightLevel);
    PacketManager::SetHandler(0x55, HandleLoginComplete);
    PacketManager::SetHandler(0xB7, HandlePopupHelp);
    PacketManager::SetHandler(0xBA, HandleArrow);
    PacketManager::SetHandler(0x5C, HandleEditServerCheck);
    PacketManager::SetHandler(0x97, HandleServerMove);
    PacketManager::SetHandler(0xBD, HandleVersionQuery);
    PacketManager::SetHandler(0xBE, HandleVersionValue);
    // These ids get a handler that does nothing, so their messages are framed and read but have no
    // effect.
    for (unsigned id : {0x69u, 0x6Au, 0x6Du, 0x73u, 0xBBu, 0xBCu})
        PacketManager::SetHandler(id, HandleIgnored);
}

void CompleteLogin() {
    // Configuration and macros are read again at each completed login, as the macro list's
    // lifetime in Macros.h describes.
    CApp::readConfig("tw.cfg", 1);
    CApp::LoadMacros();
    g_gumpRootState = 1;
    CGumpManager::OnLoginComplete();
    g_loginComplete = TRUE;
    if (g_inputWindow) CInputWindow::UpdatePrompt(g_inputWindow);
    // Every open gump is closed before the desktop saved for the chosen character slot is loaded.
    CGumpManager::CloseAllGumps();
    LoadDesktop(login::g_road.selectedSlot);
    ResetGameAreaEdges();
    // A logout hid the play area; the new world shows it again.
    if (CMapGump* playArea = GraphicManager::pMapGump) playArea->visible = TRUE;
    g_worldShown = TRUE;
}

// Null when no popup is open, since the handle forgets a popup that closed.
CGump* PopupHelpGump() {
    return CGumpManager::popupHelpGump.get();
}
