// The skill groups file and the group operations.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileManager.h"
#include "TWReport.h"
#include "dialogs/SkillGroups.h"
#include "gumps/WaitingGump.h"
#include "login/SkillList.h"
#include "support/HeldSave.h"
#include "support/TwTest.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/PatchFormats.h"

namespace {

using SkillGroupsBytes = std::vector<M_BYTE>;

class SkillGroupsTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        FileManager::startup();
        g_skillGroups = SkillGroupTable{};
        g_skillList = SkillTextList{};
    }
    void TearDown() override {
        g_skillGroups = SkillGroupTable{};
        g_skillList = SkillTextList{};
        TwTest::TearDown();
    }
    // The names and the first six skills' groups.
    static std::string Describe(const SkillGroupTable& t) {
        std::string out;
        for (int g = 1; g < t.count; ++g) out += std::string(t.names[g]) + ", ";
        for (int s = 0; s < 6; ++s) out += " " + std::to_string(t.groupOf[s]);
        return out;
    }
    static SkillGroupTable Table(std::vector<const char*> names, std::vector<int> groups) {
        SkillGroupTable t;
        t.count = static_cast<int>(names.size()) + 1;
        for (size_t i = 0; i < names.size(); ++i)
            snprintf(t.names[i + 1], SkillGroupTable::kNameSize, "%s", names[i]);
        for (size_t i = 0; i < groups.size(); ++i) t.groupOf[i] = groups[i];
        return t;
    }
};

TEST_F(SkillGroupsTest, ATableWrittenAndReadBackIsTheSame) {
    const SkillGroupTable one;
    EXPECT_EQ(EncodeSkillGroups(one).size(), 204u) << "one group is 204 bytes";

    const SkillGroupTable table =
        Table({"Crafting", "Sixteen letters!", "Combat"}, {1, 0, 2, -1, 3, 3, 0, 1});
    const SkillGroupsBytes bytes = EncodeSkillGroups(table);
    ASSERT_EQ(bytes.size(), 204u + 17 * 3);
    // The fixture writer of the tests agrees with the client's own.
    EXPECT_EQ(bytes, tw::datafiles::EncodeSkillGroups({"Crafting", "Sixteen letters!", "Combat"},
                                                      {1, 0, 2, -1, 3, 3, 0, 1}));
    // A 16-character name fills its slot up to the terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4 + 17]), 17),
              std::string("Sixteen letters!") + '\0');
    SkillGroupTable back;
    ASSERT_TRUE(ParseSkillGroups(bytes.data(), bytes.size(), &back, nullptr));
    EXPECT_EQ(back.count, 4);
    for (int g = 1; g < 4; ++g) EXPECT_STREQ(back.names[g], table.names[g]);
    EXPECT_STREQ(back.names[0], "Miscellaneous");
    EXPECT_EQ(0, memcmp(back.groupOf, table.groupOf, sizeof back.groupOf));

    // Through the file.
    g_skillGroups = table;
    SaveSkillGroups();
    EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"), std::string(bytes.begin(), bytes.end()));
    g_skillGroups = SkillGroupTable{};
    LoadSkillGroups();
    EXPECT_EQ(g_skillGroups.count, 4);
    EXPECT_STREQ(g_skillGroups.names[3], "Combat");
    EXPECT_EQ(g_skillGroups.groupOf[4], 3);
}

