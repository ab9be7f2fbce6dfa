// Runs a program as a child process for tests: in a given directory, with
// extra environment entries, standard output captured, killed when it runs
// past its time-out.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tw::test {

struct ProcessResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    bool timedOut = false;
    std::string out;  // everything written to standard output
};

// A program to start as a child process.  It is started with posix_spawn,
// never by fork and then exec: a test process runs other threads (loopback
// servers, X connections), and a forked child that allocates before it execs
// (setenv, a string, an open file's buffer) can wait for ever on an allocator
// lock that another thread held at the fork; the sanitizers' allocator
// takes none of its locks over a fork.  The child then neither runs the
// program nor ends, and the test waits for a window that never comes.
// Only a child whose file system refuses locks is forked: it must install
// its filter itself, and between the fork and the exec it makes system
// calls alone, on what was made before the fork.
class ChildProgram {
public:
    // argv[0] is the program's path.  The environment is this process's,
    // with each "NAME=value" of changes set and each bare "NAME" removed.
    ChildProgram(const std::vector<std::string>& argv, const std::vector<std::string>& changes);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The child's file descriptor fd writes to the file at path (made or
    // emptied first).
    ChildProgram& WriteTo(int fd, const std::string& path);
    // The child's file descriptor to is a copy of this process's from.
    ChildProgram& Dup(int from, int to);
    // The child starts in dir.
    ChildProgram& In(const std::string& dir);
    // The child's file system refuses locks, as an NFS mount whose lock
    // service does not run: the kernel answers the child's every flock, and
    // those of the processes it starts, with ENOLCK.  The child alone: this
    // process and the children started without it take their locks.
    ChildProgram& RefuseLocks();
    // The child's process id; -1 when the program could not be started
    // (with the reason on standard error where it failed in the child).
    pid_t Start();

private:
    // A file action, done in the child in the order it was asked for.
    struct Action {
        enum Kind { kOpen, kDup, kChdir } kind;
        int fd, from;
        std::string path;
    };
    pid_t Spawn();
    pid_t ForkRefusingLocks();

    std::vector<std::string> argText_, envText_;
    std::vector<char*> args_, envp_;
    std::vector<Action> actions_;
    bool refuseLocks_ = false;
};

// argv[0] is the program's path.  Each env entry "NAME=value" replaces or
// adds that variable for the child only.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         const std::vector<std::string>& env, int timeoutMs);

// From now on the kernel answers every flock of this process, and of the
// processes it starts, with ENOLCK, as a file system that refuses locks
// does (an NFS mount whose lock service does not run); locks taken before
// are kept.  It lasts for the rest of the process (a filter is never taken
// back): only a child forked for the purpose calls it.  System calls only,
// so it may run between a fork and an exec.  False, errno set, when the
// filter could not be installed.
bool RefuseLocksFromNowOn();

// Runs first, then body, in a child process forked for them, whose locks
// are refused between the two (RefuseLocksFromNowOn): what it inherits (a
// report file and its lock) and the locks first takes stay held.  The
// child's exit status is body's result; kLocksNotRefused when the filter
// could not be installed, -1 when the child did not exit.
constexpr int kLocksNotRefused = 125;
int InChildRefusingLocks(const std::function<int()>& body,
                         const std::function<void()>& first = nullptr);

}  // namespace tw::test
