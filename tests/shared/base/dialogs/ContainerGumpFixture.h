// The fixture of the container gump's tests: the game dialogs' fixture with
// the carried items' serials and short ways to open the backpack's gump,
// find an item on the screen, hold an item as a pick-up does and write the
// drop message.
#pragma once

#include "DialogTestSupport.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "view/DragGump.h"
#include "world/ObjectManager.h"

namespace tw::test {

// The test file derives ContainerGumpTest from it, with the real services
// its program runs.
class ContainerGumpFixture : public DialogTest {
protected:
    static constexpr M_DWORD kBottle = 0x40000201;
    static constexpr M_DWORD kGems = 0x40000202;
    static constexpr M_DWORD kPouch = 0x40000203;
    static constexpr M_DWORD kDagger = 0x40000204;
    static constexpr M_DWORD kHeld = 0x40000300;

    static M_DWORD Serial(const Bytes& m, size_t at) {
        return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 |
               m[at + 3];
    }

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

}  // namespace tw::test
