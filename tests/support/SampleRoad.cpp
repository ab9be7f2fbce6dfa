/*
 * Drives one run of the sample installation under a test. It sets up an X server, copies and
 * configures the installation, and starts run.sh as a ClientProcess; then it steers the client
 * window with fake input and follows progress through the shard log and the report. Options arrive
 * through chained setters that return the options object. Start must come first: it creates x_,
 * run_ and window_, which every later method dereferences. Waiting goes through frames, which
 * counts drawn frames of the window, and lines, which waits for shard log lines with a prefix.
 */
#include "support/SampleRoad.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "support/FailureReport.h"
#include "support/TwTest.h"
// Xlib's macros come last.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tw::test {

// Each byte becomes two lowercase hex digits, with single spaces between them: "A\n" gives "41
// 0a". Going through unsigned char keeps bytes above 0x7f from sign-extending into more digits.
std::string LogHex(const std::string& text) {
    std::string hex;
    char byte[4];
    for (unsigned char c : text) {
        snprintf(byte, sizeof byte, "%02x", c);
        if (!hex.empty()) hex += ' ';
        hex += byte;
    }
    return hex;
}

SampleRoadOptions& SampleRoadOptions::Macros(std::string text) {
    macros = std::move(text);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::RunSeconds(int seconds) {
    runSeconds = seconds;
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Word(std::string words) {
    word = std::move(words);
    return *this;
}

// Where the pointer is moved once the character is in the world.
SampleRoadOptions& SampleRoadOptions::Rest(int x, int y) {
    restX = x;
    restY = y;
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Account(std::string name) {
    account = std::move(name);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Password(std::string typed) {
    password = std::move(typed);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Letters(std::string latin1) {
    letters = std::move(latin1);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Prepare(
    std::function<void(const std::string& sample)> prepareFiles) {
    prepare = std::move(prepareFiles);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Environment(std::vector<std::string> variables) {
    environment = std::move(variables);
    return *this;
}

SampleRoadOptions& SampleRoadOptions::Screen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    return *this;
}

SampleRoad::SampleRoad(const std::string& folder, const SampleRoadOptions& options)
    : options_(options),
      folder_(folder),
      sample_(folder + "/sample"),
      shardLog_(sample_ + "/sampleshard.log"),
      report_(sample_ + "/TWReport0.log") {}

SampleRoad::~SampleRoad() {
    // Each variable saved by UseRunShDisplay goes back to its earlier value, or is unset when it
    // had none.
    for (const SavedVariable& variable : saved_) {
        if (variable.set)
            setenv(variable.name.c_str(), variable.value.c_str(), 1);
        else
            unsetenv(variable.name.c_str());
    }
    // The log tails are added only to a failing test's output.
    if (!TestHasFailed()) return;
    ReportFileTail(report_, 60);
    ReportFileTail(shardLog_, 30);
}

namespace {

// A connection lost is said as Xlib says it; the test goes on, and only a
// connection that asked for it (GoOnWithoutDisplay) is not ended with.
int SayLostDisplay(Display* display) {
    // Xlib calls this when a connection breaks; returning 0 lets it go on to the connection's exit
    // handler.
    fprintf(stderr, "XIO: the connection to X server \"%s\" is lost\n", DisplayString(display));
    return 0;
}

// Installed only for the test's own connection to run.sh's server; it returns instead of exiting,
// so the test process lives on.
void GoOnWithoutDisplay(Display*, void*) {}

}  // namespace

std::string SampleRoad::RunOutput() const {
    return ReadFile(folder_ + "/run.txt");
}

::testing::AssertionResult SampleRoad::UseRunShDisplay() {
    // run.sh gives its Xvfb's cookie to the display it reports before it
    // starts the client: the client's first line says both are there.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Polls every 20 ms for up to 120 s, stopping early once run.sh has ended or the report holds
    // "reached main!".
    while (run_->Running() && std::chrono::steady_clock::now() < end &&
           ReadFile(report_).find("reached main!") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string files = sample_ + (options_.onDesktop ? "/xephyr" : "/xvfb");
    std::string number = ReadFile(files + "/display");
    // Only the first line counts: a file holding "7\n" gives DISPLAY ":7".
    number = number.substr(0, number.find('\n'));
    // Also reached when run.sh ended before writing the file.
    if (number.empty())
        return ::testing::AssertionFailure() << "run.sh's X server has no display: " << RunOutput();
    const std::pair<const char*, std::string> wanted[] = {{"DISPLAY", ":" + number},
                                                          {"XAUTHORITY", files + "/auth"}};
    for (const auto& [name, value] : wanted) {
        const char* old = getenv(name);
        // Saved before being overwritten, so that the destructor can restore it.
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
        setenv(name, value.c_str(), 1);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::Start() {
    // A terminal job's run.sh brings its own X server, so no Xvfb is started here.
    if (!options_.terminalJob) {
        XvfbOptions xvfb;
        xvfb.depth = options_.depth;
        xvfb.width = options_.screenWidth;
        xvfb.height = options_.screenHeight;
        server_ = std::make_unique<XvfbServer>(xvfb);
        if (!server_->ok()) return ::testing::AssertionFailure() << "Xvfb: " << server_->error();
    }

    if (const std::string log = folder_ + "/mkinstall.txt";
        !CopySampleInstallation(TW_SAMPLE_MKINSTALL, sample_, log))
        return ::testing::AssertionFailure() << ReadFile(log);
    std::string config = ReadFile(sample_ + "/tw.cfg");
    // These settings are appended after the copied configuration's own lines.
    if (!options_.cursorThread) config += "MouseThread=off\n";
    if (options_.quickFade) config += "BarkTimeModifier=10\n";
    WriteFile(sample_ + "/tw.cfg", config);
    if (!options_.macros.empty()) WriteFile(sample_ + "/macros.txt", options_.macros);
    // Runs after the configuration and macros are written, so it may change either.
    if (options_.prepare) options_.prepare(sample_);

    if (options_.terminalJob) {
        // Unlike the other branch, TW_RUN_SECONDS gets no value from runSeconds here, and DISPLAY
        // and XAUTHORITY are passed only when not on the desktop.
        std::vector<std::string> env = {"TW_BUILD_DIR=" TW_SAMPLE_BUILD_DIR,
                                        "TW_SAMPLE_DIR=" + sample_, "TW_RUN_SECONDS", "TW_SERVER"};
        if (!options_.onDesktop) env.insert(env.end(), {"DISPLAY", "XAUTHORITY"});
        env.insert(env.end(), options_.environment.begin(), options_.environment.end());
        run_ = std::make_unique<ClientProcess>(
            std::vector<std::string>{"/usr/bin/setsid", "/bin/bash", TW_SAMPLE_RUN_SH}, env,
            folder_ + "/run.txt");
        // Must precede making x_, since it points this process's display variables at run.sh's
        // server.
        if (::testing::AssertionResult used = UseRunShDisplay(); !used) return used;
        x_ = std::make_unique<XvfbClient>();
        if (!x_->display()) return ::testing::AssertionFailure() << "no connection to Xvfb";
        // run.sh's Xvfb ends with the run, which the test's connection may
        // outlive.
        XSetIOErrorHandler(SayLostDisplay);
        XSetIOErrorExitHandler(x_->display(), GoOnWithoutDisplay, nullptr);
    } else {
        // The keys of the letters to type, before the client's connection
        // reads the keyboard.
        x_ = std::make_unique<XvfbClient>();
        if (!x_->display()) return ::testing::AssertionFailure() << "no connection to Xvfb";
        x_->AddLatin1Keys(options_.account + options_.password + options_.word + options_.letters);
        std::vector<std::string> env = {
            "TW_BUILD_DIR=" TW_SAMPLE_BUILD_DIR, "TW_SAMPLE_DIR=" + sample_,
            "TW_RUN_SECONDS=" + std::to_string(options_.runSeconds), "TW_SERVER"};
        env.insert(env.end(), options_.environment.begin(), options_.environment.end());
        run_ = std::make_unique<ClientProcess>(
            std::vector<std::string>{"/bin/bash", TW_SAMPLE_RUN_SH}, env, folder_ + "/run.txt");
    }
    // Both branches arrive here with x_ and run_ set.
    window_ = WaitForClientWindow(*x_, *run_);
    if (!window_) return ::testing::AssertionFailure() << "no window: " << RunOutput();
    if (!frames(3)) return ::testing::AssertionFailure() << "no first frames: " << RunOutput();
    return options_.enter ? EnterSampleWorld() : ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::EnterSampleWorld(size_t visit) {
    // Each step waits for what the shard logs of it; a step that did not
    // come through shows what the client reported.
    auto reached = [&](const std::string& prefix) { return lines(prefix, visit).size() >= visit; };
    // reached asks for visit lines in all, so a second visit (visit 2) waits for a second "login
    // 0x80" line rather than accepting the first visit's line.
    auto failed = [&](const std::string& what) {
        return ::testing::AssertionFailure() << what << ": " << ReadFile(report_);
    };
    // Each step waits for its log line and then for frames before the next input, so that the
    // client has drawn what the input aims at.
    TypeAccount(*x_, window_, options_.account, options_.password);
    if (!reached("login 0x80")) return failed("no account login");
    if (!frames(4)) return failed("no frames after the login");
    x_->PressKey(XK_Return);
    if (!reached("game 0x91")) return failed("no game login");
    if (!frames(4)) return failed("no frames after the game login");
    x_->DoubleClick(window_, 335, 154);
    if (!reached("game 0x5D")) return failed("no character chosen");
    if (!reached(kInWorldLine)) return failed("not in the world");
    x_->FakeMotion(window_, options_.restX, options_.restY);
    if (!frames(10)) return failed("no frames in the world");
    // Without a word to say, entering ends here, with no fade wait.
    if (options_.word.empty()) return ::testing::AssertionSuccess();

    x_->TypeText(options_.word);
    x_->PressKey(XK_Return);
    if (!reached("game 0x03")) return failed("the word was not said");
    // The guard's answer completes entering the world, which the macro keys
    // wait for: a few frames let the client take it in before any key.
    if (!frames(3)) return failed("no frames after the word");
    if (options_.waitForFade && !WaitForFade()) return failed("no frames after the word");
    return ::testing::AssertionSuccess();
}

bool SampleRoad::WaitForFade() {
    // The lines stay 40 ms per line times BarkTimeModifier (100 unless
    // quickFade set 10); the margin is for a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.quickFade ? 1000 : 5000));
    return frames(6);
}

bool SampleRoad::UseByDoubleClick(int px, int py, size_t count, const std::string& prefix) {
    // Up to three tries, each waiting 10 s. count is a total of lines with the prefix, not new
    // ones, so a second use asks for 2.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The pointer rests on the place first: a press that the client
        // sees before the motion would drag what lay under the pointer.
        x_->FakeMotion(window_, px, py);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        x_->DoubleClick(window_, px, py);
        if (lines(prefix, count, std::chrono::seconds(10)).size() >= count) return true;
    }
    return false;
}

::testing::AssertionResult SampleRoad::OpenBackpack() {
    // The paperdoll opens from the player; the backpack opens from a spot 158 pixels right of the
    // paperdoll's x. It asks for 2 lines because opening the paperdoll already logged one.
    if (!UseByDoubleClick(kSamplePlayerX, kSamplePlayerY, 1) || !frames(8))
        return ::testing::AssertionFailure() << "no paperdoll: " << ReadFile(report_);
    if (!UseByDoubleClick(kSamplePaperdollX + 158, 129, 2) || !frames(8))
        return ::testing::AssertionFailure() << "no backpack: " << ReadFile(report_);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::OpenMail(unsigned long key) {
    x_->PressKey(key);
    // Exactly one "mail /s " line must be there.
    if (lines("mail /s ", 1).size() != 1 || !frames(6))
        return ::testing::AssertionFailure() << "the mail did not sign in: " << ReadFile(report_);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::OpenLetter(int index) {
    // The window at (120, 80): its list at (128, 115), the rows 18 pixels
    // apart under the title row, 16 pixels in.
    constexpr int kRowX = 250, kGroupY = 158, kFirstLetterY = 176, kRowHeight = 18;
    x_->Click(window_, kRowX, kGroupY);
    if (!frames(4)) return ::testing::AssertionFailure() << "no frames after the group";
    // Example: index 3 gives y 176 + 2 * 18 = 212.
    const int y = kFirstLetterY + (index - 1) * kRowHeight;
    // Letter 1 takes a single click on its row after the group; any other letter is clicked once
    // to select it and once more to open it.
    if (index != 1) {
        x_->Click(window_, kRowX, y);
        if (!frames(4)) return ::testing::AssertionFailure() << "no frames after the selection";
    }
    x_->Click(window_, kRowX, y);
    if (lines("mail /r " + std::to_string(index), 1).size() != 1 || !frames(6))
        return ::testing::AssertionFailure()
               << "letter " << index << " was not opened: " << ReadFile(report_);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::StartReply(int entry) {
    // Reply, the first button of the read window's row 30 pixels above its
    // foot; the compose window's recipient line; the chooser's entries 15
    // pixels apart, and its OK.
    const struct {
        int x, y, frames;
    } clicks[] = {{160, 459, 4}, {300, 130, 4}, {300, 248 + (entry - 1) * 15, 2}, {275, 364, 4}};
    for (const auto& c : clicks) {
        x_->Click(window_, c.x, c.y);
        if (!frames(c.frames))
            return ::testing::AssertionFailure() << "no frames after the click at " << c.x << ", "
                                                 << c.y << ": " << ReadFile(report_);
    }
    // This last click is not waited for.
    x_->Click(window_, 300, 300);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleRoad::OpenHelpChat() {
    // The Help button at the top of the paperdoll's column; the offer's OK
    // in the middle of the screen; the chat's input in its foot.  The
    // pointer rests aside while the windows come.
    x_->Click(window_, 597, 55);
    // The request must show as exactly one "game 0x9B" line before the pointer moves aside.
    if (lines("game 0x9B", 1).size() != 1)
        return ::testing::AssertionFailure() << "no help request: " << ReadFile(report_);
    x_->FakeMotion(window_, 20, 460);
    if (!frames(10)) return ::testing::AssertionFailure() << "no frames after the request";
    x_->Click(window_, 239, 313);
    if (lines("mail /i 1 Guard Oswin", 1).size() != 1)
        return ::testing::AssertionFailure() << "the help chat did not open: " << ReadFile(report_);
    x_->FakeMotion(window_, 20, 460);
    if (!frames(10)) return ::testing::AssertionFailure() << "no frames after the chat opened";
    x_->Click(window_, 320, 430);
    if (!frames(4)) return ::testing::AssertionFailure() << "no frames after the click";
    return ::testing::AssertionSuccess();
}

void SampleRoad::Close() {
    // Asks the client to close its window, then expects run.sh to end with status 0.
    x_->SendDeleteWindow(window_);
    EXPECT_EQ(run_->Wait(), 0) << RunOutput();
}

int SampleRoad::WaitForEnd() {
    return run_->Wait();
}

void SampleRoad::ExpectCleanReport() {
    std::istringstream log(ReadFile(report_));
    for (std::string line; std::getline(log, line);) {
        // The marker line is logged at error level on purpose, so only it is let through; every
        // other line must start with neither prefix, and rfind at 0 tests just that.
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

bool SampleRoad::frames(int count) {
    return WaitForFrames(*x_, window_, *run_, count);
}

Image16 SampleRoad::picture() {
    // Reads a fixed 640 by 480 area of the window.
    return x_->ReadImage(window_, 640, 480);
}

::testing::AssertionResult SampleRoad::SettlesToGolden(const std::string& goldenPath) {
    // Hands over a callback rather than one image, so the comparison can take a fresh picture each
    // time.
    return tw::test::SettlesToGolden([this] { return picture(); }, goldenPath);
}

std::vector<std::string> SampleRoad::lines(const std::string& prefix, size_t count,
                                           std::chrono::steady_clock::duration timeout) {
    return WaitForLogLines(shardLog_, prefix, count, timeout);
}

}  // namespace tw::test
