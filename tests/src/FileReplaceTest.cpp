#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "FileManager.h"
#include "TWReport.h"
#include "support/HeldSave.h"
#include "support/Subprocess.h"
#include "support/TwTest.h"
#include "support/WholeFileChecks.h"

namespace {

using tw::test::ReadFile;
using tw::test::WholeFileOutcome;
using tw::test::WriteFile;

class FileReplaceTest : public tw::test::TwTest {};

mode_t Mode(const char* name) {
    struct stat st {};
    return stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

WholeFileOutcome ReplaceWhole(const char* target, const std::string& data) {
    FileManager::Replacement r;
    const int error = FileManager::replaceWhole(target, data.data(), data.size(), "test", 0, &r);
    return {error, r.created, r.inPlace};
}

// The contract the patch program's own routine keeps too.
TEST_F(FileReplaceTest, ReplacesWholeOrNotAtAll) {
    tw::test::ExpectReplacesWholeOrNotAtAll(ReplaceWhole, 0666, tw::test::TempName::kUnique);
}

TEST_F(FileReplaceTest, WritesThroughLinksToTheirFile) {
    tw::test::ExpectWritesThroughLinksToTheirFile(ReplaceWhole);
}

TEST_F(FileReplaceTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    tw::test::ExpectWritesInPlaceWhereTheFolderTakesNoNewFile(ReplaceWhole);
}

TEST_F(FileReplaceTest, TheNewBytesAreOnDiskBeforeTheRename) {
    tw::test::ExpectSyncedBeforeTheRename(ReplaceWhole);
}

// The owner may always read and write the file again, whatever bits it
// had; the other bits stay as they were.
TEST_F(FileReplaceTest, TheOwnerMayAlwaysReadAndWriteAFileSavedSo) {
    for (const mode_t old : {0404, 0000, 0640}) {
        SCOPED_TRACE(old);
        WriteFile("target", "old");
        ASSERT_EQ(chmod("target", old), 0);
        EXPECT_EQ(FileManager::replaceWhole("target", "new", 3, "test",
                                            FileManager::REPLACE_OWNER_READ_WRITE),
                  0);
        EXPECT_EQ(ReadFile("target"), "new");
        EXPECT_EQ(Mode("target"), old | 0600);
        EXPECT_EQ(tw::test::WorkingFiles(), std::set<std::string>{"target"});
    }
}

}  // namespace

// A file that someone changed since the program last read or wrote it is
// kept beside it before it is replaced; the program's own bytes are not.
TEST_F(FileReplaceTest, AFileChangedSinceItWasReadIsKeptBesideIt) {
    struct Case {
        const char* what;
        const char* known;   // remembered, null: never
        const char* onDisk;  // null: missing
        bool copyIsFolder;   // "<file>.changed" cannot be made
        const char* copy;    // "<file>.changed" afterwards, null: none
        const char* file;    // the file afterwards
        const char* logged;  // in the report, "" nothing
    };
    const Case cases[] = {
        {"as it was read", "old", "old", false, nullptr, "new", ""},
        {"changed since", "old", "mine", false, "mine", "new", "what it held is kept as"},
        {"made since it was found missing", "", "mine", false, "mine", "new",
         "what it held is kept as"},
        {"removed since", "old", nullptr, false, nullptr, "new", ""},
        {"never read", nullptr, "mine", false, nullptr, "new", ""},
        {"changed, and no room for the copy", "old", "mine", true, nullptr, "mine",
         "it is not replaced"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "kept" + std::to_string(n++) + ".txt";
        if (c.onDisk) WriteFile(name, c.onDisk);
        if (c.known) FileManager::rememberContents(name.c_str(), c.known, strlen(c.known));
        if (c.copyIsFolder) std::filesystem::create_directory(name + ".changed");
        const size_t before = ReportLog().size();
        FileManager::Replacement r;
        const int error = FileManager::replaceWhole(name.c_str(), "new", 3, "test",
                                                    FileManager::REPLACE_KEEP_CHANGED, &r);
        EXPECT_EQ(error != 0, c.copyIsFolder);
        EXPECT_EQ(ReadFile(name), c.file);
        if (!c.copyIsFolder) {
            EXPECT_EQ(tw::test::FileExists(name + ".changed"), c.copy != nullptr);
        }
        if (c.copy) {
            EXPECT_EQ(ReadFile(name + ".changed"), c.copy);
        }
        const std::string log = ReportLog().substr(before);
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find(name), std::string::npos) << log;
        }
        // What was written is the program's own from then on.
        if (!error) {
            const std::string* known = FileManager::rememberedContents(("./" + name).c_str());
            ASSERT_NE(known, nullptr);
            EXPECT_EQ(*known, "new");
            EXPECT_FALSE(FileManager::changedSinceRemembered(name.c_str(), nullptr));
        }
    }
}

