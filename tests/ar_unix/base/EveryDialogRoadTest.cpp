// Every window of play that the sample shard can bring, end to end through
// ./run.sh and only through X input: each is opened by the key, the word or
// the click that opens it in play, must show on the screen, and is closed
// again the way a player closes it, after which the screen where it stood
// is the world once more.  The windows with road tests of their own (the
// containers and the amount, the shop and bill, the trade, the books, the
// bulletin board, the map and the chat) are opened there; the journal, the
// fighting style window and the HTML window by the desktop's road test.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "support/GoldenImage.h"
#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::Image16;
using tw::test::ReadFile;
using tw::test::XvfbClient;

// Where the pointer rests between two windows.
constexpr int kRestX = 620, kRestY = 470;

struct EveryDialogArea {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

// Where a window appeared between two screens.  Not the bounds of every
// changed pixel: the world changes meanwhile too (a figure turning on its
// own, a line fading), and a box stretched over those would put the click
// meant for the window beside it.  The screen is cut into cells; a cell
// counts when a quarter of its pixels changed, and the window is what
// changed in and next to the largest group of touching cells.
EveryDialogArea EveryDialogChange(const Image16& before, const Image16& after) {
    constexpr int kCell = 8;
    const int width = std::min(before.width, after.width);
    const int height = std::min(before.height, after.height);
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<int> changed(static_cast<size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (before.at(x, y) != after.at(x, y)) ++changed[(y / kCell) * columns + x / kCell];
    std::vector<int> group(changed.size(), -1);
    std::vector<int> sizes;
    for (size_t start = 0; start < changed.size(); ++start) {
        if (changed[start] * 4 < kCell * kCell || group[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        std::vector<size_t> open{start};
        group[start] = id;
        while (!open.empty()) {
            const size_t cell = open.back();
            open.pop_back();
            ++sizes[id];
            const int cx = static_cast<int>(cell % columns), cy = static_cast<int>(cell / columns);
            for (int ny = std::max(cy - 1, 0); ny <= std::min(cy + 1, rows - 1); ++ny)
                for (int nx = std::max(cx - 1, 0); nx <= std::min(cx + 1, columns - 1); ++nx) {
                    const size_t next = static_cast<size_t>(ny) * columns + nx;
                    if (group[next] >= 0 || changed[next] * 4 < kCell * kCell) continue;
                    group[next] = id;
                    open.push_back(next);
                }
        }
    }
    EveryDialogArea area;
    if (sizes.empty()) return area;
    const int largest =
        static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    // The group's cells and one more round them: a window's edge cells
    // (rounded corners, a thin frame) may change too little to count.
    int cellLeft = columns, cellTop = rows, cellRight = -1, cellBottom = -1;
    for (size_t cell = 0; cell < group.size(); ++cell) {
        if (group[cell] != largest) continue;
        cellLeft = std::min(cellLeft, static_cast<int>(cell % columns));
        cellRight = std::max(cellRight, static_cast<int>(cell % columns));
        cellTop = std::min(cellTop, static_cast<int>(cell / columns));
        cellBottom = std::max(cellBottom, static_cast<int>(cell / columns));
    }
    area.left = width;
    area.top = height;
    for (int y = std::max(cellTop - 1, 0) * kCell; y < std::min((cellBottom + 2) * kCell, height);
         ++y)
        for (int x = std::max(cellLeft - 1, 0) * kCell;
             x < std::min((cellRight + 2) * kCell, width); ++x) {
            if (before.at(x, y) == after.at(x, y)) continue;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x);
            area.bottom = std::max(area.bottom, y);
        }
    return area;
}

class EveryDialogRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryDialogRoadTest, EachWindowOpensAsInPlayAndClosesAgain) {
    // Each picture of the world is taken once the lines have gone.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(GetParam(), tw::test::kNoFadeWait)
                                         .Macros("F2 0 0 0\nOpen Status\n########\n"
                                                 "F3 0 0 0\nOpen Overview\n########\n"
                                                 "F4 0 0 0\nOpen Paperdoll\n########\n"
                                                 "F7 0 0 0\nTargetNext\n########\n"
                                                 "F8 0 0 0\nCloseGumps\n########\n")
                                         .RunSeconds(400)
                                         .Rest(kRestX, kRestY));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    // The screen once the pointer rests and the lines over the heads
    // are gone: the same over a second, for a loaded machine may draw the
    // rest of a change late.
    auto settled = [&] {
        x.FakeMotion(window, kRestX, kRestY);
        EXPECT_TRUE(road.WaitForFade());
        Image16 shown = road.picture();
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            Image16 again = road.picture();
            if (again.pixels == shown.pixels) break;
            shown = std::move(again);
        }
        return shown;
    };
    // Whether a window that changed the screen from before to open has
    // gone: hardly any of the pixels it changed still show it.  Not that
    // its place shows before exactly: the world under it may move meanwhile
    // (a figure turning, a line fading), more so on a loaded machine.
    auto closes = [&](const Image16& before, const Image16& open, const EveryDialogArea& area) {
        x.FakeMotion(window, kRestX, kRestY);
        for (int i = 0; i < 60; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const Image16 now = road.picture();
            long changed = 0, still = 0;
            for (int py = area.top; py <= area.bottom; ++py)
                for (int px = area.left; px <= area.right; ++px) {
                    if (open.at(px, py) == before.at(px, py)) continue;
                    ++changed;
                    if (now.at(px, py) == open.at(px, py)) ++still;
                }
            if (still * 20 < changed) return true;
        }
        return false;
    };
    auto closedBy = [&](const std::function<void()>& close, const Image16& before,
                        const Image16& open, const EveryDialogArea& area) {
        close();
        return closes(before, open, area);
    };
    auto say = [&](const std::string& words) {
        x.TypeText(words);
        x.PressKey(XK_Return);
    };
    auto rightClick = [&](int px, int py) {
        x.FakeMotion(window, px, py);
        EXPECT_TRUE(road.frames(2));
        x.FakeButton(3, true);
        x.FakeButton(3, false);
    };

