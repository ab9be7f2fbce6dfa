// What every window's mouse handling shares: the double-click time across
// the clock's wrap, the click rule, and the drag that moves a window.
#include <gtest/gtest.h>

#include "Clock.h"
#include "GumpTestSupport.h"
#include "gumps/ClickTiming.h"

namespace {

using tw::test::TestGump;

M_DWORD s_dragAndClickNow = 0;
M_DWORD Now() {
    return s_dragAndClickNow;
}

TEST(WithinDoubleClickTest, TakesTheUnsignedDifferenceUpTo250Ms) {
    struct Case {
        M_DWORD since, now;
        BOOL within;
    };
    const Case cases[] = {
        {1000, 1000, TRUE},
        {1000, 1250, TRUE},
        {1000, 1251, FALSE},
        // The clock wrapped between the presses.
        {0xFFFFFFF0u, 0x10u, TRUE},
        {0xFFFFFFF0u, 0x100u, FALSE},
        // A clock that went back is not a quick second press.
        {2000, 1999, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinDoubleClick(c.since, c.now), c.within) << c.since << " to " << c.now;
}

class ClickRuleTest : public tw::test::GumpTest {};

TEST_F(ClickRuleTest, ASecondPressInTimeDoublesAndALateClickExpiresOnce) {
    SetTimeSourceForTests(Now);
    s_dragAndClickNow = 0xFFFFFF80u;  // the clock wraps during the clicks
    ClickTiming click;
    click.Press(10, 10);
    s_dragAndClickNow += 250;
    EXPECT_FALSE(click.Expired()) << "still pending at the double-click time";
    click.Press(12, 10);
    EXPECT_EQ(click.state, 2);
    click.Clear();

    click.Press(10, 10);
    EXPECT_FALSE(click.MovedFrom(14, 6));
    EXPECT_TRUE(click.MovedFrom(15, 10));
    EXPECT_TRUE(click.MovedFrom(10, 5));
    s_dragAndClickNow += 251;
    EXPECT_TRUE(click.Expired());
    EXPECT_EQ(click.state, 0);
    EXPECT_FALSE(click.Expired()) << "a click expires once";
    click.Press(10, 10);
    EXPECT_EQ(click.state, 1) << "a press after the expiry starts anew";
}

class DragMoveTest : public tw::test::GumpTest {};

TEST_F(DragMoveTest, TheWindowFollowsThePointerFromTheGrabPointAndStaysOnTheScreen) {
    UseScreen(640, 480);
    TestGump* window = Open(100, 100, 200, 100);
    TestGump* part = Open(20, 30, 50, 20, window);
    window->grabX = 40;
    window->grabY = 10;
    window->DragMove(55, 4);
    EXPECT_EQ(window->x, 115);
    EXPECT_EQ(window->y, 94);
    // A part that took the press moves its window by the pointer's move
    // within the part.
    window->DragMove(13, 17, 3, 7);
    EXPECT_EQ(window->x, 125);
    EXPECT_EQ(window->y, 104);
    EXPECT_EQ(part->x, 20) << "the part keeps its place in the window";
    // Dragged far away, 50 pixels of it stay on the screen.
    window->DragMove(-5000, 5000);
    EXPECT_EQ(window->x, 50 - 200);
    EXPECT_EQ(window->y, 480 - 50);
}

}  // namespace