namespace {

// Runs body as an ordinary user (root writes into any folder) in a folder
// of its own that takes no new file once body's files are made: body makes
// them, then calls the folder's lock; its result is the child's exit code.
int InReadOnlyFolderAsAUser(const std::function<int(const std::function<void()>&)>& body) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::string folder = (std::filesystem::temp_directory_path() / "twfolder.XXXXXX").string();
        if ((geteuid() == 0 &&
             (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) ||
            !mkdtemp(folder.data()) || chdir(folder.c_str()) != 0)
            _exit(125);
        const int code = body([] { chmod(".", 0555); });
        chmod(".", 0700);
        std::filesystem::remove_all(folder);
        _exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A copy of a file is no more readable than the file: the copy of a
// changed file kept beside it, and a copy written in place, which loses
// the bits first.
TEST_F(FileReplaceTest, ACopyIsNoMoreReadableThanItsSource) {
    const mode_t mask = umask(022);
    WriteFile("private", "mine");
    ASSERT_EQ(chmod("private", 0600), 0);
    FileManager::rememberContents("private", "old", 3);
    EXPECT_EQ(
        FileManager::replaceWhole("private", "new", 3, "test", FileManager::REPLACE_KEEP_CHANGED),
        0);
    EXPECT_EQ(ReadFile("private.changed"), "mine");
    EXPECT_EQ(Mode("private.changed"), 0600u);
    umask(mask);

    EXPECT_EQ(
        InReadOnlyFolderAsAUser([](const std::function<void()>& lock) {
            WriteFile("source", "secret");
            WriteFile("copy", "old");
            if (chmod("source", 0600) != 0 || chmod("copy", 0666) != 0) return 124;
            lock();
            FileManager::Replacement r;
            if (FileManager::replaceWhole("copy", "secret", 6, "test", 0, &r, "source") != 0 ||
                !r.inPlace)
                return 1;
            return ReadFile("copy") == "secret" && Mode("copy") == 0600 ? 0 : 2;
        }),
        0)
        << "1: not written in place, 2: wrong bytes or bits";
}

// Bytes written in place are the program's own from then on: the next save
// of a file kept against outside changes takes them for no one else's
// change (in a folder that takes no ".changed" copy either, a save would
// otherwise not be made at all).
TEST_F(FileReplaceTest, BytesWrittenInPlaceAreRememberedAsWritten) {
    EXPECT_EQ(InReadOnlyFolderAsAUser([](const std::function<void()>& lock) {
                  WriteFile("kept", "old");
                  FileManager::rememberContents("kept", "old", 3);
                  lock();
                  for (const char* bytes : {"first", "second", "third"}) {
                      FileManager::Replacement r;
                      if (FileManager::replaceWhole("kept", bytes, strlen(bytes), "test",
                                                    FileManager::REPLACE_KEEP_CHANGED, &r) != 0 ||
                          !r.inPlace)
                          return 1;
                      if (ReadFile("kept") != bytes) return 2;
                  }
                  return 0;
              }),
              0)
        << "1: a save was refused or not in place, 2: wrong bytes";
}

}  // namespace

// A file written in place is made shorter only while no other program has
// it open: one that maps it would die touching the pages past the new end.
// A longer or equally long save goes in under the mapping as before.
TEST_F(FileReplaceTest, AFileMappedElsewhereIsNotMadeShorterInPlace) {
    EXPECT_EQ(
        InReadOnlyFolderAsAUser([](const std::function<void()>& lock) {
            const std::string old(3 * 4096, 'o');
            WriteFile("mapped", old);
            lock();
            const int fd = open("mapped", O_RDONLY);
            void* map = mmap(nullptr, old.size(), PROT_READ, MAP_SHARED, fd, 0);
            if (fd < 0 || map == MAP_FAILED) return 124;
            FileManager::Replacement r;
            if (FileManager::replaceWhole("mapped", "short", 5, "test", 0, &r) != EBUSY ||
                !r.inPlace)
                return 1;
            if (ReadFile("mapped") != old) return 2;
            const std::string longer(4 * 4096, 'n');
            if (FileManager::replaceWhole("mapped", longer.data(), longer.size(), "test") != 0 ||
                ReadFile("mapped") != longer)
                return 3;
            munmap(map, old.size());
            close(fd);
            if (FileManager::replaceWhole("mapped", "short", 5, "test") != 0 ||
                ReadFile("mapped") != "short")
                return 4;
            return 0;
        }),
        0)
        << "1: cut under the mapping, 2: bytes changed, 3: a longer save refused, 4: not cut "
           "once unmapped";
}

namespace {

// Two clients of one folder save one file (a desktop, the skill groups)
// that each read before: one save is held once it has looked at the file,
// and the other, which must wait for the folder's turn meanwhile, finds
// the held one's bytes when it looks and keeps them as "<file>.changed".
// Saved without the turn, or under a turn that both may hold, the second
// looks while the first is held, finds the file as it read it, and
// replaces the first's save with no copy of it.
TEST_F(FileReplaceTest, ASaveWaitsForTheFoldersTurnWhileAnotherLooksAndReplaces) {
    WriteFile("kept", "as read");
    FileManager::rememberContents("kept", "as read", 7);
    tw::test::HeldSave other("kept", [] {
        return FileManager::replaceWhole("kept", "other's save", 12, "test",
                                         FileManager::REPLACE_KEEP_CHANGED) == 0;
    });
    ASSERT_TRUE(other.held());
    const tw::test::BesideHeld outcome = tw::test::SaveBesideHeld(other, "kept", [] {
        EXPECT_EQ(FileManager::replaceWhole("kept", "this save", 9, "test",
                                            FileManager::REPLACE_KEEP_CHANGED),
                  0);
    });
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_TRUE(outcome.waited);
    EXPECT_FALSE(outcome.reachedWhileHeld);
    EXPECT_EQ(ReadFile("kept"), "this save");
    EXPECT_EQ(ReadFile("kept.changed"), "other's save") << "the other's save was lost";
    EXPECT_EQ(tw::test::WorkingFiles(), (std::set<std::string>{"kept", "kept.changed"}));
}

// A pipe's end in a child process: reads one byte.
char ReadByte(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
}

void WriteByte(int fd, char c) {
    [[maybe_unused]] const ssize_t n = write(fd, &c, 1);
}

// A client of its own in a child process: at each 'r' it reads the file
// (as a client reads its desktop at login), at each 's' it saves its own
// bytes, and answers each with a byte: 'r' read, '1' saved, '0' not.
pid_t StartSaver(const std::string& bytes, int commands[2], int answers[2]) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    close(commands[1]);
    close(answers[0]);
    for (;;) {
        const char command = ReadByte(commands[0]);
        if (command == 'r') {
            const std::string read = ReadFile("kept");
            FileManager::rememberContents("kept", read.data(), read.size());
            WriteByte(answers[1], 'r');
        } else if (command == 's') {
            const int error = FileManager::replaceWhole("kept", bytes.data(), bytes.size(), "test",
                                                        FileManager::REPLACE_KEEP_CHANGED);
            WriteByte(answers[1], error == 0 ? '1' : '0');
        } else {
            _exit(0);
        }
    }
}

// Two clients read the file and then save it at the same moment, round
// after round: the file is always one whole save, never a mix of both,
// and a save that reported success is the file or its ".changed".
TEST_F(FileReplaceTest, TwoProcessesSavingAtOnceNeitherMixNorLoseASave) {
    const std::string saves[2] = {std::string(3000, 'A'), std::string(1000, 'B')};
    WriteFile("kept", "first");
    int commands[2][2], answers[2][2];
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(pipe(commands[i]), 0);
        ASSERT_EQ(pipe(answers[i]), 0);
        savers[i] = StartSaver(saves[i], commands[i], answers[i]);
        ASSERT_GT(savers[i], 0);
        close(commands[i][0]);
        close(answers[i][1]);
    }
    int mixed = 0, lost = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 2; ++i) WriteByte(commands[i][1], 'r');
        for (int i = 0; i < 2; ++i) ASSERT_EQ(ReadByte(answers[i][0]), 'r');
        for (int i = 0; i < 2; ++i) WriteByte(commands[i][1], 's');
        bool saved[2];
        for (int i = 0; i < 2; ++i) saved[i] = ReadByte(answers[i][0]) == '1';
        const std::string file = ReadFile("kept");
        const std::string changed = ReadFile("kept.changed");
        if (file != saves[0] && file != saves[1]) ++mixed;
        for (int i = 0; i < 2; ++i)
            if (saved[i] && file != saves[i] && changed != saves[i]) ++lost;
    }
    for (int i = 0; i < 2; ++i) {
        WriteByte(commands[i][1], 'q');
        close(commands[i][1]);
        close(answers[i][0]);
        int status = 0;
        EXPECT_EQ(waitpid(savers[i], &status, 0), savers[i]);
    }
    EXPECT_EQ(mixed, 0) << "rounds whose file was neither save";
    EXPECT_EQ(lost, 0) << "saves that reported success and are in neither file";
    EXPECT_EQ(tw::test::WorkingFiles(), (std::set<std::string>{"kept", "kept.changed"}));
}

