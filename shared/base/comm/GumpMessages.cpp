// Window-opening server messages.  Layouts (offsets from byte 0):
//   0xB0: 3 u32 serial, 7 u32 gump id, 11 u32 x, 15 u32 y, 19 u16 layout
//         length L, 21 L bytes of layout, u16 text count T, then T times
//         {u16 character count C, C big-endian u16}
//   0xAB: 3 u32 serial, 7 u16 query id, 9 u16 prompt length P, 11 P bytes of
//         prompt, u8 flag, u8 style, u32 limit, u16 description length D,
//         D bytes of description
//   0x9A: 3 u32 prompt serial, 7 u32 prompt id, 11 u32 (not read), then the
//         prompt text (not shown)
//   0x95: 1 u32 serial, 5 u16 echo value, 7 u16 item art
//   0x88: 1 u32 mobile serial, 5 char[60] title, 65 u8 flags
//   0x98: 3 u32 mobile serial (not read), 7 the name, NUL-terminated
//   0xA5: 3 the web page's address, to the end of the message
//   0xA6: 3 u8 kind (0 tip, 1 notice), 4 u32 number, 8 u16 text length X,
//         10 X bytes of text; carriage returns end paragraphs
// Every length and count is bounded by the bytes the message holds.
#include "comm/GumpMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Clock.h"
#include "DebugHooks.h"
#include "Platform.h"
#include "comm/TipsGump.h"
#include "config/Config.h"
#include "dialogs/HueGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/GenericGump.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

// The position of a new gump, which may lie left of or above the screen;
// the gump keeps itself within reach.
int Coordinate(M_DWORD value) {
    return std::clamp<int>(static_cast<std::int32_t>(value), -CGenericGump::MAX_EXTENT,
                           CGenericGump::MAX_EXTENT);
}

// A text of the message: its length is bounded by the bytes that arrived,
// and it ends at its first NUL if it has one.
void ReadText(ByteReader& r, M_WORD length, std::string* text) {
    if (!r.ok() || !r.has(length)) {
        r.fail();
        return;
    }
    const char* begin = reinterpret_cast<const char*>(r.here());
    text->assign(begin, strnlen(begin, length));
    r.skip(length);
}

void HandleTextQuery(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const M_WORD queryId = r.u16be();
    std::string prompt, description;
    ReadText(r, r.u16be(), &prompt);
    const int flag = r.u8();
    const int style = r.u8();
    const M_DWORD limit = r.u32be();
    ReadText(r, r.u16be(), &description);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (CStringQueryGump* query =
            CStringQueryGump::Create(serial, queryId, prompt.c_str(), static_cast<M_BYTE>(flag),
                                     static_cast<M_BYTE>(style), limit, description.c_str()))
        query->PutInGump(nullptr);
}

void HandleHuePicker(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const M_WORD echo = r.u16be();
    const M_WORD itemArt = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (CHueGump* picker = CHueGump::CreateForServer(serial, echo, itemArt))
        picker->PutInGump(nullptr);
}

void HandlePrompt(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const M_DWORD id = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    g_serverPrompt.pending = TRUE;
    g_serverPrompt.serial = serial;
    g_serverPrompt.id = id;
}

void HandlePaperdoll(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    char title[61] = {};
    r.bytes(title, 60);
    const int flags = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object) return;
    if (!object->IsMobile()) return PacketManager::DropPacket(packet, "the serial names an item");
    if (CGump* open = CGumpManager::FindGump(object, TRUE, FALSE, g_gumpList)) {
        if (open->minimized) CGump::Restore(open);
        CGump::BringToFront(open, 1);
        return;
    }
    // The paperdoll's size is its background art's, which is the player's
    // own or another mobile's.
    int w = 0, h = 0;
    GetGumpArtSize(CPaperdollGump::BackgroundArt(object), &w, &h);
    CGump* doll =
        GumpsToApp::Get().CreatePaperdollGump(GraphicManager::getGameplayWindowPixelWidth() - w, 0,
                                              nullptr, object, 1, w, h, title, flags);
    if (doll) doll->PutInGump(nullptr);
}

// The name answers the text query's pending request, if there is one; the
// name ends at its NUL or at the message's end.
void HandleMobileName(const PacketIn& packet) {
    ByteReader r = packet.fields();
    r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    const char* begin = reinterpret_cast<const char*>(r.here());
    const std::string name(begin, strnlen(begin, r.remaining()));
    CStringQueryGump::AnswerNameRequest(name.c_str());
}

