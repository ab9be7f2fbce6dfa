// The fixture of the world-model tests: a fresh object manager over a
// "tiledata.mul" that each test describes, the frame clock under the test's
// control, and short ways to make the objects a test needs.  The services
// above the world model are installed for every test: recording doubles of
// the world view, the texts over objects, the application's target cursor,
// the weather and the sound; the dice answer 0 unless a test says otherwise.
// The fixture serves the programs above the world model too, and each gets
// the real services of the libraries it links: the client messages of the
// network core where the program links it (a recording double otherwise),
// the gump framework's side of the world (its gump lists) with recording
// doubles of the framework's installed parts where it links the framework (a
// recording double of the object gumps otherwise).
#pragma once

#include <vector>

#include "Service.h"
#include "support/TwTest.h"
#include "support/datafiles/WorldFormats.h"
#include "support/doubles/RecordingSound.h"
#include "support/doubles/RecordingTexts.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "support/doubles/RecordingWorldView.h"
#include "support/doubles/ScriptedRandom.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#if __has_include("net/WorldMessages.h")
#define TW_WORLD_TEST_NET 1
#include "net/ClientSock.h"
#include "net/WorldMessages.h"
#else
#include "support/doubles/RecordingClientMessages.h"
#endif
#if __has_include("gumps/WorldGumps.h")
#define TW_WORLD_TEST_GUMPS 1
#include "gumps/WorldGumps.h"
#include "support/doubles/RecordingGumps.h"
#else
#include "support/doubles/RecordingWorldToGumps.h"
#endif

namespace tw::test {

// Serials: items have bit 30 set.
constexpr M_DWORD kItem = 0x40000000;

class WorldTest : public TwTest {
protected:
    void SetUp() override;

    // Writes "tiledata.mul" from tiles and starts the object manager.
    void StartWorld();
    // The player object at (x, y, z), placed in the world.
    CPlayer* MakePlayer(int x = 100, int y = 100, int body = 400, M_DWORD serial = 1);
    // An item the server places in the world.
    CDynamicObj* PlaceItem(M_DWORD serial, int graphic, int x, int y, int z = 0, int amount = 1);
    // A mobile the server places in the world.
    CMobile* PlaceMobile(M_DWORD serial, int body, int x, int y, int z = 0, int direction = 0);
    // Sets the frame clock and runs one frame of movement.
    void Frame(M_DWORD now);

    tw::datafiles::TileData tiles;
    tw::doubles::RecordingWorldView view;
    tw::doubles::RecordingTexts texts;
    tw::doubles::RecordingRequests requests;
#if TW_WORLD_TEST_GUMPS
private:
    // Under the recording weather, which passes the gumps of objects on to
    // the real framework's side.
    WorldGumps objectGumps_;
    tw::ScopedService<WorldToGumps> installedGumps_{&objectGumps_};

protected:
#endif
    tw::doubles::RecordingWeather weather;
    tw::doubles::ScriptedRandom dice;
    // The sounds the world asked for (footsteps, falls).
    tw::doubles::RecordingSound sound;
#if TW_WORLD_TEST_GUMPS
    tw::doubles::RecordingGumpFramework gumps;
    tw::doubles::DialogLog dialogs;
#else
    tw::doubles::RecordingWorldToGumps objectGumps;
#endif
#if !TW_WORLD_TEST_NET
    tw::doubles::RecordingClientMessages messages;
#endif

private:
#if TW_WORLD_TEST_NET
    GameConnectionMessages messages_;
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
#endif
    tw::ScopedService<SoundManager> installedSound_{&sound};
};

#if TW_WORLD_TEST_NET
// The messages written to a connection that never connected, each whole.
std::vector<std::vector<unsigned char>> SentPackets(const CClientSock& connection);
#endif

}  // namespace tw::test
