/*
 * Implements the world-model fixture's setup and helpers. A reset is registered once, while the
 * file's statics initialise; it clears the object, path and move managers, zeroes both clocks and
 * turns footsteps back on. SetUp starts the file manager. StartWorld writes the tile data before
 * it starts the object manager. PlaceItem and PlaceMobile go through the object manager's move
 * handler, then look the object up by its serial.
 */
#include "WorldTestSupport.h"

#include "Clock.h"
#include "FileManager.h"
#include "config/Config.h"
#include "world/MoveManager.h"
#include "world/Obj.h"
#include "world/PathManager.h"

namespace tw::test {

namespace {
// The lambda runs once at static initialisation, so this reset joins the service resets a single
// time however many tests run.
const bool registered = [] {
    AddServiceReset([] {
        CObjectManager::reset();
        PathManager::reset();
        MoveManager::reset();
        g_frameTime = 0;
        g_wallTime = 0;
        Footsteps = TRUE;
    });
    return true;
}();
}  // namespace

void WorldTest::SetUp() {
    TwTest::SetUp();
    FileManager::startup();
}

void WorldTest::StartWorld() {
    // Tests fill tiles before calling, since the file is written first and the object manager is
    // started only after it.
    tw::datafiles::WriteBytes("tiledata.mul", tiles.bytes());
    CObjectManager::startup();
}

CPlayer* WorldTest::MakePlayer(int x, int y, int body, M_DWORD serial) {
    pPlayerObject = new CPlayer(serial, body, 0);
    pPlayerObject->ToWorld(Coords(static_cast<short>(x), static_cast<short>(y), 0));
    return pPlayerObject;
}

CDynamicObj* WorldTest::PlaceItem(M_DWORD serial, int graphic, int x, int y, int z, int amount) {
    CObjectManager::HandleMove(serial, graphic, 0, amount, x, y, z, 0, 0, 0);
    return CObjectManager::FindObject(serial);
}

CMobile* WorldTest::PlaceMobile(M_DWORD serial, int body, int x, int y, int z, int direction) {
    CObjectManager::HandleMove(serial, body, 0, 0, x, y, z, direction, 0, 0);
    return static_cast<CMobile*>(CObjectManager::FindObject(serial));
}

void WorldTest::Frame(M_DWORD now) {
    // The clock is set first so the movement update sees this frame's time.
    g_frameTime = now;
    CObjectManager::UpdateMovement();
}

}  // namespace tw::test
