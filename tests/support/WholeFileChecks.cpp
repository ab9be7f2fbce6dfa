#include "support/WholeFileChecks.h"

#include <grp.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/TwTest.h"

namespace tw::test {

namespace {

mode_t Mode(const std::string& name) {
    struct stat st {};
    return stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs body in a child process (see the header); the child's exit code is
// body's, 255 when it could not be set up.
int InChild(const std::function<int()>& body, bool unprivileged, rlim_t sizeLimit) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(255);
        const rlimit limit{sizeLimit, sizeLimit};
        if (sizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Runs checks as this process's user and, when that is root, again as an
// ordinary user (nobody) in a child process and a fresh folder of its own:
// a player's programs run so, and root may write where they may not.  The
// child's failures are printed as they happen and fail the test here.
void AsEveryUser(const std::function<void()>& checks) {
    if (geteuid() == 0) {
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            std::string folder =
                (std::filesystem::temp_directory_path() / "twuser.XXXXXX").string();
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0 ||
                mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0)
                _exit(125);
            checks();
            const bool failed = ::testing::Test::HasFailure();
            std::error_code ignored;
            chmod(".", 0700);
            std::filesystem::remove_all(folder, ignored);
            fflush(nullptr);
            _exit(failed ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "as an ordinary user (nobody): status " << status;
    }
    checks();
}

}  // namespace

WholeFileOutcome ReplaceInChild(const WholeFileRoutine& replace, const char* target,
                                const std::string& data, bool unprivileged, rlim_t sizeLimit) {
    const int code = InChild(
        [&] {
            const WholeFileOutcome r = replace(target, data);
            return (r.error & 63) | (r.created ? 64 : 0) | (r.inPlace ? 128 : 0);
        },
        unprivileged, sizeLimit);
    if (code == 255) return {-1, false, false};
    return {code & 63, (code & 64) != 0, (code & 128) != 0};
}

namespace {

// Every failure leaves the old file as it was and no temporary file; what
// stands at the temporary name is never followed, opened or removed.
void ReplacesWholeOrNotAtAll(const WholeFileRoutine& replace, mode_t newFileBits, TempName temp) {
    const bool unique = temp == TempName::kUnique;
    enum Occupant { NONE, LINK, FOLDER, FIFO, FILE };  // at "target.new"
    struct Case {
        const char* what;
        const char* old;  // the target's bytes; none when null
        mode_t oldMode;
        Occupant occupant;
        bool readOnlyFolder;
        rlim_t sizeLimit;
        std::string data;
        int error;
        bool created;
        mode_t mode;  // the target's afterwards
    };
    const rlim_t none = RLIM_INFINITY;
    const Case cases[] = {
        {"replaced, keeps its bits", "old", 0640, NONE, false, none, "new", 0, true, 0640},
        {"read-only file stays so", "old", 0444, NONE, false, none, "new", 0, true, 0444},
        {"private file stays so", "old", 0600, NONE, false, none, "new", 0, true, 0600},
        {"empty buffer", "old", 0600, NONE, false, none, "", 0, true, 0600},
        {"stale temporary file", "old", 0600, FILE, false, none, "new", 0, true, 0600},
        {"write fails", "old", 0640, NONE, false, 4, "new longer bytes", EFBIG, true, 0640},
        {"read-only folder, file the user may not write", "old", 0444, NONE, true, none, "new",
         EACCES, false, 0444},
        {"link at the temporary name", "old", 0644, LINK, false, none, "new", ELOOP, false, 0644},
        {"folder at the temporary name", "old", 0644, FOLDER, false, none, "new", EINVAL, false,
         0644},
        {"FIFO at the temporary name", "old", 0644, FIFO, false, none, "new", EINVAL, false, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"target", "target.new", "victim"})
            std::filesystem::remove_all(name);
        if (c.old) {
            WriteFile("target", c.old);
            ASSERT_EQ(chmod("target", c.oldMode), 0);
        }
        WriteFile("victim", "precious");
        bool made = true;
        if (c.occupant == LINK) made = symlink("victim", "target.new") == 0;
        if (c.occupant == FOLDER) made = mkdir("target.new", 0755) == 0;
        if (c.occupant == FIFO) made = mkfifo("target.new", 0644) == 0;
        if (c.occupant == FILE) {
            WriteFile("target.new", "stale");
            // A leftover may be anybody's: its bits are not the new file's.
            made = chmod("target.new", 0777) == 0;
        }
        ASSERT_TRUE(made);

        WholeFileOutcome r;
        if (c.readOnlyFolder) {
            ASSERT_EQ(chmod(".", 0555), 0);
            r = ReplaceInChild(replace, "target", c.data, true);
            ASSERT_EQ(chmod(".", 0700), 0);
        } else if (c.sizeLimit != none) {
            r = ReplaceInChild(replace, "target", c.data, false, c.sizeLimit);
        } else {
            r = replace("target", c.data);
        }

        // A unique name never meets what lies at "target.new".
        const bool blocked = !unique || c.occupant == NONE || c.occupant == FILE;
        const int error = blocked ? c.error : 0;
        EXPECT_EQ(r.error, error) << strerror(r.error);
        EXPECT_EQ(r.created, blocked ? c.created : true);
        EXPECT_FALSE(r.inPlace);
        EXPECT_EQ(ReadFile("target"), error ? c.old : c.data);
        EXPECT_EQ(Mode("target"), c.mode);
        EXPECT_EQ(ReadFile("victim"), "precious");
        std::set<std::string> expected{"target", "victim"};
        // A stale file at the fixed temporary name is the temporary file;
        // anything else there stays, and everything beside a unique name.
        if (c.occupant != NONE && (c.occupant != FILE || unique)) expected.insert("target.new");
        EXPECT_EQ(WorkingFiles(), expected);
        if (c.occupant == LINK) {
            EXPECT_TRUE(std::filesystem::is_symlink("target.new"));
        }
        if (c.occupant == FILE && unique) {
            EXPECT_EQ(ReadFile("target.new"), "stale");
        }
    }

    // A new file is as private as the user's mask makes new files.
    for (const mode_t mask : {022, 077, 0}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        for (const char* name : {"target", "target.new"}) std::filesystem::remove(name);
        const mode_t saved = umask(mask);
        const WholeFileOutcome r = replace("target", "abc");
        umask(saved);
        EXPECT_EQ(r.error, 0) << strerror(r.error);
        EXPECT_TRUE(r.created);
        EXPECT_EQ(ReadFile("target"), "abc");
        EXPECT_EQ(Mode("target"), newFileBits & ~mask);
    }
}

}  // namespace

void ExpectReplacesWholeOrNotAtAll(const WholeFileRoutine& replace, mode_t newFileBits,
                                   TempName temp) {
    AsEveryUser([&] { ReplacesWholeOrNotAtAll(replace, newFileBits, temp); });
}

// A target that is a symbolic link is followed to the file it names (a
// relative link read from the link's own folder, through a chain of links,
// to a file not there yet), which is replaced beside itself; every link
// stays a link.  A loop of links writes nothing.
void ExpectWritesThroughLinksToTheirFile(const WholeFileRoutine& replace) {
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

        const WholeFileOutcome r = replace("target", "new");

        EXPECT_EQ(r.error, c.error) << strerror(r.error);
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

namespace {

// Where the folder takes no new file, a file the user may write is written
// as it stands, keeping its bits; a longer file is cut to the new bytes.  A
// write that fails there puts the old bytes back.  A file the user may not
// write, or none, is not written.
void WritesInPlaceWhereTheFolderTakesNoNewFile(const WholeFileRoutine& replace) {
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
        {"written", "old", 0666, RLIM_INFINITY, "new bytes", 0, true},
        {"cut to the shorter bytes", "old bytes", 0666, RLIM_INFINITY, "new", 0, true},
        {"empty", "old", 0666, RLIM_INFINITY, "", 0, true},
        {"write fails", "old bytes", 0666, 4, "new longer bytes", EFBIG, true},
        {"file the user may not write", "old", 0444, RLIM_INFINITY, "new", EACCES, false},
        {"no file", nullptr, 0, RLIM_INFINITY, "new", EACCES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("target");
        if (c.old) {
            WriteFile("target", c.old);
            ASSERT_EQ(chmod("target", c.oldMode), 0);
            // The player's own file, as the one who writes it (nobody).
            if (geteuid() == 0) {
                ASSERT_EQ(chown("target", 65534, 65534), 0);
            }
        }
        ASSERT_EQ(chmod(".", 0555), 0);
        const WholeFileOutcome r = ReplaceInChild(replace, "target", c.data, true, c.sizeLimit);
        ASSERT_EQ(chmod(".", 0700), 0);

        EXPECT_EQ(r.error, c.error) << strerror(r.error);
        EXPECT_EQ(r.inPlace, c.inPlace);
        EXPECT_EQ(r.created, c.inPlace);
        EXPECT_EQ(FileExists("target"), c.old != nullptr);
        if (c.old) {
            EXPECT_EQ(ReadFile("target"), c.error ? c.old : c.data);
            EXPECT_EQ(Mode("target"), c.oldMode);
        }
        EXPECT_FALSE(FileExists("target.new"));
    }
}

}  // namespace

void ExpectWritesInPlaceWhereTheFolderTakesNoNewFile(const WholeFileRoutine& replace) {
    AsEveryUser([&] { WritesInPlaceWhereTheFolderTakesNoNewFile(replace); });
}

namespace {

// What a rewrite of name left in the working folder: "<name>.new", or
// "<name>." and the six letters or digits of a name made with mkostemp.
std::set<std::string> TemporariesOf(const std::string& name) {
    std::set<std::string> left;
    for (const std::string& entry : Listing(".")) {
        const std::string tail = entry.compare(0, name.size() + 1, name + ".") == 0
                                     ? entry.substr(name.size() + 1)
                                     : std::string();
        const bool made = tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](char c) {
                              return isalnum(static_cast<unsigned char>(c)) != 0;
                          });
        if (tail == "new" || made) left.insert(entry);
    }
    return left;
}

}  // namespace

void ExpectSavedWhole(const std::string& name, const std::function<void()>& save) {
    const std::string old = "Sound=on\nMusic=on\n";
    const std::string real = "real/" + name;
    auto saveInChild = [&save](bool unprivileged, rlim_t sizeLimit) {
        return InChild(
                   [&save] {
                       save();
                       return 0;
                   },
                   unprivileged, sizeLimit) == 0;
    };

    WriteFile(name, old);
    ASSERT_EQ(chmod(name.c_str(), 0640), 0);
    save();
    const std::string saved = ReadFile(name);
    ASSERT_NE(saved, old);
    EXPECT_FALSE(std::filesystem::is_symlink(name));
    EXPECT_EQ(Mode(name), 0640u) << "a plain file keeps its bits";

    std::filesystem::remove(name);
    std::filesystem::create_directory("real");
    WriteFile(real, old);
    ASSERT_EQ(chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(symlink(real.c_str(), name.c_str()), 0);
    save();
    EXPECT_TRUE(std::filesystem::is_symlink(name)) << "the link stays a link";
    EXPECT_EQ(ReadFile(real), saved);
    EXPECT_EQ(Mode(real), 0600u) << "the file the link names keeps its bits";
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
        // The player's own file, as the one who writes it (nobody).
        if (geteuid() == 0) {
            ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
        }
        if (s.readOnlyFolder) {
            ASSERT_EQ(chmod(".", 0555), 0);
        }
        const bool ended = saveInChild(s.readOnlyFolder, s.sizeLimit);
        ASSERT_EQ(chmod(".", 0700), 0);
        EXPECT_TRUE(ended);
        EXPECT_EQ(ReadFile(name), s.sizeLimit == RLIM_INFINITY ? saved : old);
        EXPECT_EQ(Mode(name), 0666u);
        EXPECT_EQ(TemporariesOf(name), std::set<std::string>{});
    }
}

namespace {

// The numbers of the system calls the routine makes, in order, traced from
// a child process that runs it and ends; empty when the trace fails.
std::vector<long> TracedCalls(const WholeFileRoutine& replace, const char* target,
                              const std::string& data) {
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(255);
        raise(SIGSTOP);
        replace(target, data);
        _exit(0);
    }
    std::vector<long> calls;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return {};
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int pass = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr,
                   reinterpret_cast<void*>(static_cast<long>(pass))) != 0)
            break;
        if (waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
        pass = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info),
                       &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY)
                calls.push_back(static_cast<long>(info.entry.nr));
        } else {
            pass = WSTOPSIG(status);  // the child's own signal goes on to it
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? calls : std::vector<long>{};
}

