// The saved desktop: where the character's windows stood when it left the
// world, one file per character slot ("desktop.tw1" to "desktop.tw5").
//
// This header holds the file's records and their reader and writer, the
// table of placements waiting for the windows the server opens (the
// paperdoll and the skill window take theirs when they are made), and the
// saved places of the windows opened later (chat, help chat, HTML, mail).
// Each kind of window the desktop reopens writes its own record through a
// DesktopWriter (CGump::SaveToDesktop); the walk over the open windows and
// the reopening, which reach the dialogs above the framework, are the
// application's (app/Desktop.cpp).
//
// File layout, every value little-endian (i32 signed, u16, u8):
//   u32 the player's serial
//   then records until the end, each a type byte and its fields:
//     0 paperdoll, 1 status, 6 options, 7 fighting style:
//                                   i32 x, i32 y, u8 minimized
//     2 journal, 4 skills:          i32 x, i32 y, u8 minimized, u16 width,
//                                   u16 height
//     8 spell icon:                 i32 x, i32 y, u8 spell
//     9 popup position:             i32 x, i32 y
//     10 chat window:               i32 x, y, width, height, layout a,
//                                   layout b, minimized, open
//     11 main window:               i32 game-area x, y, window x, y, screen
//                                   width, screen height
//     12 help chat, 13 HTML, 14 mail:
//                                   i32 x, y, width, height, minimized, open
//   A type byte of no record (3, 5, above 14) stands alone and is skipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "TWTypes.h"
#include "gumps/GumpManager.h"

class ByteReader;
class CGump;

enum DesktopRecordType : int {
    DSK_PAPERDOLL = 0,
    DSK_STATUS = 1,
    DSK_TEXT = 2,
    DSK_SKILLS = 4,
    DSK_CLIENTCFG = 6,
    DSK_FIGHTING = 7,
    DSK_SPELLICON = 8,
    DSK_POPUP = 9,
    DSK_CHAT = 10,
    DSK_MAINWINDOW = 11,
    DSK_GMCHAT = 12,
    DSK_HTML = 13,
    DSK_MAIL = 14,
};

// One record: its type and its fields in file order (see the layout above).
struct DesktopRecord {
    static constexpr int kMaxFields = 8;
    int type = 0;
    std::int32_t field[kMaxFields] = {};

    int x() const { return field[0]; }
    int y() const { return field[1]; }
};

// The number of fields of a record type; 0 fields for a type byte that
// stands alone.
int DesktopFieldCount(int type);

struct DesktopFile {
    BOOL hasSerial = FALSE;
    M_DWORD serial = 0;
    std::vector<DesktopRecord> records;
};

// The records of one saving: each open window adds its own, front-most
// first (CGump::SaveToDesktop), and the saving closes the list with the
// records every file holds.
class DesktopWriter {
public:
    // A record of the type with its fields in file order; fields past
    // DesktopRecord::kMaxFields are dropped.
    void Add(int type, std::initializer_list<int> values);
    // The window's place: x, y and the minimized flag.
    void AddPlaced(int type, const CGump& gump);
    // The window's place and size: x, y, the minimized flag, width, height.
    void AddSized(int type, const CGump& gump);
    // A window reopened at its kept place (help chat, HTML, mail): the place
    // takes the window's now, and the record is the place's, marked open.
    void AddKeptPlace(int type, SavedWindowPlace& place, const CGump& gump);
    // The chat window keeps its place with its pane split; its record is
    // among those every file holds, and says whether the window was open.
    void KeepChatPlace(const CGump& gump, int rightColumn, int bottomRow);
    BOOL ChatOpen() const { return chatOpen_; }
    const std::vector<DesktopRecord>& Records() const { return records_; }

private:
    std::vector<DesktopRecord> records_;
    BOOL chatOpen_ = FALSE;
};

// Reads a desktop file field by field.  A short record ends the reading and
// keeps the records before it; a record whose values no window could have
// (see CheckDesktopRecord) is dropped with a log line naming its offset.
DesktopFile ReadDesktopFile(ByteReader& reader);
// The bytes of a file holding the serial and the records, in their order.
std::vector<M_BYTE> WriteDesktopFile(M_DWORD serial, const std::vector<DesktopRecord>& records);

// Why a record is refused, or null when it is sound: the main window only
// at 640x480 or 800x600; places within kDesktopMaxCoordinate of the screen's
// corner; sizes within the largest screen; a spell icon's spell one of the
// spell table's.  Flags may hold anything: only 1 counts as set.
const char* CheckDesktopRecord(const DesktopRecord& record);
constexpr int kDesktopMaxCoordinate = 4096;
constexpr int kDesktopMaxWidth = 800;
constexpr int kDesktopMaxHeight = 600;
constexpr int kDesktopSpellCount = 64;

// "desktop.tw1" for slot 0 up to "desktop.tw5"; null for any other slot.
const char* DesktopFileName(int slot);

// A window waiting for the server to open it, placed when it is made.
struct PendingPlacement {
    int type = 0;  // DSK_PAPERDOLL or DSK_SKILLS
    BOOL minimized = FALSE;
    int width = 0;  // skills only
    int height = 0;
    int x = 0;
    int y = 0;
};

// The placements of one restore.  World lifetime: reset() empties it when
// the world ends, and every restore begins with it.
class PendingPlacements {
public:
    // A hostile file may name any number of paperdolls and skill windows;
    // the table keeps the first fifty.
    static constexpr int kCapacity = 50;

    // Starts a restore: the table empties and restoring is set.
    static void Begin();
    // Ends the reading of a file: restoring stays set only while a
    // placement waits.
    static void EndReading();
    // FALSE when the table is full.
    static BOOL Add(const PendingPlacement& placement);
    // Takes out the first placement of that type; restoring ends when the
    // table empties.  FALSE when none of that type waits.
    static BOOL Take(int type, PendingPlacement* out);
    static int Count() { return count_; }
    static BOOL Restoring() { return restoring_; }
    static void reset();

private:
    static PendingPlacement table_[kCapacity];
    static int count_;
    static BOOL restoring_;
};

// The save-desktop option (process lifetime; the options window sets it).
extern BOOL g_saveDesktop;
