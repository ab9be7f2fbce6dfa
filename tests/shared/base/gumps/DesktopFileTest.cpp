// The desktop file's records: written and read back field by field, lone
// type bytes passed over, short and hostile files, and the pending
// placements that wait for the server's windows.
#include <cstring>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "gumps/DesktopFile.h"
#include "support/TwTest.h"

namespace {

using Bytes = std::vector<M_BYTE>;

// Fills field[0], field[1], … in the order the values are listed; any later fields keep whatever a
// default DesktopRecord holds, which matters because the round trip below compares whole field
// arrays.
DesktopRecord DeskRecordOf(int type, std::initializer_list<int> values) {
    DesktopRecord r;
    r.type = type;
    int i = 0;
    for (int v : values) r.field[i++] = v;
    return r;
}

// The reader parses straight out of the vector's storage, so the bytes only need to live for this
// call; the parsed DesktopFile is returned by value.
DesktopFile ReadDeskBytes(const Bytes& bytes) {
    ByteReader reader(bytes.data(), bytes.size());
    return ReadDesktopFile(reader);
}

// Reduces a parsed file to its record types in file order, so a test can state which records
// survived and in what sequence.
std::vector<int> DeskTypes(const DesktopFile& file) {
    std::vector<int> types;
    for (const DesktopRecord& r : file.records) types.push_back(r.type);
    return types;
}

// One record of every type that is written, with values a window could
// have.
std::vector<DesktopRecord> EveryDeskRecord() {
    // The order here is the order the size sum below walks: the four placed records of 10 bytes
    // come first, the popup last.
    return {
        DeskRecordOf(DSK_PAPERDOLL, {400, 10, 0}),
        DeskRecordOf(DSK_STATUS, {-20, 300, 1}),
        DeskRecordOf(DSK_TEXT, {100, 120, 0, 300, 200}),
        DeskRecordOf(DSK_SKILLS, {16, 80, 1, 250, 300}),
        DeskRecordOf(DSK_CLIENTCFG, {0, 0, 0}),
        DeskRecordOf(DSK_FIGHTING, {200, 150, 1}),
        DeskRecordOf(DSK_SPELLICON, {500, 400, 63}),
        DeskRecordOf(DSK_CHAT, {10, 20, 640, 480, 200, 120, 0, 1}),
        DeskRecordOf(DSK_GMCHAT, {30, 40, 400, 300, 0, 1}),
        DeskRecordOf(DSK_HTML, {-1, 0, 0, 0, 0, 1}),
        DeskRecordOf(DSK_MAIL, {120, 90, 400, 400, 1, 1}),
        DeskRecordOf(DSK_MAINWINDOW, {0, 0, 0, 0, 800, 600}),
        DeskRecordOf(DSK_POPUP, {320, 240}),
    };
}

TEST(DesktopFileTest, EveryRecordIsWrittenFieldByFieldAndReadBack) {
    const std::vector<DesktopRecord> records = EveryDeskRecord();
    const Bytes bytes = WriteDesktopFile(0x00001000, records);
    // Little-endian fields of their own widths: the serial, then the
    // paperdoll's type byte, x 400, y 10 and the minimized byte.
    const Bytes head = {0x00, 0x10, 0x00, 0x00, 0x00, 0x90, 0x01,
                        0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00};
    // Checked first so the slice below never runs past the end of a short output.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);
    // The serial, four placed records of 10 bytes, two sized of 14, the
    // spell icon (10), the chat (33), four of six words (25) and the popup
    // (9).
    EXPECT_EQ(bytes.size(), 4u + 40u + 28u + 10u + 33u + 100u + 9u);

    // The memcmp covers every slot of field, the unlisted ones too, so the reader must leave
    // unused fields exactly as DeskRecordOf leaves them.
    const DesktopFile file = ReadDeskBytes(bytes);
    ASSERT_TRUE(file.hasSerial);
    EXPECT_EQ(file.serial, 0x00001000u);
    ASSERT_EQ(file.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(file.records[i].type, records[i].type);
        EXPECT_EQ(memcmp(file.records[i].field, records[i].field, sizeof records[i].field), 0)
            << "record " << i;
    }
}

// The file is serial, one status record, the bytes 3, 200 and 5, then a fighting record. Only the
// two records come back, so none of the three bytes makes a record or swallows the bytes after it.
TEST(DesktopFileTest, LoneTypeBytesArePassedOverByteByByte) {
    // Type 3 and 200 in the middle stand alone: the byte after each is read
    // as a type again.
    Bytes bytes = WriteDesktopFile(7, {DeskRecordOf(DSK_STATUS, {1, 2, 0})});
    bytes.push_back(3);
    bytes.push_back(200);
    bytes.push_back(5);
    const Bytes tail = WriteDesktopFile(7, {DeskRecordOf(DSK_FIGHTING, {3, 4, 1})});
    bytes.insert(bytes.end(), tail.begin() + 4, tail.end());
    const DesktopFile file = ReadDeskBytes(bytes);
    EXPECT_EQ(DeskTypes(file), (std::vector<int>{DSK_STATUS, DSK_FIGHTING}));
    // The fighting record is found at its exact place: x reads 3 and its last byte reads 1.
    EXPECT_EQ(file.records[1].x(), 3);
    EXPECT_EQ(file.records[1].field[2], 1);
}

// One malformed input: kept lists the record types expected back in file order, and hasSerial says
// whether the four serial bytes were whole.
struct BadDeskFile {
    const char* what;
    Bytes bytes;
    std::vector<int> kept;  // the types read
    bool hasSerial;
};

// Serial 0x1000 in little-endian order, the same four bytes the round trip starts with.
Bytes DeskSerial() {
    return {0x00, 0x10, 0x00, 0x00};
}

// a is taken by value, so the append lands in a copy and the caller's bytes stay unchanged.
Bytes JoinDesk(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Drops the four serial bytes WriteDesktopFile puts first, leaving only record bytes to splice
// after DeskSerial.
Bytes DeskBody(std::initializer_list<DesktopRecord> records) {
    const Bytes all = WriteDesktopFile(0, records);
    return Bytes(all.begin() + 4, all.end());
}

// A record cut short ends the read but keeps what came before it. A record with an out-of-range
// value is passed over whole, and the record after it is still read, as the second spell icon and
// the second status show.
TEST(DesktopFileTest, ShortAndHostileFilesKeepWhatIsSound) {
    const Bytes status = DeskBody({DeskRecordOf(DSK_STATUS, {10, 10, 0})});
    const Bytes journal = DeskBody({DeskRecordOf(DSK_TEXT, {10, 10, 0, 300, 200})});
    const std::vector<BadDeskFile> cases = {
        {"empty", {}, {}, false},
        {"a serial cut short", {0x00, 0x10}, {}, false},
        {"a serial alone", DeskSerial(), {}, true},
        {"a record cut in its x",
         JoinDesk(JoinDesk(DeskSerial(), status), {DSK_FIGHTING, 1, 2}),
         {DSK_STATUS},
         true},
        {"a record cut in its last byte",
         JoinDesk(JoinDesk(DeskSerial(), status), Bytes(journal.begin(), journal.end() - 1)),
         {DSK_STATUS},
         true},
        {"a main window of 1024x768",
         JoinDesk(DeskSerial(), DeskBody({DeskRecordOf(DSK_MAINWINDOW, {0, 0, 0, 0, 1024, 768}),
                                          DeskRecordOf(DSK_STATUS, {1, 1, 0})})),
         {DSK_STATUS},
         true},
        {"a journal wider than the screen",
         JoinDesk(DeskSerial(), DeskBody({DeskRecordOf(DSK_TEXT, {0, 0, 0, 65535, 200})})),
         {},
         true},
        {"a chat window of negative height",
         JoinDesk(DeskSerial(),
                  DeskBody({DeskRecordOf(DSK_CHAT, {0, 0, 640, -5, 200, 120, 0, 1})})),
         {},
         true},
        {"a spell icon of spell 200",
         JoinDesk(DeskSerial(), DeskBody({DeskRecordOf(DSK_SPELLICON, {0, 0, 200}),
                                          DeskRecordOf(DSK_SPELLICON, {0, 0, 0})})),
         {DSK_SPELLICON},
         true},
        {"a status gump two billion pixels away",
         JoinDesk(DeskSerial(), DeskBody({DeskRecordOf(DSK_STATUS, {2000000000, 0, 0}),
                                          DeskRecordOf(DSK_STATUS, {0, 0, 1})})),
         {DSK_STATUS},
         true},
        {"an HTML window of INT_MIN width",
         JoinDesk(DeskSerial(),
                  DeskBody({DeskRecordOf(DSK_HTML, {0, 0, -2147483647 - 1, 10, 0, 1})})),
         {},
         true},
    };
    for (const BadDeskFile& c : cases) {
        const DesktopFile file = ReadDeskBytes(c.bytes);
        // hasSerial is a BOOL, so it is turned into a bool before it is compared.
        EXPECT_EQ(file.hasSerial == TRUE, c.hasSerial) << c.what;
        EXPECT_EQ(DeskTypes(file), c.kept) << c.what;
    }
}

TEST(DesktopFileTest, OnlyTheFiveSlotsHaveAFile) {
    // Slots count from 0 but the names count from 1. Slot 0 is desktop.tw1 and slot 4 is
    // desktop.tw5.
    EXPECT_STREQ(DesktopFileName(0), "desktop.tw1");
    EXPECT_STREQ(DesktopFileName(4), "desktop.tw5");
    EXPECT_EQ(DesktopFileName(-1), nullptr);
    EXPECT_EQ(DesktopFileName(5), nullptr);
}

class PendingPlacementsTest : public tw::test::TwTest {
protected:
    // The table is shared static state, so it is reset after each test; a restore left open cannot
    // leak into the next test.
    void TearDown() override {
        PendingPlacements::reset();
        TwTest::TearDown();
    }
};

TEST_F(PendingPlacementsTest, TheTableHoldsFiftyAndHandsThemOutByTypeInOrder) {
    PendingPlacements::Begin();
    // Even i are paperdolls and odd i are skills, with x recording the order of insertion.
    for (int i = 0; i < PendingPlacements::kCapacity; ++i) {
        PendingPlacement p;
        p.type = i % 2 ? DSK_SKILLS : DSK_PAPERDOLL;
        p.x = i;
        ASSERT_TRUE(PendingPlacements::Add(p)) << i;
    }
    // The fifty-first placement is refused and the count stays at kCapacity.
    EXPECT_FALSE(PendingPlacements::Add(PendingPlacement{}));
    EXPECT_EQ(PendingPlacements::Count(), 50);
    PendingPlacements::EndReading();
    // Reading is over, but placements still wait, so the restore goes on.
    EXPECT_TRUE(PendingPlacements::Restoring());

    PendingPlacement got;
    // Take hands out the earliest placement of the type asked for: x 1 is the first skills entry,
    // then x 0 and x 2 are the first two paperdolls.
    ASSERT_TRUE(PendingPlacements::Take(DSK_SKILLS, &got));
    EXPECT_EQ(got.x, 1);
    ASSERT_TRUE(PendingPlacements::Take(DSK_PAPERDOLL, &got));
    EXPECT_EQ(got.x, 0);
    ASSERT_TRUE(PendingPlacements::Take(DSK_PAPERDOLL, &got));
    EXPECT_EQ(got.x, 2);
    // The restore ends with the last placement taken.
    while (PendingPlacements::Take(DSK_PAPERDOLL, &got)) {
    }
    while (PendingPlacements::Take(DSK_SKILLS, &got)) {
    }
    EXPECT_EQ(PendingPlacements::Count(), 0);
    EXPECT_FALSE(PendingPlacements::Restoring());
}

TEST_F(PendingPlacementsTest, AFileWithoutWaitingWindowsEndsTheRestoreAtOnce) {
    PendingPlacements::Begin();
    EXPECT_TRUE(PendingPlacements::Restoring());
    // Nothing was added, so ending the read with a count of 0 ends the restore at once.
    PendingPlacements::EndReading();
    EXPECT_FALSE(PendingPlacements::Restoring());
    // Nothing waits, so Take returns false without writing to its out pointer, which is null here.
    EXPECT_FALSE(PendingPlacements::Take(DSK_PAPERDOLL, nullptr));
}

}  // namespace
