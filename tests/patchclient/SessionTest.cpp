// The built patch program, run as a child process in a temporary folder
// against the loopback patch server, with the stand-in patch command first
// on its PATH.  Layout of each test's folder:
//   client/   the program's working directory (verinfo, patchlog, downloads)
//   bin/      patch-apply
//   kept/     copies of the patch files the command was given
//   apply.log how the command was called
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PatchClient.h"
#include "support/PatchServer.h"
#include "support/Subprocess.h"
#include "support/TwTest.h"

namespace {

namespace fs = std::filesystem;
using tw::test::FileExists;
using tw::test::kLoopback;
using tw::test::ListedFile;
using tw::test::PatchRound;
using tw::test::PatchServer;
using tw::test::ProcessResult;
using tw::test::ReadFile;
using tw::test::ServedFile;
using tw::test::WriteFile;

const char* const kGiveUp =
    "Your client may not be the most recent version.\n"
    "You may be able to play the game with your current client.\n"
    "Click OK to play the game or Cancel to abort.\n";

std::string Verinfo(unsigned port, const std::string& items, const std::string& prefix = "./") {
    return "7\n.\n" + prefix + "\n127 0 0 1 " + std::to_string(port) + "\n" + items;
}

// Bytes that differ from block to block, so a misplaced block shows.
std::string Content(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return bytes;
}

// A port on which nothing listens.
unsigned ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(kLoopback);
    socklen_t size = sizeof at;
    bind(fd, reinterpret_cast<sockaddr*>(&at), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    close(fd);
    return ntohs(at.sin_port);
}

::testing::AssertionResult Shows(const std::string& out, const std::string& text) {
    if (out.find(text) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "output lacks \"" << text << "\"; output:\n" << out;
}

using Events = std::vector<std::string>;

class PatchSessionTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        ResetFolders();
        fs::create_directory("bin");
        fs::copy_file(PATCH_APPLY_SCRIPT, "bin/patch-apply");
        chmod("bin/patch-apply", 0755);
    }

    // A clean client folder for the next row of a table.
    void ResetFolders() {
        for (const char* folder : {"client", "kept"}) {
            fs::remove_all(folder);
            fs::create_directory(folder);
        }
        fs::remove("apply.log");
    }

    ProcessResult Run(std::vector<std::string> env = {}, const char* program = TIDEMEND_PATH,
                      int timeoutMs = 30000) {
        const char* path = getenv("PATH");
        env.push_back("PATH=" + dir() + "/bin:" + (path ? path : "/usr/bin:/bin"));
        env.push_back("PATCH_APPLY_LOG=" + dir() + "/apply.log");
        env.push_back("PATCH_APPLY_KEEP=" + dir() + "/kept");
        ProcessResult result = tw::test::RunProcess({program}, dir() + "/client", env, timeoutMs);
        EXPECT_FALSE(result.timedOut) << result.out;
        return result;
    }

    // Every file under the test's folder, by relative path.
    std::set<std::string> Tree() {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir()))
            if (!entry.is_directory()) files.insert(fs::relative(entry.path(), dir()).string());
        return files;
    }

    std::string Calls(const std::vector<std::string>& localNames) {
        std::string log;
        for (const std::string& name : localNames)
            log += "call\ncwd=" + fs::canonical("client").string() + "\narg=" + name + "\narg=.\n";
        return log;
    }
};

TEST_F(PatchSessionTest, UpToDateInstallationSendsEveryVersionAndEnds) {
    PatchServer server;
    server.AddRound({});
    const std::string verinfo = Verinfo(server.port(), "a.dat 3\nb.dat -1\n");
    WriteFile("client/verinfo", verinfo);
    WriteFile("client/patchlog", "earlier run\n");

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 3",
                                       "version b.dat 4294967295", "end"}));
    EXPECT_TRUE(
        Shows(result.out, "Connecting to patch server 127.0.0.1:" + std::to_string(server.port()) +
                              "\nConnected to patch server\n"
                              "Exchanging version information with patch server\n"
                              "Ending session\n"));
    EXPECT_EQ(ReadFile("client/patchlog"), "earlier run\n");
    EXPECT_EQ(ReadFile("client/verinfo"), verinfo);
}

TEST_F(PatchSessionTest, DiversionReconnectsAndSendsTheProtocolVersionAgain) {
    PatchServer target;
    target.AddRound({});
    PatchServer diverter;
    PatchRound divert;
    divert.divert = {{kLoopback, target.port()}};
    diverter.AddRound(divert);
    WriteFile("client/verinfo", Verinfo(diverter.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(diverter.Finish(), (Events{"connect", "hello 21"}));
    EXPECT_EQ(target.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "end"}));
    EXPECT_TRUE(Shows(result.out, "Diverting to 127.0.0.1:" + std::to_string(target.port()) +
                                      "\nConnecting to patch server 127.0.0.1:" +
                                      std::to_string(target.port()) + "\n"));
}

// The program receives ahead of what it has read.  A diverting server that
// sends more than its answer, all at once, leaves bytes behind in that
// read-ahead; they belong to the closed connection, not to the next server.
TEST_F(PatchSessionTest, BytesADivertingServerSentPastItsAnswerAreNotReadFromTheNextServer) {
    PatchServer target;
    target.AddRound({});
    PatchServer diverter;
    PatchRound divert;
    const std::uint32_t targetPort = target.port();
    divert.custom = [targetPort](tw::test::PatchConn& conn) {
        std::uint32_t hello;
        if (!conn.ReadU32(hello)) return;
        conn.Record("hello " + std::to_string(hello));
        std::string reply;
        // okay, divert, address, port, then a stray word that the next
        // server's "okay" would be read from: 2, a wrong protocol.
        for (std::uint32_t word : {1u, 0u, kLoopback, targetPort, 2u}) {
            const std::uint32_t wire = htonl(word);
            reply.append(reinterpret_cast<const char*>(&wire), 4);
        }
        conn.SendRaw(reply);
        conn.WaitForClose();
    };
    diverter.AddRound(divert);
    WriteFile("client/verinfo", Verinfo(diverter.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(diverter.Finish(), (Events{"connect", "hello 21"}));
    EXPECT_EQ(target.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "end"}));
    EXPECT_FALSE(Shows(result.out, "Wrong protocol version"));
}

