#include "support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace tw::test {

ChildProgram::ChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& changes)
    : argText_(argv) {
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
    for (std::string& e : envText_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
    for (std::string& a : argText_) args_.push_back(a.data());
    args_.push_back(nullptr);
    posix_spawn_file_actions_init(&actions_);
}

ChildProgram::~ChildProgram() {
    posix_spawn_file_actions_destroy(&actions_);
}

ChildProgram& ChildProgram::WriteTo(int fd, const std::string& path) {
    posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    return *this;
}

ChildProgram& ChildProgram::Dup(int from, int to) {
    posix_spawn_file_actions_adddup2(&actions_, from, to);
    return *this;
}

ChildProgram& ChildProgram::In(const std::string& dir) {
    // The action keeps the pointer: the text lives as long as the program.
    paths_.push_back(dir);
    posix_spawn_file_actions_addchdir_np(&actions_, paths_.back().c_str());
    return *this;
}

pid_t ChildProgram::Start() {
    pid_t pid = -1;
    if (posix_spawn(&pid, args_[0], &actions_, nullptr, args_.data(), envp_.data()) != 0) return -1;
    return pid;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         const std::vector<std::string>& env, int timeoutMs) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    ChildProgram program(argv, env);
    const pid_t pid = program.In(dir).Dup(pipeFds[1], 1).Start();
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p = {pipeFds[0], POLLIN, 0};
        int rc = poll(&p, 1, static_cast<int>(left));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0) continue;
        ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.out.append(buffer, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace tw::test
