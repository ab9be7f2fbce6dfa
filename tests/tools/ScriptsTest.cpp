// The scripts a newcomer runs first: what run.sh makes of TW_SERVER, how it
// starts its own Xvfb, and what tools/deps.sh does, or tells, when packages
// are missing.  Each runs in the test's folder on stand-ins: a "build" whose
// client only notes that it ran, and commands (id, dpkg-query, sudo,
// apt-get) that answer as the case needs and note how they were called.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ClientRun.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

void WriteScript(const std::string& path, const std::string& text) {
    WriteFile(path, "#!/bin/sh\n" + text);
    chmod(path.c_str(), 0755);
}

// Runs argv with env ("NAME=value" sets, "NAME" unsets); its exit status,
// with its standard output and error in the file output.
int RunScript(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::string& output) {
    tw::test::ClientProcess run(argv, env, output);
    return run.Wait();
}

// A stand-in build in folder: a "client" whose script is given.
void WriteStandInBuild(const std::string& folder, const std::string& client) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/ar_unix").c_str(), 0755);
    mkdir((folder + "/ar_unix/base").c_str(), 0755);
    WriteScript(folder + "/ar_unix/base/twclient", client);
}

// A sample folder that run.sh takes as made.
void WriteStandInSample(const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    WriteFile(folder + "/version.dat", "");
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

using RunShServerTest = tw::test::TwTest;

// A server without a usable port is refused before anything is built or
// written, with a line that says what is wanted; host:port is written into
// "login.cfg" as the client reads it, and the client runs.
TEST_F(RunShServerTest, TakesOnlyAHostWithItsPort) {
    const std::string build = dir() + "/build", sample = dir() + "/sample";
    mkdir(build.c_str(), 0755);
    mkdir((build + "/ar_unix").c_str(), 0755);
    mkdir((build + "/ar_unix/base").c_str(), 0755);
    WriteScript(build + "/ar_unix/base/twclient", "echo ran >client-ran\n");
    mkdir(sample.c_str(), 0755);
    WriteFile(sample + "/version.dat", "");

    struct Case {
        const char* server;
        const char* loginCfg;  // null: refused
    } cases[] = {
        {"example.org", nullptr},
        {"example.org:", nullptr},
        {":2593", nullptr},
        {"example.org:port", nullptr},
        {"example.org:0", nullptr},
        {"example.org:65536", nullptr},
        {"example.org:2593", "LoginServer=example.org,2593\n"},
        {"10.1.2.3:07775", "LoginServer=10.1.2.3,7775\n"},
    };
    const std::string before = "LoginServer=127.0.0.1,1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        WriteFile(sample + "/login.cfg", before);
        unlink((sample + "/client-ran").c_str());
        const int status = RunScript({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                                     {"TW_SERVER=" + std::string(c.server), "TW_BUILD_DIR=" + build,
                                      "TW_SAMPLE_DIR=" + sample, "DISPLAY=:99", "TW_RUN_SECONDS"},
                                     "run.txt");
        const std::string said = ReadFile("run.txt");
        if (c.loginCfg) {
            EXPECT_EQ(status, 0) << said;
            EXPECT_EQ(ReadFile(sample + "/login.cfg"), c.loginCfg);
            EXPECT_TRUE(tw::test::FileExists(sample + "/client-ran"));
            continue;
        }
        EXPECT_EQ(status, 2) << said;
        EXPECT_EQ(said,
                  "run.sh: TW_SERVER must be host:port with a port from 1 to 65535 (for "
                  "example TW_SERVER=example.org:2593), not '" +
                      std::string(c.server) + "'\n");
        EXPECT_EQ(ReadFile(sample + "/login.cfg"), before);
        EXPECT_FALSE(tw::test::FileExists(sample + "/client-ran"));
    }
}

using RunShLockTest = tw::test::TwTest;

// A second run.sh in the sample folder of one that runs is refused in one
// line before it writes anything there: the running session keeps its
// "login.cfg" and its logs.  Another folder runs beside it.  The lock goes
// with the run however it ends, killed with its client as well.  The
// stand-in client notes its start and holds the run until "release" is in
// its folder.
TEST_F(RunShLockTest, OneRunAtATimeInASampleFolder) {
    const std::string build = dir() + "/build", sample = dir() + "/sample",
                      other = dir() + "/other";
    // The log is written before the start is noted: the test reads the log
    // once it sees the start.
    WriteStandInBuild(build,
                      "echo \"$$ running\" >TWReport0.log\n"
                      "echo ran >>client-ran\n"
                      "while [ ! -f release ]; do sleep 0.05; done\n");
    WriteStandInSample(sample);
    WriteStandInSample(other);
    WriteFile(other + "/release", "");
    auto env = [&build](const std::string& folder, const std::string& server) {
        return std::vector<std::string>{"TW_SERVER=" + server, "TW_BUILD_DIR=" + build,
                                        "TW_SAMPLE_DIR=" + folder, "DISPLAY=:99", "TW_RUN_SECONDS"};
    };
    const std::vector<std::string> runSh = {"/usr/bin/setsid", "/bin/bash",
                                            TW_SOURCE_DIR "/run.sh"};
    auto waitForStart = [&sample](int starts) {
        for (int i = 0; i < 1200 && Lines(ReadFile(sample + "/client-ran")) < starts; ++i)
            usleep(50000);
        return Lines(ReadFile(sample + "/client-ran")) == starts;
    };

    tw::test::ClientProcess first(runSh, env(sample, "first.example:1"), "first.txt");
    ASSERT_TRUE(waitForStart(1)) << ReadFile("first.txt");
    const std::string log = ReadFile(sample + "/TWReport0.log");
    EXPECT_EQ(RunScript(runSh, env(sample, "second.example:2"), "second.txt"), 1);
    EXPECT_EQ(ReadFile("second.txt"),
              "run.sh: another ./run.sh is running in " + sample +
                  " (or the client or shard it started still runs); wait until it ends, or run "
                  "this one in a sample folder of its own: TW_SAMPLE_DIR=DIR ./run.sh; a second "
                  "client plays beside the first when started in that folder (README, "
                  "\"Running\")\n");
    EXPECT_EQ(ReadFile(sample + "/login.cfg"), "LoginServer=first.example,1\n");
    EXPECT_EQ(ReadFile(sample + "/TWReport0.log"), log);
    EXPECT_EQ(Lines(ReadFile(sample + "/client-ran")), 1);
    EXPECT_EQ(RunScript(runSh, env(other, "other.example:3"), "other.txt"), 0)
        << ReadFile("other.txt");
    WriteFile(sample + "/release", "");
    EXPECT_EQ(first.Wait(), 0) << ReadFile("first.txt");

    // Killed, run.sh and its client alike: the next run goes ahead.
    std::remove((sample + "/release").c_str());
    {
        tw::test::ClientProcess killed(runSh, env(sample, "killed.example:4"), "killed.txt");
        ASSERT_TRUE(waitForStart(2)) << ReadFile("killed.txt");
        kill(-killed.pid(), SIGKILL);
        killed.Wait();
    }
    WriteFile(sample + "/release", "");
    EXPECT_EQ(RunScript(runSh, env(sample, "next.example:5"), "next.txt"), 0)
        << ReadFile("next.txt");
    EXPECT_EQ(ReadFile(sample + "/login.cfg"), "LoginServer=next.example,5\n");
}

using RunShXvfbTest = tw::test::TwTest;

// Without a display run.sh starts an Xvfb of its own, which writes its
// display number into a file once it takes connections, and starts the
// client on that display with the run's cookie.  Xvfb runs as a background
// job whose redirection opens that file; on a busy machine the job comes
// late, after run.sh first looks for the number: run.sh must find the file
// empty then, not missing.  Here the job opens the file a second late.
TEST_F(RunShXvfbTest, StartsTheClientOnItsOwnXvfbThoughTheXvfbComesLate) {
    const std::string build = dir() + "/build", sample = dir() + "/sample";
    WriteStandInBuild(build, "echo \"$DISPLAY $XAUTHORITY\" >client-ran\n");
    WriteStandInSample(sample);
    const int status =
        RunScript({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                  {"TW_SERVER=example.org:2593", "TW_BUILD_DIR=" + build, "TW_SAMPLE_DIR=" + sample,
                   "TW_RUN_SECONDS", "DISPLAY", "XAUTHORITY", "LD_PRELOAD=" LATE_REDIRECT_PATH,
                   "TW_LATE_FILE=/xvfb/display", "TW_LATE_MS=1000"},
                  "run.txt");
    EXPECT_EQ(status, 0) << ReadFile("run.txt");
    const std::string ran = ReadFile(sample + "/client-ran");
    const std::string cookie = " " + sample + "/xvfb/auth\n";
    ASSERT_GT(ran.size(), cookie.size() + 1) << ran;
    const std::string number = ran.substr(1, ran.size() - cookie.size() - 1);
    EXPECT_EQ(ran[0], ':') << ran;
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << ran;
    EXPECT_EQ(ran.substr(ran.size() - cookie.size()), cookie) << ran;
    EXPECT_FALSE(tw::test::FileExists(sample + "/xvfb")) << "run.sh's Xvfb files stay";
}

using RunShReadOnlyTest = tw::test::TwTest;

// A checkout its user may not write (here run.sh alone in a folder of mode
// 0555, run as nobody when the test runs as root, whom no mode stops): run.sh
// says in one line why it stops and what to do instead, for its build folder
// and, given a build, for the sample folder; given both folders elsewhere,
// it runs.
TEST_F(RunShReadOnlyTest, SaysWhereItWouldWriteAndRunsFromFoldersElsewhere) {
    const std::string checkout = dir() + "/checkout", build = dir() + "/build",
                      sample = dir() + "/sample";
    mkdir(checkout.c_str(), 0755);
    WriteFile(checkout + "/run.sh", ReadFile(TW_SOURCE_DIR "/run.sh"));
    ASSERT_EQ(chmod(checkout.c_str(), 0555), 0);
    WriteStandInBuild(build, "echo ran >client-ran\n");
    WriteStandInSample(sample);
    std::vector<std::string> runSh = {"/bin/bash", checkout + "/run.sh"};
    if (geteuid() == 0) {
        // The test's folder is the test's own: nobody may pass through it
        // and write only the sample.
        ASSERT_EQ(chmod(dir().c_str(), 0755), 0);
        ASSERT_EQ(chown(sample.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown((sample + "/version.dat").c_str(), 65534, 65534), 0);
        runSh.insert(runSh.begin(),
                     {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const struct {
        const char* what;
        std::vector<std::string> env;
        int status;
        std::string said;
    } cases[] = {
        {"its own build",
         {"TW_BUILD_DIR", "TW_SAMPLE_DIR"},
         1,
         "run.sh: cannot write its build folder " + checkout +
             "/build/run (a read-only checkout?); build elsewhere and give run.sh that build and "
             "a sample folder: TW_BUILD_DIR=DIR TW_SAMPLE_DIR=DIR2 ./run.sh (README, "
             "\"Running\")\n"},
        {"its own sample folder",
         {"TW_BUILD_DIR=" + build, "TW_SAMPLE_DIR"},
         1,
         "run.sh: cannot write the sample folder " + checkout +
             "/build/run/sample; give it one of your own: TW_SAMPLE_DIR=DIR ./run.sh\n"},
        {"both elsewhere", {"TW_BUILD_DIR=" + build, "TW_SAMPLE_DIR=" + sample}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = c.env;
        env.insert(env.end(), {"TW_SERVER=example.org:2593", "DISPLAY=:99", "TW_RUN_SECONDS"});
        EXPECT_EQ(RunScript(runSh, env, "run.txt"), c.status) << ReadFile("run.txt");
        EXPECT_EQ(ReadFile("run.txt"), c.said);
    }
    EXPECT_EQ(ReadFile(sample + "/client-ran"), "ran\n");
    EXPECT_EQ(ReadFile(sample + "/login.cfg"), "LoginServer=example.org,2593\n");
    ASSERT_EQ(chmod(checkout.c_str(), 0755), 0);
}

using DepsShTest = tw::test::TwTest;

// tw_install_missing for a user who is not root, with and without sudo,
// and for root.  Installed is the one package dpkg-query knows; sudo
// resets the environment as its env_reset does; apt-get notes its
// arguments and the DEBIAN_FRONTEND it was given.
TEST_F(DepsShTest, InstallsOrTellsTheWholeWay) {
    const std::string bin = dir() + "/bin";
    mkdir(bin.c_str(), 0755);
    for (const char* tool : {"grep", "env", "true"}) {
        const std::string real = std::string("/usr/bin/") + tool;
        ASSERT_EQ(symlink(real.c_str(), (bin + "/" + tool).c_str()), 0) << real;
    }
    WriteScript(bin + "/dpkg-query",
                "for a; do last=$a; done\n"
                "[ \"$last\" = installed ] && printf 'install ok installed' && exit 0\n"
                "exit 1\n");
    WriteScript(bin + "/id", "echo \"$TW_TEST_UID\"\n");
    WriteScript(bin + "/apt-get",
                "echo \"$* DEBIAN_FRONTEND=$DEBIAN_FRONTEND\" >>\"$TW_TEST_LOG\"\n");
    // sudo -n answers without asking; a user sudo does not let in is asked
    // for a password (noted in the log) and refused.
    const std::string sudo =
        "[ \"$1\" = -n ] && shift\n"
        "exec /usr/bin/env -i PATH=\"$PATH\" TW_TEST_LOG=\"$TW_TEST_LOG\" \"$@\"\n";
    const std::string sudoRefused =
        "if [ \"$1\" = -n ]; then echo 'sudo: a password is required' >&2; exit 1; fi\n"
        "echo \"prompted for a password: $*\" >>\"$TW_TEST_LOG\"\n"
        "echo 'user is not in the sudoers file.' >&2\n"
        "exit 1\n";

    const std::string log = dir() + "/apt.log";
    const std::string install =
        "install -y -qq --no-install-recommends pkg-a pkg-b "
        "DEBIAN_FRONTEND=noninteractive\n";
    enum Sudo { NO_SUDO, SUDO, SUDO_REFUSES };
    struct Case {
        const char* name;
        const char* uid;
        Sudo sudo;
        const char* packages;
        int status;
        std::string apt;  // what apt-get was asked, in order
    } cases[] = {
        {"root", "0", NO_SUDO, "installed pkg-a pkg-b", 0,
         "update -qq DEBIAN_FRONTEND=\n" + install},
        {"sudo", "1000", SUDO, "pkg-a installed pkg-b", 0,
         "update -qq DEBIAN_FRONTEND=\n" + install},
        {"nothing missing", "1000", NO_SUDO, "installed", 0, ""},
        {"neither root nor sudo", "1000", NO_SUDO, "pkg-a pkg-b installed", 1, ""},
        {"sudo that does not let the user in", "1000", SUDO_REFUSES, "pkg-a pkg-b installed", 1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(log.c_str());
        unlink((bin + "/sudo").c_str());
        if (c.sudo != NO_SUDO) WriteScript(bin + "/sudo", c.sudo == SUDO ? sudo : sudoRefused);
        const std::vector<std::string> env = {"PATH=" + bin, "TW_TEST_LOG=" + log,
                                              "TW_TEST_UID=" + std::string(c.uid),
                                              "DEBIAN_FRONTEND"};
        const int status = RunScript(
            {"/bin/bash", "-c", "source \"$0\" && tw_install_missing " + std::string(c.packages),
             TW_SOURCE_DIR "/tools/deps.sh"},
            env, "deps.txt");
        EXPECT_EQ(status, c.status) << ReadFile("deps.txt");
        EXPECT_EQ(ReadFile(log), c.apt) << ReadFile("deps.txt");
        if (c.status == 0) continue;

        // The one line names the whole way, and taken as it is (by root),
        // it brings the package lists before it installs.
        const std::string said = ReadFile("deps.txt");
        const std::string head = "missing packages: as root, run ";
        ASSERT_EQ(said.rfind(head, 0), 0u) << said;
        ASSERT_EQ(said.find('\n'), said.size() - 1) << said;
        const std::string command = said.substr(head.size(), said.size() - head.size() - 1);
        EXPECT_EQ(command, "apt-get update && apt-get install --no-install-recommends pkg-a pkg-b");
        EXPECT_EQ(RunScript({"/bin/bash", "-c", command}, env, "root.txt"), 0);
        EXPECT_EQ(ReadFile(log),
                  "update DEBIAN_FRONTEND=\n"
                  "install --no-install-recommends pkg-a pkg-b DEBIAN_FRONTEND=\n");
    }
}

using CheckoutStateTest = tw::test::TwTest;

// test.sh leaves the checkout as it found it: its last stage compares what
// tools/checkout-state.sh saw before the run with what it sees after.  The
// state moves with every file the run adds (a second one in a folder it
// added too), changes (an untracked file, or a file the developer had
// changed already) or removes, and not with what .gitignore names or,
// when the run updates the corpus on purpose, with tests/fuzz/corpus.
TEST_F(CheckoutStateTest, MovesWithEveryFileTheRunAddsChangesOrRemoves) {
    const std::string repo = dir() + "/repo";
    auto sh = [&](const std::string& command) {
        EXPECT_EQ(RunScript({"/bin/sh", "-c", "cd '" + repo + "' && " + command}, {}, "sh.txt"), 0)
            << command << ": " << ReadFile("sh.txt");
    };
    auto state = [&](bool updatingCorpus = false) {
        RunScript({"/bin/bash", "-c",
                   "cd '" + repo +
                       "' && source '" TW_SOURCE_DIR "/tools/checkout-state.sh' && checkout_state"},
                  {updatingCorpus ? "TW_FUZZ_UPDATE_CORPUS=1" : "TW_FUZZ_UPDATE_CORPUS"},
                  "state.txt");
        return ReadFile("state.txt");
    };
    mkdir(repo.c_str(), 0755);
    sh("git init -q . && mkdir -p tests/fuzz/corpus/t && echo a >mine && echo b >kept && "
       "echo x >tests/fuzz/corpus/t/x && echo build/ >.gitignore && git add -A && "
       "git -c user.name=t -c user.email=t@example.org commit -qm start && echo edit >>mine");
    const std::string before = state();
    ASSERT_NE(before.find("mine"), std::string::npos) << "the developer's edit is seen";

    sh("mkdir -p build && echo out >build/out");
    EXPECT_EQ(state(), before) << "what .gitignore names";
    sh("mkdir new && echo 1 >new/one");
    const std::string added = state();
    EXPECT_NE(added, before) << "an added file";
    sh("echo 2 >new/two");
    EXPECT_NE(state(), added) << "a second file in the added folder";
    sh("rm new/two && echo changed >new/one");
    EXPECT_NE(state(), added) << "a changed untracked file";
    sh("rm -r new");
    EXPECT_EQ(state(), before);
    sh("echo again >>mine");
    EXPECT_NE(state(), before) << "a further change to a changed file";
    sh("git checkout -q mine && echo edit >>mine && rm kept");
    EXPECT_NE(state(), before) << "a removed file";
    sh("git checkout -q kept");
    EXPECT_EQ(state(), before);

    const std::string updating = state(true);
    sh("echo y >tests/fuzz/corpus/t/x && echo z >tests/fuzz/corpus/t/z");
    EXPECT_EQ(state(true), updating) << "the corpus updated on purpose";
    EXPECT_NE(state(), before) << "the corpus changed by a plain run";
}

}  // namespace
