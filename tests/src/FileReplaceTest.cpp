#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FileManager.h"
#include "support/TwTest.h"

namespace {

using tw::test::FileExists;
using tw::test::ReadFile;
using tw::test::WriteFile;

class FileReplaceTest : public tw::test::TwTest {};

mode_t Mode(const char* name) {
    struct stat st {};
    return stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

// What replaceWhole did in a child process.
struct ChildResult {
    int error;
    bool created;
    bool inPlace;
};

// replaceWhole in a child that gives up root's rights first (root writes
// into a read-only folder), under a file-size limit when asked (SIGXFSZ
// ignored, as the client ignores it).
ChildResult ReplaceUnprivileged(const std::string& data, rlim_t sizeLimit = RLIM_INFINITY) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(255);
        const rlimit limit{sizeLimit, sizeLimit};
        if (sizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
        FileManager::Replacement r;
        const int error =
            FileManager::replaceWhole("target", data.data(), data.size(), "test", 0, &r);
        // The errors met here are all below 64.
        _exit((error & 63) | (r.created ? 64 : 0) | (r.inPlace ? 128 : 0));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    if (code == 255) return {-1, false, false};
    return {code & 63, (code & 64) != 0, (code & 128) != 0};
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
        {"read-only folder, file not the user's", "old", 0644, 0, NONE, true, "new", EACCES, false,
         0644},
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
            const ChildResult child = ReplaceUnprivileged(c.data);
            ASSERT_EQ(chmod(".", 0700), 0);
            error = child.error;
            r.created = child.created;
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

// A target that is a symbolic link is followed to the file it names (a
// relative link read from the link's own folder, through a chain of links,
// to a file not there yet), which is replaced beside itself; every link
// stays a link.  A loop of links writes nothing.
TEST_F(FileReplaceTest, WritesThroughLinksToTheirFile) {
    const std::string absolute = std::filesystem::current_path() / "sub" / "real";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it names
        const char* file;  // where the bytes land; none when null
        int error;
    };
    const Case cases[] = {
        {"relative", {{"target", "sub/real"}}, "sub/real", 0},
        {"absolute", {{"target", absolute}}, "sub/real", 0},
        {"chain read from each link's folder",
         {{"target", "sub/link"}, {"sub/link", "real"}},
         "sub/real",
         0},
        {"to nothing yet", {{"target", "sub/fresh"}}, "sub/fresh", 0},
        {"loop", {{"target", "other"}, {"other", "target"}}, nullptr, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("sub");
        for (const char* name : {"target", "other"}) std::filesystem::remove(name);
        ASSERT_EQ(mkdir("sub", 0755), 0);
        WriteFile("sub/real", "old");
        ASSERT_EQ(chmod("sub/real", 0640), 0);
        for (const auto& [name, names] : c.links)
            ASSERT_EQ(symlink(names.c_str(), name.c_str()), 0);

        FileManager::Replacement r;
        const int error = FileManager::replaceWhole("target", "new", 3, "test", 0, &r);

        EXPECT_EQ(error, c.error) << strerror(error);
        for (const auto& [name, names] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
        }
        if (c.file) {
            EXPECT_EQ(ReadFile(c.file), "new");
        }
        EXPECT_EQ(ReadFile("sub/real"),
                  c.file && std::string(c.file) == "sub/real" ? "new" : "old");
        EXPECT_EQ(Mode("sub/real"), 0640u);
        EXPECT_FALSE(FileExists("sub/real.new") || FileExists("sub/fresh.new") ||
                     FileExists("target.new"));
    }
}

// Where the folder takes no new file, a file the user may write is written
// as it stands, keeping its bits; a longer file is cut to the new bytes.  A
// write that fails there puts the old bytes back.  A file the user may not
// write, or none, is not saved.
TEST_F(FileReplaceTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    struct Case {
        const char* what;
        const char* old;  // none when null
        mode_t oldMode;
        rlim_t sizeLimit;
        std::string data;
        int error;
        bool inPlace;
    };
    const Case cases[] = {
        {"saved", "old", 0666, RLIM_INFINITY, "new bytes", 0, true},
        {"cut to the shorter bytes", "old bytes", 0666, RLIM_INFINITY, "new", 0, true},
        {"empty", "old", 0666, RLIM_INFINITY, "", 0, true},
        {"write fails", "old bytes", 0666, 4, "new longer bytes", EFBIG, true},
        {"file not the user's", "old", 0644, RLIM_INFINITY, "new", EACCES, false},
        {"no file", nullptr, 0, RLIM_INFINITY, "new", EACCES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("target");
        if (c.old) {
            WriteFile("target", c.old);
            ASSERT_EQ(chmod("target", c.oldMode), 0);
        }
        ASSERT_EQ(chmod(".", 0555), 0);
        const ChildResult child = ReplaceUnprivileged(c.data, c.sizeLimit);
        ASSERT_EQ(chmod(".", 0700), 0);

        EXPECT_EQ(child.error, c.error) << strerror(child.error);
        EXPECT_EQ(child.inPlace, c.inPlace);
        EXPECT_EQ(child.created, c.inPlace);
        EXPECT_EQ(FileExists("target"), c.old != nullptr);
        if (c.old) {
            EXPECT_EQ(ReadFile("target"), c.error ? c.old : c.data);
            EXPECT_EQ(Mode("target"), c.oldMode);
        }
        EXPECT_FALSE(FileExists("target.new"));
    }
}

}  // namespace
