/*
 * Gives each test a fresh temporary working directory and resets the static services before and
 * after it, running the resets that AddServiceReset collects before the base services' own. It
 * also provides whole-file read and write helpers, a listing of the working directory, a child
 * process that runs where nothing may be written, and a temporary redirection of standard error
 * into a file.
 */
#include "support/TwTest.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "ConfigurationManager.h"
#include "FileManager.h"
#include "MemoryManager.h"
#include "TWReport.h"

namespace tw::test {

namespace {
// A function-local static exists from first use, whatever order static initialisers run in.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void AddServiceReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void ResetServices() {
    // A fake may register its reset the first time a reset uses it.
    const std::vector<std::function<void()>> list = resets();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
    ConfigurationManager::reset();
    FileManager::reset();
    MemoryManager::reset();
    SetTimeSourceForTests(nullptr);
    SetWallTimeSourceForTests(nullptr);
    TWReport::reset();
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& name) {
    return std::filesystem::exists(name);
}

std::set<std::string> WorkingFiles() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename().string();
        // rfind at position 0 tests for a prefix, so "TWReport0.log" is left out.
        if (name.rfind("TWReport", 0) != 0) names.insert(name);
    }
    return names;
}

int WhereNothingMayBeWritten(const std::string& file, const std::function<int()>& body) {
    struct stat folderBits {
    }, fileBits{};
    if (stat(".", &folderBits) != 0 || stat(file.c_str(), &fileBits) != 0) return -1;
    if (chmod(".", 0555) != 0 || chmod(file.c_str(), 0444) != 0) return -1;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Groups and gid are dropped before uid, because after setuid the process may no longer
        // change them; 125 signals that it could not.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(125);
        const int code = body();
        fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    const bool exited = waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    // Masked to the permission bits; they are restored whether or not the child exited.
    chmod(".", folderBits.st_mode & 07777);
    chmod(file.c_str(), fileBits.st_mode & 07777);
    return exited ? WEXITSTATUS(status) : -1;
}

void TwTest::SetUp() {
    oldDir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "twtest.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern in place; on failure ASSERT_NE leaves SetUp early.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    ResetServices();
}

void TwTest::TearDown() {
    // Reset while still inside the directory, then return to the old one before removing it,
    // ignoring errors.
    ResetServices();
    std::filesystem::current_path(oldDir_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

StderrCapture::StderrCapture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twstderr.XXXXXX").string();
    int fd = mkstemp(pattern.data());
    path_ = pattern;
    // Flushed first so earlier text reaches the real standard error; savedFd_ keeps it to restore
    // later.
    fflush(stderr);
    savedFd_ = dup(2);
    dup2(fd, 2);
    ::close(fd);
}

StderrCapture::~StderrCapture() {
    fflush(stderr);
    // Points descriptor 2 back at the saved one, then deletes the capture file.
    dup2(savedFd_, 2);
    ::close(savedFd_);
    unlink(path_.c_str());
}

std::string StderrCapture::text() {
    // Flushed so buffered text is in the file before it is read.
    fflush(stderr);
    return ReadFile(path_);
}

}  // namespace tw::test
