// The saved desktop of the sample player: what leaving the world writes,
// what entering again reopens and where, what it asks of the server, and
// the files it leaves alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDialogFixture.h"
#include "ByteReader.h"
#include "app/Desktop.h"
#include "comm/ScrollTextGump.h"
#include "dialogs/FightingGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellIconGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "strings/LanguageManager.h"
#include "support/GoldenImage.h"
#include "support/datafiles/LanguageFormats.h"
#include "support/datafiles/OptionsData.h"

namespace {

using tw::test::Bytes;
using tw::test::kPlayerSerial;

// Reads the whole file into bytes. A file that does not exist opens a failed stream that yields no
// characters, so the result is empty; tests use size 0 to show a file was never written.
Bytes DesktopBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates and replaces any existing file. Tests use it both to plant hand-made desktop files and
// to restore a saved one after tampering.
void WriteDesktopBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Parses a saved desktop back into its serial and records, so tests can check what was written
// without depending on the byte layout.
DesktopFile ReadSavedDesktop(const std::string& name) {
    const Bytes bytes = DesktopBytes(name);
    ByteReader reader(bytes.data(), bytes.size());
    return ReadDesktopFile(reader);
}

// Record types in file order; the order is what the stacking tests compare.
std::vector<int> SavedDesktopTypes(const DesktopFile& file) {
    std::vector<int> types;
    for (const DesktopRecord& r : file.records) types.push_back(r.type);
    return types;
}

class DesktopTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // A known chat text place that every save in these tests carries and that a later load
        // must put back.
        CScrollTextGump::savedX = 100;
        CScrollTextGump::savedY = 120;
        // The player entered the world: the desktop was restored.
        g_loginComplete = TRUE;
    }
    void TearDown() override {
        g_loginComplete = FALSE;
        // Clears any window places still waiting for the server, so one test's pending restore
        // does not place the next test's windows.
        PendingPlacements::reset();
        AppDialogTest::TearDown();
    }
    // The loop ends only because deleting the head gump takes it off g_gumpList.
    static void CloseDesktopGumps() {
        while (g_gumpList) delete g_gumpList;
    }
    // PutInGump(nullptr) puts the icon on the top-level list, in front, so it is one of the
    // windows SaveDesktop writes.
    static CGump* OpenDesktopIcon(int x, int y, int spell) {
        auto* icon = new CSpellIconGump(x, y, spell);
        icon->PutInGump(nullptr);
        return icon;
    }
};

TEST_F(DesktopTest, ThePlayAreaAloneWritesTheChatTheMainWindowAndThePopupPlace) {
    // With no windows open, slot 0 still writes desktop.tw1 with the chat, main window and popup
    // records.
    SaveDesktop(0);
    const Bytes saved = DesktopBytes("desktop.tw1");
    const std::string golden =
        tw::test::TestsSourceDir() + "/shared/base/app/golden/desktop_play_area_only.tw1";
    const char* update = std::getenv("TW_UPDATE_GOLDEN");
    // Setting TW_UPDATE_GOLDEN to 1 rewrites the golden file from this run first, so the
    // comparison then passes; that is how the golden file is refreshed after a deliberate format
    // change.
    if (update && std::strcmp(update, "1") == 0) WriteDesktopBytes(golden, saved);
    EXPECT_EQ(saved, DesktopBytes(golden));
    // No temporary file is left beside it.
    EXPECT_EQ(DesktopBytes("desktop.tw1.new").size(), 0u);

    const DesktopFile file = ReadSavedDesktop("desktop.tw1");
    EXPECT_EQ(file.serial, kPlayerSerial);
    EXPECT_EQ(SavedDesktopTypes(file), (std::vector<int>{DSK_CHAT, DSK_MAINWINDOW, DSK_POPUP}));
}

// A logout from the login screens (the OK of a refused login's message box
// logs out) finds no world left: the saved desktop stays as it was.
TEST_F(DesktopTest, ALogoutOutsideTheWorldKeepsTheSavedDesktop) {
    OpenDesktopIcon(30, 40, 7);
    SaveDesktop(0);
    const Bytes saved = DesktopBytes("desktop.tw1");
    ASSERT_FALSE(saved.empty());
    CloseDesktopGumps();
    // With login not complete, SaveDesktop writes nothing, so the file from the first save must be
    // unchanged byte for byte.
    g_loginComplete = FALSE;
    SaveDesktop(0);
    EXPECT_EQ(DesktopBytes("desktop.tw1"), saved);
}

