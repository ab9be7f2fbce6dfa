#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "TWReport.h"
#include "support/Subprocess.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::StderrCapture;
using tw::test::WriteFile;

class TWReportTest : public tw::test::TwTest {};

struct LevelCase {
    const char* name;
    void (*log)(const char*);
    void (*entry)(const char* format, ...);  // called as it is, with any format
    const char* prefix;
    bool toStderr;
};

const LevelCase kLevels[] = {
    {"error", [](const char* t) { TWReport::error("%s", t); }, TWReport::error,
     "TWReport::error: ", true},
    {"warning", [](const char* t) { TWReport::warning("%s", t); }, TWReport::warning,
     "TWReport::warning: ", false},
    {"notice", [](const char* t) { TWReport::notice("%s", t); }, TWReport::notice,
     "TWReport::notice: ", false},
    {"message", [](const char* t) { TWReport::message("%s", t); }, TWReport::message,
     "TWReport::message: ", false},
    {"print", [](const char* t) { TWReport::print("%s", t); }, TWReport::print, "", false},
};

TEST_F(TWReportTest, EachLevelWritesItsPrefixToTheFileAndOnlyErrorsToStderr) {
    TWReport::start();
    for (const LevelCase& level : kLevels) {
        StderrCapture capture;
        std::string text = std::string("line of ") + level.name + "\n";
        level.log(text.c_str());
        std::string expected = std::string(level.prefix) + text;
        EXPECT_NE(ReportLog().find(expected), std::string::npos) << level.name;
        EXPECT_EQ(capture.text(), level.toStderr ? expected : "") << level.name;
    }
}

TEST_F(TWReportTest, ANullFormatWritesThePrefixAloneAndWithoutAPrefixNothing) {
    for (const LevelCase& level : kLevels) {
        TWReport::reset();
        remove("TWReport0.log");
        StderrCapture capture;
        level.entry(nullptr);
        const std::string prefix = level.prefix;
        if (prefix.empty()) {
            // No prefix and no format: the service does not even start.
            EXPECT_FALSE(tw::test::FileExists("TWReport0.log")) << level.name;
            EXPECT_EQ(capture.text(), "") << level.name;
            continue;
        }
        const std::string log = ReportLog();
        ASSERT_GE(log.size(), prefix.size()) << level.name;
        EXPECT_EQ(log.substr(log.size() - prefix.size()), prefix) << level.name;
        EXPECT_EQ(capture.text(), level.toStderr ? prefix : "") << level.name;
    }
}

TEST_F(TWReportTest, LoggingBeforeStartStartsItselfAndWarnsBeforeTheCallersLine) {
    TWReport::warning("early %d\n", 1);
    EXPECT_EQ(ReportLog(),
              "TWReport::message: TWReport: created file 'TWReport0.log' for writing.\n"
              "TWReport::message: TWReport: starting up...\n"
              "TWReport::message: TWReport: started.\n"
              "TWReport::warning: TWReport::outputText: had to call 'start'\n"
              "TWReport::warning: early 1\n");
}

TEST_F(TWReportTest, LinesAfterStopGoToTheErrataFile) {
    TWReport::start();
    TWReport::print("before\n");
    TWReport::stop();
    TWReport::print("after\n");
    TWReport::stop();

    std::string report = ReportLog();
    EXPECT_NE(report.find("before\n"), std::string::npos);
    EXPECT_NE(report.find("TWReport::message: TWReport: stopping...\n"), std::string::npos);
    EXPECT_EQ(report.find("after"), std::string::npos);

    std::string errata = ReadFile("TWErrata0.log");
    EXPECT_EQ(errata,
              "TWReport::message: TWReport: created file 'TWErrata0.log' for writing.\n"
              "TWReport::message: TWReport: started.\n"
              "TWReport::warning: TWReport::outputText: had to call 'start'\n"
              "after\n"
              "TWReport::warning: TWReport::stop: already stopped!\n");
}

