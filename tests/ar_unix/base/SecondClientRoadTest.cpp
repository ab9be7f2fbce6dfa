// A second client beside the first in the same installation, as README
// says to start one: while ./run.sh runs, the client's program started in
// the sample folder, on the same display.  Both reach the world through
// the one sample shard, the speech and steps of each reach the shard, and
// each is answered on its own connection: a client walks on only as its
// steps are acknowledged.  One client's logout leaves the other playing.
#include <chrono>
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

namespace {

using tw::test::ClientProcess;
using tw::test::LogHex;
using tw::test::ReadFile;
using tw::test::XvfbClient;

using SecondClientRoadTest = tw::test::TwTest;

TEST_F(SecondClientRoadTest, TwoClientsOfOneFolderPlayAtOnceAndOneLeavesTheOtherPlaying) {
    // Room for the second window beside the first.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16, tw::test::kNoFadeWait)
                                         .Screen(1400, 768)
                                         .Word("first here"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window first = road.window();

    // README's way: the client's program, started in the sample folder.
    ClientProcess second(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\"", road.sample(), TWCLIENT_PATH}, {},
        dir() + "/second.txt");
    Window other = 0;
    for (int i = 0; i < 600 && other == 0 && second.Running(); ++i) {
        other = tw::test::OtherClientWindow(x, first);
        if (other == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(other, 0u) << ReadFile(dir() + "/second.txt");
    XMoveWindow(x.display(), other, 700, 10);
    XSync(x.display(), False);
    auto frames = [&](Window window, int count) {
        return window == first ? road.frames(count)
                               : tw::test::WaitForFrames(x, other, second, count);
    };
    ASSERT_TRUE(frames(other, 3));

    // The second client into the world: its account, the shard, the
    // character and a word of its own.
    const std::string secondReport = road.sample() + "/TWReport1.log";
    tw::test::TypeAccount(x, other, "second", "secret");
    ASSERT_EQ(road.lines("login 0x80", 2).size(), 2u) << ReadFile(secondReport);
    ASSERT_TRUE(frames(other, 4));
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x91", 2).size(), 2u) << ReadFile(secondReport);
    ASSERT_TRUE(frames(other, 4));
    x.DoubleClick(other, 335, 154);
    ASSERT_EQ(road.lines("game 0x5D", 2).size(), 2u) << ReadFile(secondReport);
    ASSERT_EQ(road.lines(tw::test::kInWorldLine, 2).size(), 2u) << ReadFile(secondReport);
    ASSERT_TRUE(frames(other, 10));

    // Each says something and walks: more steps than a client sends
    // before the shard acknowledges one, so that every step logged shows
    // the one before it acknowledged to that client.  The pointer rests
    // in the window that takes the keys.
    size_t said = 1, steps = 0;
    auto play = [&](Window window, const std::string& words, unsigned long key) {
        SCOPED_TRACE(words);
        x.FakeMotion(window, 620, 20);
        x.TypeText(words);
        x.PressKey(XK_Return);
        ++said;
        const std::vector<std::string> speech = road.lines("game 0x03", said);
        ASSERT_EQ(speech.size(), said) << ReadFile(road.report()) << ReadFile(secondReport);
        EXPECT_NE(speech.back().find(LogHex(words)), std::string::npos) << speech.back();
        ASSERT_TRUE(frames(window, 6));
        for (int step = 0; step < 6; ++step) {
            x.PressKey(key);
            ++steps;
            ASSERT_EQ(road.lines("game 0x02", steps).size(), steps)
                << ReadFile(road.report()) << ReadFile(secondReport);
            ASSERT_TRUE(frames(window, 6));
            // A repeated key waits until the last step has been played.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    };
    ASSERT_NO_FATAL_FAILURE(play(other, "second here", XK_Up));
    ASSERT_NO_FATAL_FAILURE(play(first, "first again", XK_Right));

    // The second leaves (its window closed: it logs out and ends); the
    // first plays on.
    x.SendDeleteWindow(other);
    EXPECT_EQ(second.Wait(), 0) << ReadFile(dir() + "/second.txt");
    EXPECT_EQ(road.lines("game 0x01", 1).size(), 1u) << "the second's logout";
    EXPECT_NE(ReadFile(secondReport).find("Main Program Loop. End."), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(play(first, "still here", XK_Left));

    road.Close();
    EXPECT_EQ(road.lines("game 0x01", 2).size(), 2u) << "the first's logout";
    road.ExpectCleanReport();
}

}  // namespace
