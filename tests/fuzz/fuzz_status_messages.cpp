// The status, vitals, skill, target and arrow messages as they reach the
// dialogs: a world with the player's status sheet, the bars of two other
// mobiles (docked together), their target bars and the pointer arrow open,
// then arbitrary messages 0x11, 0x2D, 0xA1-0xA3, 0x3A, 0xAA, 0xBA and the
// object messages that create, change and delete mobiles (0x78, 0x77,
// 0x1D), with frames between them for the bars and the arrow.  Input: a
// flags byte, then messages (an id choice, a body length and that many body
// bytes, as fuzz_world_messages) each followed by a frame count byte.
#include <cstdint>
#include <optional>
#include <vector>

#include "FileManager.h"
#include "app/SmallMessages.h"
#include "config/Config.h"
#include "dialogs/SkillChange.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "fuzz/DialogFuzz.h"
#include "fuzz/MessageFuzz.h"
#include "fuzz/WorldFuzz.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "net/WorldMessageState.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "support/datafiles/DataFiles.h"
#include "world/Player.h"

namespace {

const M_BYTE kStatusIds[] = {0x11, 0x2D, 0xA1, 0xA2, 0xA3, 0x3A,
                             0xAA, 0xBA, 0x78, 0x77, 0x1D, 0x20};

// The gump art the dialogs draw and a bitmap font, written and read once.
void StartArt() {
    static bool started = false;
    if (started) return;
    started = true;
    using namespace tw::datafiles;
    IndexedPair gumps;
    AddGumpArt(gumps, 2050, Image(270, 150, Rgb555(200, 180, 140)));
    for (int id : {2051, 2052, 2055}) AddGumpArt(gumps, id, Image(160, 52, Rgb555(128, 128, 128)));
    for (int id : {2053, 2054, 2056, 2057})
        AddGumpArt(gumps, id, Image(109, 11, Rgb555(40, 80, id)));
    AddGumpArt(gumps, 4200, Image(34, 8, Rgb555(64, 64, 64)));
    AddGumpArt(gumps, 4201, Image(34, 8, Rgb555(200, 200, 200)));
    for (int d = 0; d < 8; ++d) AddGumpArt(gumps, 4500 + d, Image(20, 20, Rgb555(160, 160, 160)));
    tw::fuzz::WritePlaceholderCacheFiles();
    gumps.write("gumpidx.mul", "gumpart.mul");
    std::vector<std::optional<BitmapFont>> fonts(4);
    fonts[1] = fonts[3] = TextFont(Rgb555(128, 128, 128));
    WriteBytes("fonts.mul", EncodeFonts(fonts));
    hdConfig = MaxHD;
    FileManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    FontManager::startup();
}

CMobile* Mobile(M_DWORD serial, int state) {
    auto* mobile = new CMobile(serial, 400, 0);
    mobile->SetStateValue(state);
    return mobile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::StartWorld(nullptr, 0);
    StartArt();
    PacketManager::reset();
    RegisterWorldHandlers();
    RegisterSmallMessageHandlers();
    worldmsg::reset();
    tw::fuzz::OpStream ops(data, size);
    const unsigned flags = ops.byte();
    SkillReportDiff = static_cast<int>(flags & 0x3F);

    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(Coords(100, 100, 0));
    CMobile* guard = Mobile(0x50, 1);
    CMobile* beast = Mobile(0x52, flags >> 6);
    CGumpManager::OpenGump(pPlayerObject, 8, nullptr, 0);
    auto* guardBar = static_cast<CStatusGump*>(CGumpManager::OpenGump(guard, 8, nullptr, 0));
    auto* beastBar = static_cast<CStatusGump*>(CGumpManager::OpenGump(beast, 8, nullptr, 0));
    if (guardBar && beastBar) beastBar->DockTo(guardBar, CStatusGump::DOCK_RIGHT);
    TargetManager::SetLastTarget(guard);
    TargetManager::SetServerTarget(beast);
    CGumpManager::SetArrow(120, 90, TRUE);

    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 200; ++steps) {
        tw::fuzz::DispatchNextMessage(ops, kStatusIds, 1400, message);
        for (unsigned frames = ops.byte() % 24; frames > 0; --frames) CGumpManager::Update();
    }
    while (CGump* g = g_gumpList) delete g;
    TargetManager::reset();
    ResetSkillChanges();
    ResetTargetState();
    tw::fuzz::StopWorld();
    PacketManager::reset();
    return 0;
}
