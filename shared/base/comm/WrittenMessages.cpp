// Layouts (offsets from byte 0; variable messages carry their u16 length
// at 1):
//   0x93 book header (99 bytes): 1 u32 book serial, 5 u8 writable flag,
//        6 u8 edit flag, 7 u16 page count, 9 char[60] title, 69 char[30]
//        author
//   0x66 book pages: 3 u32 book serial, 7 u16 page record count P, then P
//        times {u16 page number, u16 line count L, L NUL-terminated lines}
//   0x8B sign: 3 u32 serial, 7 u16 gump art, 9 u16 title length T, T bytes,
//        u16 text length X, X bytes
//   0x56 map plot (11 bytes): 1 u32 map serial, 5 u8 command, 6 u8 pin index
//        or edit state, 7 u16 x, 9 u16 y
//   0x71 bulletin board: 3 u8 subcommand, then
//        0 open board: u32 board serial, char[30] name
//        1 summary: u32 board, u32 message, u32 thread parent, then poster,
//          subject and time, each a u8 length (NUL included) and the text
//        2 body: u32 board, u32 message, poster, subject and time as in 1,
//          u16 body graphic, u16 body hue, u8 item count K, K times {u16
//          graphic, u16 hue}, u8 line count N, N times {u8 length, text}
// Every count and length is bounded by the bytes the message holds; what a
// gump keeps is cut to its own limits (20 lines of 79 characters a book
// page, 25 worn items and 80 lines a board message).
#include "comm/WrittenMessages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TWReport.h"
#include "comm/BBGump.h"
#include "dialogs/BookGump.h"
#include "dialogs/CourseGump.h"
#include "gumps/SmallGumps.h"
#include "gumps/TextManager.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

CGump* FindWrittenGumpOf(CObj* object, BOOL (CGump::*kind)()) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->owner == object && (g->*kind)()) return g;
    return nullptr;
}

CBookGump* FindOpenBookGump(CObj* object) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->owner == object && g->IsBookGump() && !g->IsSpellBookGump())
            return static_cast<CBookGump*>(g);
    return nullptr;
}

// A text of `length` bytes, kept up to its first NUL.
std::string WrittenText(ByteReader& r, size_t length) {
    const M_BYTE* bytes = r.view(length);
    if (!bytes) return std::string();
    const char* begin = reinterpret_cast<const char*>(bytes);
    return std::string(begin, strnlen(begin, length));
}

// A u8 length and that many bytes of text.
std::string WrittenShortText(ByteReader& r) {
    const size_t length = r.u8();
    return WrittenText(r, length);
}

void HandleBookHeader(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const BOOL writable = r.u8() ? TRUE : FALSE;
    const BOOL editable = r.u8() ? TRUE : FALSE;
    const M_WORD pages = r.u16be();
    char title[CBookGump::kTitleSize], author[CBookGump::kAuthorSize];
    r.fixedString(title, CBookGump::kTitleMax + 1, 60);
    r.fixedString(author, CBookGump::kAuthorMax + 1, 30);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* book = CObjectManager::FindObject(serial);
    if (!book) return;
    if (CBookGump* open = FindOpenBookGump(book)) return open->SetHeader(title, author);
    if (GetGumpArtSize(CBookGump::kBookArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CBookGump: gump art %d is missing; the book is not opened.\n",
                          CBookGump::kBookArt);
        return;
    }
    auto* gump =
        new CBookGump(0, 0, CBookGump::kBookArt, book, title, author, pages, writable, editable);
    gump->PutInGump(nullptr);
}

void HandleBookPages(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const int records = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* book = CObjectManager::FindObject(serial);
    CBookGump* gump = book ? FindOpenBookGump(book) : nullptr;
    // The book is redrawn once, after the records it shows: a message of
    // 16,000 records of the page on view redrew it 16,000 times.
    bool shown = false;
    for (int n = 0; n < records; ++n) {
        const int page = r.u16be();
        const int lines = r.u16be();
        CBookPage read;
        for (int i = 0; i < lines && r.ok(); ++i) {
            char line[CBookPage::LINE_SIZE];
            r.cString(line, sizeof line);
            if (i < CBookPage::MAX_LINES) memcpy(read.lines[i], line, sizeof line);
        }
        if (!r.ok()) break;
        CBookPage* slot = gump ? gump->RecordForPage(page) : nullptr;
        if (!slot) continue;
        memcpy(slot->lines, read.lines, sizeof read.lines);
        slot->lineCount = static_cast<M_WORD>(std::min(lines, CBookPage::MAX_LINES));
        if (!gump->HoldsWholeBook() || page == gump->currentSpread ||
            page == gump->currentSpread + 1)
            shown = true;
    }
    if (shown) gump->RedrawFrame();
    if (!r.ok()) PacketManager::DropPacket(packet, "cut short");
}

void HandleSign(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const int art = r.u16be();
    const std::string title = WrittenText(r, r.u16be());
    const std::string text = WrittenText(r, r.u16be());
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* object = serial ? CObjectManager::FindObject(serial) : nullptr;
    if (object && FindWrittenGumpOf(object, &CGump::IsSignGump)) return;
    if (CSignGump* sign = CSignGump::Create(100, 100, art, title.c_str(), text.c_str(), object))
        sign->PutInGump(nullptr);
}

