// The server messages of the shop, trade, picker and profile windows
// (0x74, 0x9E, 0x6F, 0x7C, 0xB8, with 0x3B, 0x95, 0xAB, 0x24 and the
// messages that put, move and delete what they show: 0x25, 0x3C, 0x2E,
// 0x1D), dispatched through the packet table into a live world over the
// sample's data files with the real gumps, and between them the mouse and
// the keys on whatever is open.  The player wears a backpack (serial
// 0x40000100); a vendor (serial 0x50) wears goods containers on layers 26
// (0x40000500) and 27 (0x40000501), and a mobile (serial 0x60) stands by
// with two trade containers (0x40000600 and 0x40000601) in the void.
//
// Input: a flags byte, then operations, each a choice byte, two words and
// its own bytes: a message (as MessageFuzz.h reads it), a well-formed
// message whose serials name the player, the mobiles, the backpack, the
// trade containers or an object the messages make (LifetimeMessage: a
// mobile coming, an item put into or worn on any of them, a trade opened,
// updated or closed on them, a delete, a container's contents, a container
// window or a paperdoll opened), a press, a release, a move, a frame of
// the mouse manager and the world after some milliseconds, a key, or a
// right click.
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/DialogMessages.h"
#include "fuzz/DialogFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFuzz.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "resources/UnicodeFont.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/FontFormats.h"
#include "support/datafiles/SampleWorld.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;

const M_BYTE kTradeIds[] = {0x74, 0x9E, 0x6F, 0x7C, 0xB8, 0x3B, 0x95,
                            0xAB, 0x24, 0x25, 0x3C, 0x2E, 0x1D};
constexpr M_DWORD kTradeBackpackSerial = 0x40000100;
// The serials the lifetime messages choose from: the player, the vendor,
// the trade partner, a mobile and an item the messages make, the backpack
// and the two trade containers.
const M_DWORD kSerialPool[] = {1, 0x50, 0x60, 0x61, 0x40000100, 0x40000600, 0x40000601, 0x40000602};

void Dispatch(const std::vector<M_BYTE>& m) {
    PacketManager::Dispatch(PacketIn(m.data(), m.size()));
}

// One well-formed message of the kind chosen, with serials from the pool.
void LifetimeMessage(tw::fuzz::OpStream& ops, unsigned kind, unsigned value) {
    using tw::test::Msg;
    namespace items = tw::datafiles::dialogs;
    const M_DWORD a = kSerialPool[ops.byte() % 8];
    const M_DWORD b = kSerialPool[ops.byte() % 8];
    const M_DWORD c = kSerialPool[ops.byte() % 8];
    const M_WORD graphic = (value & 1) ? items::kPouch : items::kGems;
    auto record = [&](Msg& m, M_DWORD serial, M_DWORD container) {
        m.u32(serial).u16(graphic).u8(0).u16(1).u16(value % 120).u16(value / 4 % 100);
        m.u32(container).u16(0);
    };
    switch (kind % 10) {
        case 0: {
            Msg m(0x78);
            m.u32(a).u16(sample::kMaleBody);
            m.u16(static_cast<M_WORD>(sample::kCrossroads.x + value % 5));
            m.u16(static_cast<M_WORD>(sample::kCrossroads.y + value / 5 % 5));
            m.u8(0).u8(0).u16(0).u8(0).u8(0);
            if (value & 0x100) m.u32(b).u16(items::kPouch).u8(21 + value % 9);
            Dispatch(m.u32(0));
            break;
        }
        case 1: {
            Msg m(0x25);
            record(m, a, b);
            Dispatch(m);
            break;
        }
        case 2:
            Dispatch(Msg(0x2E).u32(a).u16(items::kPouch).u8(0).u8(value % 30).u32(b).u16(0));
            break;
        case 3:
            Dispatch(Msg(0x6F).u8(0).u32(a).u32(b).u32(c).u8(0));
            break;
        case 4:
            Dispatch(Msg(0x6F).u8(1).u32(a).u32(0).u32(0).u8(0));
            break;
        case 5:
            Dispatch(Msg(0x6F).u8(2).u32(a).u32(value & 1).u32(value & 2).u8(0));
            break;
        case 6:
            Dispatch(Msg(0x1D).u32(a));
            break;
        case 7: {
            Msg m(0x3C);
            m.u16(2);
            record(m, a, b);
            record(m, c, b);
            Dispatch(m);
            break;
        }
        case 8:
            Dispatch(Msg(0x24).u32(a).u16(60));
            break;
        case 9:
            Dispatch(Msg(0x88).u32(a).text("", 60).u8(0));
            break;
    }
}

