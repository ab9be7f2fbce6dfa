// The server messages that reach the container, paperdoll and amount
// gumps (0x88, 0x24, 0x3C, with 0x25, 0x1A, 0x2E, 0x1D, 0x27 and 0x28 that
// put, move and delete what they show), dispatched through the packet table
// into a live world over the sample's data files with the real gumps, and
// between them the mouse and the keys on whatever is open.  The player
// wears a backpack (serial 0x40000100) on layer 21.
//
// Input: a flags byte, then operations, each a choice byte and its bytes:
// a message (as MessageFuzz.h reads it), a press, a release, a move, a
// frame of the mouse manager after some milliseconds, a key, or a repaint of
// every open gump.
#include <cstdint>
#include <vector>

#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "fuzz/DialogFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFuzz.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;

const M_BYTE kDialogIds[] = {0x88, 0x24, 0x3C, 0x25, 0x1A, 0x2E, 0x1D, 0x27, 0x28};
constexpr M_DWORD kBackpackSerial = 0x40000100;

M_DWORD g_now = 1000;
M_DWORD Clock() {
    return g_now;
}

// The sample world's files with the carried items, the container windows
// and the dialogs' art, written once, and the services the program installs.
void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    tw::fuzz::EnterScratchDir();
    tw::datafiles::IndexedPair gumps;
    tw::fuzz::WriteSampleDialogWorld(gumps);
    // The paperdoll's log-out button asks over this backdrop; an installation
    // without it stops the program by design, which is not what is tried here.
    tw::datafiles::AddGumpArt(gumps, 2070, tw::datafiles::Image(180, 110, 0x4210));
    gumps.write("gumpidx.mul", "gumpart.mul");
    tw::fuzz::StartDialogWorld(Clock);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Install();
    CObjectManager::startup();
    PacketManager::reset();
    RegisterWorldHandlers();
    RegisterGumpMessageHandlers();
    worldmsg::reset();
    tw::fuzz::OpStream ops(data, size);
    const unsigned flags = ops.byte();
    Display565 = (flags & 1) ? TRUE : FALSE;
    pPlayerObject = new CPlayer(1, sample::kMaleBody, 0);
    pPlayerObject->ToWorld(Coords(sample::kCrossroads.x, sample::kCrossroads.y, 0));
    pPlayerObject->dead = (flags & 2) ? TRUE : FALSE;
    auto* backpack = new CContainerObj(kBackpackSerial, tw::datafiles::dialogs::kBackpack, 0, TRUE);
    backpack->ToEquipped(pPlayerObject, tw::datafiles::dialogs::kBackpackLayer);

    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 300; ++steps) {
        const unsigned op = ops.byte() % 8;
        const short x = static_cast<short>(ops.word() % 700);
        const short y = static_cast<short>(ops.word() % 520);
        switch (op) {
            case 0:
            case 1:
                tw::fuzz::DispatchNextMessage(ops, kDialogIds, 1400, message);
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
                g_now += static_cast<M_DWORD>(x);
                MouseManager::Update();
                CGumpManager::Update();
                break;
            case 6:
                if (g_focusGump) g_focusGump->HandleKey(x % 2 ? '0' + y % 10 : y % 16);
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
