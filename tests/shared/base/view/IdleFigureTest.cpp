// A figure left standing plays an idle animation now and then (after
// fifteen seconds without activity, by chance).  The sample world has one
// for every figure in it, so that a figure does not vanish from the view
// while it plays: in the sample, idling looks like standing.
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

}  // namespace
