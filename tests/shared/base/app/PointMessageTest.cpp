// The pointing arrow through the application's handler of its message.
#include <gtest/gtest.h>

#include "AppGumpFixture.h"
#include "dialogs/PointGump.h"
#include "gumps/GumpManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "view/WorldView.h"
#include "world/Player.h"

namespace {

using namespace tw::test;
using tw::datafiles::Rgb555;

constexpr M_WORD kMark = Rgb555(8, 8, 8);

class PointGumpTest : public AppStatusDialogTest {
protected:
    // The direction art the frame shows, by the mark in its top row.
    static int ShownDirection(PointGump* arrow) {
        for (int d = 0; d < 8; ++d)
            if (arrow->FramePixels(0)[d * 2] == kMark) return d;
        return -1;
    }
};

TEST_F(PointGumpTest, HidingAndShowingAgainKeepsTheOneArrow) {
    Dispatch(Msg(0xBA).u8(1).u16(300).u16(400));
    CGump* arrow = CGumpManager::arrowGump;
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsPointGump());
    EXPECT_TRUE(arrow->visible);
    Dispatch(Msg(0xBA).u8(0).u16(0).u16(0));
    EXPECT_EQ(CGumpManager::arrowGump, arrow);
    EXPECT_FALSE(arrow->visible);
    Dispatch(Msg(0xBA).u8(1).u16(310).u16(410));
    EXPECT_EQ(CGumpManager::arrowGump, arrow);
    EXPECT_TRUE(arrow->visible);
    EXPECT_EQ(static_cast<PointGump*>(arrow)->targetX, 310);
    EXPECT_EQ(static_cast<PointGump*>(arrow)->targetY, 410);
    // Closing every gump leaves it.
    CGumpManager::CloseAllGumps();
    EXPECT_EQ(CGumpManager::arrowGump, arrow);
}

}  // namespace
