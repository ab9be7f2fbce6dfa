// Two clients of one installation, as README has a player start the
// second: the sample road's client (A) through ./run.sh, and a second
// twclient started in the same folder (B), which takes log number 1.  Each
// changes an option, a word of the filter list and a hue of its speech in
// the options window, played only through X input, and presses Apply;
// every change ends up in the files and is there when a client starts
// again.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ClientRun.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

// Its own names: the builds compile this file with the other road tests.
namespace shared_folder_road {
namespace {

using tw::test::ClientProcess;
using tw::test::ReadFile;
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;
using tw::test::XWindow;

// The options window stands in the middle of the 640 x 480 screen; its
// item column starts at y 104 with rows 19 pixels high, each control's
// left edge at x 70; the tabs stand at x 10 (0-4) and 538 (5-9), 66 pixels
// apart from y 45; Apply is the second button of the bottom row.
constexpr int kOptionsX = (640 - 595) / 2;
constexpr int kItemX = 70, kFirstItemY = 104, kItemHeight = 19;
constexpr int kApplyX = 258 + 10, kApplyY = 405 + 10;
// The filter tab's button that shows the word list, and the list's rows
// (29 pixels apart from 7, inside the list at (122, 141)).
constexpr int kShowWordsX = 122 + 10, kShowWordsY = 141 + 10;
constexpr int kWordsX = 122, kWordsY = 141, kWordRowTop = 7, kWordRowHeight = 29;
// The hue picker opens at (100, 100) of the screen: its grid of 8-pixel
// swatches from (34, 34), its OK at (208, 138).
constexpr int kPickerX = 100, kPickerY = 100;

// One client's window, driven as a player drives it.
struct Player {
    XvfbClient& x;
    XWindow window;
    std::function<bool(int)> frames;
    std::string report;

    // The window comes to the front, and keys go where the pointer is.
    ::testing::AssertionResult Front() {
        XRaiseWindow(x.display(), window);
        XSync(x.display(), False);
        x.FakeMotion(window, 630, 470);
        if (!frames(3)) return ::testing::AssertionFailure() << "no frames: " << ReadFile(report);
        return ::testing::AssertionSuccess();
    }
    // The pointer rests on the place before the click.
    ::testing::AssertionResult Click(int px, int py) {
        x.FakeMotion(window, px, py);
        if (!frames(2)) return ::testing::AssertionFailure() << "no frames before the click";
        x.Click(window, px, py);
        if (!frames(4)) return ::testing::AssertionFailure() << "no frames after the click";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ClickOptions(int gx, int gy) { return Click(kOptionsX + gx, gy); }
    ::testing::AssertionResult Tab(int tab) {
        return ClickOptions((tab < 5 ? 10 : 538) + 13, 45 + 66 * (tab % 5) + 30);
    }
    ::testing::AssertionResult Item(int item) {
        return ClickOptions(kItemX + 4, kFirstItemY + kItemHeight * item + 4);
    }
    // The item's control, as the window shows it.
    std::vector<std::uint16_t> Control(int item) {
        return Region(kOptionsX + kItemX, kFirstItemY + kItemHeight * item, 20, kItemHeight);
    }
    std::vector<std::uint16_t> Words() { return Region(kOptionsX + kWordsX, kWordsY, 160, 150); }
    // With the pointer where it lights nothing the pictures hold.
    std::vector<std::uint16_t> Region(int left, int top, int width, int height) {
        x.FakeMotion(window, 630, 470);
        EXPECT_TRUE(frames(4));
        const tw::test::Image16 image = x.ReadImage(window, 640, 480);
        std::vector<std::uint16_t> pixels;
        for (int y = top; y < top + height; ++y)
            for (int xx = left; xx < left + width; ++xx) pixels.push_back(image.at(xx, y));
        return pixels;
    }
    // F9, bound to "Open Configuration" in the sample's "macros.txt".
    ::testing::AssertionResult OpenOptions() {
        if (auto front = Front(); !front) return front;
        x.PressKey(XK_F9);
        if (!frames(6)) return ::testing::AssertionFailure() << "no options: " << ReadFile(report);
        return ::testing::AssertionSuccess();
    }
    // The item's swatch opens the picker; a swatch of its grid and OK.
    ::testing::AssertionResult PickHue(int item, int row, int column) {
        if (auto clicked = Item(item); !clicked) return clicked;
        if (auto picked = Click(kPickerX + 34 + 8 * column + 4, kPickerY + 34 + 8 * row + 4);
            !picked)
            return picked;
        return Click(kPickerX + 208 + 6, kPickerY + 138 + 4);
    }
    // The word list shown by its button; the word typed into its row.
    ::testing::AssertionResult AddWord(int row, const std::string& word) {
        if (auto shown = ClickOptions(kShowWordsX, kShowWordsY); !shown) return shown;
        if (auto clicked = ClickOptions(
                kWordsX + 40, kWordsY + kWordRowTop + kWordRowHeight * row + kWordRowHeight / 2);
            !clicked)
            return clicked;
        x.TypeText(word);
        if (!frames(4)) return ::testing::AssertionFailure() << "no frames after the word";
        return ::testing::AssertionSuccess();
    }
    // Apply, pressed until the client logs its count-th (a click may be
    // lost on a loaded machine; pressing again writes nothing new).
    ::testing::AssertionResult Apply(size_t count) {
        const std::string line = "OptionsGump::Apply: save config options.";
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (auto clicked = ClickOptions(kApplyX, kApplyY); !clicked) return clicked;
            if (WaitForLogLines(report, line, count, std::chrono::seconds(10)).size() >= count)
                break;
        }
        if (WaitForLogLines(report, line, count, std::chrono::seconds(10)).size() < count)
            return ::testing::AssertionFailure() << "no Apply: " << ReadFile(report);
        // The pointer rests where it lights nothing the pictures hold.
        x.FakeMotion(window, 630, 470);
        if (!frames(4)) return ::testing::AssertionFailure() << "no frames after Apply";
        return ::testing::AssertionSuccess();
    }
};

// "twbscene.lst": each word's units plus 13, then the unit 23.
std::string WordFile(const std::vector<std::string>& words) {
    std::string bytes;
    for (const std::string& word : words) {
        for (char c : word) {
            bytes += static_cast<char>(c + 13);
            bytes += '\0';
        }
        bytes += std::string("\x17\0", 2);
    }
    return bytes;
}

class SharedFolderRoadTest : public tw::test::TwTest {};

TEST_F(SharedFolderRoadTest, TwoClientsApplyingTheirOwnChangesKeepEachOthers) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const std::string sample = road.sample();
    const std::string words = ReadFile(sample + "/twbscene.lst");
    ASSERT_EQ(words, WordFile({"darn", "drat"}));

