// Every file the client rewrites whole, through its own writer: written
// through a symbolic link into the file the link names, written in place
// where its folder takes no new file, and kept as it was when the write
// fails.  The macros are written by the window system's key names.
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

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
#include "shared/base/app/AppDialogFixture.h"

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

// Runs save in a child process, unprivileged when asked (root writes into
// any folder, which a player's client does not) and under a file-size
// limit when asked (SIGXFSZ ignored, as the client ignores it).  False when
// the child did not end on its own.
bool SaveInChild(const std::function<void()>& save, bool unprivileged, rlim_t sizeLimit) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const rlimit limit{sizeLimit, sizeLimit};
        if (sizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(1);
        save();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(SavedFilesTest, EveryRewrittenFileIsWrittenThroughLinksInPlaceOrNotAtAll) {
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
    };
    const std::string old = "Sound=on\nMusic=on\n";
    for (const SavedFile& f : files) {
        SCOPED_TRACE(f.name);
        const std::string name = f.name;
        const std::string real = "real/" + name;
        WriteFile(name, old);
        f.save();
        const std::string saved = ReadFile(name);
        ASSERT_NE(saved, old);

        std::filesystem::remove(name);
        std::filesystem::create_directory("real");
        WriteFile(real, old);
        ASSERT_EQ(symlink(real.c_str(), name.c_str()), 0);
        f.save();
        EXPECT_TRUE(std::filesystem::is_symlink(name)) << "the link stays a link";
        EXPECT_EQ(ReadFile(real), saved);
        EXPECT_EQ(Listing("real"), std::set<std::string>{name});
        std::filesystem::remove(name);
        std::filesystem::remove_all("real");

        struct Situation {
            const char* what;
            bool readOnlyFolder;
            rlim_t sizeLimit;
        };
        const Situation situations[] = {
            {"in place", true, RLIM_INFINITY},
            {"failed write", false, 4},
            {"failed write in place", true, 4},
        };
        for (const Situation& s : situations) {
            SCOPED_TRACE(s.what);
            WriteFile(name, old);
            ASSERT_EQ(chmod(name.c_str(), 0666), 0);
            if (s.readOnlyFolder) {
                ASSERT_EQ(chmod(".", 0555), 0);
            }
            const bool ended = SaveInChild(f.save, s.readOnlyFolder, s.sizeLimit);
            ASSERT_EQ(chmod(".", 0700), 0);
            EXPECT_TRUE(ended);
            EXPECT_EQ(ReadFile(name), s.sizeLimit == RLIM_INFINITY ? saved : old);
            EXPECT_FALSE(tw::test::FileExists(name + ".new"));
        }
    }
}

}  // namespace
