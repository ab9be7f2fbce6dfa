// A server floods the client with one kind of window after another, each
// message opening a new window of its kind: whatever the message, no more
// than the kind's cap stay open, the newest among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "dialogs/ShopGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/WindowCaps.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/WrittenArt.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Bytes;
using tw::test::Msg;

// The objects a flood names: serial base + i.
constexpr M_DWORD kFloodItems = 0x40010000;
constexpr M_DWORD kFloodMobiles = 0x00010000;
constexpr M_WORD kFloodBody = 400;

struct FloodCase {
    const char* what;
    WindowKind kind;
    // The objects message n needs, made before it is sent (n names the
    // objects and differs from one message to the next).
    std::function<void(int)> prepare;
    std::function<Bytes(int)> message;
};

// 0x24 on an object (or 0xFFFFFFFF) with a gump id.
Bytes OpenGumpMessage(M_DWORD serial, M_WORD id) {
    return Msg(0x24).u32(serial).u16(id);
}

// 0x7C: a menu of two choices, of pictures (graphic) or of words (0).
Bytes MenuMessage(int i, M_WORD graphic) {
    Msg m(0x7C);
    m.u32(static_cast<M_DWORD>(i)).u16(1).u8(4).raw({'M', 'e', 'n', 'u'}).u8(2);
    for (int c = 0; c < 2; ++c) m.u16(graphic).u16(0).u8(3).raw({'o', 'n', 'e'});
    return m;
}

class WindowFloodTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        LoadFonts();
        LoadUnicodeFonts();
    }
    void AddTestGumpArt(tw::datafiles::IndexedPair& gumps) override {
        tw::datafiles::written::AddWrittenGumpArt(gumps);
    }
    static void Dispatch(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    // The top-level windows of a kind, front (newest) first.
    static std::vector<CGump*> OpenOf(WindowKind kind) {
        std::vector<CGump*> open;
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->CapKind() == kind) open.push_back(g);
        return open;
    }
};