TEST_F(PatchSessionTest, ConnectFailuresEndTheRun) {
    struct Case {
        const char* what;
        std::uint32_t okay;
        std::uint32_t divertPort;  // 0: none; 1: back to the same server
        const char* shown;
        size_t hellos;
    };
    const Case cases[] = {
        {"wrong protocol", 2, 0, "Wrong protocol version\n", 1},
        {"divert port beyond 16 bits", 1, 70000, "Bad divert port 70000\n", 1},
        {"servers diverting in a circle", 1, 1, "Too many diversions\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        PatchServer server;
        for (int i = 0; i < 20; ++i) {
            PatchRound round;
            round.okay = c.okay;
            if (c.divertPort)
                round.divert = {{kLoopback, c.divertPort == 1 ? server.port() : c.divertPort}};
            server.AddRound(round);
        }
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));
        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(
            Shows(result.out, std::string(c.shown) + "Could not connect to a patch server\n"));
        EXPECT_TRUE(Shows(result.out, kGiveUp));
        Events events = server.Finish();
        EXPECT_EQ(static_cast<size_t>(std::count(events.begin(), events.end(), "hello 21")),
                  c.hellos);
    }
}

TEST_F(PatchSessionTest, MessageOfTheDay) {
    struct Case {
        const char* what;
        std::uint32_t status;
        std::string motd;
        std::optional<std::uint32_t> announced;
        int exitStatus;
        std::string shown;
        bool sessionRuns;
    };
    const Case cases[] = {
        {"none", 1, "", {}, 0, "Connected to patch server\nExchanging version", true},
        {"shown, then the session",
         2,
         "Tide\r\n\x01 high",
         {},
         0,
         "Reading message\nDisplaying message\nTide\r\n\\x01 highDone displaying message\n",
         true},
        // Control characters reach the terminal as visible escapes; line
        // ends, tabs and UTF-8 letters pass.
        {"control characters escaped",
         2,
         "\x1b]0;owned\x07\x1b[2J\tTab\r\nline\rover \xc3\xa9 \xc2\x9b"
         "1m \x9b"
         "2J\x7f",
         {},
         0,
         "Displaying message\n\\x1B]0;owned\\x07\\x1B[2J\tTab\r\nline\\x0Dover \xc3\xa9 "
         "\\xC2\\x9B"
         "1m \\x9B"
         "2J\\x7FDone displaying message\n",
         true},
        {"shown, then stop",
         3,
         "Closed",
         {},
         1,
         "Displaying message\nClosedDone displaying message\n",
         false},
        {"zero length", 2, "", 0u, 0, "Odd, zero length motd reported\n", true},
        {"server error", 0, "", {}, 0, "Error message from patch server\n", false},
        {"unknown status", 4, "", {}, 0, "Unknown response from patch server\n", false},
        {"longer than 1 MB", 2, "", 2u << 20, 0, "Message of the day too long", false},
        {"cut short", 2, "abcd", 10u, 0, "Error reading motd from socket\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        PatchServer server;
        PatchRound round;
        round.motdStatus = c.status;
        round.motd = c.motd;
        round.motdLength = c.announced;
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult result = Run();
        EXPECT_EQ(result.status, c.exitStatus);
        EXPECT_TRUE(Shows(result.out, c.shown));
        Events events = server.Finish();
        if (c.sessionRuns) {
            EXPECT_EQ(events, (Events{"connect", "hello 21", "version a.dat 1", "end"}));
        } else if (c.status == 3) {
            EXPECT_EQ(events, (Events{"connect", "hello 21", "end"}));
            EXPECT_FALSE(Shows(result.out, "Trying alternate"));
        } else {
            EXPECT_EQ(events, (Events{"connect", "hello 21"}));
            EXPECT_TRUE(Shows(result.out, kGiveUp));
        }
    }
}

TEST_F(PatchSessionTest, DownloadsFreshResumedCompleteAndTooLongFiles) {
    const std::string fresh = Content(10000, 1), resumed = Content(9000, 2),
                      complete = Content(5000, 3), shorter = Content(6000, 4);
    WriteFile("client/resume.rtp", resumed.substr(0, 1000));
    WriteFile("client/same.rtp", complete);
    WriteFile("client/long.rtp", shorter + "stale tail");

    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {
        {{"fresh.rtp", 10000}, {"resume.rtp", 9000}, {"same.rtp", 5000}, {"long.rtp", 6000}}};
    round.files = {{"fresh.rtp", {fresh}},
                   {"resume.rtp", {resumed}},
                   {"same.rtp", {complete}},
                   {"long.rtp", {shorter}}};
    server.AddRound(round);
    const std::string verinfo = Verinfo(server.port(), "a.dat 1\n");
    WriteFile("client/verinfo", verinfo);

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(server.Finish(),
              (Events{"connect", "hello 21", "version a.dat 1", "request fresh.rtp 0",
                      "request resume.rtp 1000", "request long.rtp 0", "version a.dat 1", "end"}));
    EXPECT_EQ(ReadFile("kept/fresh.rtp"), fresh);
    EXPECT_EQ(ReadFile("kept/resume.rtp"), resumed);
    EXPECT_EQ(ReadFile("kept/same.rtp"), complete);
    EXPECT_EQ(ReadFile("kept/long.rtp"), shorter);
    EXPECT_EQ(ReadFile("apply.log"),
              Calls({"./fresh.rtp", "./resume.rtp", "./same.rtp", "./long.rtp"}));
    EXPECT_TRUE(Shows(result.out, "Received file name \"fresh.rtp\" of length 10000\n"));
    EXPECT_TRUE(Shows(result.out,
                      "Reading file \"fresh.rtp\" of size 10000 as file name "
                      "\"./fresh.rtp\"\nRead a total of 10000 bytes\n"));
    EXPECT_TRUE(Shows(result.out, "Resuming transfer of file \"resume.rtp\" at offset 1000\n"));
    EXPECT_TRUE(Shows(result.out, "Read a total of 9000 bytes\n"));
    EXPECT_TRUE(Shows(result.out, "Using existing file \"same.rtp\" of size 5000\n"));
    // The files are gone once applied, and the version-info file was
    // rewritten in place.
    EXPECT_EQ(Tree(), (std::set<std::string>{"apply.log", "bin/patch-apply", "client/patchlog",
                                             "client/verinfo", "kept/fresh.rtp", "kept/long.rtp",
                                             "kept/resume.rtp", "kept/same.rtp"}));
    EXPECT_EQ(ReadFile("client/verinfo"), verinfo);
}

// Files larger than what the client gathers before writing, in blocks that
// do not divide it and in blocks of exactly its size, arriving in pieces of
// 1 to 9 bytes, so that receives end at every place in the block headers
// and the data.
TEST_F(PatchSessionTest, DownloadsArrivingInTinyPiecesAreWhole) {
    const std::string odd = Content(200001, 6), even = Content(140000, 7);
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"odd.rtp", 200001}, {"even.rtp", 140000}}};
    ServedFile oddFile(odd, 999), evenFile(even, 65536);
    oddFile.dribble = evenFile.dribble = true;
    round.files = {{"odd.rtp", oddFile}, {"even.rtp", evenFile}};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile("kept/odd.rtp"), odd);
    EXPECT_EQ(ReadFile("kept/even.rtp"), even);
    EXPECT_TRUE(Shows(result.out, "Read a total of 200001 bytes\n"));
    EXPECT_TRUE(Shows(result.out, "Read a total of 140000 bytes\n"));
}

