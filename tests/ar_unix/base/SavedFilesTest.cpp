// Every file the client rewrites whole, through its own writer: written
// through a symbolic link into the file the link names, keeping the file's
// bits, written in place where its folder takes no new file, and kept as it
// was when the write fails.  The macros are written by the window system's
// key names.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "ConfigurationManager.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "PlatformServices.h"
#include "Service.h"
#include "app/App.h"
#include "app/Desktop.h"
#include "app/Macros.h"
#include "config/Config.h"
#include "dialogs/SkillGroups.h"
#include "net/ClientSock.h"
#include "net/PatchCheck.h"
#include "resources/HueManager.h"
#include "shared/base/app/AppDialogFixture.h"
#include "support/WholeFileChecks.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class SavedFilesTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // The player entered the world: the desktop is saved.
        g_loginComplete = TRUE;
        InitKeyTables();
    }
    void TearDown() override {
        g_loginComplete = FALSE;
        FreeMacros();
        CApp::wordCount = 0;
        CApp::ignoreCount = 0;
        AppDialogTest::TearDown();
    }

private:
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
};

TEST_F(SavedFilesTest, EveryRewrittenFileIsWrittenThroughLinksKeepsItsBitsOrIsKept) {
    WriteFile("macros.txt", "F1 0 0 0\nBow\n########\n");
    CApp::LoadMacros();
    ASSERT_EQ(g_macroCount, 1);
    const M_WORD word[] = {'a', 'b', 'c', 0};
    memcpy(CApp::wordList[0], word, sizeof word);
    CApp::wordCount = 1;
    snprintf(CApp::ignoreList[0].name, sizeof CApp::ignoreList[0].name, "Pest");
    CApp::ignoreList[0].serial = 7;
    CApp::ignoreCount = 1;
    ASSERT_EQ(AddSkillGroup(), 1);
    WriteFile("delivered.mul", "the delivered bytes");
    ConfigurationManager::startup();
    for (const char* line : {"Sound=off", "Music=on"}) {
        auto* item = new ConfigurationItem;
        item->parseAndSet(line);
        ConfigurationManager::addToList(item);
    }

    struct SavedFile {
        const char* name;
        std::function<void()> save;
    };
    const SavedFile files[] = {
        {"tw.cfg", [] { saveConfigDirective(CFG_Sound, "off"); }},
        {"macros.txt", [] { CApp::SaveMacros(); }},
        // The lists, the groups and the hues are the client's own, never
        // read from their files: every save writes them.
        {"twbscene.lst",
         [] {
             CApp::ForgetSavedWordLists();
             CApp::SaveWordLists(0);
         }},
        {"ignore.lst",
         [] {
             CApp::ForgetSavedWordLists();
             CApp::SaveWordLists(1);
         }},
        {"desktop.tw1", [] { SaveDesktop(0); }},
        {"skillgrp.mul",
         [] {
             ForgetSkillGroupFileForTests();
             SaveSkillGroups();
         }},
        {"patched.mul", [] { CheckFilesForPatch("patched.mul", "delivered.mul"); }},
        {"chardata.mul",
         [] {
             CApp::ForgetSavedCharData();
             CApp::SaveCharData();
         }},
        {"tw.cfg_test", [] { ConfigurationManager::saveToFile(); }},
        {"d:\\tw_final\\hues\\hues.mul", [] { HueManager::WriteHueFile(); }},
    };
    for (const SavedFile& f : files) {
        SCOPED_TRACE(f.name);
        // The file each save meets is the one the client read: what the
        // client does with a file someone changed is the next test's.
        tw::test::ExpectSavedWhole(f.name, [&f] {
            const std::string bytes = ReadFile(f.name);
            FileManager::rememberContents(f.name, bytes.data(), bytes.size());
            f.save();
        });
    }
}

// Each file the client reads and later rewrites whole from memory, changed
// by someone in between (a player's editor, a copied file): what the
// changed file held is kept beside it as "<file>.changed", named in the
// log, and the file gets the client's bytes.  A file as the client read or
// last wrote it is simply rewritten.  ("macros.txt" takes the edits into
// the macros instead, "tw.cfg" names each replaced line: their own tests.)
TEST_F(SavedFilesTest, AFileChangedSinceItWasReadIsKeptBesideItBeforeARewrite) {
    const M_WORD word[] = {'a', 'b', 'c', 0};
    struct SavedFile {
        const char* name;
        std::function<void()> load, save;
    };
    const SavedFile files[] = {
        {"twbscene.lst", [] { CApp::LoadWordLists(); },
         [&word] {
             memcpy(CApp::wordList[0], word, sizeof word);
             CApp::wordCount = 1;
             CApp::SaveWordLists(0);
         }},
        {"ignore.lst", [] { CApp::LoadWordLists(); },
         [] {
             snprintf(CApp::ignoreList[0].name, sizeof CApp::ignoreList[0].name, "Pest");
             CApp::ignoreList[0].serial = 7;
             CApp::ignoreCount = 1;
             CApp::SaveWordLists(1);
         }},
        {"skillgrp.mul", [] { LoadSkillGroups(); },
         [] {
             AddSkillGroup();
             SaveSkillGroups();
         }},
        {"chardata.mul", [] { CApp::LoadCharData(); },
         [] {
             CApp::savedSpeechHues[0] = 33;
             CApp::SaveCharData();
         }},
        {"desktop.tw1", [] { LoadDesktop(0); }, [] { SaveDesktop(0); }},
    };
    for (const SavedFile& f : files) {
        SCOPED_TRACE(f.name);
        const std::string changed = std::string(f.name) + ".changed";
        // Missing when read: a file made since is someone else's too.
        for (const bool existed : {true, false}) {
            if (existed) WriteFile(f.name, "as read");
            f.load();
            WriteFile(f.name, "the player's");
            const size_t before = ReportLog().size();
            f.save();
            const std::string written = ReadFile(f.name);
            EXPECT_NE(written, "the player's");
            EXPECT_EQ(ReadFile(changed), "the player's");
            const std::string log = ReportLog().substr(before);
            // The paths as the search paths compose them ("./name").
            EXPECT_NE(log.find(std::string(f.name) + "' was changed since it was read; what it "
                                                     "held is kept as '"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find(changed + "', and the file is written anew."), std::string::npos)
                << log;
            // Saved again as written: nothing to keep.
            remove(changed.c_str());
            f.save();
            EXPECT_FALSE(tw::test::FileExists(changed));
            remove(f.name);
        }
    }
}

}  // namespace
