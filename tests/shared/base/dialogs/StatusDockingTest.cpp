// Docking status bars: the side test, joining and leaving a group, and the
// mouse that drags a bar onto another, moves a group as one and closes it.
#include <gtest/gtest.h>

#include <vector>

#include "StatusTestSupport.h"
#include "dialogs/StatusGump.h"
#include "gumps/GumpManager.h"
#include "world/Player.h"

namespace {

using namespace tw::test;
using S = CStatusGump;

class StatusDockingTest : public StatusDialogTest {
protected:
    // A bar of a new mobile with its top-left corner at (x, y).
    CStatusGump* Bar(int x, int y) {
        CStatusGump* bar = OpenStatus(MakeMobile(next_++), 300, 200);
        bar->x = x;
        bar->y = y;
        return bar;
    }
    std::vector<CStatusGump*> Members(CStatusGump* g) { return g->GroupMembers(); }

private:
    M_DWORD next_ = 0x100;
};

TEST_F(StatusDockingTest, TheSideDependsOnTheOffsetAndTheFreeNeighbours) {
    CStatusGump* partner = Bar(200, 200);
    CStatusGump* other = Bar(0, 0);
    struct Case {
        int x, y;
        int taken;  // a neighbour slot of the partner already filled, or -1
        int side;
    } cases[] = {
        {200, 200, -1, S::DOCK_BELOW},  // right on top: |dx| = |dy|, dy >= 0
        {359, 200, -1, S::DOCK_RIGHT},      {41, 200, -1, S::DOCK_LEFT},
        {200, 149, -1, S::DOCK_ABOVE},      {200, 251, -1, S::DOCK_BELOW},
        {360, 200, -1, S::DOCK_NONE},                                       // a whole width away
        {40, 200, -1, S::DOCK_NONE},        {200, 252, -1, S::DOCK_NONE},   // a whole height away
        {200, 148, -1, S::DOCK_NONE},       {210, 195, -1, S::DOCK_RIGHT},  // |dx| > |dy|
        {210, 195, S::RIGHT, S::DOCK_NONE}, {190, 195, S::LEFT, S::DOCK_NONE},
        {205, 190, -1, S::DOCK_ABOVE},  // |dx| <= |dy|, dy < 0
        {205, 190, S::TOP, S::DOCK_NONE},   {205, 210, S::BOTTOM, S::DOCK_NONE},
        {205, 210, S::TOP, S::DOCK_BELOW},
    };
    CStatusGump* moving = Bar(0, 0);
    for (const Case& c : cases) {
        for (auto*& n : partner->neighbours) n = nullptr;
        if (c.taken >= 0) partner->neighbours[c.taken] = other;
        moving->x = c.x;
        moving->y = c.y;
        EXPECT_EQ(moving->DockSideTo(partner), c.side) << c.x << "," << c.y << " " << c.taken;
    }
    for (auto*& n : partner->neighbours) n = nullptr;
}

TEST_F(StatusDockingTest, GroupsJoinAndLeaveKeepingTheirNeighbours) {
    CStatusGump* a = Bar(100, 100);
    CStatusGump* b = Bar(260, 100);
    CStatusGump* c = Bar(100, 152);
    CStatusGump* d = Bar(260, 152);
    b->DockTo(a, S::DOCK_RIGHT);
    EXPECT_EQ(a->groupHead, a);
    EXPECT_EQ(b->groupHead, a);
    EXPECT_EQ(a->neighbours[S::RIGHT], b);
    EXPECT_EQ(b->neighbours[S::LEFT], a);
    c->DockTo(a, S::DOCK_BELOW);
    // Below b, d also lies right of c: it takes c as its left neighbour.
    d->DockTo(b, S::DOCK_BELOW);
    EXPECT_EQ(d->neighbours[S::TOP], b);
    EXPECT_EQ(d->neighbours[S::LEFT], c);
    EXPECT_EQ(c->neighbours[S::RIGHT], d);
    EXPECT_EQ(Members(d), (std::vector<CStatusGump*>{a, b, c, d}));
    EXPECT_EQ(a->extremes[S::LEFT], a);
    EXPECT_EQ(a->extremes[S::RIGHT], b);
    EXPECT_EQ(a->extremes[S::BOTTOM], c);

    // A member leaves: its neighbours forget it, the group goes on.
    b->LeaveGroup();
    EXPECT_EQ(a->neighbours[S::RIGHT], nullptr);
    EXPECT_EQ(d->neighbours[S::TOP], nullptr);
    EXPECT_EQ(b->groupHead, nullptr);
    EXPECT_EQ(Members(a), (std::vector<CStatusGump*>{a, c, d}));
    EXPECT_EQ(a->extremes[S::RIGHT], d);
    // The head leaves: the next member heads the rest.
    a->LeaveGroup();
    EXPECT_EQ(c->groupHead, c);
    EXPECT_EQ(d->groupHead, c);
    EXPECT_EQ(c->neighbours[S::TOP], nullptr);
    // One left is no group.
    delete d;
    EXPECT_EQ(c->groupHead, nullptr);
    EXPECT_EQ(c->nextMember, nullptr);
    for (CStatusGump* n : c->neighbours) EXPECT_EQ(n, nullptr);
    for (CStatusGump* e : c->extremes) EXPECT_EQ(e, nullptr);
}

TEST_F(StatusDockingTest, ABarDraggedOntoAnotherDocksAndTheGroupMovesAndClosesAsOne) {
    CStatusGump* a = Bar(100, 100);
    CStatusGump* b = Bar(400, 300);
    // b is dragged by a point inside it to just right of a: it snaps there.
    SetNow(1000);
    Press(410, 310);
    MoveMouse(260, 113);  // b at (250, 103), 150 right of a and 3 below
    Frame();
    EXPECT_EQ(b->x, 260) << "snapped to a's right edge";
    EXPECT_EQ(b->y, 100);
    EXPECT_EQ(b->dockPartner, a);
    Release(270, 113);
    EXPECT_EQ(b->groupHead, a);
    EXPECT_EQ(a->neighbours[S::RIGHT], b);

    // Dragging a member moves the whole group.
    SetNow(3000);
    Press(110, 110);
    MoveMouse(140, 130);
    Frame();
    Release(140, 130);
    EXPECT_EQ(a->x, 130);
    EXPECT_EQ(a->y, 120);
    EXPECT_EQ(b->x, 290);
    EXPECT_EQ(b->y, 120);

    // The right button closes both.
    RightClick(a->x + 10, a->y + 10);
    EXPECT_EQ(StatusBarsOpen(), 0);
    EXPECT_EQ(NextStatusGump(nullptr), nullptr);
}

// The bar another is dragged onto closes before the release: the dragged bar
// docks to nothing.
TEST_F(StatusDockingTest, ABarThatClosesUnderADraggedOneIsNoDockForIt) {
    CStatusGump* a = Bar(100, 100);
    CStatusGump* b = Bar(400, 300);
    SetNow(1000);
    Press(410, 310);
    MoveMouse(260, 113);
    Frame();
    ASSERT_EQ(b->dockPartner, a);
    delete a;
    Release(270, 113);
    EXPECT_EQ(b->groupHead, nullptr);
    EXPECT_EQ(Members(b), std::vector<CStatusGump*>{b});
}

TEST_F(StatusDockingTest, RestoringThePlayersBarTakesItOutOfItsGroup) {
    CStatusGump* own = OpenStatus(MakePlayer(), 300, 200);
    CGump::Minimize(own);
    own->x = 100;
    own->y = 100;
    CStatusGump* bar = Bar(100, 152);
    bar->DockTo(own, S::DOCK_BELOW);
    SetNow(1000);
    Click(110, 110);
    SetNow(1100);
    Click(110, 110);
    EXPECT_FALSE(own->minimized);
    EXPECT_EQ(own->groupHead, nullptr);
    EXPECT_EQ(bar->groupHead, nullptr);
    EXPECT_EQ(bar->neighbours[S::TOP], nullptr);
}

}  // namespace