TEST_F(DesktopTest, TheWindowsReopenWhereTheyWereStackedTheOtherWayRound) {
    CFightingGump* fighting = CFightingGump::Create(200, 40);
    ASSERT_NE(fighting, nullptr);
    fighting->PutInGump(nullptr);
    CGump::Minimize(fighting);
    fighting->x = 500;
    fighting->y = 420;
    OpenDesktopIcon(420, 260, 5);
    CPaperdollGump* doll = CPaperdollGump::Create(300, 10, nullptr, player, "Wanderer", 0);
    ASSERT_NE(doll, nullptr);
    doll->PutInGump(nullptr);
    doll->x = 250;
    doll->y = 15;
    // Records are written front-most first: the paperdoll was opened last, so it comes first, and
    // the play-area records always trail.
    SaveDesktop(0);
    EXPECT_EQ(SavedDesktopTypes(ReadSavedDesktop("desktop.tw1")),
              (std::vector<int>{DSK_PAPERDOLL, DSK_SPELLICON, DSK_FIGHTING, DSK_CHAT,
                                DSK_MAINWINDOW, DSK_POPUP}));
    CloseDesktopGumps();
    // Zeroed so that the values seen after LoadDesktop can only have come from the file.
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    // Drains what was sent so far, so the later check sees only what LoadDesktop sends.
    Sent();

    // Windows are reopened from the back of the file forward, each in front of the last. The
    // fighting gump ends front-most, and the spell icon is behind it. The paperdoll is not built
    // here; it is asked of the server, and its place waits.
    LoadDesktop(0);
    // The fighting style gump, front-most now, minimized at its icon's
    // place, then the spell icon; the paperdoll is asked for.
    CGump* first = g_gumpList;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFightingGump());
    EXPECT_EQ(CGumpManager::fightingGump, first);
    EXPECT_TRUE(first->minimized);
    EXPECT_EQ(first->x, 500);
    EXPECT_EQ(first->y, 420);
    CGump* second = first->next;
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->IsSpellIconGump());
    EXPECT_EQ(static_cast<CSpellIconGump*>(second)->spell, 5);
    EXPECT_EQ(second->x, 420);
    EXPECT_EQ(second->y, 260);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(CScrollTextGump::savedX, 100);
    EXPECT_EQ(CScrollTextGump::savedY, 120);

    const Bytes useSelf = {0x06, 0x00, 0x00, 0x00, 0x01};
    // The only message a restore sends here is the request for the paperdoll.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{useSelf}));
    EXPECT_TRUE(PendingPlacements::Restoring());

    // The server's paperdoll takes the waiting place, and the restore ends.
    CPaperdollGump* reopened = CPaperdollGump::Create(300, 10, nullptr, player, "Wanderer", 0);
    ASSERT_NE(reopened, nullptr);
    reopened->PutInGump(nullptr);
    // The window the server's answer makes takes the saved place, not the 300,10 it was created
    // at. That uses up the one waiting place, so Restoring turns false.
    EXPECT_EQ(reopened->x, 250);
    EXPECT_EQ(reopened->y, 15);
    EXPECT_FALSE(PendingPlacements::Restoring());
}

TEST_F(DesktopTest, AGhostsPaperdollRecordIsPassedOverAndTheNextOneKept) {
    const std::vector<DesktopRecord> records = {
        [] {
            DesktopRecord r;
            r.type = DSK_PAPERDOLL;
            r.field[0] = 100;
            return r;
        }(),
        [] {
            DesktopRecord r;
            r.type = DSK_SPELLICON;
            r.field[0] = 60;
            r.field[1] = 70;
            r.field[2] = 9;
            return r;
        }(),
    };
    // Slot 1 reads desktop.tw2: slot n uses desktop.tw(n+1).
    WriteDesktopBytes("desktop.tw2", WriteDesktopFile(kPlayerSerial, records));
    // This test makes the player a ghost by setting objectType to 402. The paperdoll record is
    // skipped with no request and no waiting place, and the spell icon after it still opens.
    player->objectType = 402;
    Sent();
    LoadDesktop(1);
    ASSERT_NE(g_gumpList, nullptr);
    EXPECT_TRUE(g_gumpList->IsSpellIconGump());
    EXPECT_EQ(g_gumpList->x, 60);
    EXPECT_TRUE(Sent().empty()) << "a ghost asks for no paperdoll";
    EXPECT_EQ(PendingPlacements::Count(), 0);
    EXPECT_FALSE(PendingPlacements::Restoring());
}