TEST_F(WindowFloodTest, EachKindKeepsItsCapOpenTheNewestAmongThem) {
    auto item = [](int i) {
        const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial))
            new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
    };
    auto container = [](int i) {
        const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial))
            new CContainerObj(serial, tw::datafiles::dialogs::kPouch, 0, TRUE);
    };
    auto mobile = [](int i) {
        const M_DWORD serial = kFloodMobiles + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial)) new CMobile(serial, kFloodBody, 0);
    };
    // A vendor wears the container of what it sells.
    auto vendor = [&](int i) {
        mobile(i);
        auto* who = static_cast<CMobile*>(CObjectManager::FindObject(kFloodMobiles + i));
        Wear(kFloodItems + 0x100000 + static_cast<M_DWORD>(i), tw::datafiles::dialogs::kPouch,
             CShopGump::EQPOS_SELLS, who);
    };
    auto none = [](int) {};
    auto itemSerial = [](int i) { return kFloodItems + static_cast<M_DWORD>(i); };
    auto mobileSerial = [](int i) { return kFloodMobiles + static_cast<M_DWORD>(i); };
    const std::string layout = "{gumppic 0 0 60}";

    const FloodCase cases[] = {
        {"0xB0 server gumps", WindowKind::ServerGump, none,
         [&](int i) -> Bytes {
             return Msg(0xB0)
                 .u32(1)
                 .u32(static_cast<M_DWORD>(i))
                 .u32(0)
                 .u32(0)
                 .u16(static_cast<M_WORD>(layout.size()))
                 .raw(Bytes(layout.begin(), layout.end()))
                 .u16(0);
         }},
        {"0xA6 tips", WindowKind::Tip, none,
         [](int i) -> Bytes {
             return Msg(0xA6).u8(0).u32(static_cast<M_DWORD>(i)).u16(3).raw({'t', 'i', 'p'});
         }},
        {"0x1C speech over objects", WindowKind::Speech, mobile,
         [&](int i) -> Bytes {
             return Msg(0x1C)
                 .u32(mobileSerial(i))
                 .u16(kFloodBody)
                 .u8(0)
                 .u16(0x3B2)
                 .u16(3)
                 .text("Speaker", 30)
                 .raw({'h', 'e', 'l', 'l', 'o', 0});
         }},
        {"0x70 effects", WindowKind::Effect, none,
         [](int) -> Bytes {
             return Msg(0x70)
                 .u8(3)
                 .u32(tw::test::kPlayerSerial)
                 .u32(0)
                 .u16(tw::datafiles::dialogs::kGems)
                 .u16(0)
                 .u16(0)
                 .u8(0)
                 .u16(0)
                 .u16(0)
                 .u8(0)
                 .u8(10)
                 .u8(200)
                 .u8(0)
                 .u8(0)
                 .u8(0)
                 .u8(0);
         }},
        {"0x8B signs", WindowKind::Sign, none,
         [](int) -> Bytes {
             return Msg(0x8B).u32(0).u16(60).u16(4).raw({'S', 'i', 'g', 'n'}).u16(0);
         }},
        {"0xAB text queries", WindowKind::TextQuery, none,
         [](int i) -> Bytes {
             return Msg(0xAB)
                 .u32(static_cast<M_DWORD>(i))
                 .u16(1)
                 .u16(4)
                 .raw({'N', 'a', 'm', 'e'})
                 .u8(1)
                 .u8(1)
                 .u32(20)
                 .u16(0);
         }},
        {"0x95 hue pickers", WindowKind::HuePicker, none,
         [](int i) -> Bytes { return Msg(0x95).u32(static_cast<M_DWORD>(i)).u16(0).u16(0x1517); }},
        {"0x7C picture menus", WindowKind::PictureMenu, none,
         [](int i) -> Bytes { return MenuMessage(i, tw::datafiles::dialogs::kBottle); }},
        {"0x7C word menus", WindowKind::WordMenu, none,
         [](int i) -> Bytes { return MenuMessage(i, 0); }},
        {"0xB8 profiles, any serial", WindowKind::Profile, none,
         [](int i) -> Bytes {
             return Msg(0xB8).u32(0x7000 + static_cast<M_DWORD>(i)).raw({'T', 0, 0, 0, 0, 0});
         }},
        {"0x93 books", WindowKind::Book, item,
         [&](int i) -> Bytes {
             return Msg(0x93).u32(itemSerial(i)).u8(1).u8(1).u16(4).text("T", 60).text("A", 30);
         }},
        {"0x24 spellbooks", WindowKind::SpellBook, container,
         [&](int i) -> Bytes { return OpenGumpMessage(itemSerial(i), 0xFFFF); }},
        {"0x71 boards", WindowKind::Board, container,
         [&](int i) -> Bytes { return Msg(0x71).u8(0).u32(itemSerial(i)).text("Board", 30); }},
        {"0x90 maps", WindowKind::CourseMap, item,
         [&](int i) -> Bytes {
             return Msg(0x90)
                 .u32(itemSerial(i))
                 .u16(5022)
                 .u16(0)
                 .u16(0)
                 .u16(1024)
                 .u16(1024)
                 .u16(200)
                 .u16(150);
         }},
        {"0x24 containers", WindowKind::Container, container,
         [&](int i) -> Bytes { return OpenGumpMessage(itemSerial(i), 60); }},
        {"0x88 paperdolls", WindowKind::Paperdoll, mobile,
         [&](int i) -> Bytes { return Msg(0x88).u32(mobileSerial(i)).text("Doll", 60).u8(0); }},
        {"0x9E shops", WindowKind::Shop, vendor,
         [&](int i) -> Bytes {
             return Msg(0x9E)
                 .u32(mobileSerial(i))
                 .u16(1)
                 .u32(kFloodItems + 0x8000)
                 .u16(tw::datafiles::dialogs::kBottle)
                 .u16(0)
                 .u16(1)
                 .u16(5)
                 .u16(6)
                 .raw({'b', 'o', 't', 't', 'l', 'e'});
         }},
        {"0x6F trades", WindowKind::Trade, mobile,
         [&](int i) -> Bytes {
             // Each trade names boxes of its own, which need not be known.
             return Msg(0x6F)
                 .u8(0)
                 .u32(mobileSerial(i))
                 .u32(itemSerial(i) + 0x200000)
                 .u32(itemSerial(i) + 0x300000)
                 .u8(0);
         }},
        {"0x24 art windows", WindowKind::ArtWindow, none,
         [](int) -> Bytes { return OpenGumpMessage(0xFFFFFFFF, 60); }},
    };
    int serials = 0;
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int cap = window_caps::Limit(c.kind);
        ASSERT_GT(cap, 0);
        CGump* newest = nullptr;
        // Each case names objects of its own.
        serials += 0x1000;
        for (int n = serials; n < serials + cap + 3; ++n) {
            c.prepare(n);
            Dispatch(c.message(n));
            const int i = n - serials;
            const std::vector<CGump*> open = OpenOf(c.kind);
            ASSERT_FALSE(open.empty()) << "message " << i << " opened nothing";
            newest = open.front();
        }
        const std::vector<CGump*> open = OpenOf(c.kind);
        EXPECT_EQ(static_cast<int>(open.size()), cap);
        EXPECT_EQ(window_caps::Open(c.kind).size(), open.size());
        EXPECT_NE(std::find(open.begin(), open.end(), newest), open.end()) << "the newest stays";
        CGumpManager::CloseAllGumps();
    }
}

}  // namespace
