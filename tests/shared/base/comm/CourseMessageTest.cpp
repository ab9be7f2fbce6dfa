// The course map through the communication module's handlers of its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "comm/CommServices.h"
#include "comm/WrittenMessages.h"
#include "config/Config.h"
#include "dialogs/CourseGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpDraw.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "shared/base/dialogs/CourseGumpFixture.h"
#include "support/ServerMessage.h"
#include "support/datafiles/WorldFormats.h"
#include "world/Obj.h"

namespace {

using tw::test::Bytes;

// Communication's services and its handlers of the written matter's
// messages.
class CourseGumpTest : public tw::test::CourseGumpFixture {
protected:
    void InstallServices() override {
        CourseGumpFixture::InstallServices();
        InstallComm();
    }
    void SetUp() override {
        CourseGumpFixture::SetUp();
        RegisterWrittenMessageHandlers();
    }
};

TEST_F(CourseGumpTest, PinsAreAddedInsertedMovedAndRemovedByMouseAndSentAsTheyChange) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    Click(100, 100);
    EXPECT_TRUE(Sent().empty()) << "only while editing";
    EXPECT_FALSE(gump->ClearButton()->visible);

    ServerPlot(7, 1, 0, 0);
    EXPECT_TRUE(gump->Editing());
    EXPECT_TRUE(gump->ClearButton()->visible);
    EXPECT_EQ(gump->EditButton()->State(), CButtonGump::PRESSED);
    EXPECT_EQ(gump->EditButton()->x, (244 - 60) / 2);

    Click(100, 100);
    Click(180, 100);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Plot(1, 0, 100, 100), Plot(1, 0, 180, 100)}));

    // A click near the line inserts at its middle, numbered 2.
    Click(150, 104);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Plot(2, 1, 140, 100)});
    EXPECT_EQ(Pins(gump), (std::vector<Point>{{100, 100}, {140, 100}, {180, 100}}));

    // A double click adds nothing.
    MoveTo(60, 150);
    Press(60, 150);
    Release(60, 150);
    Press(60, 150);
    Release(60, 150);
    Frame();
    Advance(300);
    Frame();
    EXPECT_TRUE(Sent().empty());

    // Pin 2 carried down keeps its number; pin 1 carried out goes.
    Drag({140, 100}, {150, 140});
    EXPECT_EQ(Sent(), std::vector<Bytes>{Plot(3, 1, 150, 140)});
    EXPECT_EQ(Pins(gump), (std::vector<Point>{{100, 100}, {150, 140}, {180, 100}}));
    Drag({100, 100}, {400, 300});
    EXPECT_EQ(Sent(), std::vector<Bytes>{Plot(4, 0, 0, 0)});
    EXPECT_EQ(Pins(gump), (std::vector<Point>{{150, 140}, {180, 100}}));

    // The clear and edit buttons carry the point (0, 0): 0xFFE8, 0xFFE1.
    gump->ClearPins();
    gump->ToggleEdit();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Plot(5, 0, 0, 0), Plot(6, 0, 0, 0)}));
    EXPECT_EQ(Plot(5, 0, 0, 0)[7], 0xFF);
    EXPECT_EQ(Plot(5, 0, 0, 0)[8], 0xE8);
    EXPECT_TRUE(Pins(gump).empty());
    // Closing while editing gives editing up.
    delete gump;
    EXPECT_EQ(Sent(), std::vector<Bytes>{Plot(6, 0, 0, 0)});
}