bool OneOf(long call, std::initializer_list<long> numbers) {
    for (long n : numbers)
        if (call == n) return true;
    return false;
}

}  // namespace

void ExpectSyncedBeforeTheRename(const WholeFileRoutine& replace) {
    for (const char* name : {"target", "target.new"}) std::filesystem::remove(name);
    WriteFile("target", "old bytes");
    const std::vector<long> calls = TracedCalls(replace, "target", "the new bytes");
    ASSERT_FALSE(calls.empty()) << "the routine could not be traced";
    EXPECT_EQ(ReadFile("target"), "the new bytes");
    size_t rename = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (OneOf(calls[i], {SYS_rename, SYS_renameat, SYS_renameat2})) rename = i;
    ASSERT_LT(rename, calls.size()) << "no rename";
    size_t write = calls.size();
    for (size_t i = 0; i < rename; ++i)
        if (OneOf(calls[i], {SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev})) write = i;
    ASSERT_LT(write, rename) << "no write before the rename";
    bool synced = false;
    for (size_t i = write + 1; i < rename; ++i)
        synced = synced || OneOf(calls[i], {SYS_fsync, SYS_fdatasync});
    EXPECT_TRUE(synced) << "the new bytes are not synced between the last write and the rename";
    std::filesystem::remove("target");
}

}  // namespace tw::test
