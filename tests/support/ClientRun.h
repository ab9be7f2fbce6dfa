// The client program run as a user runs it, for the tests that drive it
// under their own Xvfb: a sample installation made by mkinstall in the
// current directory, the twclient process started there (its output in
// "stdout.txt" and "stderr.txt"), its window found by title, and waits for
// the frames it draws into that window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/Xvfb.h"

namespace tw::test {

// Puts the sample installation that the program mkinstall writes into
// folder (made when missing).  The installation is the same for every test
// of a build: mkinstall makes it once beside itself, under a name of the
// program's own time so that a new build makes it again, and each test
// copies it (under the sanitizers mkinstall took a second or two of every
// test that used it).  false on failure, with what went wrong in the file
// log.
bool CopySampleInstallation(const std::string& mkinstall, const std::string& folder,
                            const std::string& log);

// Puts mkinstall's sample installation into the current directory and
// appends extraConfig to its "tw.cfg"; false (with what went wrong in
// "mkinstall.txt") on failure.
bool MakeSampleInstallation(const std::string& mkinstall, const std::string& extraConfig);

// How the file system of the folder the client runs in answers its locks.
enum class FileLocks {
    kTaken,
    // Every flock the client (and what it starts) makes fails with ENOLCK,
    // as on an NFS mount whose lock service does not run.
    kRefused,
};

class ClientProcess {
public:
    // Starts the program at path in the current directory.
    explicit ClientProcess(const std::string& path);
    // Starts argv[0] with its arguments in the current directory, with each
    // "NAME=value" of env set and each bare "NAME" unset, its standard
    // output and error both in the file output.
    ClientProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& output, FileLocks locks = FileLocks::kTaken);
    // A process still running is asked to end (SIGTERM, so that a script
    // can stop what it started) and killed when it has not within seconds.
    // When the test has failed, what the process and those it started do
    // is printed first, and the tails of its output and report log.
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool Running();
    pid_t pid() const { return pid_; }
    // The exit status, or -1 when it did not end within the time-out.
    int Wait();

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    // What a failed test prints of the program (support/FailureReport.h).
    std::string what_;
    std::vector<std::string> logs_;
};

// The client's window ("Tarrowmere") once it is open; 0 when the client
// ended or the time-out passed first.
XWindow WaitForClientWindow(XvfbClient& x, ClientProcess& client);
// Another client's window ("Tarrowmere", other than other) on the display,
// or 0.
XWindow OtherClientWindow(XvfbClient& x, XWindow other);
// Waits until the client has drawn into the window count times; false when
// it ended or a wait timed out.
bool WaitForFrames(XvfbClient& x, XWindow window, ClientProcess& client, int count);
// Types the account and the password into the main menu's login box and
// presses Enter, as a player does.
void TypeAccount(XvfbClient& x, XWindow window, const std::string& account,
                 const std::string& password);
// The lines of a log (the sample shard's, say) that begin with prefix, once
// there are at least count of them (fewer when the time-out passed first).
// A test that expects no such line asks with a time-out of zero, after
// something the line would have come before.
std::vector<std::string> WaitForLogLines(
    const std::string& log, const std::string& prefix, size_t count,
    std::chrono::steady_clock::duration timeout = std::chrono::seconds(60));

}  // namespace tw::test