TEST_F(CourseGumpTest, TheServersEditsArriveShiftedAndEndADragWithoutLosingItsPin) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    ServerPlot(7, 1, 0, 0);
    ServerPlot(1, 0, 76, 69);
    ServerPlot(1, 0, 156, 69);
    EXPECT_EQ(Pins(gump), (std::vector<Point>{{100, 100}, {180, 100}}));

    // The server moves pin 1 while the player carries it: the drag ends and
    // the server's index names the pin it meant.
    MoveTo(100, 100);
    Press(100, 100);
    Frame();
    MoveTo(110, 130);
    Frame();
    ASSERT_TRUE(gump->Dragging());
    ServerPlot(3, 0, 56, 49);
    EXPECT_FALSE(gump->Dragging());
    EXPECT_EQ(Pins(gump), (std::vector<Point>{{80, 80}, {180, 100}}));
    Release(110, 130);
    Frame();
    EXPECT_TRUE(Sent().empty()) << "the drag the server ended sends nothing";

    ServerPlot(7, 0, 0, 0);
    EXPECT_FALSE(gump->Editing());
    EXPECT_FALSE(gump->ClearButton()->visible);
    ServerPlot(9, 0, 0, 0);
    EXPECT_EQ(Pins(gump).size(), 2u) << "other commands are ignored";
    delete gump;
    EXPECT_TRUE(Sent().empty()) << "not editing: nothing to give up";
    ServerPlot(5, 0, 0, 0);
    EXPECT_EQ(map->pinCount, 2) << "without an open gump nothing changes";
}

// The press names its pin by index; the server's edit before the drag
// starts may put another pin at that index, which must not be carried.
TEST_F(CourseGumpTest, AnEditBetweenThePressAndTheDragLeavesThePinsAlone) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    ServerPlot(7, 1, 0, 0);
    ServerPlot(1, 0, 76, 69);
    ServerPlot(1, 0, 156, 69);
    ServerPlot(1, 0, 236, 69);
    MoveTo(180, 100);
    Press(180, 100);
    Frame();
    ServerPlot(4, 0, 0, 0);
    const std::vector<Point> left{{180, 100}, {260, 100}};
    ASSERT_EQ(Pins(gump), left);
    MoveTo(190, 130);
    Frame();
    EXPECT_FALSE(gump->Dragging());
    Release(190, 130);
    Frame();
    Advance(300);
    Frame();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Pins(gump), left);
    delete gump;
    Sent();
}

TEST_F(CourseGumpTest, HoverShowsWhereAClickWouldInsert) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    ServerPlot(7, 1, 0, 0);
    ServerPlot(1, 0, 76, 69);
    ServerPlot(1, 0, 156, 69);
    MoveTo(120, 104);
    Frame();
    EXPECT_TRUE(gump->MarkerShown());
    EXPECT_EQ(gump->Marker().x, 140);
    MoveTo(101, 101);
    Frame();
    EXPECT_FALSE(gump->MarkerShown()) << "on a pin";
}

// The look-ups of the corner art, which every picture of the map draws once
// and nothing else of the map asks for.
int g_cornerLookUps = 0;
void CountCorner(int id, bool) {
    if (id == CCourseGump::kDensityArt) ++g_cornerLookUps;
}

