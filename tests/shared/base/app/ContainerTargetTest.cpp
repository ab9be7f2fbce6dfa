// A container window's look and the application's target cursor, which takes
// the item instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/ClientServices.h"
#include "config/Config.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/HueManager.h"
#include "resources/SpanHandlers.h"
#include "shared/base/dialogs/ContainerGumpFixture.h"
#include "support/ServerMessage.h"
#include "view/DragGump.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

// Every module's services, as the program installs them.
class ContainerGumpTest : public tw::test::ContainerGumpFixture {
protected:
    void InstallServices() override { InstallClientServices(); }
};

CDrawItem* g_picked = nullptr;

TEST_F(ContainerGumpTest, ALookNamesTheItemAndTheTargetCursorTakesItInstead) {
    CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    int sx = 0, sy = 0;
    OnItem(gump, bottle, &sx, &sy);
    MoveTo(sx, sy);
    auto click = [&] {
        Press(sx, sy);
        Release(sx, sy);
        Advance(300);
        Frame();
    };
    click();
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Serial(sent[0], 1), kBottle);
    // Texts over the items are placed where the press was.
    EXPECT_EQ(gump->grabX, sx - gump->x);

    CApp::targeting = TRUE;
    CApp::targetCallback = [](CDrawItem* picked) { g_picked = picked; };
    click();
    EXPECT_EQ(g_picked, bottle);
    EXPECT_TRUE(Sent().empty());
    // A double click while the cursor is up uses nothing.
    Press(sx, sy);
    Release(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    EXPECT_TRUE(Sent().empty());
    CApp::targeting = FALSE;
    CApp::targetCallback = nullptr;
}

// ---- Dropping -----------------------------------------------------------------------

// ---- Drawing ------------------------------------------------------------------------

// ---- Life ----------------------------------------------------------------------------

}  // namespace
