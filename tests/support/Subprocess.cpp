/*
 * Starts test programs as child processes. ChildProgram collects argv, an environment built from
 * this process's with changes applied, and an ordered list of file actions. Start either hands
 * these to posix_spawn or, when locks are to be refused, forks and replays them with plain system
 * calls, installs a seccomp filter and calls execve. A close-on-exec pipe carries the failed step
 * and its errno from that forked child to the parent. RunProcess uses ChildProgram to capture
 * standard output within a deadline, and InChildRefusingLocks forks to run functions under the
 * same filter.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

extern char** environ;

namespace tw::test {

namespace {

// Shared by Spawn and ForkRefusingLocks, so both paths create or empty the output file the same
// way, with mode 0600.
constexpr int kChildOutputFlags = O_WRONLY | O_CREAT | O_TRUNC;

// The system call table the test programs and the client call through.
#if defined(__x86_64__)
constexpr std::uint32_t kLockRefusingArch = AUDIT_ARCH_X86_64;
#elif defined(__i386__)
constexpr std::uint32_t kLockRefusingArch = AUDIT_ARCH_I386;
#elif defined(__aarch64__)
constexpr std::uint32_t kLockRefusingArch = AUDIT_ARCH_AARCH64;
#else
#error "name this architecture's AUDIT_ARCH_ value for the filter that refuses locks"
#endif

// What the forked child did last before it failed, for the parent to say.
enum LockRefusingStep { kOpenStep, kDupStep, kChdirStep, kNoNewPrivsStep, kFilterStep, kExecStep };
// Indexed by LockRefusingStep, so its order must match the enum's; the parent picks the text by
// the step it reads from the pipe.
constexpr const char* kLockRefusingSteps[] = {
    "opening its output",         "copying a descriptor",          "changing its directory",
    "prctl(PR_SET_NO_NEW_PRIVS)", "installing the seccomp filter", "execve"};
// The parent prints a reason only when it reads exactly sizeof this record.
struct LockRefusingChildFailure {
    int step;
    int error;
};

// Between fork and exec: system calls only, nothing that allocates or
// takes a lock another thread of the parent may have held at the fork.
[[noreturn]] void LockRefusingChildFails(int report, LockRefusingStep step) {
    // errno is captured before write can change it.
    const LockRefusingChildFailure failure = {step, errno};
    // Retried only when a signal interrupts the write.
    while (write(report, &failure, sizeof failure) < 0 && errno == EINTR) {
    }
    // _exit runs no atexit handlers and flushes no stdio buffers copied from the parent.
    _exit(127);
}

// The filter of RefuseLocksFromNowOn: flock, called through this
// architecture's own system call table, fails with ENOLCK; every other
// call, and a call through another table, goes through untouched.  -1 when
// it is installed, else the step that failed (errno tells why).
int InstallLockRefusal() {
    // Trace: load arch; if it is not kLockRefusingArch, jump 3 ahead to ALLOW; load nr; if it is
    // not SYS_flock, skip 1 to ALLOW; otherwise return ENOLCK as the call's error.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kLockRefusingArch, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The length is the instruction count, 6 here.
    const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    // An unprivileged process may install a filter only once it can gain no
    // privileges, which a set-user-id program would.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return kNoNewPrivsStep;
    // A filter is inherited across fork and kept across execve, so it binds the program and
    // everything it starts.
    if (syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) return kFilterStep;
    return -1;
}

}  // namespace

// Keeps each environ entry whose name no change mentions, then appends each change that is the
// last for its name and contains '='. Example: changes {"A=1","A","B=2"} drop A entirely and set
// B=2.
ChildProgram::ChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& changes)
    : argText_(argv) {
    // An entry with no '=' is its own name, since find returns npos and substr takes it all.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = nameOf(entry);
        bool changed = false;
        for (const std::string& change : changes) changed = changed || nameOf(change) == name;
        if (!changed) envText_.push_back(entry);
    }
    // The last change of a name is the one that holds.
    for (size_t i = 0; i < changes.size(); ++i) {
        bool later = false;
        for (size_t k = i + 1; k < changes.size(); ++k)
            later = later || nameOf(changes[k]) == nameOf(changes[i]);
        if (!later && changes[i].find('=') != std::string::npos) envText_.push_back(changes[i]);
    }
    // Filled only once the string vectors stop growing, because growing could move the strings the
    // pointers point into.
    for (std::string& e : envText_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
    for (std::string& a : argText_) args_.push_back(a.data());
    args_.push_back(nullptr);
}

ChildProgram::~ChildProgram() = default;

ChildProgram& ChildProgram::WriteTo(int fd, const std::string& path) {
    actions_.push_back({Action::kOpen, fd, -1, path});
    return *this;
}

ChildProgram& ChildProgram::Dup(int from, int to) {
    // Field order is kind, fd, from, path: the target descriptor goes in fd.
    actions_.push_back({Action::kDup, to, from, {}});
    return *this;
}

ChildProgram& ChildProgram::In(const std::string& dir) {
    actions_.push_back({Action::kChdir, -1, -1, dir});
    return *this;
}

ChildProgram& ChildProgram::RefuseLocks() {
    refuseLocks_ = true;
    return *this;
}

pid_t ChildProgram::Start() {
    return refuseLocks_ ? ForkRefusingLocks() : Spawn();
}

pid_t ChildProgram::Spawn() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const Action& action : actions_) switch (action.kind) {
            case Action::kOpen:
                posix_spawn_file_actions_addopen(&actions, action.fd, action.path.c_str(),
                                                 kChildOutputFlags, 0600);
                break;
            case Action::kDup:
                posix_spawn_file_actions_adddup2(&actions, action.from, action.fd);
                break;
            case Action::kChdir:
                posix_spawn_file_actions_addchdir_np(&actions, action.path.c_str());
                break;
        }
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and args_[0] is used as a path
    // with no PATH search.
    if (posix_spawn(&pid, args_[0], &actions, nullptr, args_.data(), envp_.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

pid_t ChildProgram::ForkRefusingLocks() {
    // The child says on this pipe which step failed and why; the exec
    // closes it, so an end of file says the program runs.
    int report[2];
    // O_CLOEXEC closes the write end at a successful execve, which is how the parent learns of
    // success.
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        for (const Action& action : actions_) switch (action.kind) {
                case Action::kOpen: {
                    const int fd = open(action.path.c_str(), kChildOutputFlags, 0600);
                    if (fd < 0) LockRefusingChildFails(report[1], kOpenStep);
                    // open returns the lowest free descriptor, which may already be the one asked
                    // for; otherwise it is copied there and the extra closed.
                    if (fd != action.fd) {
                        if (dup2(fd, action.fd) < 0) LockRefusingChildFails(report[1], kOpenStep);
                        close(fd);
                    }
                    break;
                }
                case Action::kDup:
                    if (dup2(action.from, action.fd) < 0)
                        LockRefusingChildFails(report[1], kDupStep);
                    break;
                case Action::kChdir:
                    if (chdir(action.path.c_str()) != 0)
                        LockRefusingChildFails(report[1], kChdirStep);
                    break;
            }
        // Installed after the file actions and just before execve, so it binds only the program
        // and what it starts.
        const int failed = InstallLockRefusal();
        if (failed >= 0) LockRefusingChildFails(report[1], static_cast<LockRefusingStep>(failed));
        execve(args_[0], args_.data(), envp_.data());
        LockRefusingChildFails(report[1], kExecStep);
    }
    // Closing the parent's write end lets read see end of file once the child's copy closes at
    // exec or exit.
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return -1;
    }
    LockRefusingChildFailure failure = {};
    ssize_t got;
    while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // End of file: the exec succeeded, and the running child is left to the caller.
    if (got == 0) return pid;
    // On failure the child has already exited; waiting reaps it so no zombie stays.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got == sizeof failure)
        fprintf(stderr, "ChildProgram: '%s' not started: %s failed in the child: %s\n", args_[0],
                kLockRefusingSteps[failure.step], strerror(failure.error));
    return -1;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         const std::vector<std::string>& env, int timeoutMs) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    ChildProgram program(argv, env);
    // The dup2 copy on descriptor 1 does not keep close-on-exec, so the program keeps its standard
    // output while the original write end closes at exec.
    const pid_t pid = program.In(dir).Dup(pipeFds[1], 1).Start();
    // Without this close, read would never see end of file, because the parent would still hold a
    // write end.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }

    // Each pass polls for only the time left, e.g. 5000 ms at first and less after each read.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // On time-out the child is killed; status stays -1.
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p = {pipeFds[0], POLLIN, 0};
        int rc = poll(&p, 1, static_cast<int>(left));
        if (rc < 0 && errno == EINTR) continue;
        // A poll that times out loops back to check the deadline.
        if (rc <= 0) continue;
        ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file: every writer has closed standard output.
        if (got <= 0) break;
        result.out.append(buffer, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    // Reaps the child whether it exited or was killed.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

bool RefuseLocksFromNowOn() {
    return InstallLockRefusal() < 0;
}

int InChildRefusingLocks(const std::function<int()>& body, const std::function<void()>& first) {
    // Flushed before fork so buffered output is not written twice, once by each process.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // first runs before the filter, so the locks it takes succeed and stay held.
        if (first) first();
        if (!RefuseLocksFromNowOn()) _exit(kLocksNotRefused);
        const int code = body();
        fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    // Retried on EINTR; any other wait error gives -1.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tw::test