TEST_F(SkillGroupsTest, MalformedFilesAreRefusedAndTheDefaultsKept) {
    const SkillGroupsBytes whole = EncodeSkillGroups(Table({"Crafting"}, {1, 1}));
    auto withCount = [&](int count) {
        SkillGroupsBytes b = whole;
        memcpy(b.data(), &count, 4);
        return b;
    };
    SkillGroupsBytes unterminated = whole;
    memset(&unterminated[4], 'x', 17);
    struct {
        const char* what;
        SkillGroupsBytes bytes;
        bool read;
    } cases[] = {
        {"empty", {}, false},
        {"a count cut short", {1, 0, 0}, false},
        {"count 0", withCount(0), false},
        {"count -1", withCount(-1), false},
        {"count 13", withCount(13), false},
        {"count 3 with room for 2", withCount(3), false},
        {"one byte short", SkillGroupsBytes(whole.begin(), whole.end() - 1), false},
        {"whole", whole, true},
        {"bytes past the table",
         [&] {
             SkillGroupsBytes b = whole;
             b.push_back(7);
             return b;
         }(),
         true},
        {"a name of 17 letters", unterminated, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkillGroupTable out;
        out.count = 99;
        const char* why = nullptr;
        EXPECT_EQ(ParseSkillGroups(c.bytes.data(), c.bytes.size(), &out, &why),
                  c.read ? TRUE : FALSE);
        if (!c.read) {
            EXPECT_EQ(out.count, 99) << "untouched";
            EXPECT_NE(why, nullptr);
        }
        tw::datafiles::WriteBytes("skillgrp.mul", c.bytes);
        LoadSkillGroups();
        EXPECT_EQ(g_skillGroups.count, c.read ? 2 : 1);
        if (c.read) {
            EXPECT_EQ(strlen(g_skillGroups.names[1]), c.bytes == unterminated ? 16u : 8u);
        } else {
            EXPECT_EQ(g_skillGroups.groupOf[0], 0) << "every skill in group 0";
        }
    }
    EXPECT_NE(ReportLog().find("LoadSkillGroups: 'skillgrp.mul' is not read: its group count is "
                               "outside 1 to 12"),
              std::string::npos);
}

TEST_F(SkillGroupsTest, WithoutAFileTheDefaultSkillsAndGroupStand) {
    LoadSkillGroups();
    EXPECT_EQ(g_skillGroups.count, 1);
    EXPECT_STREQ(g_skillGroups.names[0], "Miscellaneous");
    ASSERT_EQ(g_skillList.count, 9);
    EXPECT_STREQ(g_skillList.names[0], "Magic Defense");
    EXPECT_STREQ(g_skillList.names[g_skillList.order[0]], "Alchemy") << "sorted by name";
}

TEST_F(SkillGroupsTest, DeletingAGroupRenumbersTheLaterOnes) {
    g_skillGroups = Table({"One", "Two", "Three"}, {2, 3, 1, 3, 0, 2, -1});
    EXPECT_EQ(RemoveSkillGroup(0), -1) << "group 0 stays";
    EXPECT_EQ(RemoveSkillGroup(4), -1);
    EXPECT_EQ(RemoveSkillGroup(2), 2);
    EXPECT_EQ(g_skillGroups.count, 3);
    EXPECT_STREQ(g_skillGroups.names[2], "Three");
    const int expected[] = {0, 2, 1, 2, 0, 0, -1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(g_skillGroups.groupOf[i], expected[i]) << i;

    RenameSkillGroup(1, "");
    EXPECT_STREQ(g_skillGroups.names[1], "One") << "an empty name changes nothing";
    RenameSkillGroup(1, "A name much longer than sixteen");
    EXPECT_STREQ(g_skillGroups.names[1], "A name much long");
}

TEST_F(SkillGroupsTest, TwelveGroupsAreTheMost) {
    for (int g = 1; g < SkillGroupTable::kMaxGroups; ++g) EXPECT_EQ(AddSkillGroup(), g);
    EXPECT_STREQ(g_skillGroups.names[11], "New Group");
    EXPECT_EQ(AddSkillGroup(), -1);
    EXPECT_EQ(g_skillGroups.count, 12);
}

// A file the owner may not read or write is saved all the same, and the
// owner may read and write it from then on; the other bits stay.
TEST_F(SkillGroupsTest, TheOwnerMayAlwaysReadAndWriteTheSavedFile) {
    g_skillGroups = Table({"Old"}, {1});
    SaveSkillGroups();
    ASSERT_EQ(chmod("skillgrp.mul", 0044), 0);
    g_skillGroups = Table({"New", "Other"}, {2});
    SaveSkillGroups();
    struct stat st {};
    ASSERT_EQ(stat("skillgrp.mul", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"),
              std::string(reinterpret_cast<const char*>(EncodeSkillGroups(g_skillGroups).data()),
                          EncodeSkillGroups(g_skillGroups).size()));
}

TEST_F(SkillGroupsTest, AFileThatCannotBeReplacedIsKept) {
    g_skillGroups = Table({"Old"}, {1});
    SaveSkillGroups();
    const std::string before = tw::test::ReadFile("skillgrp.mul");
    // Neither a new file nor the file itself may be written.
    g_skillGroups = Table({"New", "Other"}, {2});
    EXPECT_EQ(tw::test::WhereNothingMayBeWritten("skillgrp.mul",
                                                 [] {
                                                     SaveSkillGroups();
                                                     return 0;
                                                 }),
              0);
    EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"), before);
    EXPECT_NE(ReportLog().find("SaveSkillGroups: cannot create"), std::string::npos);
    SaveSkillGroups();
    EXPECT_NE(tw::test::ReadFile("skillgrp.mul"), before);
}

// Two clients of one folder: after a change in this one, its save finds
// the groups another client saved since it read the file.  The save makes
// its own change on that table, which the client takes; where both changed
// one thing this client's change (the later) stands and the report says
// so.  A save that changed nothing writes nothing.
TEST_F(SkillGroupsTest, ASaveMakesItsChangeOnTheGroupsAnotherClientSaved) {
    using Names = std::vector<std::string>;
    using Groups = std::vector<std::int32_t>;
    // Skills 0 and 1 in Crafting, 2 in Combat, 3 in Magic, 4 in group 0,
    // 5 in none.
    const Names names = {"Crafting", "Combat", "Magic"};
    const Groups groups = {1, 1, 2, 3, 0, -1};
    struct Case {
        const char* what;
        Names theirNames;
        Groups theirGroups;
        void (*here)();
        Names names;
        Groups groups;
        const char* told;  // "": nothing
    };
    const Case cases[] = {
        {"renamed there, a skill moved here",
         {"Crafts", "Combat", "Magic"},
         groups,
         [] { g_skillGroups.groupOf[4] = 2; },
         {"Crafts", "Combat", "Magic"},
         {1, 1, 2, 3, 2, -1},
         ""},
        {"deleted there, another renamed here",
         {"Combat", "Magic"},
         {0, 0, 1, 2, 0, -1},
         [] { RenameSkillGroup(2, "Fighting"); },
         {"Fighting", "Magic"},
         {0, 0, 1, 2, 0, -1},
         ""},
        {"deleted there, renamed here",
         {"Combat", "Magic"},
         {0, 0, 1, 2, 0, -1},
         [] { RenameSkillGroup(1, "Crafts"); },
         {"Combat", "Magic", "Crafts"},
         {3, 3, 1, 2, 0, -1},
         "the group 'Crafts', deleted by another client, is kept"},
        {"added in both",
         {"Crafting", "Combat", "Magic", "Cooking"},
         groups,
         [] { AddSkillGroup(); },
         {"Crafting", "Combat", "Magic", "Cooking", "New Group"},
         groups,
         ""},
        {"renamed there, deleted here",
         {"Crafts", "Combat", "Magic"},
         groups,
         [] { RemoveSkillGroup(1); },
         {"Combat", "Magic"},
         {0, 0, 1, 2, 0, -1},
         "the group 'Crafts', renamed by another client, is deleted"},
        {"renamed in both",
         {"Crafts", "Combat", "Magic"},
         groups,
         [] { RenameSkillGroup(1, "Smithing"); },
         {"Smithing", "Combat", "Magic"},
         groups,
         "the group 'Crafts', so named by another client, is renamed 'Smithing'"},
        {"a skill moved in both",
         names,
         {1, 1, 2, 3, 3, -1},
         [] { g_skillGroups.groupOf[4] = 2; },
         names,
         {1, 1, 2, 3, 2, -1},
         "skill 4, moved by another client, is moved as in this client"},
        {"a skill moved there, nothing here",
         names,
         {1, 1, 2, 3, 3, -1},
         [] {},
         names,
         {1, 1, 2, 3, 3, -1},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tw::test::WriteFile("skillgrp.mul", tw::datafiles::EncodeSkillGroups(names, groups));
        LoadSkillGroups();
        const SkillGroupsBytes theirs =
            tw::datafiles::EncodeSkillGroups(c.theirNames, c.theirGroups);
        tw::test::WriteFile("skillgrp.mul", theirs);
        c.here();
        const size_t before = ReportLog().size();
        SaveSkillGroups();
        const SkillGroupsBytes expected = tw::datafiles::EncodeSkillGroups(c.names, c.groups);
        SkillGroupTable written, want;
        const std::string file = tw::test::ReadFile("skillgrp.mul");
        ASSERT_TRUE(ParseSkillGroups(reinterpret_cast<const M_BYTE*>(file.data()), file.size(),
                                     &written, nullptr));
        ASSERT_TRUE(ParseSkillGroups(expected.data(), expected.size(), &want, nullptr));
        EXPECT_EQ(Describe(written), Describe(want));
        EXPECT_EQ(Describe(g_skillGroups), Describe(want)) << "the client takes the table";
        const std::string log = ReportLog().substr(before);
        if (*c.told)
            EXPECT_NE(log.find(c.told), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("SaveSkillGroups"), std::string::npos) << log;
        // Nothing changed since: the next save leaves the file alone.
        tw::test::WriteFile("skillgrp.mul", "someone's");
        SaveSkillGroups();
        EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"), "someone's");
    }
}

// Twelve groups are the most: a group this client added, or kept after the
// other client deleted it, finds no room beside the other client's new
// group in the last place; the table is the other's, and the player is
// told.
TEST_F(SkillGroupsTest, AGroupKeptHereWithoutRoomBesideTheOthersIsToldAbout) {
    const struct {
        const char* what;
        int groups;  // this client's table: G1, G2, ...
        void (*here)();
        bool deleteThere;  // the other client deletes G1 too
    } cases[] = {
        {"added here", SkillGroupTable::kMaxGroups - 2, [] { AddSkillGroup(); }, false},
        {"deleted there, renamed here", SkillGroupTable::kMaxGroups - 1,
         [] { RenameSkillGroup(1, "Mine"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (int g = 1; g <= c.groups; ++g) names.push_back("G" + std::to_string(g));
        tw::test::WriteFile("skillgrp.mul", tw::datafiles::EncodeSkillGroups(names, {}));
        LoadSkillGroups();
        if (c.deleteThere) names.erase(names.begin());
        while (static_cast<int>(names.size()) < SkillGroupTable::kMaxGroups - 1)
            names.push_back("Theirs");
        tw::test::WriteFile("skillgrp.mul", tw::datafiles::EncodeSkillGroups(names, {}));
        c.here();
        const size_t before = ReportLog().size();
        SaveSkillGroups();
        SkillGroupTable written;
        const std::string file = tw::test::ReadFile("skillgrp.mul");
        ASSERT_TRUE(ParseSkillGroups(reinterpret_cast<const M_BYTE*>(file.data()), file.size(),
                                     &written, nullptr));
        std::vector<std::string> kept;
        for (int g = 1; g < written.count; ++g) kept.push_back(written.names[g]);
        EXPECT_EQ(kept, names);
        EXPECT_NE(ReportLog().find("SaveSkillGroups: 'skillgrp.mul' was saved by another client "
                                   "since it was read; Too many skill groups.",
                                   before),
                  std::string::npos);
        // The player is told too.
        auto* box = g_gumpList && g_gumpList->IsWaitingGump()
                        ? static_cast<CWaitingGump*>(g_gumpList)
                        : nullptr;
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Shows("Too many skill groups.", false, FALSE, FALSE));
        delete box;
    }
}

// The same, raced alike every run: the other client's save is held in a
// child process once it has looked at the file and is about to replace it,
// while this client saves.  Each save reads, merges and writes in the
// folder's turn: this one waits and makes its change on the other's table.
// Read outside the turn, it reads the table before the other's write and
// puts back what was there before it.
TEST_F(SkillGroupsTest, ASaveMadeWhileAnotherClientSavesKeepsBothChanges) {
    tw::test::WriteFile("skillgrp.mul",
                        tw::datafiles::EncodeSkillGroups({"Crafting", "Combat", "Magic"}, {}));
    LoadSkillGroups();
    tw::test::HeldSave other("skillgrp.mul", [] {
        RenameSkillGroup(1, "Crafts");
        SaveSkillGroups();
        return true;
    });
    ASSERT_TRUE(other.held());
    const tw::test::BesideHeld outcome = tw::test::SaveBesideHeld(other, "skillgrp.mul", [] {
        RenameSkillGroup(3, "Sorcery");
        SaveSkillGroups();
    });
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_FALSE(outcome.reachedWhileHeld);
    SkillGroupTable written;
    const std::string file = tw::test::ReadFile("skillgrp.mul");
    ASSERT_TRUE(ParseSkillGroups(reinterpret_cast<const M_BYTE*>(file.data()), file.size(),
                                 &written, nullptr));
    EXPECT_EQ(Describe(written), "Crafts, Combat, Sorcery,  0 0 0 0 0 0");
}

}  // namespace
