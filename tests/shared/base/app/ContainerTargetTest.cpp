// A container window's look and the application's target cursor, which takes
// the item instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "app/App.h"
#include "config/Config.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/HueManager.h"
#include "resources/SpanHandlers.h"
#include "support/ServerMessage.h"
#include "view/DragGump.h"
#include "world/ObjectManager.h"
#include "world/WorldToGumps.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

constexpr M_DWORD kBottle = 0x40000201;
constexpr M_DWORD kGems = 0x40000202;
constexpr M_DWORD kPouch = 0x40000203;
constexpr M_DWORD kDagger = 0x40000204;
constexpr M_DWORD kHeld = 0x40000300;

M_DWORD Serial(const Bytes& m, size_t at) {
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}

class ContainerGumpTest : public tw::test::AppDialogTest {
protected:
    CContainerGump* Open() {
        CGump* gump = CGumpManager::OpenGump(backpack, 60, nullptr, TRUE);
        EXPECT_NE(gump, nullptr);
        EXPECT_TRUE(gump && gump->IsContainerGump());
        return static_cast<CContainerGump*>(gump);
    }
    // The screen point of an item in the gump.
    void OnItem(CContainerGump* gump, CDynamicObj* item, int* sx, int* sy) {
        int gx = 0, gy = 0;
        ASSERT_TRUE(PointOnItem(gump, item, &gx, &gy));
        ScreenPoint(gump, gx, gy, sx, sy);
    }
    // Holds an item as a pick-up does, with its drag gump.
    void Hold(M_WORD graphic, int amount, M_WORD hue = 0) {
        CObjectManager::held = HeldObject{};
        CObjectManager::held.serial = kHeld;
        CObjectManager::held.graphic = graphic;
        CObjectManager::held.amount = static_cast<M_WORD>(amount);
        CObjectManager::held.hue = hue;
        CObjectManager::held.tileFlags = CObjectManager::ItemTile(graphic).flags;
        CObjectManager::holdingItem = TRUE;
        CObjectManager::dragGump = new CDragGump();
    }
    static Bytes Drop(int x, int y, int z, M_DWORD target) {
        return Bytes{0x08,
                     0x40,
                     0,
                     0x03,
                     0,
                     M_BYTE(x >> 8),
                     M_BYTE(x),
                     M_BYTE(y >> 8),
                     M_BYTE(y),
                     M_BYTE(z),
                     M_BYTE(target >> 24),
                     M_BYTE(target >> 16),
                     M_BYTE(target >> 8),
                     M_BYTE(target)};
    }
};

// ---- The click rule -----------------------------------------------------------------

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
