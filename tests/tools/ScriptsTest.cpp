// The scripts a newcomer runs first: what run.sh makes of TW_SERVER, and
// what tools/deps.sh does, or tells, when packages are missing.  Each runs
// in the test's folder on stand-ins: a "build" whose client only notes that
// it ran, and commands (id, dpkg-query, sudo, apt-get) that answer as the
// case needs and note how they were called.
#include <sys/stat.h>
#include <unistd.h>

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

using DepsShTest = tw::test::TwTest;

// tw_install_missing for a user who is not root, with and without sudo,
// and for root.  Installed is the one package dpkg-query knows; sudo
// resets the environment as its env_reset does; apt-get notes its
// arguments and the DEBIAN_FRONTEND it was given.
TEST_F(DepsShTest, InstallsOrTellsTheWholeWay) {
    const std::string bin = dir() + "/bin";
    mkdir(bin.c_str(), 0755);
    for (const char* tool : {"grep", "env"}) {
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
    const std::string sudo =
        "exec /usr/bin/env -i PATH=\"$PATH\" TW_TEST_LOG=\"$TW_TEST_LOG\" \"$@\"\n";

    const std::string log = dir() + "/apt.log";
    const std::string install =
        "install -y -qq --no-install-recommends pkg-a pkg-b "
        "DEBIAN_FRONTEND=noninteractive\n";
    struct Case {
        const char* name;
        const char* uid;
        bool sudo;
        const char* packages;
        int status;
        std::string apt;  // what apt-get was asked, in order
    } cases[] = {
        {"root", "0", false, "installed pkg-a pkg-b", 0, "update -qq DEBIAN_FRONTEND=\n" + install},
        {"sudo", "1000", true, "pkg-a installed pkg-b", 0,
         "update -qq DEBIAN_FRONTEND=\n" + install},
        {"nothing missing", "1000", false, "installed", 0, ""},
        {"neither root nor sudo", "1000", false, "pkg-a pkg-b installed", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(log.c_str());
        unlink((bin + "/sudo").c_str());
        if (c.sudo) WriteScript(bin + "/sudo", sudo);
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

}  // namespace
