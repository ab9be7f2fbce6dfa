// ./run.sh shows the client on an Xvfb of its own when no display is set,
// and a newcomer without a display sees only that screen: it must hold the
// whole window where the client places it, the border included.  The
// screen is the one run.sh itself gives its Xvfb.
#include <optional>
#include <regex>
#include <string>

#include "support/ClientRun.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros come after the test framework.
#include <X11/Xlib.h>

namespace {

struct RunShScreen {
    int width;
    int height;
    int depth;
};

// The "-screen 0 WxHxD" of run.sh's Xvfb.
std::optional<RunShScreen> ReadRunShScreen() {
    const std::string script = tw::test::ReadFile(TW_SOURCE_DIR "/run.sh");
    static const std::regex kRunShScreen("-screen 0 ([0-9]+)x([0-9]+)x([0-9]+)");
    std::smatch m;
    if (!std::regex_search(script, m, kRunShScreen)) return std::nullopt;
    return RunShScreen{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

using RunScreenTest = tw::test::TwTest;

TEST_F(RunScreenTest, HoldsTheWholeWindowWithItsBorder) {
    const std::optional<RunShScreen> screen = ReadRunShScreen();
    ASSERT_TRUE(screen) << "run.sh gives its Xvfb no -screen 0 WxHxD";
    tw::test::XvfbOptions options;
    options.width = screen->width;
    options.height = screen->height;
    options.depth = screen->depth;
    tw::test::XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    ASSERT_TRUE(tw::test::MakeSampleInstallation(MKINSTALL_PATH, "MouseThread=off\n"))
        << tw::test::ReadFile("mkinstall.txt");
    tw::test::ClientProcess client(TWCLIENT_PATH);
    tw::test::XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = tw::test::WaitForClientWindow(x, client);
    ASSERT_NE(window, 0u) << tw::test::ReadFile("stderr.txt");

    // Without a window manager the window stays a child of the root where
    // the client put it; (left, top) is the outer corner of its border.
    Window root;
    int left, top;
    unsigned width, height, border, depth;
    ASSERT_TRUE(
        XGetGeometry(x.display(), window, &root, &left, &top, &width, &height, &border, &depth));
    const int right = left + static_cast<int>(width + 2 * border);
    const int bottom = top + static_cast<int>(height + 2 * border);
    const int screenWidth = DisplayWidth(x.display(), DefaultScreen(x.display()));
    const int screenHeight = DisplayHeight(x.display(), DefaultScreen(x.display()));
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, screenWidth) << "the window's right edge, border included";
    EXPECT_LE(bottom, screenHeight) << "the window's bottom edge, border included";

    x.SendDeleteWindow(window);
    EXPECT_EQ(client.Wait(), 0) << tw::test::ReadFile("stderr.txt");
}

}  // namespace
