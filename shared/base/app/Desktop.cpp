// The saved desktop: the places of the character's windows written when it
// leaves the world and the windows reopened there when it enters again.
// The records and their file are the gump framework's (gumps/DesktopFile.h);
// here the open windows are walked, each kind writing its own record
// (CGump::SaveToDesktop), and the windows of the dialogs above the framework
// are made.
#include "app/Desktop.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ByteReader.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "Platform.h"
#include "TWReport.h"
#include "app/App.h"
#include "comm/Chat.h"
#include "comm/ScrollTextGump.h"
#include "dialogs/FightingGump.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellIconGump.h"
#include "dialogs/StatusGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/ObjectQueries.h"

namespace {

constexpr M_BYTE kDesktopStatusRequest = 4;
constexpr M_BYTE kDesktopSkillsRequest = 5;

// The records of the open windows, front-most first, each kind writing its
// own; the chat window's, the main window's and the popup's close the list.
std::vector<DesktopRecord> OpenWindowRecords() {
    DesktopWriter writer;
    for (CGump* g = g_gumpList; g; g = g->next) g->SaveToDesktop(writer);
    const SavedChatPlace& chat = CGumpManager::chatPlace;
    writer.Add(DSK_CHAT, {chat.x, chat.y, chat.width, chat.height, chat.rightColumn, chat.bottomRow,
                          chat.minimized ? 1 : 0, writer.ChatOpen()});
    int windowX = 0, windowY = 0;
    GetMainWindowPos(&windowX, &windowY);
    writer.Add(DSK_MAINWINDOW,
               {g_viewX, g_viewY, windowX, windowY, g_displayWidth, g_displayHeight});
    writer.Add(DSK_POPUP, {CScrollTextGump::savedX, CScrollTextGump::savedY});
    return writer.Records();
}

// Writes the whole file beside its name and puts it in place only once it
// is complete, so that a failed write leaves the last desktop whole.  A
// file put there since the desktop was restored (a copied desktop) is kept
// beside it.
void WriteDesktopBytes(const char* name, const std::vector<M_BYTE>& bytes) {
    FileManager::Replacement r;
    const int error =
        FileManager::replaceWhole(name, bytes.data(), bytes.size(), "CGumpManager::SaveDesktop",
                                  FileManager::REPLACE_KEEP_CHANGED, &r);
    if (error == 0) return;
    if (!r.created)
        TWReport::warning(
            "CGumpManager::SaveDesktop: cannot create '%s' (%s); the desktop is not "
            "saved.\n",
            r.temp, strerror(error));
    else
        TWReport::warning(
            "CGumpManager::SaveDesktop: writing '%s' failed; the desktop is not "
            "saved.\n",
            name);
}

void SendDeskRequest(PDSTRUCT* packet) {
    if (GameConnectionOpen()) CApp::WriteToGame(packet);
}

BOOL DeskMessageServiceUsable() {
    return g_pGMSSock && g_pGMSSock->IsConnected();
}

void PlaceDeskGump(CGump* g, const DesktopRecord& r) {
    g->x = r.x();
    g->y = r.y();
}

// Records 2 and 6: a minimized window is minimized first, so that its
// restore place is where it opened; then it goes where it was.
void PlaceOpenedDeskGump(CGump* g, const DesktopRecord& r, BOOL minimized) {
    if (minimized) CGump::Minimize(g);
    PlaceDeskGump(g, r);
}

void RestoreDeskRecord(const DesktopRecord& r) {
    const std::int32_t* f = r.field;
    const M_DWORD player = GetObjectSerial(pPlayerObject);
    switch (r.type) {
        case DSK_PAPERDOLL: {
            // A ghost has no paperdoll to show.
            if (pPlayerObject->IsBody402Or403()) return;
            PendingPlacement placement;
            placement.type = DSK_PAPERDOLL;
            placement.x = r.x();
            placement.y = r.y();
            placement.minimized = f[2] == 1;
            if (!PendingPlacements::Add(placement)) {
                TWReport::warning(
                    "CGumpManager::LoadDesktop: more than %d windows wait for the "
                    "server; the paperdoll is not reopened.\n",
                    PendingPlacements::kCapacity);
                return;
            }
            PDSTRUCT packet;
            PacketManager::BuildUseObject(&packet, player);
            SendDeskRequest(&packet);
            return;
        }
        case DSK_STATUS: {
            CGump* status = MakeStatusGump(pPlayerObject, f[2] == 1);
            if (!status) return;
            PlaceDeskGump(status, r);
            status->PutInGump(nullptr);
            PDSTRUCT packet;
            PacketManager::BuildStatusRequest(&packet, kDesktopStatusRequest, player);
            SendDeskRequest(&packet);
            return;
        }
        case DSK_TEXT: {
            CGump* text = CGumpManager::OpenGump(nullptr, 7, nullptr, 0);
            if (!text) {
                TWReport::warning(
                    "CGumpManager::LoadDesktop, case 'DSK_TEXT': Prevented client crash by testing "
                    "for return value from 'CGumpManager::OpenGump(NULL,7,NULL,FALSE);'. It is "
                    "NULL!\n");
                return;
            }
            text->Resize(f[3], f[4], 0);
            PlaceOpenedDeskGump(text, r, f[2] == 1);
            return;
        }
        case DSK_SKILLS: {
            PendingPlacement placement;
            placement.type = DSK_SKILLS;
            placement.x = r.x();
            placement.y = r.y();
            placement.minimized = f[2] == 1;
            placement.width = f[3];
            placement.height = f[4];
            if (!PendingPlacements::Add(placement)) {
                TWReport::warning(
                    "CGumpManager::LoadDesktop: more than %d windows wait for the "
                    "server; the skill window is not reopened.\n",
                    PendingPlacements::kCapacity);
                return;
            }
            PDSTRUCT packet;
            PacketManager::BuildStatusRequest(&packet, kDesktopSkillsRequest, player);
            SendDeskRequest(&packet);
            NoteSkillListRequested();
            return;
        }
        case DSK_CLIENTCFG: {
            CGump* options = CGumpManager::OpenGump(nullptr, 5000, nullptr, 0);
            if (!options) {
                TWReport::warning(
                    "CGumpManager::LoadDesktop, case 'DSK_CLIENTCFG': Prevented client crash by "
                    "testing for return value from "
                    "'CGumpManager::OpenGump(NULL,5000,NULL,FALSE);'. It is NULL!\n");
                return;
            }
            PlaceOpenedDeskGump(options, r, f[2] == 1);
            return;
        }
        case DSK_FIGHTING: {
            // One fighting style window at most.
            if (CGumpManager::fightingGump) return;
            const BOOL minimized = f[2] == 1;
            CFightingGump* fighting =
                minimized ? CFightingGump::Create(0, 0) : CFightingGump::Create(r.x(), r.y());
            if (!fighting) return;
            if (minimized) {
                CGump::Minimize(fighting);
                PlaceDeskGump(fighting, r);
            }
            CGumpManager::fightingGump = fighting;
            fighting->PutInGump(nullptr);
            return;
        }
        case DSK_SPELLICON:
            (new CSpellIconGump(r.x(), r.y(), f[2]))->PutInGump(nullptr);
            return;
        case DSK_POPUP:
            CScrollTextGump::savedX = r.x();
            CScrollTextGump::savedY = r.y();
            return;
        case DSK_CHAT: {
            SavedChatPlace& place = CGumpManager::chatPlace;
            place.x = f[0];
            place.y = f[1];
            place.width = f[2];
            place.height = f[3];
            place.rightColumn = f[4];
            place.bottomRow = f[5];
            place.minimized = f[6] == 1;
            if (f[7] != 0 && !CGumpManager::pChatGump && GameConnectionOpen()) {
                PDSTRUCT packet;
                SendChatOpen(&packet, LastChatName());
                CApp::WriteToGame(&packet);
            }
            return;
        }
        case DSK_MAINWINDOW:
            // The play window starts at the corner again; the window keeps
            // its size.
            g_viewX = 0;
            g_viewY = 0;
            ResizeMainWindow(f[2], f[3], f[4], f[5]);
            return;
        case DSK_GMCHAT:
        case DSK_HTML:
        case DSK_MAIL: {
            SavedWindowPlace& place = r.type == DSK_GMCHAT ? CGumpManager::gmChatPlace
                                      : r.type == DSK_HTML ? CGumpManager::htmlPlace
                                                           : CGumpManager::mailPlace;
            place.x = f[0];
            place.y = f[1];
            place.width = f[2];
            place.height = f[3];
            place.minimized = f[4] == 1;
            if (r.type == DSK_GMCHAT || f[5] == 0 || !DeskMessageServiceUsable()) return;
            if (r.type == DSK_HTML && !CGumpManager::pHTMLGump) CGumpManager::OpenHTMLGump();
            if (r.type == DSK_MAIL && !CGumpManager::pMailGump) CGumpManager::OpenMailGump();
            return;
        }
        default:
            return;
    }
}

}  // namespace

