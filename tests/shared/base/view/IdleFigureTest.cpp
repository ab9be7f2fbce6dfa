// A figure left standing plays an idle animation now and then (after
// fifteen seconds without activity, by chance), and walks from the moment
// it appears until it has stood still long enough to rest.  The sample
// world has every frame of both for every figure in it, so that a figure
// does not vanish from the view while it plays them: in the sample, idling
// and walking in place look like standing.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

namespace sample = tw::datafiles::sample;

class IdleFigure : public tw::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        StartSampleWorld();
        UseBackBuffer(640, 480, 640, 480, true);
    }
};

TEST_F(IdleFigure, EveryFrameOfEachIdleActionShowsTheStandingFigure) {
    // The actions the idle choice plays for the sample's bodies.
    struct Case {
        int body;
        int action;
    } cases[] = {
        {sample::kMaleBody, 5},   {sample::kMaleBody, 6},      {sample::kFemaleBody, 5},
        {sample::kFemaleBody, 6}, {sample::kCreatureBody, 17}, {sample::kCreatureBody, 18},
    };
    PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    M_DWORD serial = 0x100;
    int x = sample::kCrossroads.x + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << " action " << c.action);
        CObjectManager::HandleMove(serial, c.body, 0, 0, x++, sample::kCrossroads.y, 0, 4, 0, 0);
        auto* figure = static_cast<CMobile*>(CObjectManager::FindObject(serial++));
        ASSERT_NE(figure, nullptr);
        Paint();
        const tw::test::Image16 standing = PlayArea();
        figure->SetAnimation(c.action, 5, 0, 1, 0, 0);
        for (int frame = 0; frame < 5; ++frame) {
            figure->animFrame = static_cast<M_WORD>(frame);
            Paint();
            EXPECT_TRUE(PlayArea().pixels == standing.pixels) << "frame " << frame;
        }
        // Back to standing, for the next figure's picture.
        figure->animActive = FALSE;
    }
}

// A walk asks for frames 0 to 8 of its cycle, and a figure shows its walk
// from the moment it appears until it rests: a frame the sample lacked made
// the player vanish in most of each step, and every figure blink on coming
// into view.
TEST_F(IdleFigure, EveryFrameOfTheWalkShowsTheFigure) {
    PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    Paint();
    const tw::test::Image16 empty = PlayArea();
    M_DWORD serial = 0x100;
    int x = sample::kCrossroads.x + 2;
    for (int body : {sample::kMaleBody, sample::kFemaleBody, sample::kCreatureBody}) {
        SCOPED_TRACE(testing::Message() << "body " << body);
        CObjectManager::HandleMove(serial, body, 0, 0, x++, sample::kCrossroads.y, 0, 4, 0, 0);
        auto* figure = static_cast<CMobile*>(CObjectManager::FindObject(serial++));
        ASSERT_NE(figure, nullptr);
        ASSERT_FALSE(figure->resting) << "it walks until it rests";
        figure->frameCounter = 0;
        figure->Invalidate();
        Paint();
        const tw::test::Image16 first = PlayArea();
        EXPECT_FALSE(first.pixels == empty.pixels) << "frame 0 shows it";
        for (int frame = 1; frame < 9; ++frame) {
            figure->frameCounter = frame;
            figure->Invalidate();
            Paint();
            EXPECT_TRUE(PlayArea().pixels == first.pixels) << "frame " << frame;
        }
        figure->Release();
        Paint();
    }
}

}  // namespace