// Where the folder's file system refuses locks (an NFS mount whose lock
// service does not run; here the kernel answers the flock of a child forked
// for it with ENOLCK) no save can have the folder's turn: each save still
// goes on, and the report says so once for the process, not once a save.
TEST_F(FileReplaceTest, WithoutLocksASaveGoesOnAndTheReportSaysSoOnce) {
    WriteFile("kept", "as read");
    FileManager::rememberContents("kept", "as read", 7);
    // The report's own lock is this process's, taken before the refusal:
    // the child writes to the same report.
    TWReport::start();
    const int code = tw::test::InChildRefusingLocks([] {
        bool saved = true;
        for (const char* bytes : {"first save", "second save"})
            saved = saved && FileManager::replaceWhole("kept", bytes, strlen(bytes), "test",
                                                       FileManager::REPLACE_KEEP_CHANGED) == 0;
        saved = saved && FileManager::replaceWhole("other", "another file", 12, "test") == 0;
        const FolderTurn turn("kept");
        return saved && !turn.held() ? 0 : 1;
    });
    ASSERT_NE(code, tw::test::kLocksNotRefused) << "the filter that refuses locks is missing";
    EXPECT_EQ(code, 0) << "a save failed, or a turn was had";
    EXPECT_EQ(ReadFile("kept"), "second save");
    EXPECT_EQ(ReadFile("other"), "another file");
    EXPECT_EQ(tw::test::WorkingFiles(), (std::set<std::string>{"kept", "other"}));
    const std::string log = ReportLog();
    const std::string line =
        "TWReport::warning: FolderTurn: cannot have the folder '.' to itself (No locks "
        "available); another client in it may save at the same time.\n";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("FolderTurn:", at + line.size()), std::string::npos)
        << "said more than once:\n"
        << log;
}

// The services' shutdowns save files at exit, after everything the saves
// keep for the process may have been made for the first time: a turn
// first taken after a shutdown was registered must still be there when
// that shutdown saves.
TEST_F(FileReplaceTest, ASaveAtExitFindsTheTurnsFirstTakenLate) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing made yet
    EXPECT_EXIT(
        {
            atexit([] {
                const char bytes[] = "saved at exit";
                const int error = FileManager::replaceWhole("late", bytes, sizeof bytes - 1, "test",
                                                            FileManager::REPLACE_KEEP_CHANGED);
                _exit(error == 0 && ReadFile("late") == bytes ? 0 : 1);
            });
            { FolderTurn first("late"); }
            exit(2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