TEST_F(PatchSessionTest, RefusedFileFailsTheSession) {
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"x.rtp", 10}}};
    round.files["x.rtp"].refuse = true;
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out,
                      "Receiving \"x.rtp\"\nServer refused to send file\n"
                      "Error receiving \"x.rtp\"\nError during session\n"));
    EXPECT_FALSE(FileExists("apply.log"));
    EXPECT_FALSE(FileExists("client/x.rtp"));
}

// A list that fails while it is read has had nothing downloaded: the names
// listed before the failure are files of the installation or partial
// downloads, and stay as they are.
TEST_F(PatchSessionTest, AFailedFileListDeletesNothing) {
    struct Case {
        const char* what;
        std::vector<ListedFile> second;  // listed after keep.txt and part.rtp
        const char* shown;
    };
    const Case cases[] = {
        {"refused name", {{"../x.rtp", 1}}, "Refusing file name \"../x.rtp\""},
        {"over-long name", {{std::string(513, 'n'), 1}}, "File name from patch server too long"},
    };
    for (const Case& c : cases) {
        for (bool sameItem : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (sameItem ? ", same item" : ", next item"));
            ResetFolders();
            WriteFile("client/keep.txt", "mine");
            WriteFile("client/part.rtp", "half");
            PatchServer server;
            PatchRound round;
            std::vector<ListedFile> first = {{"keep.txt", 4}, {"part.rtp", 9}};
            if (sameItem) {
                first.insert(first.end(), c.second.begin(), c.second.end());
            } else {
                round.lists["b.dat"] = {c.second};
            }
            round.lists["a.dat"] = {first};
            server.AddRound(round);
            WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\nb.dat 1\n"));

            ProcessResult result = Run();
            EXPECT_EQ(result.status, 0);
            EXPECT_TRUE(Shows(result.out, c.shown));
            EXPECT_TRUE(Shows(result.out, "Error during session\n"));
            EXPECT_EQ(ReadFile("client/keep.txt"), "mine");
            EXPECT_EQ(ReadFile("client/part.rtp"), "half");
            EXPECT_FALSE(FileExists("apply.log"));
        }
    }
}

// A file's bytes stop at the size announced with it; more fails the session
// at once and keeps what came within the size, as a broken download does.
TEST_F(PatchSessionTest, BytesBeyondTheAnnouncedSizeFailTheSession) {
    struct Case {
        const char* what;
        size_t contentSize;
        size_t blockSize;
        size_t kept;
    };
    const Case cases[] = {
        {"4 MB in large blocks", 4u << 20, 65536, 0},
        {"small blocks running past the size", 64, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        const std::string content = Content(c.contentSize, 8);
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"big.rtp", 10}}};
        ServedFile file(content, c.blockSize);
        file.announced = 10;
        round.files = {{"big.rtp", file}};
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out,
                          "Reading file \"big.rtp\" of size 10 as file name \"./big.rtp\"\n"
                          "File data beyond the announced size of 10 bytes from socket\n"
                          "Error receiving \"big.rtp\"\nError during session\n"));
        EXPECT_EQ(ReadFile("client/big.rtp"), content.substr(0, c.kept));
        EXPECT_FALSE(FileExists("apply.log"));
    }
}

// Names come from the server: the one a reply echoes, listed names with C1
// controls, which are valid file names, and the item names of a patch info
// file reach the terminal escaped.
TEST_F(PatchSessionTest, NamesFromTheServerAreShownEscaped) {
    const std::string listed =
        "a\xc2\x9b"
        "2J.txt";
    const std::string items = "\x1b]0;item\x07 1\n\x1b]0;item\x07 2\n\x1b[2J 3\n";
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{listed, 2}, {"items.pat", static_cast<std::uint32_t>(items.size())}}};
    ServedFile file("hi");
    file.replyName = "\x1b]0;pwned\x07\x1b[2J";
    round.files = {{listed, file}, {"items.pat", {items}}};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out,
                      "Adding item \\x1B]0;item\\x07 of version 1\n"
                      "Changing item \\x1B]0;item\\x07 from 1 to 2\n"
                      "Adding item \\x1B[2J of version 3\n"));
    EXPECT_TRUE(Shows(result.out,
                      "Received file name \"a\\xC2\\x9B"
                      "2J.txt\" of length 2\n"));
    EXPECT_TRUE(Shows(result.out,
                      "Reading file \"\\x1B]0;pwned\\x07\\x1B[2J\" of size 2 as file name "
                      "\"./a\\xC2\\x9B"
                      "2J.txt\"\n"));
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find("\xc2\x9b"), std::string::npos);
}

TEST_F(PatchSessionTest, BrokenBlockIsResumedOnTheNextRun) {
    const std::string content = Content(20000, 5);
    PatchServer server;
    PatchRound broken;
    broken.lists["a.dat"] = {{{"big.rtp", 20000}}};
    broken.files["big.rtp"] = {content, 8192, 10000};
    PatchRound whole = broken;
    whole.files["big.rtp"].cutAt.reset();
    server.AddRound(broken);
    server.AddRound(whole);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult first = Run();
    EXPECT_EQ(first.status, 0);
    EXPECT_TRUE(Shows(first.out,
                      "Error reading file block from socket\n"
                      "To attempt to resume the transfer press Cancel and run TW "
                      "again.\nError receiving \"big.rtp\"\n"));
    EXPECT_EQ(ReadFile("client/big.rtp"), content.substr(0, 10000));

    ProcessResult second = Run();
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(server.Finish(),
              (Events{"connect", "hello 21", "version a.dat 1", "request big.rtp 0", "cut big.rtp",
                      "connect", "hello 21", "version a.dat 1", "request big.rtp 10000",
                      "version a.dat 1", "end"}));
    EXPECT_EQ(ReadFile("kept/big.rtp"), content);
    EXPECT_FALSE(FileExists("client/big.rtp"));
}