    // B, a client started in the same folder: its report is number 1.
    std::unique_ptr<ClientProcess> second;
    auto startSecond = [&](const char* output) -> XWindow {
        char here[4096];
        if (!getcwd(here, sizeof here) || chdir(sample.c_str()) != 0) return 0;
        second = std::make_unique<ClientProcess>(std::vector<std::string>{TWCLIENT_PATH},
                                                 std::vector<std::string>{}, dir() + "/" + output);
        if (chdir(here) != 0) return 0;
        for (int i = 0; i < 1200 && second->Running(); ++i) {
            Window root = DefaultRootWindow(x.display()), parent, *children = nullptr;
            unsigned int count = 0;
            XWindow found = 0;
            if (XQueryTree(x.display(), root, &root, &parent, &children, &count)) {
                for (unsigned int c = 0; c < count && !found; ++c)
                    if (children[c] != road.window() && x.WindowName(children[c]) == "Tarrowmere")
                        found = children[c];
                if (children) XFree(children);
            }
            if (found) {
                // Beside the first window, over its lower right corner.
                XMoveWindow(x.display(), found, 370, 280);
                XSync(x.display(), False);
                return found;
            }
            usleep(50000);
        }
        return 0;
    };
    const XWindow secondWindow = startSecond("second.txt");
    ASSERT_NE(secondWindow, 0u) << ReadFile(dir() + "/second.txt");
    Player a{x, road.window(), [&road](int n) { return road.frames(n); }, road.report()};
    Player b{x, secondWindow,
             [&](int n) { return tw::test::WaitForFrames(x, secondWindow, *second, n); },
             sample + "/TWReport1.log"};
    ASSERT_EQ(WaitForLogLines(b.report, "Main Program Loop. Start.", 1).size(), 1u);

