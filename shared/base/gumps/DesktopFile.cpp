// The desktop file's records, read and written field by field, and the
// pending placements of a restore.
#include "gumps/DesktopFile.h"

#include <cstdlib>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Lifetime.h"
#include "TWReport.h"
#include "gumps/Gump.h"

BOOL g_saveDesktop = TRUE;

namespace {

// The byte widths of each record's fields, in file order; an empty row is a
// type byte that stands alone.
struct DesktopLayout {
    // width[i] is field i's size in bytes; any width other than 1 or 2 is read and written as 4
    // bytes.
    int count;
    int width[DesktopRecord::kMaxFields];
};

constexpr DesktopLayout kDesktopPlaced = {3, {4, 4, 1}};
constexpr DesktopLayout kDesktopSized = {5, {4, 4, 1, 2, 2}};
constexpr DesktopLayout kDesktopLoneType = {0, {}};

// Indexed by record type. Example: type 2 reads 4 + 4 + 1 + 2 + 2 = 13 bytes after its type byte;
// types 3 and 5 read none.
constexpr DesktopLayout kDesktopLayouts[] = {
    kDesktopPlaced,                 // 0 paperdoll
    kDesktopPlaced,                 // 1 status
    kDesktopSized,                  // 2 journal
    kDesktopLoneType,               // 3
    kDesktopSized,                  // 4 skills
    kDesktopLoneType,               // 5
    kDesktopPlaced,                 // 6 options
    kDesktopPlaced,                 // 7 fighting style
    kDesktopPlaced,                 // 8 spell icon (the byte is the spell)
    {2, {4, 4}},                    // 9 popup position
    {8, {4, 4, 4, 4, 4, 4, 4, 4}},  // 10 chat window
    {6, {4, 4, 4, 4, 4, 4}},        // 11 main window
    {6, {4, 4, 4, 4, 4, 4}},        // 12 help chat
    {6, {4, 4, 4, 4, 4, 4}},        // 13 HTML window
    {6, {4, 4, 4, 4, 4, 4}},        // 14 mail window
};
constexpr int kDesktopLayoutCount =
    static_cast<int>(sizeof kDesktopLayouts / sizeof kDesktopLayouts[0]);

// A type outside the table, negative or above 14, counts as a lone type byte, so the reader and
// the writer agree on it.
const DesktopLayout& DesktopLayoutOf(int type) {
    return type >= 0 && type < kDesktopLayoutCount ? kDesktopLayouts[type] : kDesktopLoneType;
}

bool DesktopWithin(int value, int low, int high) {
    return value >= low && value <= high;
}

bool DesktopPlaceSound(int x, int y) {
    return DesktopWithin(x, -kDesktopMaxCoordinate, kDesktopMaxCoordinate) &&
           DesktopWithin(y, -kDesktopMaxCoordinate, kDesktopMaxCoordinate);
}

bool DesktopSizeSound(int width, int height) {
    return DesktopWithin(width, 0, kDesktopMaxWidth) && DesktopWithin(height, 0, kDesktopMaxHeight);
}

}  // namespace

int DesktopFieldCount(int type) {
    return DesktopLayoutOf(type).count;
}

const char* CheckDesktopRecord(const DesktopRecord& r) {
    const std::int32_t* f = r.field;
    switch (r.type) {
        case DSK_MAINWINDOW: {
            // Fields 4 and 5 are the screen width and height; only these two sizes pass, and
            // returning here keeps the main window's positions out of the place check below.
            const bool known = (f[4] == 640 && f[5] == 480) || (f[4] == 800 && f[5] == 600);
            return known ? nullptr : "a screen size other than 640x480 or 800x600";
        }
        case DSK_SPELLICON:
            if (!DesktopWithin(f[2], 0, kDesktopSpellCount - 1)) return "no such spell";
            break;
        case DSK_TEXT:
        case DSK_SKILLS:
            // Journal and skills keep width and height in fields 3 and 4, after the minimized
            // byte; chat, help chat, HTML and mail keep them in fields 2 and 3.
            if (!DesktopSizeSound(f[3], f[4])) return "a size larger than the screen";
            break;
        case DSK_CHAT:
        case DSK_GMCHAT:
        case DSK_HTML:
        case DSK_MAIL:
            if (!DesktopSizeSound(f[2], f[3])) return "a size larger than the screen";
            // Only the chat record also checks fields 4 and 5, its two layout values, against the
            // screen size.
            if (r.type == DSK_CHAT && !DesktopSizeSound(f[4], f[5]))
                return "a pane split off the screen";
            break;
        default:
            break;
    }
    // Every other type, the popup and the placed windows included, must keep x and y within 4096
    // of the corner on either side.
    if (r.type != DSK_MAINWINDOW && !DesktopPlaceSound(f[0], f[1]))
        return "a place far off the screen";
    return nullptr;
}

DesktopFile ReadDesktopFile(ByteReader& reader) {
    DesktopFile file;
    file.serial = reader.u32le();
    // A file too short for the serial gives no serial and no records.
    if (!reader.ok()) return file;
    file.hasSerial = TRUE;
    while (!reader.atEnd()) {
        // Taken before the type byte, so the log names where the record starts.
        const size_t offset = reader.offset();
        DesktopRecord record;
        record.type = reader.u8();
        const DesktopLayout& layout = DesktopLayoutOf(record.type);
        // A lone type byte is passed over; the next byte is a type again.
        if (layout.count == 0) continue;
        for (int i = 0; i < layout.count; ++i) {
            switch (layout.width[i]) {
                case 1:
                    record.field[i] = reader.u8();
                    break;
                case 2:
                    record.field[i] = reader.u16le();
                    break;
                default:
                    record.field[i] = reader.i32le();
                    break;
            }
        }
        // The reader is checked once per record, after all its fields: a short field stops the
        // loop and keeps the records already taken.
        if (!reader.ok()) {
            TWReport::warning(
                "desktop file: the record of type %d at offset %zu is cut short; the rest is "
                "ignored.\n",
                record.type, offset);
            break;
        }
        if (const char* why = CheckDesktopRecord(record)) {
            TWReport::warning(
                "desktop file: the record of type %d at offset %zu has %s; it is "
                "skipped.\n",
                record.type, offset, why);
            continue;
        }
        file.records.push_back(record);
    }
    return file;
}