TEST_F(DesktopTest, AnotherCharactersFileAndAnotherSlotRestoreNothing) {
    OpenDesktopIcon(10, 10, 1);
    // Slot 2 writes desktop.tw3 with the spell icon. The save to slot 3 then writes desktop.tw4
    // with no windows, so loading slot 3 opens nothing.
    SaveDesktop(2);
    CloseDesktopGumps();
    // The next slot has its own file, with the play area alone.
    SaveDesktop(3);
    LoadDesktop(3);
    EXPECT_EQ(g_gumpList, nullptr);

    // The file of slot 2 names the player; another character reads nothing
    // from it.
    const Bytes saved = DesktopBytes("desktop.tw3");
    Bytes other = saved;
    // Flipping one bit of the first byte changes the serial the file names. The load then treats
    // the file as another character's and opens nothing, until the saved bytes are put back.
    other[0] ^= 0x40;
    WriteDesktopBytes("desktop.tw3", other);
    LoadDesktop(2);
    EXPECT_EQ(g_gumpList, nullptr);
    WriteDesktopBytes("desktop.tw3", saved);
    LoadDesktop(2);
    ASSERT_NE(g_gumpList, nullptr);
    EXPECT_TRUE(g_gumpList->IsSpellIconGump());

    // Slots outside 0 to 4 have no file.
    CloseDesktopGumps();
    OpenDesktopIcon(10, 10, 1);
    SaveDesktop(5);
    SaveDesktop(-1);
    // Slot 5 would map to desktop.tw6, which must not exist. Slot -1 is only shown not to crash.
    EXPECT_EQ(DesktopBytes("desktop.tw6").size(), 0u);
}

TEST_F(DesktopTest, ThePendingTableKeepsFiftyOfAHostileFile) {
    // Sixty records, alternating paperdoll and skills, each of which waits for the server. The
    // pending table stops at kCapacity and logs the overflow instead of growing.
    std::vector<DesktopRecord> records(60);
    for (int i = 0; i < 60; ++i) {
        records[i].type = i % 2 ? DSK_SKILLS : DSK_PAPERDOLL;
        records[i].field[0] = i;
    }
    WriteDesktopBytes("desktop.tw1", WriteDesktopFile(kPlayerSerial, records));
    LoadDesktop(0);
    EXPECT_EQ(PendingPlacements::Count(), PendingPlacements::kCapacity);
    EXPECT_NE(ReportLog().find("more than 50 windows wait for the server"), std::string::npos);
}

TEST_F(DesktopTest, AnOpenChatIsAskedForAgainWithItsPlaceKept) {
    DesktopRecord chat;
    chat.type = DSK_CHAT;
    // Eight fields of the chat record. The first seven are checked below as x, y, width, height,
    // right column, bottom row and minimized.
    const std::int32_t values[8] = {40, 50, 500, 400, 180, 100, 1, 1};
    std::memcpy(chat.field, values, sizeof values);
    WriteDesktopBytes("desktop.tw1", WriteDesktopFile(kPlayerSerial, {chat}));
    Sent();
    LoadDesktop(0);
    const SavedChatPlace& place = CGumpManager::chatPlace;
    EXPECT_EQ(place.x, 40);
    EXPECT_EQ(place.y, 50);
    EXPECT_EQ(place.width, 500);
    EXPECT_EQ(place.height, 400);
    EXPECT_EQ(place.rightColumn, 180);
    EXPECT_EQ(place.bottomRow, 100);
    EXPECT_TRUE(place.minimized);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The chat is asked for with one 64-byte message starting 0xB5, while its place is kept in
    // CGumpManager::chatPlace for when it opens.
    EXPECT_EQ(sent[0][0], 0xB5);
    EXPECT_EQ(sent[0].size(), 64u);
}

