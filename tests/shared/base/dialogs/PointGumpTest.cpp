// The pointer arrow: the art of each direction, the flash every eleventh
// update, its place inside the play area, and the one arrow that message
// 0xBA shows and hides.
#include <gtest/gtest.h>

#include "StatusTestSupport.h"
#include "dialogs/PointGump.h"
#include "gumps/GumpManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "view/WorldView.h"
#include "world/Player.h"

namespace {

using namespace tw::test;
using tw::datafiles::Rgb555;

constexpr M_WORD kArrowGrey = Rgb555(160, 160, 160);
constexpr M_WORD kMark = Rgb555(8, 8, 8);

class PointGumpTest : public StatusDialogTest {
protected:
    // The direction art the frame shows, by the mark in its top row.
    static int ShownDirection(PointGump* arrow) {
        for (int d = 0; d < 8; ++d)
            if (arrow->FramePixels(0)[d * 2] == kMark) return d;
        return -1;
    }
};

TEST_F(PointGumpTest, TheAngleToTheTargetChoosesOneOfEightArts) {
    struct Case {
        int angle;
        int art;
    } cases[] = {{0, 1},   {31, 1},  {32, 2},  {64, 3},  {128, 5},
                 {192, 7}, {223, 7}, {224, 0}, {250, 0}, {255, 0}};
    for (const Case& c : cases) EXPECT_EQ(PointGump::DirectionArt(c.angle), c.art) << c.angle;

    // As drawn, from the player's cell.
    CPlayer* player = MakePlayer();
    player->locX = 100;
    player->locY = 100;
    auto* arrow = new PointGump(110, 100, 0);
    arrow->PutInGump(nullptr);
    arrow->UpdateState();
    EXPECT_EQ(ShownDirection(arrow), 3) << "same y, larger x: a quarter turn";
    arrow->SetTarget(100, 90);
    arrow->UpdateState();
    EXPECT_EQ(ShownDirection(arrow), 1);
    // Clicks pass through it.
    EXPECT_FALSE(arrow->HitTest(5, 5));
}

TEST_F(PointGumpTest, EveryEleventhUpdateFlashesInEntry34) {
    MakePlayer();
    auto* arrow = new PointGump(110, 100, 0);
    arrow->PutInGump(nullptr);
    const M_WORD flashed = HueManager::GetHue(34)->colors[160 >> 3];
    std::vector<int> flashes;
    for (int update = 1; update <= 23; ++update) {
        arrow->UpdateState();
        const M_WORD body = arrow->FramePixels(0)[19 * arrow->pitch + 19];
        if (body == flashed)
            flashes.push_back(update);
        else
            EXPECT_EQ(body, kArrowGrey) << update;
    }
    EXPECT_EQ(flashes, (std::vector<int>{11, 22}));
}

TEST_F(PointGumpTest, AFarTargetKeepsTheArrowAtThePlayAreasEdge) {
    MakePlayArea();
    MakePlayer();
    auto* arrow = new PointGump(0, 0, 0);
    arrow->PutInGump(nullptr);
    struct Case {
        int tx, ty;
    } cases[] = {{4000, 100}, {100, 4000}, {4000, 4000}};
    for (const Case& c : cases) {
        arrow->SetTarget(c.tx, c.ty);
        arrow->UpdateState();
        int sx = 0, sy = 0;
        GraphicManager::WorldToScreen(c.tx, c.ty, &sx, &sy);
        EXPECT_EQ(arrow->x, std::clamp(sx, 0, 640 - arrow->width)) << c.tx << "," << c.ty;
        EXPECT_EQ(arrow->y, std::clamp(sy, 0, 480 - arrow->height)) << c.tx << "," << c.ty;
        EXPECT_LE(arrow->x + arrow->width, 640);
        EXPECT_LE(arrow->y + arrow->height, 480);
    }
}

// A place the server names across the seam, near it, is pointed at on the
// player's side: ten cells west of x 2 is the world's x 5112.
TEST_F(PointGumpTest, ATargetJustAcrossTheSeamIsPointedAtOnThePlayersSide) {
    MakePlayArea();
    CPlayer* player = MakePlayer();
    player->locX = 2;
    player->locY = 100;
    player->CalcDrawZ();  // the view round the player
    auto* arrow = new PointGump(-8, 100, 0);
    arrow->PutInGump(nullptr);
    arrow->UpdateState();
    const int west = ShownDirection(arrow), x = arrow->x, y = arrow->y;
    arrow->SetTarget(5112, 100);
    arrow->UpdateState();
    EXPECT_EQ(ShownDirection(arrow), west);
    EXPECT_EQ(arrow->x, x);
    EXPECT_EQ(arrow->y, y);
}

TEST_F(PointGumpTest, APointerTypeBeyondTheTableIsTypeZeroAndOneLogLine) {
    PointGump arrow(1, 1, 7);
    EXPECT_EQ(arrow.pointerType, 0);
    EXPECT_EQ(arrow.width, 20);
    const std::string log = ReportLog();
    const std::string line =
        "PointGump::PointGump: pointer type 7 is not in the table; type 0 used.";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
}

}  // namespace