M_DWORD g_tradeNow = 1000;
M_DWORD TradeClock() {
    return g_tradeNow;
}

// The sample world's files with the carried items, the container windows
// and the dialogs' art with the shop's pieces and the fonts, written once,
// and the services the program installs.
void InstallTrade() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    tw::fuzz::EnterScratchDir();
    tw::datafiles::IndexedPair gumps;
    tw::fuzz::WriteSampleDialogWorld(gumps);
    for (const auto& [id, image] : tw::datafiles::dialogs::SharedDialogPieceArt())
        tw::datafiles::AddGumpArt(gumps, id, image);
    gumps.write("gumpidx.mul", "gumpart.mul");
    // The bitmap fonts the lists write in, the Unicode fonts of the profile.
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(10);
    for (auto& font : fonts) font = tw::datafiles::TextFont(0x4210);
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    const tw::datafiles::Bytes unicode =
        tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, unicode);
    tw::fuzz::StartDialogWorld(TradeClock);
    FontManager::startup();
    LoadUnicodeFont();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallTrade();
    CObjectManager::startup();
    PacketManager::reset();
    RegisterWorldHandlers();
    RegisterGumpMessageHandlers();
    RegisterDialogMessageHandlers();
    worldmsg::reset();
    tw::fuzz::OpStream ops(data, size);
    const unsigned flags = ops.byte();
    Display565 = (flags & 1) ? TRUE : FALSE;
    pPlayerObject = new CPlayer(1, sample::kMaleBody, 0);
    pPlayerObject->ToWorld(Coords(sample::kCrossroads.x, sample::kCrossroads.y, 0));
    pPlayerObject->dead = (flags & 2) ? TRUE : FALSE;
    auto* backpack =
        new CContainerObj(kTradeBackpackSerial, tw::datafiles::dialogs::kBackpack, 0, TRUE);
    backpack->ToEquipped(pPlayerObject, tw::datafiles::dialogs::kBackpackLayer);
    auto* vendor = new CMobile(0x50, sample::kMaleBody, 0);
    vendor->ToWorld(Coords(sample::kCrossroads.x + 1, sample::kCrossroads.y, 0));
    for (int layer : {26, 27})
        (new CContainerObj(0x40000500 + (layer - 26), tw::datafiles::dialogs::kPouch, 0, TRUE))
            ->ToEquipped(vendor, layer);
    auto* partner = new CMobile(0x60, sample::kMaleBody, 0);
    partner->ToWorld(Coords(sample::kCrossroads.x, sample::kCrossroads.y + 1, 0));
    for (M_DWORD box : {0x40000600u, 0x40000601u})
        new CContainerObj(box, tw::datafiles::dialogs::kPouch, 0, TRUE);

    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 300; ++steps) {
        const unsigned op = ops.byte() % 8;
        const short x = static_cast<short>(ops.word() % 700);
        const short y = static_cast<short>(ops.word() % 520);
        switch (op) {
            case 0:
                tw::fuzz::DispatchNextMessage(ops, kTradeIds, 1400, message);
                break;
            case 1:
                LifetimeMessage(ops, static_cast<unsigned>(x), static_cast<unsigned>(y));
                break;
            case 2:
                MouseManager::OnLButtonDown(x, y);
                break;
            case 3:
                MouseManager::OnLButtonUp(x, y);
                break;
            case 4:
                MouseManager::SetPos(x, y);
                break;
            case 5:
                g_tradeNow += static_cast<M_DWORD>(x);
                MouseManager::Update();
                CGumpManager::Update();
                CObjectManager::UpdateMovement();
                break;
            case 6:
                if (g_focusGump)
                    g_focusGump->HandleKey(x % 3 == 0   ? '0' + y % 10
                                           : x % 3 == 1 ? 0xE023 + y % 12
                                                        : y % 128);
                break;
            case 7:
                MouseManager::OnRButtonDown(x, y);
                MouseManager::OnRButtonUp(x, y);
                break;
        }
    }
    tw::fuzz::CloseDialogWorld();
    PacketManager::reset();
    Display565 = FALSE;
    return 0;
}
