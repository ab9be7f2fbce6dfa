// The course map through the communication module's handlers of its messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "CommDialogFixture.h"
#include "comm/WrittenMessages.h"
#include "config/Config.h"
#include "dialogs/CourseGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "resources/HueManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/WorldFormats.h"
#include "world/Obj.h"

namespace {

using tw::test::Bytes;
using Point = CCourseGump::Point;

constexpr M_DWORD kMap = 0x40000700;

class CourseGumpTest : public tw::test::CommDialogTest {
protected:
    void SetUp() override {
        CommDialogTest::SetUp();
        // A round island in the middle of a 1280 x 1024 world picture.
        const int columns = 1280, rows = 1024;
        std::vector<bool> land(static_cast<size_t>(columns) * rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                land[static_cast<size_t>(y) * columns + x] =
                    std::hypot(x - 128.0, y - 128.0) < 90 + 20 * std::sin(x / 9.0);
        ASSERT_TRUE(tw::datafiles::WriteBytes("multimap.rle",
                                              tw::datafiles::EncodeMultimap(columns, rows, land)));
        // The ramp: light shallows to dark heights.
        for (int i = 0; i < 32; ++i)
            HueManager::hueTable[348].colors[i] =
                static_cast<M_WORD>((20 - i / 2) << 10 | (18 - i / 3) << 5 | (10 - i / 4));
        map = new CItemObj(kMap, 5355, 0, TRUE);
        RegisterWrittenMessageHandlers();
    }

    // The server's 0x56 for the map, with the point as it goes on the wire.
    static void ServerPlot(int command, int index, int wireX, int wireY) {
        const Bytes m =
            tw::test::Msg(0x56).u32(kMap).u8(command).u8(index).u16(wireX).u16(wireY).bytes();
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }

    // Message 0x90 for the map: the world from (0, 0) to (1024, 1024) in
    // 200 x 150 pixels.
    CCourseGump* Open(int art = CCourseGump::kDensityArt, M_WORD w = 200, M_WORD h = 150) {
        const M_WORD words[6] = {0, 0, 1024, 1024, w, h};
        return CCourseGump::Open(map, art, words);
    }

    // A click at a point of the gump (at 0, 0 on the screen), alone.
    void Click(int x, int y) {
        MoveTo(x, y);
        Press(x, y);
        Frame();
        Release(x, y);
        Frame();
        Advance(300);
        Frame();
    }
    // A pin pressed and carried to (x, y), where the button is let go.
    void Drag(Point from, Point to) {
        MoveTo(from.x, from.y);
        Press(from.x, from.y);
        Frame();
        MoveTo(from.x + 10, from.y);
        Frame();
        MoveTo(to.x, to.y);
        Frame();
        Release(to.x, to.y);
        Frame();
    }
    // The map-plot message of a command, index and picture point.
    static Bytes Plot(int command, int index, int x, int y) {
        const M_WORD wx = static_cast<M_WORD>(x - 24), wy = static_cast<M_WORD>(y - 31);
        return Bytes{0x56,
                     0x40,
                     0x00,
                     0x07,
                     0x00,
                     static_cast<M_BYTE>(command),
                     static_cast<M_BYTE>(index),
                     static_cast<M_BYTE>(wx >> 8),
                     static_cast<M_BYTE>(wx),
                     static_cast<M_BYTE>(wy >> 8),
                     static_cast<M_BYTE>(wy)};
    }
    std::vector<Point> Pins(CCourseGump* gump) { return gump->Pins(); }

    CItemObj* map = nullptr;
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

}  // namespace