void HandleMapPlot(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const int command = r.u8();
    const int index = r.u8();
    const int x = r.u16be();
    const int y = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object || !object->IsItemObj()) return;
    CGump* map = static_cast<CItemObj*>(object)->pinGump;
    if (!map) return;
    if (command >= 1 && command <= 5) {
        const CCourseGump::Point at = CCourseGump::WireToPicture(x, y);
        object->EditMapPins(command, index, at.x, at.y);
        map->RenderMap();
    } else if (command == 7) {
        map->SetPinEditState(index == 1 ? TRUE : FALSE);
    } else if (command == 8) {
        TextManager::AddSystemMessage(0, 3, "Request to edit denied.");
    }
}

void OpenBoard(ByteReader& r, const PacketIn& packet) {
    const M_DWORD serial = r.u32be();
    char name[31];
    r.fixedString(name, sizeof name, 30);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* board = CObjectManager::FindObject(serial);
    if (!board) return;
    bool open = false;
    for (CGump* g = g_gumpList; g;) {
        CGump* next = g->next;
        if (g->IsBBGump() && g->owner == board) {
            // The server opens it again as often as it likes: the keys stay
            // in the field the player is typing into.
            CGump::BringToFront(g, 1);
            open = true;
        }
        g = next;
    }
    if (open) return;
    if (CBBGump* gump = CBBGump::Create(board, name)) gump->PutInGump(nullptr);
}

void AddSummary(ByteReader& r, const PacketIn& packet) {
    const M_DWORD boardSerial = r.u32be();
    const M_DWORD messageSerial = r.u32be();
    const M_DWORD parentSerial = r.u32be();
    const std::string poster = WrittenShortText(r);
    const std::string subject = WrittenShortText(r);
    const std::string time = WrittenShortText(r);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* board = CObjectManager::FindObject(boardSerial);
    CDynamicObj* message = CObjectManager::FindObject(messageSerial);
    if (!board || !board->IsContainer() || !message) return;
    CGump* gump = static_cast<CContainerObj*>(board)->containerGump;
    if (!gump || !gump->IsBBGump()) return;
    CDynamicObj* parent = parentSerial ? CObjectManager::FindObject(parentSerial) : nullptr;
    static_cast<CBBGump*>(gump)->AddMessage(message, parent, poster.c_str(), subject.c_str(),
                                            time.c_str());
}

void ShowBody(ByteReader& r, const PacketIn& packet) {
    r.u32be();
    const M_DWORD messageSerial = r.u32be();
    const std::string poster = WrittenShortText(r);
    const std::string subject = WrittenShortText(r);
    const std::string time = WrittenShortText(r);
    const M_WORD body = r.u16be();
    const M_WORD hue = r.u16be();
    const int itemCount = r.u8();
    M_WORD items[2 * CBBMsgGump::kMaxItems] = {};
    for (int i = 0; i < itemCount; ++i) {
        const M_WORD graphic = r.u16be();
        const M_WORD itemHue = r.u16be();
        if (i < CBBMsgGump::kMaxItems) {
            items[2 * i] = graphic;
            items[2 * i + 1] = itemHue;
        }
    }
    const int lineCount = r.u8();
    std::vector<std::string> lines;
    for (int i = 0; i < lineCount && r.ok(); ++i) {
        std::string line = WrittenShortText(r);
        if (i < CBBMsgGump::kMaxLines) lines.push_back(std::move(line));
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (!g_bbReadPending) {
        TWReport::notice(
            "PacketManager::HandlePacket: board message 0x%08X arrived unasked; not shown.\n",
            messageSerial);
        return;
    }
    // The answer ends the request, also when its message has gone: a request
    // left pending would keep every board from asking again.
    g_bbReadPending = FALSE;
    CDynamicObj* message = CObjectManager::FindObject(messageSerial);
    if (!message) return;
    auto* gump = new CBBMsgGump(
        message, g_bbReplyTo, poster.c_str(), subject.c_str(), time.c_str(), body, hue,
        static_cast<M_BYTE>(std::min(itemCount, CBBMsgGump::kMaxItems)), items, FALSE);
    for (const std::string& line : lines) gump->SetText(line.c_str());
    gump->RedrawFrame();
    gump->PutInGump(nullptr);
}

void HandleBoard(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int subcommand = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    switch (subcommand) {
        case 0:
            return OpenBoard(r, packet);
        case 1:
            return AddSummary(r, packet);
        case 2:
            return ShowBody(r, packet);
        default:
            return;
    }
}

}  // namespace

void RegisterWrittenMessageHandlers() {
    PacketManager::SetHandler(0x93, HandleBookHeader);
    PacketManager::SetHandler(0x66, HandleBookPages);
    PacketManager::SetHandler(0x71, HandleBoard);
    PacketManager::SetHandler(0x8B, HandleSign);
    PacketManager::SetHandler(0x56, HandleMapPlot);
}
