/*
 * Sets up the world-view tests. Static registration adds resets that tear the view's services down
 * between tests. WriteWorld writes the data files and StartServices starts the readers in a fixed
 * order; StartWorld and StartSampleWorld run both steps. UseBackBuffer points the renderer's
 * globals at a vector the test owns. Paint draws a frame, and PlayArea unrolls the ring buffer
 * into a flat picture.
 */
#include "ViewTestSupport.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "FileManager.h"
#include "FrameBuf.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/FixtureFiles.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewServices.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace tw::test {

namespace {
// Runs once during static initialization and registers three resets; per the note below, they run
// last-added first, so objects go before their tables and the back-buffer globals go last.
const bool registered = [] {
    // Run in reverse: the objects go before the table they are filed in,
    // the back buffer last.
    AddServiceReset([] {
        // The fixture's vector dies with the test, so this global must not keep pointing into it.
        g_backBuffer = nullptr;
        g_displayWidth = 640;
        g_displayHeight = 480;
        g_ringStart = g_viewX = g_viewY = 0;
        g_viewOffsetX = g_viewOffsetY = 0;
    });
    AddServiceReset([] {
        DrawManager::reset();
        MapManager::reset();
        thelightthingie::reset();
        CDHDCache::reset();
        HueManager::reset();
        GraphicManager::reset();
        ResetConfigForTests();
    });
    AddServiceReset([] { CObjectManager::reset(); });
    return true;
}();
}  // namespace

void ViewTest::SetUp() {
    TwTest::SetUp();
    InstallServices();
    FileManager::startup();
}

// The view's services (the gump framework's weather below it comes with
// the fixture's WorldGumps); the modules above are the fixture's recording
// doubles.
void ViewTest::InstallServices() {
    InstallView();
}

void ViewTest::StartWorld(const datafiles::sample::SampleWorld& world) {
    WriteWorld(world);
    StartServices();
}

void ViewTest::WriteWorld(const datafiles::sample::SampleWorld& world) {
    // A failed ASSERT here only returns from WriteWorld, so callers must check HasFatalFailure
    // themselves.
    ASSERT_TRUE(datafiles::sample::WriteSampleWorld(world, dir()));
    // The other data files only have to exist.
    for (const char* name : {"soundidx.mul", "sound.mul", "gumpidx.mul", "gumpart.mul", "multi.idx",
                             "multi.mul", "skills.idx", "skills.mul"})
        datafiles::WriteBytes(name, datafiles::Bytes(12, 0xFF));
}

void ViewTest::StartServices() {
    hdConfig = MaxHD;
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::startup();
    DrawManager::ClearTable();
    DrawManager::startup();
    MapManager::startup();
    thelightthingie::startup();
}

void ViewTest::StartSampleWorld() {
    WriteFixtureFiles("the sample world",
                      [&] { WriteWorld(datafiles::sample::MakeSampleWorld()); });
    // Stops before starting services over data files that failed to write.
    ASSERT_FALSE(HasFatalFailure());
    StartServices();
}

void ViewTest::UseBackBuffer(int width, int height, int playWidth, int playHeight, bool is565) {
    // The size is computed in size_t so that width times height cannot overflow int; every pixel
    // starts at zero.
    backBuffer.assign(static_cast<size_t>(width) * height, 0);
    g_backBuffer = backBuffer.data();
    g_displayWidth = width;
    g_displayHeight = height;
    g_ringStart = 0;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(playWidth, playHeight);
    use565 = is565 ? TRUE : FALSE;
    // The light tables are rebuilt only after the pixel format has been chosen.
    thelightthingie::BuildLightTables();
    InvalidateScreen();
}

CPlayer* ViewTest::PlacePlayer(int x, int y) {
    signed char corners[4];
    MapManager::GetLandCornerZ(x, y, corners);
    // The first of the cell's four land corner heights becomes the player's z.
    const int z = corners[0];
    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(
        Coords(static_cast<short>(x), static_cast<short>(y), static_cast<short>(z)));
    MapManager::SetCenter(x, y, z, 0);
    // Removing, recomputing the draw z and adding again re-files the player in the draw list at
    // its new height.
    pPlayerObject->RemoveFromDrawList();
    pPlayerObject->CalcDrawZ();
    pPlayerObject->AddToDrawList();
    InvalidateScreen();
    return pPlayerObject;
}

void ViewTest::Paint() {
    thelightthingie::PaintFrame();
}

Image16 ViewTest::PlayArea() const {
    return PlayAreaOf(backBuffer, g_displayWidth, g_displayHeight, g_ringStart, PlayAreaWidth(),
                      PlayAreaHeight(), use565 ? 16 : 15);
}

Image16 PlayAreaOf(const std::vector<M_WORD>& ring, int width, int height, int ringStart,
                   int playWidth, int playHeight, int depth) {
    Image16 image;
    image.width = playWidth;
    image.height = playHeight;
    image.depth = depth;
    image.pixels.resize(static_cast<size_t>(playWidth) * playHeight);
    // The ring's length is kept in long, so the row offsets below cannot overflow int.
    const long total = static_cast<long>(width) * height;
    // A row at a time, in at most two pieces where it wraps past the
    // ring's end: the repaint tests read the area after every frame.
    for (int y = 0; y < playHeight; ++y) {
        // For example, width 640, height 480 and ringStart 307000 give total 307200. Row 0 starts
        // at 307000, so only 200 pixels remain before the end.
        long at = (ringStart + static_cast<long>(y) * width) % total;
        // A negative ringStart leaves a negative remainder, which is moved back into range.
        if (at < 0) at += total;
        const long first = std::min<long>(playWidth, total - at);
        M_WORD* row = image.pixels.data() + static_cast<size_t>(y) * playWidth;
        std::memcpy(row, ring.data() + at, static_cast<size_t>(first) * sizeof(M_WORD));
        // The rest of the row comes from the ring's start. When the row did not wrap, first equals
        // playWidth and this copies nothing.
        std::memcpy(row + first, ring.data(),
                    static_cast<size_t>(playWidth - first) * sizeof(M_WORD));
    }
    return image;
}

}  // namespace tw::test