void SaveDesktop(int slot) {
    // Only a player who entered the world (whose desktop was restored) left
    // windows to save: a logout from the login screens, after a refused
    // login, would write the bare screen over the saved desktop.
    if (!g_saveDesktop || !pPlayerObject || !g_loginComplete) return;
    const char* name = DesktopFileName(slot);
    if (!name) return;
    WriteDesktopBytes(name, WriteDesktopFile(GetObjectSerial(pPlayerObject), OpenWindowRecords()));
}

void LoadDesktop(int slot) {
    // Nothing the last restore left waiting places this character's windows,
    // whatever this restore finds.
    PendingPlacements::reset();
    const char* name = DesktopFileName(slot);
    if (!name || !pPlayerObject) return;
    M_BYTE* data = nullptr;
    const int size = FileManager::load(name, &data);
    FileManager::rememberContents(name, data, data && size > 0 ? static_cast<size_t>(size) : 0);
    ByteReader reader(data, static_cast<size_t>(size > 0 ? size : 0));
    const DesktopFile file = ReadDesktopFile(reader);
    delete[] data;
    if (!file.hasSerial) return;
    if (file.serial != GetObjectSerial(pPlayerObject)) {
        TWReport::notice(
            "CGumpManager::LoadDesktop: '%s' belongs to another character; nothing "
            "is restored.\n",
            name);
        return;
    }
    PendingPlacements::Begin();
    for (const DesktopRecord& record : file.records) RestoreDeskRecord(record);
    PendingPlacements::EndReading();
}
