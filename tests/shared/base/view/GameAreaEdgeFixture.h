// The fixture of the play-window frame's tests: the sample world with frame
// arts of a test's sizes in an 800 x 600 game window whose play window
// stands off its corner.
#pragma once

#include "ViewTestSupport.h"
#include "gumps/MouseManager.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DataFile.h"
#include "view/GameAreaEdge.h"

namespace tw::test {

inline constexpr M_WORD kTopColour = 0x7C00;
inline constexpr M_WORD kSideColour = 0x001F;

class GameAreaEdgeTest : public ViewTest {
protected:
    // The sample world with frame arts of the given sizes (0: absent).
    void Start(int topWidth, int sideHeight) {
        StartWithArt(
            topWidth ? tw::datafiles::Image(topWidth, 6, kTopColour) : tw::datafiles::Image(0, 0),
            sideHeight ? tw::datafiles::Image(8, sideHeight, kSideColour)
                       : tw::datafiles::Image(0, 0));
    }
    // The same with the frame arts given (an empty one is absent).
    void StartWithArt(const tw::datafiles::Image& top, const tw::datafiles::Image& side) {
        const auto world = tw::datafiles::sample::MakeSampleWorld();
        WriteWorld(world);
        tw::datafiles::IndexedPair gumps;
        if (top.width) tw::datafiles::AddGumpArt(gumps, 2700, top);
        if (side.width) tw::datafiles::AddGumpArt(gumps, 2701, side);
        gumps.write("gumpidx.mul", "gumpart.mul");
        StartServices();
        UseBackBuffer(800, 600, 640, 480, false);
        g_viewX = 100;
        g_viewY = 50;
    }
    void TearDown() override {
        for (GameAreaEdgeGump*& piece : g_gameAreaEdges) delete piece;
        MouseManager::reset();
        g_viewX = g_viewY = 0;
        ViewTest::TearDown();
    }
    static M_WORD Pixel(CGump* g, int x, int y) {
        return g->FramePixels(0)[static_cast<size_t>(y) * FramePitch(g->FrameWidth(0)) + x];
    }
};

}  // namespace tw::test