class DesktopWindowsTest : public DesktopTest {
protected:
    // Adds the options window's art to the base fixture's art, so the options gump can be built.
    void AddTestGumpArt(tw::datafiles::IndexedPair& gumps) override {
        DesktopTest::AddTestGumpArt(gumps);
        tw::datafiles::options::AddOptionsGumpArt(gumps);
    }
    void SetUp() override {
        DesktopTest::SetUp();
        LoadUnicodeFonts();
        LoadFonts();
        tw::datafiles::LanguageSectionFile section;
        section.name = "options";
        section.texts = tw::datafiles::options::OptionsTexts();
        // Writes the options language section and restarts LanguageManager so it loads that
        // section. The options window needs its texts and the fonts.
        ASSERT_TRUE(tw::datafiles::WriteLanguageSection(section));
        LanguageManager::reset();
        LanguageManager::startup();
    }
    void TearDown() override {
        DesktopTest::TearDown();
        // Reset after the base teardown, so the next test's start-up does not reuse this section.
        LanguageManager::reset();
    }
};

TEST_F(DesktopWindowsTest, TheOptionsAndSkillWindowsReopenWithTheirPlaceAndSize) {
    CGump* options = CGumpManager::OpenGump(nullptr, 5000, nullptr, 0);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(CGumpManager::configGump, options);
    options->x = 60;
    options->y = 70;
    CSkillGump* skills = CSkillGump::Create(100, 100);
    ASSERT_NE(skills, nullptr);
    skills->PutInGump(nullptr);
    skills->Resize(301, 380, 0);
    skills->x = 330;
    skills->y = 40;
    SaveDesktop(0);
    EXPECT_EQ(SavedDesktopTypes(ReadSavedDesktop("desktop.tw1")),
              (std::vector<int>{DSK_SKILLS, DSK_CLIENTCFG, DSK_CHAT, DSK_MAINWINDOW, DSK_POPUP}));
    CloseDesktopGumps();
    EXPECT_EQ(CGumpManager::configGump, nullptr);
    EXPECT_EQ(CGumpManager::skillGump, nullptr);

    LoadDesktop(0);
    // The options window is rebuilt at once from the file; only the skills wait for the server.
    ASSERT_NE(CGumpManager::configGump, nullptr);
    EXPECT_EQ(CGumpManager::configGump->x, 60);
    EXPECT_EQ(CGumpManager::configGump->y, 70);
    // The skills come from the server; the window that answers takes the
    // saved place and size.
    ASSERT_TRUE(PendingPlacements::Restoring());
    CSkillGump* reopened = CSkillGump::Create(100, 100);
    ASSERT_NE(reopened, nullptr);
    reopened->PutInGump(nullptr);
    EXPECT_EQ(CGumpManager::skillGump, reopened);
    EXPECT_EQ(reopened->x, 330);
    EXPECT_EQ(reopened->y, 40);
    // The expected width is 304, although Resize was asked for 301. The test pins the width the
    // restore gives back, which matches the 304 saved in the next test's record.
    EXPECT_EQ(reopened->width, 304);
    EXPECT_EQ(reopened->height, 380);
    EXPECT_FALSE(PendingPlacements::Restoring());
}

// A restore leaves the skill window's place waiting for the server, and the
// next character enters without a desktop of its own: its skill window opens
// where skill windows open, not where the last character's stood.
TEST_F(DesktopWindowsTest, TheNextCharacterTakesNoPlaceTheLastLeftWaiting) {
    DesktopRecord skills;
    skills.type = DSK_SKILLS;
    // A skills record: x 330, y 40, then a 1, then width 304 and height 380.
    const std::int32_t values[5] = {330, 40, 1, 304, 380};
    std::memcpy(skills.field, values, sizeof values);
    WriteDesktopBytes("desktop.tw1", WriteDesktopFile(kPlayerSerial, {skills}));
    WriteDesktopBytes("desktop.tw3", WriteDesktopFile(kPlayerSerial + 1, {skills}));
    const struct {
        const char* what;
        int slot;
    } next[] = {{"no desktop file", 1}, {"another character's file", 2}};
    for (const auto& n : next) {
        SCOPED_TRACE(n.what);
        LoadDesktop(0);
        ASSERT_TRUE(PendingPlacements::Restoring());
        // Loading slot 1 (no file) or slot 2 (whose file names another serial) must clear the
        // place left waiting by slot 0. The skill window then opens at the 100,100 it was created
        // at.
        LoadDesktop(n.slot);
        EXPECT_FALSE(PendingPlacements::Restoring());
        CSkillGump* opened = CSkillGump::Create(100, 100);
        ASSERT_NE(opened, nullptr);
        opened->PutInGump(nullptr);
        EXPECT_EQ(opened->x, 100);
        EXPECT_EQ(opened->y, 100);
        EXPECT_FALSE(opened->minimized);
        CloseDesktopGumps();
    }
}

}  // namespace