// The size a resumed reply announces may be the whole file's or the bytes
// still to come; both complete the file.  A server announcing the rest was
// refused at every run, the partial file kept and resumed again.
TEST_F(PatchSessionTest, AResumedReplyMayAnnounceTheWholeFileOrTheRest) {
    const std::string content = Content(20, 9);
    for (const bool rest : {false, true}) {
        SCOPED_TRACE(rest ? "the rest" : "the whole file");
        ResetFolders();
        WriteFile("client/x.rtp", content.substr(0, 8));
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"x.rtp", 20}}};
        ServedFile file(content, 5);
        file.announcesRest = rest;
        round.files = {{"x.rtp", file}};
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, std::string("Reading file \"x.rtp\" of size ") +
                                          (rest ? "12" : "20") +
                                          " as file name \"./x.rtp\"\nRead a total of 20 bytes\n"));
        EXPECT_TRUE(Shows(result.out, "Ending session\n"));
        EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1",
                                           "request x.rtp 8", "version a.dat 1", "end"}));
        EXPECT_EQ(ReadFile("kept/x.rtp"), content);
    }
}

// A resume that failed for the server's sake is not tried again: the
// partial file goes, and the next run fetches the file from its start.  A
// server that does not resume refuses an offset, or sends the whole file
// anyway, past the size it announced for the rest or past the listed
// length; a size that is neither the file's nor the rest's is no answer to
// the resume.
TEST_F(PatchSessionTest, AResumeTheServerCannotServeStartsOverOnTheNextRun) {
    struct Case {
        const char* what;
        bool ignoresOffset;
        bool refusesResume;
        bool announcesRest;
        std::optional<std::uint32_t> announced;
        const char* shown;
    };
    const Case cases[] = {
        {"whole file sent for the rest",
         true,
         false,
         true,
         {},
         "File data beyond the announced size of 12 bytes from socket\n"},
        {"whole file sent as the whole file",
         true,
         false,
         false,
         {},
         "File data beyond the announced size of 20 bytes from socket\n"},
        {"resume refused", false, true, true, {}, "Server refused to send file\n"},
        {"size of neither the file nor the rest", false, false, false, 15u,
         "File size 15 from socket does not fit the listed length of 20 bytes\n"},
    };
    const std::string content = Content(20, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        WriteFile("client/x.rtp", content.substr(0, 8));
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"x.rtp", 20}}};
        ServedFile file(content, 5);
        file.announcesRest = c.announcesRest;
        file.announced = c.announced;
        file.ignoresOffset = c.ignoresOffset;
        file.refusesResume = c.refusesResume;
        round.files = {{"x.rtp", file}};
        server.AddRound(round);
        round.files["x.rtp"].announced.reset();
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult first = Run();
        EXPECT_EQ(first.status, 0);
        EXPECT_TRUE(Shows(first.out, std::string(c.shown) +
                                         "Discarding \"./x.rtp\"; the next run fetches it from "
                                         "its start\nError receiving \"x.rtp\"\n"
                                         "Error during session\n"));
        EXPECT_FALSE(FileExists("client/x.rtp"));
        EXPECT_FALSE(FileExists("apply.log"));

        ProcessResult second = Run();
        EXPECT_EQ(second.status, 0);
        EXPECT_TRUE(Shows(second.out, "Read a total of 20 bytes\n"));
        EXPECT_TRUE(Shows(second.out, "Ending session\n"));
        const Events events = server.Finish();
        EXPECT_EQ(std::count(events.begin(), events.end(), "request x.rtp 8"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "request x.rtp 0"), 1);
        EXPECT_EQ(events.back(), "end");
        EXPECT_EQ(ReadFile("kept/x.rtp"), content);
    }
}

// A file is whole at its listed length.  A reply that ends (a block length
// of 0) before it is kept for a resume and not applied; at the start of a
// file, a size other than the listed length writes nothing.
TEST_F(PatchSessionTest, AReplyThatEndsShortOrAnnouncesAnotherLengthIsNotApplied) {
    struct Case {
        const char* what;
        size_t onDisk;  // bytes of the file there before
        size_t served;  // bytes of the file the first reply holds
        std::uint32_t announced;
        const char* shown;
        size_t kept;  // bytes of the file left for the next run
    };
    const Case cases[] = {
        {"cut short", 0, 10, 20,
         "File data from socket ended after 10 of 20 bytes\n"
         "To attempt to resume the transfer press Cancel and run TW again.\n",
         10},
        {"resume cut short, the rest announced", 8, 13, 12,
         "File data from socket ended after 13 of 20 bytes\n"
         "To attempt to resume the transfer press Cancel and run TW again.\n",
         13},
        {"resume cut short, the whole file announced", 8, 13, 20,
         "File data from socket ended after 13 of 20 bytes\n"
         "To attempt to resume the transfer press Cancel and run TW again.\n",
         13},
        {"shorter than listed", 0, 10, 10,
         "File size 10 from socket does not fit the listed length of 20 bytes\n", 0},
        {"longer than listed", 0, 30, 30,
         "File size 30 from socket does not fit the listed length of 20 bytes\n", 0},
    };
    const std::string longer = Content(30, 13), content = longer.substr(0, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        if (c.onDisk) WriteFile("client/x.rtp", content.substr(0, c.onDisk));
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"x.rtp", 20}}};
        ServedFile file(longer.substr(0, c.served), 5);
        file.announced = c.announced;
        round.files = {{"x.rtp", file}};
        server.AddRound(round);
        round.files = {{"x.rtp", {content, 5}}};
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult first = Run();
        EXPECT_EQ(first.status, 0);
        EXPECT_TRUE(Shows(
            first.out, std::string(c.shown) + "Error receiving \"x.rtp\"\nError during session\n"));
        EXPECT_FALSE(FileExists("apply.log"));
        if (c.kept) {
            EXPECT_EQ(ReadFile("client/x.rtp"), content.substr(0, c.kept));
        } else {
            EXPECT_FALSE(FileExists("client/x.rtp"));
        }

        ProcessResult second = Run();
        EXPECT_EQ(second.status, 0);
        EXPECT_TRUE(Shows(second.out, "Read a total of 20 bytes\n"));
        const Events events = server.Finish();
        const auto lastRequest = std::find_if(events.rbegin(), events.rend(),
                                              [](auto& e) { return e.rfind("request ", 0) == 0; });
        ASSERT_NE(lastRequest, events.rend());
        EXPECT_EQ(*lastRequest, "request x.rtp " + std::to_string(c.kept));
        EXPECT_EQ(events.back(), "end");
        EXPECT_EQ(ReadFile("kept/x.rtp"), content);
    }
}

