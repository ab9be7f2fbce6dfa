// The macro file's cases that rest on the window system's key names: the
// keys are written and read by their X11 names.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "PlatformServices.h"
#include "Service.h"
#include "login/SkillList.h"
#include "shared/base/app/MacroTestSupport.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

// The window system's key names, as main installs them.
class MacroFileTest : public tw::test::MacroFileFixture {
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
};

TEST_F(MacroFileTest, FixtureRoundTripsByteForByte) {
    WriteFile("macros.txt", kFixture);
    CApp::LoadMacros();

    ASSERT_EQ(g_macroCount, 3);
    const CMacro* f1 = g_macroList;
    EXPECT_EQ(f1->keyCode, 112u);
    EXPECT_EQ(f1->keySym, 0xFFBEu | MACRO_KEYSYM_BIT);
    EXPECT_EQ(f1->control, 0u);
    EXPECT_EQ(f1->alt, 1u);
    EXPECT_EQ(f1->shift, 0u);
    ASSERT_EQ(f1->actionCount, 10u);
    EXPECT_STREQ(f1->actions[0].text, "hello there");
    EXPECT_EQ(f1->actions[1].argument, 2);  // NE
    EXPECT_EQ(f1->actions[2].argument, MACRO_WINDOW_BACKPACK);
    EXPECT_EQ(f1->actions[3].argument, 1);  // Animal Lore
    EXPECT_EQ(f1->actions[4].argument, 1);  // Create Food
    EXPECT_EQ(f1->actions[5].argument, 1);  // left hand
    EXPECT_EQ(f1->actions[9].action, MACRO_NULL);
    const CMacro* a = f1->next;
    EXPECT_EQ(a->keyCode, 65u);
    EXPECT_EQ(a->control, 1u);
    EXPECT_EQ(a->shift, 1u);
    EXPECT_EQ(a->actions[1].argument, 2);  // right hand
    EXPECT_EQ(a->next->keyCode, 13u);
    EXPECT_EQ(a->next->actionCount, 0u);

    unlink("macros.txt");
    CApp::SaveMacros();
    EXPECT_EQ(ReadFile("macros.txt"), kFixture);

    // Earlier versions ended an action without an argument in a blank:
    // their files read the same and are written without it.
    std::string earlier = kFixture;
    for (const char* bare :
         {"\nBow\n", "\nEmote\n", "\nNULL\n", "\nWaitForTarg\n", "\nLastTarget\n"}) {
        const size_t at = earlier.find(bare);
        ASSERT_NE(at, std::string::npos) << bare;
        earlier.insert(at + strlen(bare) - 1, " ");
    }
    WriteFile("macros.txt", earlier);
    CApp::LoadMacros();
    unlink("macros.txt");
    CApp::SaveMacros();
    EXPECT_EQ(ReadFile("macros.txt"), kFixture);
}

// A skill name comes from the server: one with a line end in it would
// write lines of its own into "macros.txt", even a macro.  That action is
// left out of the file, said in the report; the rest is written and reads
// back as saved.
TEST_F(MacroFileTest, ASkillNameWithALineEndWritesNoLineOfItsOwn) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : end == std::string("\r") ? "CR" : "CR LF");
        WriteFile("macros.txt", "F1 0 0 0\nUseSkill Hiding\nBow\n########\n");
        snprintf(g_skillList.names[2], sizeof g_skillList.names[2], "Hiding");
        CApp::LoadMacros();
        ASSERT_EQ(g_macroList->actions[0].argument, 2);
        snprintf(g_skillList.names[2], sizeof g_skillList.names[2],
                 "Hiding%s########%sF2 0 0 0%sQuitGame", end, end, end);
        const size_t before = ReportLog().size();
        CApp::SaveMacros();
        EXPECT_EQ(ReadFile("macros.txt"), "F1 0 0 0\nBow\n########\n");
        EXPECT_NE(ReportLog().find("CApp::SaveMacros: action 1 of the macro of \"F1 0 0 0\" holds "
                                   "a line end",
                                   before),
                  std::string::npos);
        CApp::LoadMacros();
        EXPECT_EQ(g_macroCount, 1);
    }
}

// A skill the server has not named yet when the macros are read is kept by
// its name, unsaid, and used by that name once the server names it.
TEST_F(MacroFileTest, ASkillNamedLaterIsKeptByItsName) {
    for (int i = 0; i < 3; ++i) g_skillList.present[i] = FALSE;
    WriteFile("macros.txt", "F1 0 0 0\nUseSkill Hiding\n########\n");
    CApp::LoadMacros();
    EXPECT_EQ(g_macroList->actions[0].argument, -1);
    EXPECT_EQ(ReportLog().find("names an action"), std::string::npos);
    unlink("macros.txt");
    CApp::SaveMacros();
    EXPECT_EQ(ReadFile("macros.txt"), "F1 0 0 0\nUseSkill Hiding\n########\n");
}