// The server's edits and grants mark the map out of date and the frame after
// them draws it once: each message redrew the whole map, 2,400 in a stream
// took 0.43 s.  The picture the frame shows, with the pointer elsewhere, is
// the one a map opened on the same pins builds.
TEST_F(CourseGumpTest, AStreamOfTheServersEditsIsDrawnOnceAtTheNextFrame) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    // The pointer on a window in front, off the map: no hover's hit test
    // reaches the map to build its picture before the frame draws it.
    auto* front = new CGump(600, 400, nullptr, nullptr, 1, 20, 20);
    if (M_WORD* block = front->NewFrameBlock(0, 20, 20))
        std::fill_n(block, FramePitch(20) * 20, M_WORD{0x7FFF});
    front->PutInGump(nullptr);
    MoveTo(605, 405);
    // The screen at the frame after `between`, and the pictures built for it.
    auto frameAfter = [&](const std::function<void()>& between, int* pictures) {
        g_cornerLookUps = 0;
        SetGumpArtObserverForTests(CountCorner);
        between();
        tw::test::Image16 seen = tw::test::ScreenPicture(RECT{0, 0, 244, 211});
        SetGumpArtObserverForTests(nullptr);
        *pictures = g_cornerLookUps;
        return seen.pixels;
    };
    // The map's picture, then that of a map opened now on the same pins.
    auto picture = [&] { return tw::test::FramePicture(gump).pixels; };
    auto reopened = [&] {
        gump = Open();
        EXPECT_NE(gump, nullptr);
        return picture();
    };

    int none = -1, one = -1, burst = -1;
    const std::vector<M_WORD> bare = frameAfter([] {}, &none);
    EXPECT_EQ(none, 0) << "nothing new, nothing built";
    EXPECT_NE(frameAfter([] { ServerPlot(1, 0, 76, 69); }, &one), bare)
        << "the pin shows at the next frame";
    ASSERT_GT(one, 0);
    EXPECT_EQ(picture(), reopened());

    // Every command that redraws: adds, inserts, moves, removes, a clear,
    // and editing granted and ended (ended last).
    frameAfter(
        [] {
            for (int i = 0; i < 1000; ++i) {
                const int x = 10 + i % 180, y = 10 + i * 7 % 140;
                if (i == 500)
                    ServerPlot(5, 0, 0, 0);
                else if (i % 5 == 4)
                    ServerPlot(7, (i / 5 + 1) % 2, 0, 0);
                else
                    ServerPlot(1 + i % 5, i % 7, x, y);
            }
        },
        &burst);
    EXPECT_EQ(burst, one) << "1,000 messages, one picture";
    EXPECT_FALSE(gump->Editing());
    EXPECT_GT(map->pinCount, 50);
    EXPECT_EQ(picture(), reopened());
    delete front;
}

// An edit of the server's that leaves the pins as they were does not end a
// drag; the band the next move draws shows at the next frame, as when the
// edit had not come.
TEST_F(CourseGumpTest, ADragsBandShowsThroughAnEditThatChangesNoPin) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    ServerPlot(7, 1, 0, 0);
    for (int x : {76, 156, 236}) ServerPlot(1, 0, x, 69);
    MoveTo(180, 100);
    Press(180, 100);
    Frame();
    MoveTo(190, 130);
    Frame();
    ASSERT_TRUE(gump->Dragging());
    const RECT shown{0, 0, 244, 211};
    MoveTo(150, 160);
    Frame();
    const std::vector<M_WORD> carried = tw::test::ScreenPicture(shown).pixels;
    MoveTo(190, 130);
    Frame();
    ServerPlot(4, 9, 0, 0);
    EXPECT_TRUE(gump->Dragging());
    MoveTo(150, 160);
    Frame();
    EXPECT_EQ(tw::test::ScreenPicture(shown).pixels, carried);
    Release(150, 160);
    Frame();
    delete gump;
    Sent();
}

// The band a drag draws is drawn over the picture built first: where the
// drag takes the course's line through the pin out of the picture (which
// is then built anew at the next frame), the frame shows the band as a
// move to the same point shows it.  The drag starts at a press held on a
// pin until its time is up, or comes back into the picture.
TEST_F(CourseGumpTest, TheBandIsDrawnOverTheCourseWithoutTheCarriedPinsLine) {
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    ServerPlot(7, 1, 0, 0);
    for (int x : {76, 156, 236}) ServerPlot(1, 0, x, 69);
    const RECT shown{0, 0, 244, 211};
    auto pictureAt = [&](int x, int y) {
        MoveTo(x, y);
        Frame();
        return tw::test::ScreenPicture(shown).pixels;
    };
    MoveTo(180, 100);
    Press(180, 100);
    Frame();
    Advance(1000);
    Frame();
    ASSERT_TRUE(gump->Dragging());
    const std::vector<M_WORD> held = tw::test::ScreenPicture(shown).pixels;
    const std::vector<M_WORD> carried = pictureAt(150, 160);
    pictureAt(400, 300);
    EXPECT_EQ(pictureAt(150, 160), carried) << "back into the picture";
    pictureAt(190, 130);
    EXPECT_EQ(pictureAt(180, 100), held) << "held on the pin";
    Release(180, 100);
    Frame();
    delete gump;
    Sent();
}

}  // namespace