// A file whose processing failed is fetched again by the next run, not
// taken as it lies: resumed onto the start of an older copy it has the
// listed length, and would fail the same way at every run.  Both kinds a
// run processes: a patch its command fails to apply, and a patch info file
// that cannot be read.
TEST_F(PatchSessionTest, AFileThatFailedToApplyIsFetchedAgain) {
    const struct {
        const char* name;
        std::string content;  // 20 bytes
        std::string older;    // the start of an older copy, 8 bytes
        std::vector<std::string> firstEnv;
        const char* failed;
        const char* done;
        Events lastVersions;
        const char* kept;  // where the patch command keeps what it applied
    } cases[] = {
        {"x.rtp",
         Content(20, 11),
         Content(8, 12),
         {"PATCH_APPLY_STATUS=4"},
         "Error applying patch\n",
         "Applied patch\n",
         {"version a.dat 1"},
         "kept/x.rtp"},
        {"x.pat",
         "a.dat 5\nc.dat 98765\n",
         "a.dat q\n",
         {},
         "Error reading patch info file\n",
         "Adding item c.dat of version 98765\n",
         {"version a.dat 5", "version c.dat 98765"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFolders();
        WriteFile(std::string("client/") + c.name, c.older);
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{c.name, 20}}};
        round.files = {{c.name, {c.content}}};
        server.AddRound(round);
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult first = Run(c.firstEnv);
        EXPECT_EQ(first.status, 0);
        EXPECT_TRUE(Shows(first.out, std::string(c.failed) + "Discarding \"./" + c.name +
                                         "\"; the next run fetches it from its start\n"
                                         "Error during session\n"))
            << first.out;
        EXPECT_FALSE(FileExists(std::string("client/") + c.name));

        ProcessResult second = Run();
        EXPECT_EQ(second.status, 0);
        EXPECT_TRUE(Shows(second.out, c.done)) << second.out;
        Events expected{"connect",
                        "hello 21",
                        "version a.dat 1",
                        std::string("request ") + c.name + " 8",
                        "closed",
                        "connect",
                        "hello 21",
                        "version a.dat 1",
                        std::string("request ") + c.name + " 0"};
        expected.insert(expected.end(), c.lastVersions.begin(), c.lastVersions.end());
        expected.push_back("end");
        EXPECT_EQ(server.Finish(), expected);
        if (c.kept) {
            EXPECT_EQ(ReadFile(c.kept), c.content);
        }
    }
}

TEST_F(PatchSessionTest, PatchCommandStatusDecides) {
    struct Case {
        const char* status;
        std::string calls;
        const char* shown;
        bool rewritten;
        const char* lastPatched;
    };
    const Case cases[] = {
        {"0", Calls({"./p.rtp", "./q.bz2"}),
         "Applying patch ./p.rtp on path .\nApplied patch\nApplying patch ./q.bz2 on path "
         ".\nApplied patch\nWriting version information\n",
         true, "./q.bz2"},
        {"4", Calls({"./p.rtp"}),
         "Applying patch ./p.rtp on path .\nError applying patch\n"
         "Discarding \"./p.rtp\"; the next run fetches it from its start\nError during session\n",
         false, "./p.rtp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ResetFolders();
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"p.rtp", 1}, {"q.bz2", 1}}};
        round.files = {{"p.rtp", {"p"}}, {"q.bz2", {"q"}}};
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult result =
            Run({std::string("PATCH_APPLY_STATUS=") + c.status, "PATCH_APPLY_WRITE=fixed.txt"});
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, c.shown));
        EXPECT_EQ(ReadFile("apply.log"), c.calls);
        EXPECT_EQ(ReadFile("client/fixed.txt"),
                  std::string("patched from ") + c.lastPatched + "\n");
        EXPECT_EQ(Shows(result.out, "Ending session\n"), c.rewritten);
    }
}

TEST_F(PatchSessionTest, PatchInfoFileMergesAndTheVersionInfoIsRewritten) {
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"update.pat", 16}, {"notes.txt", 2}}};
    round.files = {{"update.pat", {"a.dat 5\nc.dat 9\n"}}, {"notes.txt", {"hi"}}};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\nb.dat 2\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(server.Finish(),
              (Events{"connect", "hello 21", "version a.dat 1", "version b.dat 2",
                      "request update.pat 0", "request notes.txt 0", "version a.dat 5",
                      "version b.dat 2", "version c.dat 9", "end"}));
    EXPECT_TRUE(Shows(result.out,
                      "Processing files\nChanging item a.dat from 1 to 5\n"
                      "Adding item c.dat of version 9\n"
                      "Writing version information\n"));
    EXPECT_EQ(ReadFile("client/verinfo"), Verinfo(server.port(), "a.dat 5\nb.dat 2\nc.dat 9\n"));
    EXPECT_EQ(Tree(),
              (std::set<std::string>{"bin/patch-apply", "client/patchlog", "client/verinfo"}));
}

// A file beside "verinfo" at the name an older run wrote its rewrite to
// may be that run's, being written now: this run's rewrite goes to a file
// of its own and leaves that one as it is.
TEST_F(PatchSessionTest, TheRewriteLeavesAnotherRunsFileBesideTheVersionInfoAlone) {
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"update.pat", 8}}};
    round.files = {{"update.pat", {"a.dat 5\n"}}};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));
    WriteFile("client/verinfo.new", "another run's half-written file\n");

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out, "Writing version information\n"));
    EXPECT_EQ(ReadFile("client/verinfo"), Verinfo(server.port(), "a.dat 5\n"));
    EXPECT_EQ(ReadFile("client/verinfo.new"), "another run's half-written file\n");
    EXPECT_EQ(Tree(), (std::set<std::string>{"bin/patch-apply", "client/patchlog", "client/verinfo",
                                             "client/verinfo.new"}));
}

