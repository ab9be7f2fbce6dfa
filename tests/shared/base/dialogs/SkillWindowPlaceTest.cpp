// Where the skill window stands when the play window does not stand at the
// screen's corner: it is placed and kept on the screen as every window of
// its kind, not measured from the play window.
#include <gtest/gtest.h>

#include "FrameBuf.h"
#include "SkillGumpFixture.h"
#include "dialogs/SkillGump.h"

namespace {

class SkillWindowPlaceTest : public tw::test::SkillGumpFixture {};

TEST_F(SkillWindowPlaceTest, TheWindowStandsOnTheScreenWhereverThePlayWindowStands) {
    // The play window moved right and down.
    g_viewX = 160;
    g_viewY = 60;
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    RECT r = gump->ScreenRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);

    // Dragged by its frame above the list to the screen's right edge, at
    // least 50 pixels of it stay on the screen.
    const M_WORD* pixels = gump->FramePixels(0);
    const int pitch = FramePitch(gump->FrameWidth(0));
    int gx = -1, gy = 30;
    for (int x = 40; x < gump->width - 40 && gx < 0; ++x)
        if (pixels[gy * pitch + x] != 0) gx = x;
    ASSERT_GE(gx, 0) << "a point of the frame above the list";
    int sx = 0, sy = 0;
    ScreenPoint(gump, gx, gy, &sx, &sy);
    MoveTo(sx, sy);
    Frame();
    Press(sx, sy);
    MoveTo(g_displayWidth - 1, sy);
    Frame();
    Release(g_displayWidth - 1, sy);
    r = gump->ScreenRect();
    EXPECT_GT(r.left, 100) << "it moved";
    EXPECT_LE(r.left, g_displayWidth - 50);
}

}  // namespace