TEST_F(TWReportTest, StartTwiceAndStopBeforeStartOnlyWarn) {
    TWReport::stop();  // starts itself to say so
    TWReport::start();
    std::string log = ReportLog();
    EXPECT_NE(log.find("TWReport::warning: TWReport::stop: not started!\n"), std::string::npos);
    EXPECT_NE(log.find("TWReport::warning: TWReport::start: already started!\n"),
              std::string::npos);
}

TEST_F(TWReportTest, LongMessagesAreCutAt2046Characters) {
    TWReport::start();
    std::string big(5000, 'x');
    TWReport::print("%s", big.c_str());
    std::string log = ReportLog();
    EXPECT_NE(log.find(std::string(2046, 'x')), std::string::npos);
    EXPECT_EQ(log.find(std::string(2047, 'x')), std::string::npos);
}

TEST_F(TWReportTest, TwoThreadsNeverMixTheirLines) {
    TWReport::start();
    auto writer = [](char c) {
        std::string line(60, c);
        for (int i = 0; i < 2000; ++i) TWReport::print("%s\n", line.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    std::string log = ReportLog();
    size_t lines = 0;
    for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos;
         start = end + 1) {
        std::string line = log.substr(start, end - start);
        if (line[0] != 'a' && line[0] != 'b') continue;
        EXPECT_EQ(line, std::string(60, line[0]));
        ++lines;
    }
    EXPECT_EQ(lines, 4000u);
}

TEST_F(TWReportTest, InARepeatScopeALineComesOnceAndThenAtEachTenfold) {
    TWReport::start();
    static const int kCause = 0;
    auto lines = [this](const std::string& needle) {
        const std::string log = ReportLog();
        int n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 120; ++i) {
        TWReport::RepeatScope scope(&kCause, 7);
        TWReport::warning("bad thing %d\n", i);
    }
    EXPECT_EQ(lines("bad thing"), 3);
    EXPECT_NE(ReportLog().find("TWReport::warning: bad thing 0\n"), std::string::npos);
    EXPECT_NE(ReportLog().find("TWReport::warning: (10 times) bad thing 9\n"), std::string::npos);
    EXPECT_NE(ReportLog().find("TWReport::warning: (100 times) bad thing 99\n"), std::string::npos);
    {
        // Another detail, or the innermost cause, is another line.
        TWReport::RepeatScope scope(&kCause, 8);
        TWReport::warning("bad thing %d\n", 200);
        static const int kOtherCause = 0;
        TWReport::RepeatScope inner(&kOtherCause, 7);
        TWReport::warning("bad thing %d\n", 201);
    }
    EXPECT_EQ(lines("bad thing"), 5);
    // Outside every scope each line is written.
    TWReport::warning("bad thing %d\n", 300);
    TWReport::warning("bad thing %d\n", 301);
    EXPECT_EQ(lines("bad thing"), 7);
}

// A lock on a file as another client of the folder holds it: flock's locks
// belong to an open file, so a second open in this process meets it as
// another process would.
class HeldByAnotherClient {
public:
    explicit HeldByAnotherClient(const char* name) : fd_(open(name, O_RDWR | O_CREAT, 0644)) {
        locked_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldByAnotherClient() {
        if (fd_ >= 0) close(fd_);
    }
    HeldByAnotherClient(const HeldByAnotherClient&) = delete;
    HeldByAnotherClient& operator=(const HeldByAnotherClient&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

// True when nothing holds the file's lock now.
bool Unlocked(const char* name) {
    HeldByAnotherClient probe(name);
    return probe.locked();
}

TEST_F(TWReportTest, ASecondClientOfTheFolderTakesLogNumberOneAndAThirdIsRefused) {
    WriteFile("TWReport0.log", "the first client's lines\n");
    HeldByAnotherClient first("TWReport0.log");
    ASSERT_TRUE(first.locked());
    {
        StderrCapture capture;
        TWReport::start();
        EXPECT_EQ(capture.text(), "");
    }
    EXPECT_EQ(TWReport::getLogNumber(), 1);
    EXPECT_FALSE(TWReport::logNumbersInUse());
    TWReport::print("second\n");
    EXPECT_EQ(ReadFile("TWReport0.log"), "the first client's lines\n") << "emptied while held";
    EXPECT_EQ(
        ReadFile("TWReport1.log")
            .rfind("TWReport::message: TWReport: created file 'TWReport1.log' for writing.\n", 0),
        0u);
    EXPECT_NE(ReadFile("TWReport1.log").find("second\n"), std::string::npos);
    // The errata file follows the number.
    TWReport::stop();
    TWReport::print("late\n");
    EXPECT_NE(ReadFile("TWErrata1.log").find("late\n"), std::string::npos);
    EXPECT_FALSE(tw::test::FileExists("TWErrata0.log"));
    EXPECT_FALSE(Unlocked("TWReport1.log")) << "the number stays this client's after stop";

    // A third client finds both numbers held: one line, and no file touched.
    TWReport::reset();
    WriteFile("TWReport1.log", "the second client's lines\n");
    HeldByAnotherClient second("TWReport1.log");
    ASSERT_TRUE(second.locked());
    StderrCapture capture;
    TWReport::start();
    EXPECT_TRUE(TWReport::logNumbersInUse());
    EXPECT_EQ(capture.text(),
              "TWReport::error: TWReport::start: two clients already run in this folder (they "
              "hold 'TWReport0.log' and 'TWReport1.log'); a third cannot run here.\n");
    EXPECT_EQ(ReadFile("TWReport0.log"), "the first client's lines\n");
    EXPECT_EQ(ReadFile("TWReport1.log"), "the second client's lines\n");
}

// What is not a regular file at the report's name is never opened as a
// report: a FIFO would hold the start for ever (no reader comes, and the
// quit signals restart the open), a link leads elsewhere.  The next log
// number takes the report.
TEST_F(TWReportTest, AReportNameThatIsNoRegularFileIsRefusedAndTheNextNumberTaken) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"fifo", [] { ASSERT_EQ(mkfifo("TWReport0.log", 0644), 0); }},
        {"link",
         [] {
             WriteFile("elsewhere.txt", "a player's file\n");
             ASSERT_EQ(symlink("elsewhere.txt", "TWReport0.log"), 0);
         }},
        {"folder", [] { ASSERT_EQ(mkdir("TWReport0.log", 0755), 0); }},
    };
    for (const auto& c : cases) {
        TWReport::reset();
        for (const char* name : {"TWReport0.log", "TWReport1.log", "elsewhere.txt"}) {
            remove(name);
        }
        c.make();
        StderrCapture capture;
        // A start that waits on the FIFO ends the test program here.
        alarm(20);
        TWReport::start();
        alarm(0);
        const std::string refusal =
            "TWReport::error: TWReport::start: 'TWReport0.log' is not a regular file. refused.\n";
        EXPECT_EQ(capture.text(), refusal) << c.what;
        EXPECT_EQ(TWReport::getLogNumber(), 1) << c.what;
        const std::string log = ReadFile("TWReport1.log");
        EXPECT_EQ(log.rfind("TWReport::message: TWReport: created file 'TWReport1.log' for "
                            "writing.\n" +
                                refusal + "TWReport::message: TWReport: starting up...\n",
                            0),
                  0u)
            << c.what << ": " << log;
        if (std::string(c.what) == "link") {
            EXPECT_EQ(ReadFile("elsewhere.txt"), "a player's file\n");
        }
    }
}

// The lock is the client's own: a program it starts (the web browser, say)
// neither holds it nor keeps the report open once the client is gone.
TEST_F(TWReportTest, AProgramTheClientStartsDoesNotKeepItsLogNumber) {
    TWReport::start();
    ASSERT_FALSE(Unlocked("TWReport0.log"));
    tw::test::ChildProgram sleeper({"/bin/sleep", "30"}, {});
    const pid_t child = sleeper.Start();
    ASSERT_GT(child, 0);
    TWReport::reset();  // the client's descriptors close, as when it ends
    // The child closes what it does not inherit a moment after the spawn
    // returns (the kernel lets the parent go on before it has); a program
    // that kept the lock would hold it for its 30 seconds.
    bool unlocked = false;
    for (int i = 0; i < 200 && !unlocked; ++i) {
        unlocked = Unlocked("TWReport0.log");
        if (!unlocked) usleep(10000);
    }
    EXPECT_TRUE(unlocked);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A name or text from a server or a file is written inside its line: a line
// end or another control character in a value is escaped, so that no value
// writes a line the program never wrote.  The format's own line ends stay,
// and so does a value's line end that closes the whole text.
TEST_F(TWReportTest, AValueKeepsToItsLine) {
    const std::string forged = "TWReport::print: Main Program Loop. End.";
    struct Case {
        const char* what;
        std::function<void()> log;
        std::string written;
    } cases[] = {
        {"a line end in a name",
         [&] { TWReport::warning("name '%s' refused.\n", ("Bob\n" + forged).c_str()); },
         "TWReport::warning: name 'Bob\\n" + forged + "' refused.\n"},
        {"a carriage return, an escape and a tab",
         [] { TWReport::print("<%s>\n", "a\rb\x1b[2Jc\td\x7f"); }, "<a\\rb\\x1B[2Jc\td\\x7F>\n"},
        {"a character, a cut and a padded text",
         [] { TWReport::print("%c|%.3s|%-4s|\n", '\n', "x\ny", "\n"); }, "\\n|x\\ny|\\n   |\n"},
        {"the format's own line ends", [] { TWReport::print("one\ntwo %s\n", "three"); },
         "one\ntwo three\n"},
        {"a value's line end that closes the text", [] { TWReport::print("%s", "whole line\n"); },
         "whole line\n"},
        {"a value's line end before the format's", [] { TWReport::print("%s\n", "cut\n"); },
         "cut\\n\n"},
    };
    TWReport::start();
    for (const Case& c : cases) {
        const size_t before = ReportLog().size();
        c.log();
        EXPECT_EQ(ReportLog().substr(before), c.written) << c.what;
    }
    EXPECT_EQ(ReportLog().find("\n" + forged), std::string::npos);

    // Standard error gets the same text.
    StderrCapture capture;
    TWReport::error("shard '%s'\n", "x\nTWReport::error: forged");
    EXPECT_EQ(capture.text(), "TWReport::error: shard 'x\\nTWReport::error: forged'\n");
}

// Every conversion takes its own argument: a mistake in one would shift
// every value after it.
TEST_F(TWReportTest, ConversionsPrintAsPrintfDoes) {
    TWReport::start();
    const long long big = -1234567890123LL;
    const size_t size = 42;
    const void* pointer = &size;
    const unsigned char byte = 200;
    char expected[512];
    snprintf(expected, sizeof expected,
             "%5d|%-4u|%02X|%lld|%zu|%.2f|%e|%s|%%|%*d|%-*s|%.*s|%.*s|%hhu|%ld|%p|%c\n", -7, 3u,
             10u, big, size, 2.5, 1e-3, "t", 6, 42, 3, "l", 2, "abc", -1, "all", byte, -5L, pointer,
             'q');
    TWReport::print("%5d|%-4u|%02X|%lld|%zu|%.2f|%e|%s|%%|%*d|%-*s|%.*s|%.*s|%hhu|%ld|%p|%c\n", -7,
                    3u, 10u, big, size, 2.5, 1e-3, "t", 6, 42, 3, "l", 2, "abc", -1, "all", byte,
                    -5L, pointer, 'q');
    const std::string log = ReportLog();
    EXPECT_EQ(log.substr(log.size() - strlen(expected)), expected);
}

// A format without words of its own (a reader's "%s") is not one line:
// two diagnoses through it are both written inside a repeat scope, and
// each is counted by its own text.
TEST_F(TWReportTest, InARepeatScopeLinesOfAWordlessFormatAreToldApartByTheirText) {
    TWReport::start();
    static const int kCause = 0;
    for (int i = 0; i < 10; ++i) {
        TWReport::RepeatScope scope(&kCause, 1);
        TWReport::warning("%s", "File:a.enu: Ignoring Unexpected FORM or CHUNK.\n");
        StderrCapture capture;
        TWReport::error("%s", "File:a.enu: NOT ENOUGH DATA! Check string count.\n");
        if (i == 0) {
            EXPECT_EQ(capture.text(),
                      "TWReport::error: File:a.enu: NOT ENOUGH DATA! Check string count.\n");
        }
    }
    const std::string log = ReportLog();
    EXPECT_NE(log.find("TWReport::warning: File:a.enu: Ignoring"), std::string::npos);
    EXPECT_NE(log.find("TWReport::error: File:a.enu: NOT ENOUGH DATA!"), std::string::npos);
    EXPECT_NE(log.find("TWReport::warning: (10 times) File:a.enu: Ignoring"), std::string::npos);
    EXPECT_NE(log.find("TWReport::error: (10 times) File:a.enu: NOT ENOUGH"), std::string::npos);
}

// The texts of a wordless format are counted apart up to 4,096 of them; a
// peer that sends ever new texts then adds to their format's one count,
// which bounds what the scope keeps.
TEST_F(TWReportTest, InARepeatScopeUpTo4096TextsOfAWordlessFormatAreCountedApart) {
    TWReport::start();
    static const int kCause = 0;
    TWReport::RepeatScope scope(&kCause, 1);
    auto log = [](const std::string& text) { TWReport::warning("%s", (text + "\n").c_str()); };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 4096; ++i) log("text " + std::to_string(i));
    // The first text past the bound opens the shared count, the second
    // adds to it; at its tenth the count is written with that text.
    for (int i = 0; i < 10; ++i) log("past " + std::to_string(i));
    for (int i = 2; i < 10; ++i) {
        log("text 0");
        log("text 4095");
    }

    const std::string report = ReportLog();
    auto count = [&report](const std::string& needle) {
        int n = 0;
        for (size_t at = report.find(needle); at != std::string::npos;
             at = report.find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("TWReport::warning: text "), 4096);
    EXPECT_EQ(count("TWReport::warning: text 4095\n"), 1);
    EXPECT_EQ(count("TWReport::warning: (10 times) text 0\n"), 1);
    EXPECT_EQ(count("TWReport::warning: (10 times) text 4095\n"), 1);
    EXPECT_EQ(count("past "), 2);
    EXPECT_EQ(count("TWReport::warning: past 0\n"), 1);
    EXPECT_EQ(count("TWReport::warning: (10 times) past 9\n"), 1);
}

// A value of 4 GiB or more keeps its high bits in every conversion that
// takes more than 32 of them.
TEST_F(TWReportTest, WideConversionsKeepTheirHighBits) {
    TWReport::start();
    const size_t size = static_cast<size_t>(0x123456789ULL);
    const std::make_signed_t<size_t> signedSize = -static_cast<std::make_signed_t<size_t>>(size);
    const long wide = -0x123456789L;
    const unsigned long wideUnsigned = 0x987654321UL;
    const intmax_t most = -0x123456789LL;
    const uintmax_t mostUnsigned = 0x987654321ULL;
    const ptrdiff_t distance = -0x123456789L;
    char expected[512];
    snprintf(expected, sizeof expected, "%zu|%zd|%zx|%ld|%lu|%lx|%jd|%ju|%jx|%td|%tx\n", size,
             signedSize, size, wide, wideUnsigned, wideUnsigned, most, mostUnsigned, mostUnsigned,
             distance, distance);
    ASSERT_NE(std::string(expected).find("4886718345|-4886718345|123456789|"), std::string::npos);
    TWReport::print("%zu|%zd|%zx|%ld|%lu|%lx|%jd|%ju|%jx|%td|%tx\n", size, signedSize, size, wide,
                    wideUnsigned, wideUnsigned, most, mostUnsigned, mostUnsigned, distance,
                    distance);
    const std::string log = ReportLog();
    EXPECT_EQ(log.substr(log.size() - strlen(expected)), expected);
}

TEST_F(TWReportTest, FatalAbortsAfterLogging) {
    EXPECT_DEATH(TWReport::fatal("cannot go on: %d\n", 42), "TWReport::fatal: cannot go on: 42");
}

TEST_F(TWReportTest, FatalNeverEndsWithSuccess) {
    EXPECT_EXIT(TWReport::fatal("x\n"), testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
