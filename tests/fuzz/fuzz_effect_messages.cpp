// Arbitrary sequences of the effect, sound, light, clock, weather, sequence
// and target messages, with the messages that bring mobiles, animate them
// and link them to their corpses, dispatched through the packet table into
// a live world over the sample world's data files, with the real effects,
// sequences and weather; between messages the gumps take frames and the
// play area is painted, so effects fly, ride mobiles and end sequence
// steps, death falls end, and the mobiles are drawn with what they carry.
// Input: a flags byte, then messages, each an id choice, a body length and
// that many body bytes (as fuzz_world_messages), and a frame count byte.
#include <cstdint>
#include <vector>

#include "FrameBuf.h"
#include "config/Config.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFuzz.h"
#include "fuzz/WorldFuzz.h"
#include "gumps/GumpManager.h"
#include "gumps/Sequence.h"
#include "gumps/Weather.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "net/WorldMessageState.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/SampleWorld.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/WorldView.h"
#include "world/MultiTarget.h"
#include "world/Player.h"
#include "world/WeatherManager.h"

namespace {

namespace sample = tw::datafiles::sample;

// Effects, sounds, light, clock, weather, sequences and targets; mobiles
// brought, moved, animated, linked to corpses and deleted.
const M_BYTE kEffectIds[] = {0x70, 0x54, 0x4E, 0x5B, 0x65, 0x7B, 0x6C, 0x99, 0xB4,
                             0xAA, 0x20, 0x78, 0xAF, 0x6E, 0x77, 0x1D, 0x2C};

std::vector<M_WORD> g_screen(640 * 480);

// The sample world's files and the resources over them, once: they do not
// change between inputs.
void StartResources() {
    static bool started = false;
    if (started) return;
    started = true;
    if (!sample::WriteSampleWorld(sample::MakeSampleWorld(), ".")) abort();
    for (const char* name : {"soundidx.mul", "sound.mul", "gumpidx.mul", "gumpart.mul", "multi.idx",
                             "multi.mul", "skills.idx", "skills.mul"})
        tw::datafiles::WriteBytes(name, tw::datafiles::Bytes(12, 0xFF));
    hdConfig = MaxHD;
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    thelightthingie::startup();
}

// The view over a fresh world, and the player at the crossroads.
void StartView() {
    DrawManager::ClearTable();
    DrawManager::startup();
    MapManager::startup();
    g_backBuffer = g_screen.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    g_ringStart = 0;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    thelightthingie::BuildLightTables();
    signed char corners[4];
    MapManager::GetLandCornerZ(sample::kCrossroads.x, sample::kCrossroads.y, corners);
    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(Coords(sample::kCrossroads.x, sample::kCrossroads.y, corners[0]));
    MapManager::SetCenter(sample::kCrossroads.x, sample::kCrossroads.y, corners[0], 0);
    InvalidateScreen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::EnterScratchDir();
    StartResources();
    tw::fuzz::StartWorld(nullptr, 0);
    PacketManager::reset();
    RegisterWorldHandlers();
    worldmsg::reset();
    WeatherManager::startup();
    StartView();
    tw::fuzz::OpStream ops(data, size);
    const unsigned flags = ops.byte();
    if (flags & 1) g_multiTarget = new MultiTarget();
    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 200; ++steps) {
        tw::fuzz::DispatchNextMessage(ops, kEffectIds, 1400, message);
        for (unsigned frames = ops.byte() % 40; frames > 0; --frames) {
            CGumpManager::Update();
            WeatherManager::Update();
            StepMobileAnimations();
            thelightthingie::PaintFrame();
        }
    }
    WeatherManager::Stop();
    CGumpManager::CloseAllGumps();
    CSequence::reset();
    delete g_multiTarget;
    g_multiTarget = nullptr;
    ResetTargetState();
    GraphicManager::deathCounter = 0;
    tw::fuzz::StopWorld();
    PacketManager::reset();
    return 0;
}
