// Closing every window keeps the kinds that the game needs open: the play
// area, its frame, the speech input line and the server's arrow, each
// saying so itself.  They live in the view, the dialogs and communication,
// which only communication's tests see together.
#include <functional>

#include "CommTestSupport.h"
#include "comm/InputGump.h"
#include "dialogs/PointGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "view/GameAreaEdge.h"
#include "view/MapGump.h"

namespace {

class CloseAllKindsTest : public tw::test::CommGumpTest {};

TEST_F(CloseAllKindsTest, ThePlayAreaItsFrameTheInputLineAndTheArrowOutliveCloseAll) {
    struct Case {
        const char* kind;
        std::function<CGump*()> make;
        BOOL outlives;
    };
    const Case cases[] = {
        {"play area", [] { return new CMapGump(); }, TRUE},
        {"play-window frame", [] { return new GameAreaEdgeGump(GameAreaEdgeGump::TOP); }, TRUE},
        {"input line", [] { return new CInputGump("", 0, 12, FALSE); }, TRUE},
        {"arrow",
         [] {
             auto* arrow = new PointGump(0, 0, 0);
             arrow->PutInGump(nullptr);
             return arrow;
         },
         TRUE},
        {"plain",
         [] {
             auto* plain = new CGump();
             plain->PutInGump(nullptr);
             return plain;
         },
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGump* gump = c.make();
        EXPECT_EQ(gump->OutlivesCloseAll(), c.outlives);
        GumpHandle open(gump);
        CGumpManager::CloseAllGumps();
        EXPECT_EQ(static_cast<bool>(open), c.outlives == TRUE);
        while (CGump* head = g_gumpList) delete head;
    }
}

}  // namespace
