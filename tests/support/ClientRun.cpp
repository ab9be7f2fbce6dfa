/*
 * Runs the client as a user would, and watches it for tests that drive it under their own Xvfb. A
 * build's sample installation is made once, published by a rename, and then copied into each
 * test's folder. ClientProcess starts the program and reaps it. Running is the single place that
 * records its exit, and Wait and the destructor depend on that. The window and frame waits poll
 * the display every kPoll until the client ends or kTimeout passes, so a dead or silent client
 * cannot hang a test.
 */
#include "support/ClientRun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "support/FailureReport.h"
#include "support/Subprocess.h"
#include "support/TwTest.h"
// Xlib's macros come last.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace tw::test {

namespace {

// The bound on every wait here except the destructor's five seconds; kPoll is the sleep between
// checks.
constexpr auto kTimeout = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

bool CopySampleInstallation(const std::string& mkinstall, const std::string& folder,
                            const std::string& log) {
    namespace fs = std::filesystem;
    const fs::path program = mkinstall;
    std::error_code error;
    // The program's modification time as a raw count: a rebuilt mkinstall gets a new count and so
    // a new sample folder name.
    const auto built = fs::last_write_time(program, error).time_since_epoch().count();
    if (error) {
        WriteFile(log, "mkinstall: " + error.message() + "\n");
        return false;
    }
    const fs::path made = program.string() + ".sample." + std::to_string(built);
    if (!fs::is_directory(made)) {
        // The pid in the name keeps tests running in parallel from building into the same folder;
        // a leftover from an earlier run with the same pid is removed first.
        const fs::path making = made.string() + ".making." + std::to_string(getpid());
        fs::remove_all(making, error);
        const std::string command =
            program.string() + " " + making.string() + " > " + log + " 2>&1";
        // The shell redirect puts mkinstall's output and errors in log, so a failure needs no
        // message of its own.
        if (system(command.c_str()) != 0) return false;
        // Another test may have made it meanwhile: its copy serves as well.
        fs::rename(making, made, error);
        // On a failed rename only this test's unpublished copy is dropped; made then holds the
        // other test's folder, which the copy below uses.
        if (error) fs::remove_all(making, error);
    }
    // overwrite_existing lets the copy replace files already in the target, such as a folder of
    // ".".
    fs::copy(made, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    if (error) {
        WriteFile(log, "copying the sample installation: " + error.message() + "\n");
        return false;
    }
    return true;
}

bool MakeSampleInstallation(const std::string& mkinstall, const std::string& extraConfig) {
    if (!CopySampleInstallation(mkinstall, ".", "mkinstall.txt")) return false;
    const std::string config = ReadFile("tw.cfg");
    // A missing or empty tw.cfg counts as a failed installation.
    if (config.empty()) return false;
    WriteFile("tw.cfg", config + extraConfig);
    return true;
}

namespace {

// The parent's sanitizer options, with the leak check off.
std::string ChildAsanOptions() {
    std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    // For example "halt_on_error=1" becomes "halt_on_error=1:detect_leaks=0", and an unset
    // variable gives just "detect_leaks=0".
    return asan + (asan.empty() ? "" : ":") + "detect_leaks=0";
}

}  // namespace

ClientProcess::ClientProcess(const std::string& path) : what_(path) {
    ChildProgram program({path}, {"ASAN_OPTIONS=" + ChildAsanOptions()});
    pid_ = program.WriteTo(1, "stdout.txt").WriteTo(2, "stderr.txt").Start();
    const std::string here = std::filesystem::current_path().string() + "/";
    // Absolute paths, so the failure report still finds the logs if the directory changes later.
    logs_ = {here + "stdout.txt", here + "stderr.txt", here + "TWReport0.log"};
}

ClientProcess::ClientProcess(const std::vector<std::string>& argv,
                             const std::vector<std::string>& env, const std::string& output,
                             FileLocks locks) {
    std::vector<std::string> changes = {"ASAN_OPTIONS=" + ChildAsanOptions()};
    changes.insert(changes.end(), env.begin(), env.end());
    ChildProgram program(argv, changes);
    // Standard error is pointed at standard output, so both streams land in the one file.
    program.WriteTo(1, output).Dup(1, 2);
    if (locks == FileLocks::kRefused) program.RefuseLocks();
    pid_ = program.Start();
    what_ = argv.empty() ? "" : argv[0];
    logs_ = {std::filesystem::absolute(output).string()};
}

ClientProcess::~ClientProcess() {
    // The report comes before the kill, so it shows the processes while they still run.
    if (pid_ > 0 && TestHasFailed()) {
        if (Running()) ReportProcesses(pid_, what_);
        for (const std::string& log : logs_) ReportFileTail(log, 40);
    }
    if (pid_ <= 0 || exited_) return;
    kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(kPoll);
    if (!exited_) {
        kill(pid_, SIGKILL);
        // The blocking waitpid reaps the killed process so that no zombie is left.
        waitpid(pid_, nullptr, 0);
    }
}

bool ClientProcess::Running() {
    if (exited_ || pid_ <= 0) return false;
    int status;
    // With WNOHANG, waitpid returns 0 while the child runs and returns its pid once it has ended;
    // the status is read only then.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        // A normal exit keeps its code (exit 3 gives 3); a signal gives 128 plus its number
        // (SIGTERM gives 143), as a shell reports it.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !exited_;
}

int ClientProcess::Wait() {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    while (Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(kPoll);
    // On a time-out the process is left running, and the destructor ends it.
    return exited_ ? status_ : -1;
}

XWindow WaitForClientWindow(XvfbClient& x, ClientProcess& client) {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    while (client.Running() && std::chrono::steady_clock::now() < end) {
        if (const XWindow window = x.FindWindow("Tarrowmere")) return window;
        std::this_thread::sleep_for(kPoll);
    }
    return 0;
}

XWindow OtherClientWindow(XvfbClient& x, XWindow other) {
    Window root = DefaultRootWindow(x.display()), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(x.display(), root, &root, &parent, &children, &count)) {
        // Only top-level windows are searched, and the first match wins.
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (children[i] != other && x.WindowName(children[i]) == "Tarrowmere")
                found = children[i];
        if (children != nullptr) XFree(children);
    }
    return found;
}

namespace {

// The X errors of the test's own requests while frames are awaited.
std::atomic<int> s_frameWaitErrors{0};

// Counts the error instead of aborting; Xlib ignores the return value.
int CountFrameWaitError(Display*, XErrorEvent*) {
    ++s_frameWaitErrors;
    return 0;
}

}  // namespace

bool WaitForFrames(XvfbClient& x, XWindow window, ClientProcess& client, int count) {
    Display* display = x.display();
    int damageEvent = 0, damageError = 0;
    // Without the Damage extension there is nothing to watch, so the wait fails at once.
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) return false;
    // The window may go while the wait watches it (the client ends, or
    // makes its window anew): the requests on it then fail, and Xlib's
    // own handler would end the whole test program.  The wait counts the
    // errors instead, ends, and fails the test that waited.
    XSync(display, False);
    s_frameWaitErrors = 0;
    const XErrorHandler previous = XSetErrorHandler(CountFrameWaitError);
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    // This sync makes an error from XDamageCreate on a vanished window arrive before the loop
    // first tests the count.
    XSync(display, False);
    int seen = 0;
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    while (seen < count && s_frameWaitErrors == 0 && client.Running() &&
           std::chrono::steady_clock::now() < end) {
        bool drawn = false;
        // All queued events are drained, and several damage events from one pass count as one
        // frame.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) drawn = true;
        }
        if (drawn) {
            // Clearing the whole damage region means a new notify comes only after the client
            // draws again.
            XDamageSubtract(display, damage, 0, 0);
            XFlush(display);
            ++seen;
        } else {
            std::this_thread::sleep_for(kPoll);
        }
    }
    XDamageDestroy(display, damage);
    // The sync happens before the old handler returns, so an error from destroying on a vanished
    // window is counted rather than fatal.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (const int errors = s_frameWaitErrors.load(); errors > 0) {
        const bool running = client.Running();
        ADD_FAILURE() << errors << " X error(s) while " << count << " frames of window 0x"
                      << std::hex << window << std::dec << " were awaited (" << seen
                      << " seen): the window went; the client "
                      << (running ? std::string("still runs")
                                  : "has ended with status " + std::to_string(client.Wait()));
        return false;
    }
    return seen == count;
}

void TypeAccount(XvfbClient& x, XWindow window, const std::string& account,
                 const std::string& password) {
    x.Click(window, 400, 350);
    x.TypeText(account);
    x.Click(window, 400, 390);
    // The newline at the end presses Enter after the password.
    x.TypeText(password + "\n");
}

std::vector<std::string> WaitForLogLines(const std::string& log, const std::string& prefix,
                                         size_t count,
                                         std::chrono::steady_clock::duration timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::vector<std::string> seen;
        std::istringstream lines(ReadFile(log));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0) seen.push_back(line);
        // The file is read afresh on each pass; a time-out of zero gives exactly one read.
        if (seen.size() >= count || std::chrono::steady_clock::now() >= end) return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace tw::test
