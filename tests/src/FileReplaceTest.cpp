#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "FileManager.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class FileReplaceTest : public tw::test::TwTest {};

mode_t Mode(const char* name) {
    struct stat st {};
    return stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

// replaceWhole in a child that gives up root's rights first (root writes
// into a read-only folder).  Exits with the error, or 255 when the
// temporary file was made after all.
int ReplaceUnprivileged(const std::string& data) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(254);
        FileManager::Replacement r;
        const int error =
            FileManager::replaceWhole("target", data.data(), data.size(), "test", 0, &r);
        _exit(r.created ? 255 : error);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every failure leaves the old file as it was and no temporary file; what
// stands at the temporary name is never followed or removed.
TEST_F(FileReplaceTest, ReplacesWholeOrNotAtAll) {
    enum Occupant { NONE, LINK, FOLDER, FILE };  // at "target.new"
    struct Case {
        const char* what;
        const char* old;  // the target's bytes; none when null
        mode_t oldMode;
        int options;
        Occupant occupant;
        bool readOnlyFolder;
        std::string data;
        int error;
        bool created;
        mode_t mode;  // the target's afterwards
    };
    const int ownerRW = FileManager::REPLACE_OWNER_READ_WRITE;
    const int unique = FileManager::REPLACE_UNIQUE_TEMP;
    const Case cases[] = {
        {"new file", nullptr, 0, 0, NONE, false, "abc", 0, true, 0644},
        {"replaced, keeps its bits", "old", 0640, 0, NONE, false, "new", 0, true, 0640},
        {"read-only file stays so", "old", 0444, 0, NONE, false, "new", 0, true, 0444},
        {"owner may read and write", "old", 0404, ownerRW, NONE, false, "new", 0, true, 0604},
        {"empty buffer", "old", 0600, 0, NONE, false, "", 0, true, 0600},
        {"stale temporary file", "old", 0600, 0, FILE, false, "new", 0, true, 0600},
        {"read-only folder", "old", 0644, 0, NONE, true, "new", EACCES, false, 0644},
        {"link at the temporary name", "old", 0644, 0, LINK, false, "new", ELOOP, false, 0644},
        {"folder at the temporary name", "old", 0644, 0, FOLDER, false, "new", EINVAL, false, 0644},
        {"unique name beside the usual one", "old", 0640, unique, FILE, false, "new", 0, true,
         0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("target");
        std::filesystem::remove_all("target.new");
        std::filesystem::remove_all("victim");
        if (c.old) {
            WriteFile("target", c.old);
            ASSERT_EQ(chmod("target", c.oldMode), 0);
        }
        WriteFile("victim", "precious");
        bool made = true;
        if (c.occupant == LINK) made = symlink("victim", "target.new") == 0;
        if (c.occupant == FOLDER) made = mkdir("target.new", 0755) == 0;
        if (c.occupant == FILE) {
            WriteFile("target.new", "stale");
            // A leftover may be anybody's: its bits are not the new file's.
            made = chmod("target.new", 0777) == 0;
        }
        ASSERT_TRUE(made);

        FileManager::Replacement r;
        int error;
        if (c.readOnlyFolder) {
            ASSERT_EQ(chmod(".", 0555), 0);
            error = ReplaceUnprivileged(c.data);
            ASSERT_EQ(chmod(".", 0700), 0);
            r.created = false;
        } else {
            error = FileManager::replaceWhole("target", c.data.data(), c.data.size(), "test",
                                              c.options, &r);
        }

        EXPECT_EQ(error, c.error) << strerror(error);
        EXPECT_EQ(r.created, c.created);
        EXPECT_EQ(ReadFile("target"), c.error ? c.old : c.data);
        EXPECT_EQ(Mode("target"), c.mode);
        EXPECT_EQ(ReadFile("victim"), "precious");
        std::set<std::string> expected{"target", "victim"};
        // A stale file at the usual name is the temporary file; one at a
        // unique name's side is left alone.
        if (c.occupant == LINK || c.occupant == FOLDER ||
            (c.occupant == FILE && c.options & unique))
            expected.insert("target.new");
        EXPECT_EQ(tw::test::WorkingFiles(), expected);
        if (c.occupant == LINK) {
            EXPECT_TRUE(std::filesystem::is_symlink("target.new"));
        }
        if (c.occupant == FILE && c.options & unique) {
            EXPECT_EQ(ReadFile("target.new"), "stale");
        }
    }

    // A new file is as private as the user's mask makes new files.
    std::filesystem::remove_all("target");
    const mode_t mask = umask(077);
    const int error = FileManager::replaceWhole("target", "x", 1, "test");
    umask(mask);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(Mode("target"), 0600u);
}

}  // namespace
