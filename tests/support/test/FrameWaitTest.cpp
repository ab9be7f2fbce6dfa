// The wait for a client's frames when the window it watches goes: the
// requests the wait makes on it fail, and Xlib's own handler for that would
// end the whole test program, every later test with it.  The wait ends
// instead and fails the test that waited, saying whether the client runs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "support/ClientRun.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros come after the test framework.
#include <X11/Xlib.h>

namespace {

using FrameWaitTest = tw::test::TwTest;

TEST_F(FrameWaitTest, AWindowGoneWhileItsFramesAreAwaitedFailsTheWaitAlone) {
    tw::test::XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    // The window of another program, gone by the time the wait begins.
    tw::test::XvfbClient other;
    ASSERT_NE(other.display(), nullptr);
    const Window window = XCreateSimpleWindow(other.display(), DefaultRootWindow(other.display()),
                                              0, 0, 20, 20, 0, 0, 0);
    XMapWindow(other.display(), window);
    XSync(other.display(), False);
    XDestroyWindow(other.display(), window);
    XSync(other.display(), False);

    tw::test::XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    tw::test::ClientProcess client({"/bin/sleep", "30"}, {}, "sleep.txt");
    bool waited = true;
    EXPECT_NONFATAL_FAILURE(waited = tw::test::WaitForFrames(x, window, client, 3),
                            "the window went; the client still runs");
    EXPECT_FALSE(waited);
    // The test's connection still serves.
    EXPECT_EQ(x.FindWindow("none such"), 0u);
}

}  // namespace