    // Opens a window, checks that it shows, and closes it where it shows.
    // A small window could lose to a figure that played its idle animation
    // between the pictures before and after it opened: the world before it
    // is taken settled.
    struct PlayWindow {
        const char* name;
        std::function<void()> open;
        std::function<void(const EveryDialogArea&)> close;
        bool small = false;
    };
    auto byRightClick = [&](const EveryDialogArea& a) { rightClick(a.centreX(), a.centreY()); };
    const PlayWindow windows[] = {
        {"the status sheet",
         [&] {
             x.FakeMotion(window, 130, 400);
             EXPECT_TRUE(road.frames(3));
             x.PressKey(XK_F2);
         },
         byRightClick},
        {"the radar", [&] { x.PressKey(XK_F3); }, byRightClick},
        {"the paperdoll", [&] { x.PressKey(XK_F4); }, byRightClick},
        {"a sign", [&] { say("sign"); }, byRightClick},
        // The server waits for the hue: only OK, at the bottom right, closes
        // the picker.
        {"the hue picker", [&] { say("hue"); },
         [&](const EveryDialogArea& a) { x.Click(window, a.right - 42, a.bottom - 20); }},
        {"the server's own window", [&] { say("gump"); }, byRightClick},
        {"a menu of pictures", [&] { say("menu"); }, byRightClick},
        // Its lines and buttons fill the middle: a right click beside them.
        {"a menu of words", [&] { say("choose"); },
         [&](const EveryDialogArea& a) { rightClick(a.right - 20, a.top + 20); }},
        {"a text query", [&] { say("query"); },
         [&](const EveryDialogArea&) {
             x.TypeText("red");
             x.PressKey(XK_Return);
         }},
        // The arrow takes no clicks: the shard hides it when asked.
        {"the pointer arrow", [&] { say("arrow"); },
         [&](const EveryDialogArea&) { say("arrow off"); }, true},
        // A target bar only goes with its mobile or with the windows that
        // the macro closes.
        {"a target bar", [&] { x.PressKey(XK_F7); },
         [&](const EveryDialogArea&) { x.PressKey(XK_F8); }, true},
    };
    // The world before each window: at first once the lines over the heads
    // have gone, then as the last window left it (it may have changed since
    // the start, away from where that window stood).
    Image16 before = settled();
    for (const PlayWindow& w : windows) {
        SCOPED_TRACE(w.name);
        if (w.small) before = settled();
        w.open();
        const Image16 open = settled();
        const EveryDialogArea area = EveryDialogChange(before, open);
        ASSERT_FALSE(area.empty()) << "nothing opened";
        EXPECT_TRUE(closedBy([&] { w.close(area); }, before, open, area))
            << "still open, at (" << area.left << ", " << area.top << ")-(" << area.right << ", "
            << area.bottom << ")";
        before = road.picture();
    }
    EXPECT_EQ(road.lines("game 0xAC", 1).size(), 1u) << "the query's answer";
    EXPECT_EQ(road.lines("game 0xB1", 1).size(), 1u) << "the server's window's answer";

    // The profile, from the paperdoll's scroll.
    const Image16 beforeDoll = before;
    x.PressKey(XK_F4);
    const Image16 withDoll = settled();
    x.DoubleClick(window, 378 + 37, 206);
    ASSERT_EQ(road.lines("game 0xB8", 1).size(), 1u) << ReadFile(road.report());
    const Image16 withProfile = settled();
    const EveryDialogArea profile = EveryDialogChange(withDoll, withProfile);
    ASSERT_FALSE(profile.empty()) << "no profile";
    EXPECT_TRUE(closedBy([&] { rightClick(profile.centreX(), profile.centreY()); }, withDoll,
                         withProfile, profile))
        << "the profile is still open";
    EXPECT_TRUE(closedBy([&] { rightClick(378 + 100, 60); }, beforeDoll, withDoll,
                         EveryDialogChange(beforeDoll, withDoll)))
        << "the paperdoll is still open";

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, EveryDialogRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