// Clients in one folder change and save their own macros at the same
// time: each save takes the others' in, and none of them goes back to an
// older version or is lost.
TEST_F(MacroFileTest, ClientsSavingAtOnceLoseNoMacro) {
    WriteFile("macros.txt", "");
    const char* const keys[4] = {"F1 0 0 0", "F2 0 0 0", "F3 0 0 0", "F4 0 0 0"};
    constexpr int kSaves = 50;
    pid_t children[4];
    fflush(nullptr);
    for (int c = 0; c < 4; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            CApp::LoadMacros();
            for (int i = 1; i <= kSaves; ++i) {
                // This client's macro says i; the list holds the others'
                // as the last save took them in.
                CMacro* mine = g_macroList;
                while (mine && (mine->keySym & ~MACRO_KEYSYM_BIT) != 0xFFBEu + c) mine = mine->next;
                if (!mine) {
                    mine = new CMacro;
                    mine->keySym = (0xFFBEu + c) | MACRO_KEYSYM_BIT;
                    mine->next = g_macroList;
                    g_macroList = mine;
                    ++g_macroCount;
                }
                ParseMacroAction(("Say " + std::to_string(i)).c_str(), mine->actions[0]);
                mine->actionCount = 1;
                CApp::SaveMacros();
                // From now on the file holds this version, whoever saves.
                if (ReadFile("macros.txt")
                        .find(std::string(keys[c]) + "\nSay " + std::to_string(i) + "\n") ==
                    std::string::npos)
                    _exit(1);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string saved = ReadFile("macros.txt");
    for (const char* key : keys)
        EXPECT_NE(saved.find(std::string(key) + "\nSay " + std::to_string(kSaves) + "\n"),
                  std::string::npos)
            << key << "\n"
            << saved;
}

TEST_F(MacroFileTest, MalformedHeadersSkipTheirBlock) {
    WriteFile("macros.txt",
              "Home 0 1\n"  // two flags
              "Say one\n"
              "########\n"
              "\n"
              "0 0 0\n"  // flags but no name
              "Say two\n"
              "########\n"
              "NoSuchKey 0 0 0\n"  // a name X does not know
              "Say three\n"
              "Say three more\n"
              "########\n"
              "0\n"  // one character, no room for flags
              "########\n"
              "\n\n"
              "A 0 0 1\n"  // upper case: found through 'a'
              "Say four\n"
              "#\n"
              "F2 1 1 1\n"
              "Say five");  // last line without an end
    CApp::LoadMacros();

    ASSERT_EQ(g_macroCount, 2);
    EXPECT_EQ(g_macroList->keyCode, 65u);
    EXPECT_EQ(g_macroList->keySym, 'a' | MACRO_KEYSYM_BIT);
    ASSERT_EQ(g_macroList->actionCount, 1u);
    EXPECT_STREQ(g_macroList->actions[0].text, "four");
    const CMacro* f2 = g_macroList->next;
    EXPECT_EQ(f2->keyCode, 113u);
    ASSERT_EQ(f2->actionCount, 1u);
    EXPECT_STREQ(f2->actions[0].text, "five");
    EXPECT_NE(ReportLog().find("malformed macro header 'Home 0 1' skipped"), std::string::npos);
}

TEST_F(MacroFileTest, ElevenActionLinesKeepTheFirstTen) {
    std::string file = "F1 0 0 0\n";
    for (int i = 0; i < 11; ++i) file += "Say " + std::to_string(i) + "\n";
    file += "########\nF2 0 0 0\nBow\n########\n";
    WriteFile("macros.txt", file);
    CApp::LoadMacros();

    ASSERT_EQ(g_macroCount, 2);
    ASSERT_EQ(g_macroList->actionCount, 10u);
    EXPECT_STREQ(g_macroList->actions[9].text, "9");
    EXPECT_EQ(g_macroList->next->actions[0].action, MACRO_BOW);
}

TEST_F(MacroFileTest, MacroWithoutAKeyNameIsNotSaved) {
    AddMacro({"Bow"})->keySym = 0x7FFFFFFF | MACRO_KEYSYM_BIT;  // X names no such keysym
    AddMacro({"Salute"});
    CApp::SaveMacros();
    EXPECT_EQ(ReadFile("macros.txt"), "F1 0 0 0\nSalute\n########\n");
    EXPECT_NE(ReportLog().find("has no name; macro not saved"), std::string::npos);
}

TEST_F(MacroFileTest, FailureToWriteIsLoggedAndKeepsTheOldFile) {
    WriteFile("macros.txt", "F2 0 0 0\nBow\n########\n");
    CApp::LoadMacros();
    AddMacro({"Salute"});
    // The new text goes to a temporary file first; here neither it nor the
    // file itself may be written.
    EXPECT_EQ(tw::test::WhereNothingMayBeWritten("macros.txt",
                                                 [] {
                                                     CApp::SaveMacros();
                                                     return 0;
                                                 }),
              0);
    EXPECT_NE(ReportLog().find("CApp::SaveMacros: cannot open file 'macros.txt' for writing."),
              std::string::npos);
    EXPECT_EQ(ReadFile("macros.txt"), "F2 0 0 0\nBow\n########\n");
    // It is written but cannot take the place of a directory.
    rename("macros.txt", "macros.old");
    mkdir("macros.txt", 0755);
    CApp::SaveMacros();
    EXPECT_NE(ReportLog().find("CApp::SaveMacros: writing 'macros.txt' failed."),
              std::string::npos);
    EXPECT_FALSE(tw::test::FileExists("macros.txt.new"));
    rmdir("macros.txt");
    rename("macros.old", "macros.txt");

    CApp::SaveMacros();
    EXPECT_EQ(ReadFile("macros.txt"), "F2 0 0 0\nBow\n########\nF1 0 0 0\nSalute\n########\n");
}

// "macros.txt" changed since the client read it (README has the newcomer
// add lines while the game runs): the save takes the file's edits into the
// list, where they work at once, unless the game changed the same key's
// macro too; each is named in the log.
TEST_F(MacroFileTest, ASaveTakesTheEditsMadeToTheFileSinceItWasRead) {
    constexpr const char* kBow = "F1 0 0 0\nBow\n########\n";
    constexpr const char* kSalute = "F1 0 0 0\nSalute\n########\n";
    constexpr const char* kSay = "F1 0 0 0\nSay hi\n########\n";
    constexpr const char* kStatus = "F2 0 0 0\nOpen Status\n########\n";
    const auto salute = [] { g_macroList->actions[0].action = MACRO_SALUTE; };
    const auto drop = [] {
        CMacro* first = g_macroList;
        g_macroList = first->next;
        delete first;
        --g_macroCount;
    };
    struct Case {
        const char* what;
        std::string read, edited;
        std::function<void()> game;  // the game's change meanwhile
        std::string saved;
        bool taken;
        const char* logged;  // "": nothing
    };
    const std::string bow = kBow, status = kStatus;
    const std::string f2 = "F2 0 0 0\nBow\n########\n", shiftF2 = "F2 0 0 1\nSalute\n########\n";
    const Case cases[] = {
        // Told apart by Shift alone: the game's F2 keeps its actions.
        {"Shift+F2 added beside F2", f2, f2 + shiftF2, nullptr, f2 + shiftF2, true,
         "\"F2 0 0 1\", added to 'macros.txt' since it was read, is kept"},
        {"F2 added beside Shift+F2", shiftF2, shiftF2 + f2, nullptr, shiftF2 + f2, true,
         "\"F2 0 0 0\", added to 'macros.txt' since it was read, is kept"},
        {"added", bow, bow + status, nullptr, bow + status, true,
         "\"F2 0 0 0\", added to 'macros.txt' since it was read, is kept"},
        // Nothing changed in the game: the file is not written, not even
        // in the game's own layout.
        {"added in a layout of its own", bow, bow + "\n" + status, nullptr, bow + "\n" + status,
         true, "\"F2 0 0 0\", added to 'macros.txt' since it was read, is kept"},
        {"changed", bow, kSalute, nullptr, kSalute, true, "is kept as changed there"},
        {"changed in both", bow, kSay, salute, kSalute, false,
         "was changed both in 'macros.txt' and in the game; the game's is written, and this one "
         "from the file is replaced:\nF1 0 0 0\nSay hi\n"},
        {"removed", bow + status, bow, nullptr, bow, true,
         "\"F2 0 0 0\", removed from 'macros.txt' since it was read, stays removed"},
        {"removed, changed in the game", bow + status, status, salute,
         std::string(kSalute) + status, false, ""},
        {"changed, removed in the game", bow + status, kSay + status, drop, status + kSay, true,
         "\"F1 0 0 0\", changed in 'macros.txt' since it was read, is kept"},
        {"untouched", bow, bow, salute, kSalute, false, ""},
        {"emptied", bow + status, "", nullptr, bow + status, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("macros.txt", c.read);
        CApp::LoadMacros();
        if (c.game) c.game();
        WriteFile("macros.txt", c.edited);
        const size_t before = ReportLog().size();
        EXPECT_EQ(CApp::SaveMacros(), c.taken);
        EXPECT_EQ(ReadFile("macros.txt"), c.saved);
        const std::string log = ReportLog().substr(before);
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("CApp::SaveMacros"), std::string::npos) << log;
        }
        // The next save finds the file as written: nothing more to take.
        EXPECT_FALSE(CApp::SaveMacros());
    }
}

}  // namespace
