// The client starts in the sample installation under its own X server and
// reaches its main loop without a single missing-file message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/ClientRun.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"

namespace {

// Shared budget: the client must either reach its main loop or exit within this time.
constexpr auto kTimeout = std::chrono::seconds(60);

class SampleStartup : public tw::test::TwTest {};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(SampleStartup, ClientReachesItsMainLoopWithoutAMissingFile) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    // The copy goes into "sample" and the chdir follows it, so the child's stdout.txt, stderr.txt
    // and TWReport0.log are all read from inside the installation.
    ASSERT_TRUE(tw::test::CopySampleInstallation(MKINSTALL_PATH, "sample", "mkinstall.out"))
        << tw::test::ReadFile("mkinstall.out");
    ASSERT_EQ(chdir("sample"), 0);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Only system calls until the program starts (support/Subprocess.h).
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 means the output files could not be set up, and 127 (below) means the exec
        // failed.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        execl(TWCLIENT_PATH, TWCLIENT_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool exited = false;
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    // Polls every 20 ms. WNOHANG makes waitpid return at once, giving the pid only after the child
    // has ended.
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        // The log holding the main-loop line ends the wait while the client is still running.
        if (contains(tw::test::ReadFile("TWReport0.log"), "Main Program Loop. Start.")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A client still running is killed and then reaped, so it is not left behind as a zombie.
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string log = tw::test::ReadFile("TWReport0.log");
    const std::string errors = tw::test::ReadFile("stderr.txt");
    EXPECT_TRUE(contains(log, "Main Program Loop. Start."))
        << (exited ? "the client stopped before its main loop:\n" : "no main loop in time:\n")
        << errors;
    // Every phrase is checked in both the log and stderr, and each failure names its phrase.
    for (const char* missing : {"failed to open", "cannot open", "cannot load", "no bytes read",
                                "cannot map", "No such file", "does not exist"}) {
        EXPECT_FALSE(contains(log, missing)) << missing;
        EXPECT_FALSE(contains(errors, missing)) << missing << "\n" << errors;
    }
}
