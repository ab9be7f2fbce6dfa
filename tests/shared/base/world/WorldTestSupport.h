// The fixture of the world-model tests: a fresh object manager over a
// "tiledata.mul" that each test describes, the frame clock under the test's
// control, and short ways to make the objects a test needs.  The services
// above the world model are recording doubles, installed for every test:
// the world view, the texts over objects, the application's target cursor,
// the weather, the gumps that show the objects, the client messages and the
// sound; the dice answer 0 unless a test says otherwise.  The programs above
// the world model run it with the real services of theirs over it: the
// network core's client messages (NetWorldTest, net/NetWorldFixture.h), the
// gump framework's side of the world (GumpsWorldTest,
// gumps/world/GumpsWorldFixture.h).
#pragma once

#include <vector>

#include "Service.h"
#include "support/TwTest.h"
#include "support/datafiles/WorldFormats.h"
#include "support/doubles/RecordingClientMessages.h"
#include "support/doubles/RecordingObjectGumps.h"
#include "support/doubles/RecordingSound.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/RecordingTexts.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "support/doubles/RecordingWorldView.h"
#include "support/doubles/ScriptedRandom.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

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
    tw::doubles::RecordingWeather weather;
    tw::doubles::ScriptedRandom dice;
    // The sounds the world asked for (footsteps, falls).
    tw::doubles::RecordingSound sound;
    tw::doubles::RecordingObjectGumps objectGumps;
    // The system messages the world showed.
    tw::doubles::RecordingTextManager text;
    tw::doubles::RecordingClientMessages messages;

private:
    tw::ScopedService<SoundManager> installedSound_{&sound};
};

}  // namespace tw::test
