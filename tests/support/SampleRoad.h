// The road a newcomer takes through ./run.sh and the sample shard, for the
// tests that play it only through X input: an Xvfb of their own, a sample
// installation made by mkinstall in "sample" of the test's folder, run.sh
// started on it with this build's programs, the client's window, and the
// way into the world that most of those tests share (the account, the
// shard, the character and a word to the guard, whose answer completes
// entering the world and with it the macros), and the steps several of
// them take in it (the backpack, the mail, the help chat).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/Xvfb.h"

namespace tw::test {

// The sample's places on the 640 x 480 screen once in the world: the player
// at the crossroads; its paperdoll at the play area's right edge, the
// backpack on its figure at (158, 129); the backpack's window at the first
// staggered place.
constexpr int kSamplePlayerX = 319, kSamplePlayerY = 210;
constexpr int kSamplePaperdollX = 640 - 262;
constexpr int kSampleBackpackX = 32, kSampleBackpackY = 32;

// The shard's line of the client's version, which the client sends once
// the login confirmation has put it in the world.  Keys typed before it
// reach the box that waits for the world, not the speech line: a few
// frames after the character's choice are no proof on a loaded machine.
constexpr const char* kInWorldLine = "game 0xBD";

// The bytes of a text as the shard's log writes them ("48 69").
std::string LogHex(const std::string& text);

// What a road changes from the usual, combined with |.
enum SampleRoadFlag : unsigned {
    // The lines over the heads and the system lines keep their usual 4 s,
    // for a road whose picture shows one of them.  Otherwise they stay
    // 0.4 s, and the roads wait far less for them to go.
    kSlowFade = 1u << 0,
    // Start stops at the main menu.
    kNoEntry = 1u << 1,
    // Entering does not wait for the word's lines to fade.
    kNoFadeWait = 1u << 2,
    // The cursor thread runs, as a player's "tw.cfg" has it; otherwise it
    // is off, so that the pictures hold the frames' own cursor.
    kCursorThread = 1u << 3,
    // run.sh runs as a player starts it from a terminal without a display:
    // as a job of its own (a process group, which the terminal's Ctrl+C
    // signals as a whole: run() is its leader), on the Xvfb that run.sh
    // starts itself, and with no bound on the run.  The road types ASCII
    // only: a Latin-1 letter needs its key before the client starts.
    kTerminalJob = 1u << 4,
    // With kTerminalJob: run.sh runs on the display the test set (its
    // desktop) rather than without one, and the road drives the client on
    // the nested X server that run.sh shows it in there.
    kOnDesktop = 1u << 5,
};

// A road at a depth, changed from the usual by flags and by the setters,
// each of which returns the options for the next.
struct SampleRoadOptions {
    explicit SampleRoadOptions(int depth = 16, unsigned flags = 0)
        : depth(depth),
          quickFade((flags & kSlowFade) == 0),
          enter((flags & kNoEntry) == 0),
          waitForFade((flags & kNoFadeWait) == 0),
          cursorThread((flags & kCursorThread) != 0),
          terminalJob((flags & kTerminalJob) != 0),
          onDesktop((flags & kOnDesktop) != 0) {}

    // The sample's "macros.txt" instead of the one mkinstall writes.
    SampleRoadOptions& Macros(std::string text);
    // The bound for a run that nobody ends.
    SampleRoadOptions& RunSeconds(int seconds);
    // Said once in the world; empty says nothing.
    SampleRoadOptions& Word(std::string words);
    // Where the pointer rests once the character is chosen.
    SampleRoadOptions& Rest(int x, int y);
    // The account typed at the login, and its password.
    SampleRoadOptions& Account(std::string name);
    SampleRoadOptions& Password(std::string typed);
    // The Latin-1 letters above ASCII that the road types (those of the
    // account, its password and the word count anyway): the keyboard has a key for each
    // before the client starts, as a layout with these letters would.
    SampleRoadOptions& Letters(std::string latin1);
    // Run with the sample's folder once the installation is made and
    // before run.sh starts: a road's own files or "tw.cfg" lines.
    SampleRoadOptions& Prepare(std::function<void(const std::string& sample)> prepare);
    // Variables ("NAME=value") set for run.sh beside the road's own.
    SampleRoadOptions& Environment(std::vector<std::string> variables);
    // The size of the road's Xvfb (a second client's window beside the
    // first needs more than the usual 1024 x 768).
    SampleRoadOptions& Screen(int width, int height);

