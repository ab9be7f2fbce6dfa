// Every file the client rewrites whole, through its own writer: written
// through a symbolic link into the file the link names, keeping the file's
// bits, written in place where its folder takes no new file, and kept as it
// was when the write fails.  The macros are written by the window system's
// key names.
#include <cstdio>
#include <cstring>
#include <functional>

#include "ConfigurationManager.h"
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
    WriteFile("macros.txt", "F1 0 0 0\nBow \n########\n");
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
        {"twbscene.lst", [] { CApp::SaveWordLists(0); }},
        {"ignore.lst", [] { CApp::SaveWordLists(1); }},
        {"desktop.tw1", [] { SaveDesktop(0); }},
        {"skillgrp.mul", [] { SaveSkillGroups(); }},
        {"patched.mul", [] { CheckFilesForPatch("patched.mul", "delivered.mul"); }},
        {"chardata.mul", [] { CApp::SaveCharData(); }},
        {"tw.cfg_test", [] { ConfigurationManager::saveToFile(); }},
        {"d:\\tw_final\\hues\\hues.mul", [] { HueManager::WriteHueFile(); }},
    };
    for (const SavedFile& f : files) {
        SCOPED_TRACE(f.name);
        tw::test::ExpectSavedWhole(f.name, f.save);
    }
}

}  // namespace