TEST_F(PatchSessionTest, FallsBackToTheSecondVersionInfoFile) {
    const unsigned closed = ClosedPort();
    PatchServer server;
    server.AddRound({});
    WriteFile("client/verinfo", Verinfo(closed, "a.dat 1\n"));
    WriteFile("client/versioninfo", Verinfo(server.port(), "b.dat 2\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(
        Shows(result.out, "Could not connect to patch server 127.0.0.1:" + std::to_string(closed) +
                              "\nCould not connect to a patch server\nMake sure you have an active "
                              "connection to the Internet via an ISP or a direct connection.\n"
                              "Trying alternate versioninfo file...\n"));
    EXPECT_TRUE(Shows(result.out, "Ending session\n"));
    EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version b.dat 2", "end"}));
}

// "versioninfo", read where "verinfo" is no regular file, is followed as
// "verinfo" is: through a link to the installation's file, which takes the
// new versions while the link stays a link; a link to a FIFO is refused in
// one line instead of holding the program.
TEST_F(PatchSessionTest, TheSecondVersionInfoFileIsFollowedThroughALinkToAFileOnly) {
    const std::string refused = "\"versioninfo\" is not a regular file; not read\n";
    for (const bool toFile : {true, false}) {
        SCOPED_TRACE(toFile ? "a link to a file" : "a link to a FIFO");
        ResetFolders();
        fs::remove_all("inst");
        fs::create_directory("inst");
        ASSERT_EQ(mkfifo("client/verinfo", 0644), 0);
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"update.pat", 8}}};
        round.files = {{"update.pat", {"a.dat 5\n"}}};
        server.AddRound(round);
        if (toFile)
            WriteFile("inst/tw.ver", Verinfo(server.port(), "a.dat 1\n"));
        else
            ASSERT_EQ(mkfifo("inst/tw.ver", 0644), 0);
        fs::create_symlink("../inst/tw.ver", "client/versioninfo");

        // An open that waits on a FIFO ends the program here.
        ProcessResult result = Run({}, TIDEMEND_PATH, 10000);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status("client/versioninfo")));
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status("client/verinfo")));
        if (toFile) {
            EXPECT_TRUE(Shows(result.out, "Trying alternate versioninfo file...\n"));
            EXPECT_TRUE(Shows(result.out, "Writing version information\nExchanging"));
            EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1",
                                               "request update.pat 0", "version a.dat 5", "end"}));
            EXPECT_EQ(ReadFile("inst/tw.ver"), Verinfo(server.port(), "a.dat 5\n"));
            EXPECT_EQ(result.out.find(refused), std::string::npos) << result.out;
        } else {
            EXPECT_TRUE(Shows(result.out, "Trying alternate versioninfo file...\n" + refused +
                                              "Could not read versioninfo file\n" + kGiveUp));
            EXPECT_EQ(result.out.find(refused), result.out.rfind(refused)) << "said twice";
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status("inst/tw.ver")));
            EXPECT_EQ(server.Finish(), Events{});
        }
        // No temporary of the rewrite stays beside either name.
        std::set<std::string> names;
        for (const char* folder : {"client", "inst"})
            for (const auto& entry : fs::directory_iterator(folder))
                names.insert(std::string(folder) + "/" + entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"client/patchlog", "client/verinfo",
                                                "client/versioninfo", "inst/tw.ver"}));
    }
}

TEST_F(PatchSessionTest, WithoutAVersionInfoFileTheProgramGivesUp) {
    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string("Could not read versioninfo file\n"
                                      "Trying alternate versioninfo file...\n"
                                      "Could not read versioninfo file\n") +
                              kGiveUp);
    EXPECT_TRUE(FileExists("client/patchlog"));
    EXPECT_EQ(ReadFile("client/patchlog"), "");
}

TEST_F(PatchSessionTest, HostileNamesNeverLeaveTheClientFolder) {
    const std::string outside = dir() + "/outside.rtp";
    const std::string names[] = {
        "../outside.rtp", outside,   "sub/x.rtp",          "..",       ".",
        "a\"b.rtp",       "a'b.rtp", "a`b`.rtp",           "a\nb.rtp", "a\x01.rtp",
        "-v.rtp",         "--help",  std::string(513, 'n')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ResetFolders();
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"ok.rtp", 2}, {name, 4}}};
        round.files = {{"ok.rtp", {"ok"}}, {name, {"evil"}}};
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, name.size() > 512 ? "File name from patch server too long"
                                                        : "Refusing file name \""));
        EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "closed"}));
        EXPECT_EQ(Tree(),
                  (std::set<std::string>{"bin/patch-apply", "client/patchlog", "client/verinfo"}));
    }
}