void HandleWebPage(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const char* begin = reinterpret_cast<const char*>(r.here());
    const std::string address(begin, strnlen(begin, r.remaining()));
    BrowserLaunchHook(address.c_str());
    OpenWebBrowser();
}

// The tip and notice numbers waiting to be written, and when "tw.cfg" last
// took one (GetTimeMs).
constexpr M_DWORD kTipSaveEveryMs = 1000;
bool s_lastTipWaits = false, s_currentVerWaits = false, s_tipNumbersSaved = false;
M_DWORD s_tipNumbersSavedAt = 0;

void NoteTipNumber(int* number, bool* waits, int value) {
    // The same number is in the file already, or waits to be.
    if (*number == value) return;
    *number = value;
    *waits = true;
    if (!s_tipNumbersSaved || GetTimeMs() - s_tipNumbersSavedAt >= kTipSaveEveryMs)
        SaveTipNumbers();
}

void HandleTip(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int kind = r.u8();
    const M_DWORD number = r.u32be();
    const M_WORD length = r.u16be();
    if (!r.ok() || !r.has(length)) return PacketManager::DropPacket(packet, "cut short");
    const std::string text(reinterpret_cast<const char*>(r.here()), length);
    // The numbers are kept as the configuration's integers.
    const int kept = static_cast<int>(std::min<M_DWORD>(number, 0x7FFFFFFF));
    const bool staleNotice = kind == 1 && kept <= CurrentVer;
    if (!staleNotice) {
        (new CTipsGump(100, 100, BreakTipText(text), kind == 0))->PutInGump(nullptr);
    }
    if (kind == 0)
        NoteTipNumber(&LastTip, &s_lastTipWaits, kept);
    else if (kind == 1)
        NoteTipNumber(&CurrentVer, &s_currentVerWaits, kept);
}

}  // namespace

void SaveTipNumbers() {
    const struct {
        int key;
        int number;
        bool* waits;
    } numbers[] = {{52, LastTip, &s_lastTipWaits}, {53, CurrentVer, &s_currentVerWaits}};
    for (const auto& n : numbers) {
        if (!*n.waits) continue;
        *n.waits = false;
        char decimal[16];
        snprintf(decimal, sizeof decimal, "%d", n.number);
        saveConfigDirective(n.key, decimal);
        s_tipNumbersSaved = true;
        s_tipNumbersSavedAt = GetTimeMs();
    }
}

void ResetTipNumbersForTests() {
    s_lastTipWaits = s_currentVerWaits = s_tipNumbersSaved = false;
    s_tipNumbersSavedAt = 0;
}

void HandleGenericGump(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const M_DWORD gumpId = r.u32be();
    const M_DWORD x = r.u32be();
    const M_DWORD y = r.u32be();
    const M_WORD layoutLength = r.u16be();
    if (!r.ok() || !r.has(layoutLength)) return PacketManager::DropPacket(packet, "cut short");
    // The layout is not terminated inside its length: parse a copy.
    std::string layout(reinterpret_cast<const char*>(r.here()), layoutLength);
    r.skip(layoutLength);
    const M_WORD count = r.u16be();
    std::vector<std::vector<M_WORD>> texts;
    for (M_WORD i = 0; i < count && r.ok(); ++i) {
        const M_WORD n = r.u16be();
        if (!r.has(2 * static_cast<size_t>(n))) {
            r.fail();
            break;
        }
        std::vector<M_WORD> text(n + 1, 0);
        for (M_WORD k = 0; k < n; ++k) text[k] = r.u16be();
        texts.push_back(std::move(text));
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    std::vector<const M_WORD*> lines;
    for (const auto& text : texts) lines.push_back(text.data());
    new CGenericGump(Coordinate(x), Coordinate(y), layout.c_str(),
                     lines.empty() ? nullptr : lines.data(), static_cast<int>(lines.size()), serial,
                     gumpId);
}

void RegisterGumpMessageHandlers() {
    PacketManager::SetHandler(0xB0, HandleGenericGump);
    PacketManager::SetHandler(0xAB, HandleTextQuery);
    PacketManager::SetHandler(0x9A, HandlePrompt);
    PacketManager::SetHandler(0x95, HandleHuePicker);
    PacketManager::SetHandler(0x88, HandlePaperdoll);
    PacketManager::SetHandler(0x98, HandleMobileName);
    PacketManager::SetHandler(0xA5, HandleWebPage);
    PacketManager::SetHandler(0xA6, HandleTip);
}