    // B enters the world too (the account it types joins the one the
    // folder remembers); the guard's answer completes its entry.
    ASSERT_TRUE(b.Front());
    tw::test::TypeAccount(x, b.window, "guest", "secret");
    ASSERT_EQ(road.lines("login 0x80", 2).size(), 2u) << ReadFile(b.report);
    ASSERT_TRUE(b.frames(4));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 2).size(), 2u) << ReadFile(b.report);
    ASSERT_TRUE(b.frames(4));
    x.DoubleClick(b.window, 335, 154);
    ASSERT_EQ(road.lines("game 0x5D", 2).size(), 2u) << ReadFile(b.report);
    ASSERT_EQ(road.lines(tw::test::kInWorldLine, 2).size(), 2u) << ReadFile(b.report);
    x.FakeMotion(b.window, 620, 20);
    ASSERT_TRUE(b.frames(10));
    x.TypeText("hello");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(b.report);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(b.frames(6));

    // A: music on (the sample has it off), the word "alpha", a speech hue.
    ASSERT_TRUE(a.OpenOptions());
    ASSERT_TRUE(a.Item(1));
    const std::vector<std::uint16_t> musicOn = a.Control(1);
    ASSERT_TRUE(a.Tab(9));
    ASSERT_TRUE(a.AddWord(2, "alpha"));
    ASSERT_TRUE(a.Tab(7));
    ASSERT_TRUE(a.PickHue(0, 2, 5));
    const std::vector<std::uint16_t> speechHue = a.Control(0);
    ASSERT_TRUE(a.Apply(1));

    // B, which read the files before A's Apply: footsteps off, the word
    // "beta", an emote hue.
    ASSERT_TRUE(b.OpenOptions());
    const std::vector<std::uint16_t> musicOff = b.Control(1);
    ASSERT_NE(musicOff, musicOn) << "B shows the music as it read it";
    const std::vector<std::uint16_t> footstepsOn = b.Control(2);
    ASSERT_TRUE(b.Item(2));
    const std::vector<std::uint16_t> footstepsOff = b.Control(2);
    ASSERT_NE(footstepsOff, footstepsOn);
    ASSERT_TRUE(b.Tab(9));
    ASSERT_TRUE(b.AddWord(2, "beta"));
    ASSERT_TRUE(b.Tab(7));
    const std::vector<std::uint16_t> emoteBefore = b.Control(1);
    ASSERT_TRUE(b.PickHue(1, 6, 14));
    const std::vector<std::uint16_t> emoteHue = b.Control(1);
    ASSERT_NE(emoteHue, emoteBefore);
    ASSERT_TRUE(b.Apply(1));
    // B's page shows A's word beside its own.
    ASSERT_TRUE(b.Tab(9));
    const std::vector<std::uint16_t> bothWords = b.Words();

    // Later Applies of either client, each with a change of its own on the
    // play tab, keep the other's.
    ASSERT_TRUE(a.Front());
    ASSERT_TRUE(a.Tab(8));
    ASSERT_TRUE(a.Item(0));  // walk round what stands in the way: off
    ASSERT_TRUE(a.Apply(2));
    ASSERT_TRUE(b.Front());
    ASSERT_TRUE(b.Tab(8));
    ASSERT_TRUE(b.Item(1));  // hold Tab for war: off
    ASSERT_TRUE(b.Apply(2));

    x.SendDeleteWindow(b.window);
    EXPECT_EQ(second->Wait(), 0) << ReadFile(dir() + "/second.txt");
    const std::string cfg = ReadFile(sample + "/tw.cfg");
    for (const char* line : {"\r\nMusic=on\r\n", "\r\nFootsteps=off\r\n",
                             "\r\nAllowPathfind=off\r\n", "\r\nHoldTabForCombat=off\r\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line << " in " << cfg;
    EXPECT_EQ(ReadFile(sample + "/twbscene.lst"), WordFile({"darn", "drat", "alpha", "beta"}));
    const std::string hues = ReadFile(sample + "/chardata.mul");
    ASSERT_EQ(hues.size(), 20u);
    // The first character's speech hue (the picker's row 2, column 5, in
    // the second shade it opens with) and its emote hue (row 6, column 14).
    auto hue = [&hues](int at) {
        return static_cast<unsigned char>(hues[at]) | static_cast<unsigned char>(hues[at + 1]) << 8;
    };
    EXPECT_EQ(hue(0), 2 + 100 * 2 + 5 * 5 + 1);
    EXPECT_EQ(hue(10), 2 + 100 * 6 + 5 * 14 + 1);
    for (const char* report : {"TWReport0.log", "TWReport1.log"})
        EXPECT_EQ(ReadFile(sample + "/" + report).find(".changed"), std::string::npos) << report;

    // B starts again: every change is in its options window.
    const XWindow again = startSecond("again.txt");
    ASSERT_NE(again, 0u) << ReadFile(dir() + "/again.txt");
    Player c{x, again, [&](int n) { return tw::test::WaitForFrames(x, again, *second, n); },
             sample + "/TWReport1.log"};
    ASSERT_TRUE(c.Front());
    tw::test::TypeAccount(x, c.window, "", "secret");
    ASSERT_EQ(road.lines("login 0x80", 3).size(), 3u) << ReadFile(c.report);
    ASSERT_TRUE(c.frames(4));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 3).size(), 3u);
    ASSERT_TRUE(c.frames(4));
    x.DoubleClick(c.window, 335, 154);
    ASSERT_EQ(road.lines("game 0x5D", 3).size(), 3u);
    ASSERT_EQ(road.lines(tw::test::kInWorldLine, 3).size(), 3u);
    x.FakeMotion(c.window, 620, 20);
    ASSERT_TRUE(c.frames(10));
    x.TypeText("hello");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 3).size(), 3u);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(c.OpenOptions());
    EXPECT_EQ(c.Control(1), musicOn);
    EXPECT_EQ(c.Control(2), footstepsOff);
    ASSERT_TRUE(c.Tab(7));
    EXPECT_EQ(c.Control(0), speechHue);
    EXPECT_EQ(c.Control(1), emoteHue);
    ASSERT_TRUE(c.Tab(9));
    ASSERT_TRUE(c.ClickOptions(kShowWordsX, kShowWordsY));
    x.FakeMotion(c.window, 630, 470);
    ASSERT_TRUE(c.frames(4));
    EXPECT_EQ(c.Words(), bothWords);
    x.SendDeleteWindow(c.window);
    EXPECT_EQ(second->Wait(), 0) << ReadFile(dir() + "/again.txt");

    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
}  // namespace shared_folder_road