    int depth;
    std::string macros;
    bool quickFade;
    int runSeconds = 240;
    bool enter;
    std::string word = "hello";
    bool waitForFade;
    bool cursorThread;
    bool terminalJob;
    bool onDesktop;
    std::vector<std::string> environment;
    int screenWidth = 1024, screenHeight = 768;
    int restX = 620, restY = 20;
    std::string account = "guest";
    std::string password = "secret";
    std::string letters;
    std::function<void(const std::string&)> prepare;
};

class SampleRoad {
public:
    // The run in folder (the test's own), not yet started.
    SampleRoad(const std::string& folder, const SampleRoadOptions& options);
    // The test's X connection, then run.sh (asked to end), then Xvfb go.
    // When the test has failed, the tails of the client's report and the
    // shard's log are printed first, then the windows, then what the
    // processes of the run do (support/FailureReport.h).
    ~SampleRoad();
    SampleRoad(const SampleRoad&) = delete;
    SampleRoad& operator=(const SampleRoad&) = delete;

    // Xvfb, the installation, run.sh, and the client's window with its first
    // frames drawn; then, without kNoEntry, into the world.
    ::testing::AssertionResult Start();
    // The account, the one shard by Enter, the one character by a double
    // click, then the word (when there is one) and its fade.  visit counts
    // the entries of this run (a road that leaves the world and comes back
    // enters twice).
    ::testing::AssertionResult EnterSampleWorld(size_t visit = 1);
    // Waits until the lines over the heads said or answered now have gone.
    bool WaitForFade();
    // A double click at (px, py) that the shard answers with its count-th
    // line beginning with prefix, given again (three times at most) while
    // it does not: on a loaded machine the test may be held between the
    // clicks past the double-click time, and the client rightly sees two
    // single clicks.  Whether the shard answered.
    bool UseByDoubleClick(int px, int py, size_t count, const std::string& prefix = "game 0x06");
    // The paperdoll by a double click on the player, then the backpack on
    // its figure: the shard's first two "game 0x06" lines, each window
    // drawn.
    ::testing::AssertionResult OpenBackpack();
    // The mail window, at its default places: the key bound to "Open Mail"
    // opens it, and it signs in ("/s ").
    ::testing::AssertionResult OpenMail(unsigned long key);
    // The mailbox's group opened by its row, with its first letter selected;
    // its index-th letter (from 1) selected and opened by a click, which asks
    // for its body ("/r index").
    ::testing::AssertionResult OpenLetter(int index);
    // Reply in the read window, a click on the recipient line, the address
    // book's entry-th entry (from 1) and OK in the chooser, then a click into
    // the body, which takes the keys.
    ::testing::AssertionResult StartReply(int entry);
    // With the paperdoll open: its Help asks for help (0x9B), the game
    // master's offer's OK opens the help chat ("/i 1 Guard Oswin") over the
    // whole screen, and a click into its lower pane gives it the keys.
    ::testing::AssertionResult OpenHelpChat();
    // The window manager's close request: the run must end with status 0.
    void Close();
    // The run's status once it has ended (-1: it did not end in time).
    int WaitForEnd();
    // Every "TWReport::error: " and "TWReport::fatal: " line of the report
    // fails, except the one that marks the start of every run.
    void ExpectCleanReport();

    bool frames(int count);
    Image16 picture();
    ::testing::AssertionResult SettlesToGolden(const std::string& goldenPath);
    // The lines of the shard's log that begin with prefix (see
    // WaitForLogLines).
    std::vector<std::string> lines(
        const std::string& prefix, size_t count,
        std::chrono::steady_clock::duration timeout = std::chrono::seconds(60));

    XvfbClient& x() { return *x_; }
    // run.sh's process.
    ClientProcess& run() { return *run_; }
    XWindow window() const { return window_; }
    const std::string& sample() const { return sample_; }
    const std::string& shardLog() const { return shardLog_; }
    const std::string& report() const { return report_; }
    // The output of run.sh and the programs it started.
    std::string RunOutput() const;

private:
    SampleRoadOptions options_;
    std::string folder_;
    std::string sample_;
    std::string shardLog_;
    std::string report_;
    // The display and cookie of run.sh's own Xvfb replace this process's
    // while a terminal job runs.
    ::testing::AssertionResult UseRunShDisplay();
    struct SavedVariable {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<SavedVariable> saved_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ClientProcess> run_;
    std::unique_ptr<XvfbClient> x_;
    XWindow window_ = 0;
};

}  // namespace tw::test