std::vector<M_BYTE> WriteDesktopFile(M_DWORD serial, const std::vector<DesktopRecord>& records) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    out.u32le(serial);
    for (const DesktopRecord& record : records) {
        const DesktopLayout& layout = DesktopLayoutOf(record.type);
        // A lone type writes just its type byte. Fields are cast to unsigned and cut to their
        // width: an x of -5 is written as 0xFFFFFFFB and read back by i32le as -5.
        out.u8(static_cast<unsigned>(record.type));
        for (int i = 0; i < layout.count; ++i) {
            const auto value = static_cast<std::uint32_t>(record.field[i]);
            switch (layout.width[i]) {
                case 1:
                    out.u8(value & 0xFF);
                    break;
                case 2:
                    out.u16le(value & 0xFFFF);
                    break;
                default:
                    out.u32le(value);
                    break;
            }
        }
    }
    return bytes;
}

void DesktopWriter::Add(int type, std::initializer_list<int> values) {
    DesktopRecord record;
    record.type = type;
    int i = 0;
    for (int v : values)
        if (i < DesktopRecord::kMaxFields) record.field[i++] = v;
    records_.push_back(record);
}

void DesktopWriter::AddPlaced(int type, const CGump& gump) {
    // Only a minimized value equal to TRUE writes 1; any other non-zero value writes 0.
    Add(type, {gump.x, gump.y, gump.minimized == TRUE ? 1 : 0});
}

void DesktopWriter::AddSized(int type, const CGump& gump) {
    Add(type, {gump.x, gump.y, gump.minimized == TRUE ? 1 : 0, gump.width, gump.height});
}

namespace {

void KeepPlace(SavedWindowPlace& place, const CGump& gump) {
    place.x = gump.x;
    place.y = gump.y;
    place.width = gump.width;
    place.height = gump.height;
    place.minimized = gump.minimized == TRUE;
}

}  // namespace

void DesktopWriter::AddKeptPlace(int type, SavedWindowPlace& place, const CGump& gump) {
    KeepPlace(place, gump);
    // The order x, y, width, height, minimized, open matches the layout of types 12 to 14, with
    // the open field set to 1.
    Add(type, {place.x, place.y, place.width, place.height, place.minimized ? 1 : 0, 1});
}

void DesktopWriter::KeepChatPlace(const CGump& gump, int rightColumn, int bottomRow) {
    // No record is added here: the place and the pane split go to the manager's shared chatPlace,
    // and chatOpen_ tells the closing records that the chat was open.
    SavedChatPlace& place = CGumpManager::chatPlace;
    KeepPlace(place, gump);
    place.rightColumn = rightColumn;
    place.bottomRow = bottomRow;
    chatOpen_ = TRUE;
}

const char* DesktopFileName(int slot) {
    static const char* const kNames[] = {"desktop.tw1", "desktop.tw2", "desktop.tw3", "desktop.tw4",
                                         "desktop.tw5"};
    return slot >= 0 && slot < 5 ? kNames[slot] : nullptr;
}

// ---- Pending placements ------------------------------------------------------

PendingPlacement PendingPlacements::table_[kCapacity];
int PendingPlacements::count_ = 0;
BOOL PendingPlacements::restoring_ = FALSE;

namespace {
// A placement the last character's windows never took must not place the
// next character's.
[[maybe_unused]] const bool kForgetsPendingPlacements =
    tw::OnLifetimeEnd(tw::Lifetime::World, &PendingPlacements::reset);
}  // namespace

void PendingPlacements::Begin() {
    count_ = 0;
    restoring_ = TRUE;
}

void PendingPlacements::EndReading() {
    // A file that queued no placement ends the restore at once, so Take answers FALSE from then
    // on.
    if (count_ == 0) restoring_ = FALSE;
}

BOOL PendingPlacements::Add(const PendingPlacement& placement) {
    if (count_ >= kCapacity) return FALSE;
    // Placements keep their file order, which lets Take hand out the first of a type.
    table_[count_++] = placement;
    return TRUE;
}

BOOL PendingPlacements::Take(int type, PendingPlacement* out) {
    if (!restoring_) return FALSE;
    for (int i = 0; i < count_; ++i) {
        if (table_[i].type != type) continue;
        if (out) *out = table_[i];
        // Later entries shift down to close the gap: [paperdoll, skills, paperdoll] with
        // Take(DSK_PAPERDOLL) returns the first and leaves [skills, paperdoll]. A null out still
        // removes the entry.
        for (int j = i + 1; j < count_; ++j) table_[j - 1] = table_[j];
        if (--count_ == 0) restoring_ = FALSE;
        return TRUE;
    }
    return FALSE;
}

void PendingPlacements::reset() {
    // Unlike Begin, this also ends restoring, so Take finds nothing until the next restore begins.
    count_ = 0;
    restoring_ = FALSE;
}