// Only a regular file is opened.  A FIFO would hold the program for ever
// (no time-out applies to an open), and a link at "patchlog" or at a listed
// name would take the bytes elsewhere; "verinfo" may be a link to the
// installation's file, but not to a FIFO.  Each refusal is a line: without
// "patchlog" the session goes on, without "verinfo" "versioninfo" is read,
// and a listed name is not requested.
TEST_F(PatchSessionTest, NothingButARegularFileIsOpened) {
    auto fifo = [](const char* path) { ASSERT_EQ(mkfifo(path, 0644), 0) << path; };
    auto link = [](const char* target, const char* path) { fs::create_symlink(target, path); };
    auto isFifo = [](const char* path) { return fs::is_fifo(fs::symlink_status(path)); };
    auto isLink = [](const char* path) { return fs::is_symlink(fs::symlink_status(path)); };
    const std::string part = Content(8, 14);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* shown;
        bool sessionEnds;  // else it fails before the file is requested
        std::function<void()> check;
    };
    const Case cases[] = {
        {"patchlog a FIFO", [&] { fifo("client/patchlog"); },
         "\"patchlog\" is not a regular file; not opened\n", true,
         [&] { EXPECT_TRUE(isFifo("client/patchlog")); }},
        {"patchlog a link", [&] { link("../elsewhere.log", "client/patchlog"); },
         "\"patchlog\" is not a regular file; not opened\n", true,
         [&] {
             EXPECT_TRUE(isLink("client/patchlog"));
             EXPECT_FALSE(FileExists("elsewhere.log"));
         }},
        {"verinfo a FIFO", [&] { fifo("client/verinfo"); },
         "\"verinfo\" is not a regular file; not read\nCould not read versioninfo file\n"
         "Trying alternate versioninfo file...\n",
         true, [&] { EXPECT_TRUE(isFifo("client/verinfo")); }},
        {"verinfo a link to a FIFO",
         [&] {
             fifo("elsewhere.fifo");
             link("../elsewhere.fifo", "client/verinfo");
         },
         "\"verinfo\" is not a regular file; not read\nCould not read versioninfo file\n"
         "Trying alternate versioninfo file...\n",
         true, [&] { EXPECT_TRUE(isFifo("elsewhere.fifo")); }},
        {"listed file a FIFO", [&] { fifo("client/x.rtp"); },
         "\"./x.rtp\" is not a regular file; not written\nError during session\n", false,
         [&] { EXPECT_TRUE(isFifo("client/x.rtp")); }},
        {"listed file a link to a part of it",
         [&] {
             WriteFile("outside.rtp", part);
             link("../outside.rtp", "client/x.rtp");
         },
         "\"./x.rtp\" is not a regular file; not written\nError during session\n", false,
         [&] {
             EXPECT_TRUE(isLink("client/x.rtp"));
             EXPECT_EQ(ReadFile("outside.rtp"), part);
         }},
    };
    const std::string content = Content(20, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        fs::remove("elsewhere.fifo");
        fs::remove("outside.rtp");
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"x.rtp", 20}}};
        round.files = {{"x.rtp", {content}}};
        server.AddRound(round);
        c.prepare();
        const std::string verinfo = Verinfo(server.port(), "a.dat 1\n");
        WriteFile(isFifo("client/verinfo") || isLink("client/verinfo") ? "client/versioninfo"
                                                                       : "client/verinfo",
                  verinfo);

        // An open that waits on a FIFO ends the program here.
        ProcessResult result = Run({}, TIDEMEND_PATH, 10000);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, c.shown));
        const Events events = server.Finish();
        if (c.sessionEnds) {
            EXPECT_TRUE(Shows(result.out, "Ending session\n"));
            EXPECT_EQ(ReadFile("kept/x.rtp"), content);
        } else {
            EXPECT_EQ(events, (Events{"connect", "hello 21", "version a.dat 1", "closed"}));
            EXPECT_FALSE(FileExists("apply.log"));
        }
        c.check();
    }
}

// What is at a listed name may change between its look before the request
// and its open: another program may put a FIFO or a link there, or write
// the part being resumed.  The open is refused, and nothing is written
// through it or after bytes that are not the part measured.  A patch info
// file may be changed so while the files after it are received.
TEST_F(PatchSessionTest, AFileChangedWhileTheServerAnswersIsNotOpened) {
    const std::string content = Content(20, 16), pat = "a.dat 2\n";
    struct Case {
        const char* what;
        size_t onDisk;  // bytes of x.rtp there before
        std::function<void()> onRequest;
        const char* shown;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"download replaced by a FIFO", 0, [] { ASSERT_EQ(mkfifo("client/x.rtp", 0644), 0); },
         "\"./x.rtp\" is not a regular file; not written\n",
         [] { EXPECT_TRUE(fs::is_fifo(fs::symlink_status("client/x.rtp"))); }},
        {"download replaced by a link", 0,
         [] { fs::create_symlink("../outside.rtp", "client/x.rtp"); },
         "\"./x.rtp\" is not a regular file; not written\n",
         [] { EXPECT_FALSE(FileExists("outside.rtp")); }},
        {"part written meanwhile", 8,
         [] { std::ofstream("client/x.rtp", std::ios::app) << "more"; },
         "\"./x.rtp\" changed while its resume was requested; not written\n",
         [&] { EXPECT_EQ(ReadFile("client/x.rtp"), content.substr(0, 8) + "more"); }},
        {"patch info file replaced by a FIFO", 0,
         [] {
             fs::remove("client/u.pat");
             ASSERT_EQ(mkfifo("client/u.pat", 0644), 0);
         },
         "\"./u.pat\" is not a regular file; not read\nError reading patch info file\n",
         [] { EXPECT_FALSE(FileExists("kept/x.rtp")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        fs::remove("outside.rtp");
        if (c.onDisk) WriteFile("client/x.rtp", content.substr(0, c.onDisk));
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{"u.pat", static_cast<std::uint32_t>(pat.size())}, {"x.rtp", 20}}};
        round.files = {{"u.pat", {pat}}, {"x.rtp", {content}}};
        round.files["x.rtp"].onRequest = c.onRequest;
        server.AddRound(round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

        // An open that waits on a FIFO ends the program here.
        ProcessResult result = Run({}, TIDEMEND_PATH, 10000);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, c.shown));
        EXPECT_TRUE(Shows(result.out, "Error during session\n"));
        EXPECT_FALSE(FileExists("apply.log"));
        EXPECT_EQ(ReadFile("client/verinfo"), Verinfo(server.port(), "a.dat 1\n"));
        c.check();
    }
}

// The program's own files are no download, whatever the server lists: a
// listed name is refused when, with the path prefix before it, it is
// "verinfo", "versioninfo", "patchlog", a temporary of their rewrite, or
// the file a linked "verinfo" names, spelt in any way, or a hard link to
// one of them.
TEST_F(PatchSessionTest, ListedNamesNeverReachTheProgramsOwnFiles) {
    struct Case {
        const char* what;
        const char* prefix;
        const char* listed;
        bool linked;    // "verinfo" is a link to ../inst/tw.ver
        bool hardLink;  // the listed name is a hard link to "verinfo"
    };
    const Case cases[] = {
        {"verinfo, a link", "./", "verinfo", true, false},
        {"versioninfo", "./", "versioninfo", false, false},
        {"patchlog", "./", "patchlog", false, false},
        {"a temporary of a rewrite", "./", "verinfo.a1B2c3", false, false},
        {"the prefix joined to the name", "ver", "info", false, false},
        {"the folder spelt another way", "../client/", "verinfo", false, false},
        {"the file the link names", "../inst/", "tw.ver", true, false},
        {"a temporary beside that file", "../inst/", "tw.ver.Zz09Aa", true, false},
        {"a hard link", "./", "hard.dat", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        fs::remove_all("inst");
        fs::create_directory("inst");
        if (c.linked) fs::create_symlink("../inst/tw.ver", "client/verinfo");
        PatchServer server;
        PatchRound round;
        round.lists["a.dat"] = {{{c.listed, 4}}};
        round.files = {{c.listed, {"evil"}}};
        server.AddRound(round);
        const std::string verinfo = Verinfo(server.port(), "a.dat 1\n", c.prefix);
        WriteFile("client/verinfo", verinfo);
        WriteFile("client/patchlog", "earlier run\n");
        if (c.hardLink) fs::create_hard_link("client/verinfo", "client/hard.dat");

        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, std::string("Refusing file name \"") + c.listed +
                                          "\" from patch server\nError during session\n"));
        EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "closed"}));
        EXPECT_EQ(ReadFile("client/verinfo"), verinfo);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status("client/verinfo")), c.linked);
        EXPECT_EQ(ReadFile("client/patchlog"), "earlier run\n");
        EXPECT_FALSE(FileExists("client/versioninfo"));
        EXPECT_FALSE(FileExists("client/verinfo.a1B2c3"));
        EXPECT_FALSE(FileExists("inst/tw.ver.Zz09Aa"));
    }
}

