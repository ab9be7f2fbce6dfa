/*
 * Tests the configuration manager's line grammar, its case-blind lookups and the copy of its items
 * it saves as "tw.cfg_test". Each test writes "tw.cfg" through Load, which starts the manager and
 * reads that file, and then inspects the items through Items. The grammar cases reset the manager
 * before every line so that no case sees another's items. The save tests check the copy's contents
 * and its permission bits against those of "tw.cfg". They also check that a copy already holding
 * the items is left in place; FileManager::forgetRememberedContents makes a case behave like a
 * fresh run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "FileManager.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class ConfigurationManagerTest : public tw::test::TwTest {
protected:
    // startup comes before loadFromFile, because loading before startup dies, as the last test
    // shows.
    void Load(const std::string& text) {
        WriteFile("tw.cfg", text);
        ConfigurationManager::startup();
        ConfigurationManager::loadFromFile("tw.cfg");
    }
    // Walks the item list from first() along next; an empty vector means the file added no item.
    std::vector<std::pair<std::string, std::string>> Items() {
        std::vector<std::pair<std::string, std::string>> items;
        for (auto* i = ConfigurationManager::first(); i; i = i->next)
            items.emplace_back(i->getName(), i->getValue());
        return items;
    }
};

// When added is false, name and value are unused; otherwise they are the exact strings expected,
// spaces included.
struct GrammarCase {
    const char* line;
    bool added;
    const char* name;
    const char* value;
};

TEST_F(ConfigurationManagerTest, LineGrammar) {
    // The split is at the first '=', and spaces around it are kept. A tab with ';' after the value
    // and a trailing CR are dropped. A line that is empty, has no '=', starts with ';', or has a
    // tab before the '=' adds nothing.
    const GrammarCase cases[] = {
        {"Key=Value", true, "Key", "Value"},
        {"Key = Value", true, "Key ", " Value"},
        {"Key=a=b", true, "Key", "a=b"},
        {"Key=Value\t; comment", true, "Key", "Value"},
        {"Key=Value\r", true, "Key", "Value"},
        {"=Value", true, "", "Value"},
        {"Key=", true, "Key", ""},
        {"; Key=Value", false, nullptr, nullptr},
        {" ; no equals", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {"Key\t=Value", false, nullptr, nullptr},
    };
    for (const GrammarCase& c : cases) {
        // Without this, items from earlier cases would still be listed.
        ConfigurationManager::reset();
        Load(std::string(c.line) + "\n");
        auto items = Items();
        if (!c.added) {
            EXPECT_TRUE(items.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(items.size(), 1u) << c.line;
        EXPECT_EQ(items[0].first, c.name) << c.line;
        EXPECT_EQ(items[0].second, c.value) << c.line;
    }
}

TEST_F(ConfigurationManagerTest, LastLineWinsCaseBlind) {
    // CRLF and LF endings are mixed on purpose. getValue matches names without regard to case and
    // returns the last matching line, so "speed" gives "2".
    Load("Speed=1\r\nSPEED=2\r\nother=3\n");
    EXPECT_STREQ(ConfigurationManager::getValue("speed"), "2");
    EXPECT_STREQ(ConfigurationManager::getValue("Other"), "3");
    EXPECT_EQ(ConfigurationManager::getValue("missing"), nullptr);

    // findFirst and findNext visit the matches in file order, "1" then "2"; a failed findNext also
    // sets the item to null.
    ConfigurationItem* item = nullptr;
    ASSERT_TRUE(ConfigurationManager::findFirst("speed", &item));
    EXPECT_STREQ(item->getValue(), "1");
    EXPECT_EQ(item->getValueAsInt(), 1);
    ASSERT_TRUE(ConfigurationManager::findNext("speed", &item));
    EXPECT_STREQ(item->getValue(), "2");
    EXPECT_FALSE(ConfigurationManager::findNext("speed", &item));
    EXPECT_EQ(item, nullptr);
}

TEST_F(ConfigurationManagerTest, EmptyLineLogsTheParseErrorOnStderrAndAddsNothing) {
    tw::test::StderrCapture capture;
    // The blank line is reported on stderr and in the report log, yet A and B both still load.
    Load("A=1\n\nB=2\n");
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_NE(capture.text().find("ConfigurationItem::parseAndSet: cannot parse line ''"),
              std::string::npos);
    EXPECT_NE(ReportLog().find("new_configuration->name == 0 || new_configuration->value == 0"),
              std::string::npos);
}

TEST_F(ConfigurationManagerTest, EmptyFileIsNoLines) {
    Load("");
    EXPECT_TRUE(Items().empty());
    EXPECT_NE(ReportLog().find("ConfigurationManager::report: no configurations are set."),
              std::string::npos);
}

TEST_F(ConfigurationManagerTest, AVeryLongLineIsReadWhole) {
    // A value of 100000 characters comes back whole, and the line after it still parses.
    std::string value(100000, 'v');
    Load("Long=" + value + "\nNext=1\n");
    EXPECT_EQ(ConfigurationManager::getValue("Long"), value);
    EXPECT_STREQ(ConfigurationManager::getValue("Next"), "1");
}

TEST_F(ConfigurationManagerTest, SaveWritesTheItemsToTheTestFile) {
    Load("; comment\nA=1\nbad line\nB = 2\n");
    // Only the parsed items reach the copy; the comment and the bad line are dropped, and "tw.cfg"
    // stays as written.
    ASSERT_TRUE(ConfigurationManager::saveToFile());
    EXPECT_EQ(ReadFile("tw.cfg_test"), "A=1\nB = 2\n");
    EXPECT_EQ(ReadFile("tw.cfg"), "; comment\nA=1\nbad line\nB = 2\n");
}

// The copy holds the saved password as "tw.cfg" does: it is no more
// readable than "tw.cfg", whether it is new or was left wider before.
TEST_F(ConfigurationManagerTest, TheSavedCopyIsNoMoreReadableThanTwCfg) {
    struct Case {
        const char* what;
        mode_t cfgMode;
        mode_t oldCopyMode;  // 0: no copy yet
        mode_t copyMode;
    };
    const Case cases[] = {
        {"new beside a private tw.cfg", 0600, 0, 0600},
        {"left readable by an earlier save", 0600, 0644, 0600},
        {"beside a tw.cfg others may read", 0644, 0, 0644},
        {"as narrow as it was", 0644, 0600, 0600},
    };
    // A fixed umask of 022 makes the modes of new files predictable; the old mask is restored at
    // the end.
    const mode_t mask = umask(022);
    Load("AcctPassword=frperg\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a run of its own: no copy written by this one yet.
        FileManager::forgetRememberedContents();
        remove("tw.cfg_test");
        if (c.oldCopyMode) {
            WriteFile("tw.cfg_test", "old");
            ASSERT_EQ(chmod("tw.cfg_test", c.oldCopyMode), 0);
        }
        ASSERT_EQ(chmod("tw.cfg", c.cfgMode), 0);
        ASSERT_TRUE(ConfigurationManager::saveToFile());
        EXPECT_EQ(ReadFile("tw.cfg_test"), "AcctPassword=frperg\n");
        struct stat st {};
        ASSERT_EQ(stat("tw.cfg_test", &st), 0);
        // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
        // Example: "tw.cfg" at 0600 with an old copy at 0644 expects 0600.
        EXPECT_EQ(st.st_mode & 07777, c.copyMode);
    }
    umask(mask);
}

// The items never change after start-up: every Apply asks for the copy,
// but once written (or found as it would be written) it is not written
// again, and another client's copy written since stays.
TEST_F(ConfigurationManagerTest, TheCopyIsWrittenOnceAndAnotherClientsCopyStays) {
    // A write replaces the file: its inode tells.
    auto inode = [] {
        struct stat st {};
        // Returns 0 when there is no copy, so a missing file never matches a real inode.
        return stat("tw.cfg_test", &st) == 0 ? st.st_ino : 0;
    };
    Load("Sound=on\n");
    WriteFile("tw.cfg_test", "Sound=on\n");
    const ino_t found = inode();
    EXPECT_TRUE(ConfigurationManager::saveToFile());
    // The inode is unchanged because the copy already held exactly the items, so it was not
    // replaced.
    EXPECT_EQ(inode(), found) << "holding the items already, it is not written";
    remove("tw.cfg_test");
    // Without forgetting, the manager would still count the items as written and would not write
    // them again.
    FileManager::forgetRememberedContents();
    EXPECT_TRUE(ConfigurationManager::saveToFile());
    EXPECT_EQ(ReadFile("tw.cfg_test"), "Sound=on\n");
    WriteFile("tw.cfg_test", "Sound=off\n");  // the other client's
    // The save still succeeds but leaves the copy written since, with "Sound=off", in place.
    EXPECT_TRUE(ConfigurationManager::saveToFile());
    EXPECT_EQ(ReadFile("tw.cfg_test"), "Sound=off\n");
}

TEST_F(ConfigurationManagerTest, MissingFileOrNotStartedIsFatal) {
    // Loading before startup dies; after startup, loading dies too, since this test wrote no
    // "tw.cfg".
    EXPECT_DEATH(ConfigurationManager::loadFromFile("tw.cfg"), "loadFromFile: !started");
    ConfigurationManager::startup();
    EXPECT_DEATH(ConfigurationManager::loadFromFile("tw.cfg"), "cannot open file 'tw.cfg'");
}

}  // namespace