TEST_F(PatchSessionTest, ShellCharactersReachThePatchCommandAsPlainText) {
    const std::string name = "$(touch pwned);x&y|z>w.rtp";
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{name, 4}}};
    round.files = {{name, {"data"}}};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile("apply.log"), Calls({"./" + name}));
    EXPECT_EQ(Tree(), (std::set<std::string>{"apply.log", "bin/patch-apply", "client/patchlog",
                                             "client/verinfo", "kept/" + name}));
}

TEST_F(PatchSessionTest, TooManyListedFilesFailCleanly) {
    PatchServer server;
    PatchRound round;
    std::vector<ListedFile> list;
    for (int i = 0; i < 513; ++i) {
        char name[16];
        snprintf(name, sizeof name, "f%d.dat", i);
        list.push_back({name, 1});
    }
    round.lists["a.dat"] = {list};
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out,
                      "Received file name \"f511.dat\" of length 1\n"
                      "Too many files listed by patch server\nError during session\n"));
    EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "closed"}));
}

// Passes go on while each changes what the next sends or is given; a pass
// that would repeat the one before (the same versions, the same files) and
// a run of more than MAX_PASSES passes end the session, said on a line of
// its own, and the server hears the end.  Such a server once kept the
// program going round for ever.
TEST_F(PatchSessionTest, PassesEndWhenNothingChangesOrThereAreTooMany) {
    auto pat = [](int version) { return "a.dat " + std::to_string(version) + "\n"; };
    struct Case {
        const char* what;
        PatchRound round;
        const char* shown;  // the lines that end the session
        size_t passes;      // version messages for a.dat
        std::string verinfo;
    };
    std::vector<Case> cases;
    {
        PatchRound round;
        round.lists["a.dat"] = {{{"same.dat", 4}}};
        round.listsRepeat = true;
        round.files = {{"same.dat", {"data"}}};
        cases.push_back({"the same file listed in every pass", round,
                         "Patch server lists the same files again; the last pass changed "
                         "nothing\nError during session\n",
                         2, "a.dat 1\n"});
    }
    {
        PatchRound round;
        for (int i = 0; i < CPatchClient::MAX_PASSES + 20; ++i) {
            char name[16];
            snprintf(name, sizeof name, "v%d.pat", i);
            round.lists["a.dat"].push_back({{name, static_cast<std::uint32_t>(pat(i + 2).size())}});
            round.files[name] = ServedFile(pat(i + 2));
        }
        cases.push_back({"a version moved on in every pass", round,
                         "Writing version information\nToo many passes with patch server\n"
                         "Error during session\n",
                         CPatchClient::MAX_PASSES,
                         "a.dat " + std::to_string(CPatchClient::MAX_PASSES + 1) + "\n"});
    }
    {
        // An update in three passes: two that move the version on, and one
        // that lists other files for the same version.
        PatchRound round;
        round.lists["a.dat"] = {
            {{"one.rtp", 1}, {"u2.pat", 8}}, {{"two.rtp", 1}, {"u3.pat", 8}}, {{"three.rtp", 1}}};
        round.files = {{"one.rtp", {"1"}},
                       {"two.rtp", {"2"}},
                       {"three.rtp", {"3"}},
                       {"u2.pat", {pat(2)}},
                       {"u3.pat", {pat(3)}}};
        cases.push_back(
            {"an update over several passes", round, "Ending session\n", 4, "a.dat 3\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFolders();
        PatchServer server;
        server.AddRound(c.round);
        WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));
        ProcessResult result = Run();
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(Shows(result.out, c.shown));
        const Events events = server.Finish();
        size_t passes = 0;
        for (const std::string& e : events) passes += e.rfind("version a.dat ", 0) == 0;
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(events.back(), "end");
        EXPECT_EQ(ReadFile("client/verinfo"), Verinfo(server.port(), c.verinfo));
    }
}

TEST_F(PatchSessionTest, KeepaliveMessagesFlowWhileThePatchCommandRuns) {
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"p.rtp", 1}}};
    round.files = {{"p.rtp", {"p"}}};
    server.AddRound(round);
    // The command waits until the server has seen a keep-alive.
    const std::string seen = dir() + "/keepalive-seen";
    server.TouchOnKeepalive(seen);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    ProcessResult result = Run({"PATCH_APPLY_WAIT=" + seen}, TIDEMEND_QUICK_KEEPALIVE_PATH);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out, "Applied patch\n"));
    EXPECT_EQ(server.Finish(), (Events{"connect", "hello 21", "version a.dat 1", "request p.rtp 0",
                                       "version a.dat 1", "end"}));
    EXPECT_GE(server.Keepalives(), 1);
}

TEST_F(PatchSessionTest, KeepaliveThatCannotBeSentFailsThePatch) {
    PatchServer server;
    PatchRound round;
    round.lists["a.dat"] = {{{"p.rtp", 1}}};
    round.files = {{"p.rtp", {"p"}}};
    round.files["p.rtp"].hangUp = true;
    server.AddRound(round);
    WriteFile("client/verinfo", Verinfo(server.port(), "a.dat 1\n"));

    // The command outlasts several keep-alive periods after the hang-up.
    ProcessResult result = Run({"PATCH_APPLY_SLEEP=2"}, TIDEMEND_QUICK_KEEPALIVE_PATH);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Shows(result.out,
                      "Applying patch ./p.rtp on path .\n"
                      "Error writing to socket during keepalive messages\n"
                      "Error during session\n"));
    EXPECT_EQ(server.Finish(),
              (Events{"connect", "hello 21", "version a.dat 1", "request p.rtp 0", "hang up"}));
    EXPECT_EQ(ReadFile("client/verinfo"), Verinfo(server.port(), "a.dat 1\n"));
}

}  // namespace
