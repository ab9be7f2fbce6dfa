// The radar over a synthetic map: a sparse "map0.mul" of the whole map (land
// tile 0 wherever nothing is written), a few statics, items in the world and
// a "radarcol.mul" of made-up colours.  Known cells, the z order of land,
// statics and items, the seams, the east area, the light, the missing
// colour file, the diamond laid into the background, the blink, the redraw
// interval and the mouse.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "DialogTestSupport.h"
#include "FrameBuf.h"
#include "config/Config.h"
#include "dialogs/RadarGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/DHDCache.h"
#include "resources/HueManager.h"
#include "support/datafiles/MapArt.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "world/ObjectManager.h"

namespace {

using tw::datafiles::Rgb555;
using tw::test::DialogTest;

constexpr int kBlockBytes = 196;
constexpr long kMapBytes = 768L * 512 * kBlockBytes;

// Land tiles and art of the scene, and their radar colours.
constexpr M_WORD kHigh = 5, kNoLand = 2, kPastTable = 20000, kSeamX = 7, kSeamY = 8, kEast = 9;
constexpr M_WORD kStatic = 300, kLowStatic = 301, kFirst = 302, kSecond = 303, kHued = 304,
                 kOverHued = 305, kItem = 306, kWhite = 307;

// No colour is 0, so that a cell drawn from the table never looks like one
// drawn without it.
M_WORD ColourOf(int index) {
    return static_cast<M_WORD>((1 + index % 30) << 10 | (1 + index / 7 % 30) << 5 |
                               (1 + index / 3 % 30));
}

class RadarGumpTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The whole map, sparse: every block is there, tile 0 at height 0.
        const int fd = open("map0.mul", O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, kMapBytes), 0);
        auto cell = [fd](int x, int y, M_WORD tile, int z) {
            const long at = (static_cast<long>(x / 8) * 512 + y / 8) * kBlockBytes + 4 +
                            ((y % 8) * 8 + x % 8) * 3;
            const M_BYTE bytes[3] = {static_cast<M_BYTE>(tile), static_cast<M_BYTE>(tile >> 8),
                                     static_cast<M_BYTE>(z)};
            ASSERT_EQ(pwrite(fd, bytes, 3, at), 3);
        };
        cell(100, 100, kHigh, 10);
        cell(101, 100, kNoLand, 0);
        cell(102, 100, kPastTable, 0);
        cell(5119, 10, kSeamX, 0);
        cell(10, 4095, kSeamY, 0);
        cell(6143, 4095, kEast, 0);
        close(fd);

        tw::datafiles::MapBuilder statics(16);
        statics.addStatic({kStatic, 103, 100, 5, 0});
        statics.addStatic({kLowStatic, 100, 100, 5, 0});  // under the land's 10
        statics.addStatic({kFirst, 104, 100, 0, 0});
        statics.addStatic({kSecond, 104, 100, 0, 0});  // as high: drawn over
        statics.addStatic({kHued, 105, 100, 0, 33});
        statics.addStatic({kOverHued, 106, 100, 0, 1100});  // hues past 1024: none
        statics.addStatic({kWhite, 107, 100, 0, 0});
        ASSERT_TRUE(statics.statics().write("staidx0.mul", "statics0.mul"));

        colours_.assign(65536, 0);
        for (int i = 0; i < 65536; ++i) colours_[i] = ColourOf(i);
        colours_[0] = Rgb555(60, 140, 50);  // the plain land: grass
        colours_[16384 + kWhite] = 0x7FFF;
        tw::test::WriteFile("radarcol.mul", tw::datafiles::EncodeRadarColours(colours_));

        CDHDCache::reset();
        CDHDCache::startup();
        CDHDCache::Init();
        MapManager::centerX = 100;
        MapManager::centerY = 100;
    }

    // An item in the world, as the server places one.
    CDynamicObj* Item(M_DWORD serial, M_WORD graphic, int x, int y, int z, M_WORD hue = 0) {
        CObjectManager::HandleMove(serial, graphic, 0, 1, x, y, z, 0, hue, 0);
        return CObjectManager::FindObject(serial);
    }

    CRadarGump* Open(int art = 5010) {
        CGumpManager::OpenGump(nullptr, art, nullptr, 0);
        return static_cast<CRadarGump*>(CGumpManager::radarGump);
    }

    // The stored pixel of a colour in 5-5-5 at full light.
    static M_WORD Lit(M_WORD colour) { return static_cast<M_WORD>(colour | 1); }
    M_WORD Static(int art) const { return Lit(colours_[16384 + art]); }

    std::vector<M_WORD> colours_;
};

TEST_F(RadarGumpTest, EachCellShowsItsHighestThing) {
    Item(0x40000900, kItem, 108, 100, 20);
    Item(0x40000901, kItem, 103, 100, 0);  // under the static of height 5
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->Columns(), 80);
    EXPECT_EQ(radar->Rows(), 80);
    const M_WORD key = CRadarGump::KeyColour();
    // The rectangle starts 40 cells left of and above the centre.
    auto at = [radar](int x, int y) { return radar->CellColour(x - 60, y - 60); };
    struct Case {
        int x;
        M_WORD colour;
        int height;
        const char* what;
    } cases[] = {
        {99, Lit(colours_[0]), 128, "plain land"},
        {100, Lit(colours_[kHigh]), 138, "land over a lower static"},
        {101, key, 128, "tile 2 is no land"},
        {102, key, 128, "a tile past the land colours"},
        {103, Static(kStatic), 133, "a static over the land, an item under it"},
        {104, Static(kSecond), 128, "the later of two as high"},
        {105,
         Lit(HueManager::GetHue(32)
                 ->colors[(((colours_[16384 + kHued] >> 10) & 31) +
                           ((colours_[16384 + kHued] >> 5) & 31) + (colours_[16384 + kHued] & 31)) /
                          3]),
         128, "a hued static takes its hue's shade"},
        {106, Static(kOverHued), 128, "hue 1100 counts as none"},
        {107, Lit(0x7BDE), 128, "full white is drawn as grey 243"},
        {108, Lit(colours_[16384 + kItem]), 148, "an item over the land"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(c.x, 100), c.colour);
        EXPECT_EQ(radar->CellHeight(c.x - 60, 40), c.height);
    }
}

TEST_F(RadarGumpTest, TheSurfaceWrapsAtItsSeamsAndTheEastAreaEndsAtItsEdges) {
    MapManager::centerX = 10;
    MapManager::centerY = 10;
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    // x -1 is 5119 and y -1 is 4095 on the surface.
    EXPECT_EQ(radar->CellColour(-1 + 30, 10 + 30), Lit(colours_[kSeamX]));
    EXPECT_EQ(radar->CellColour(10 + 30, -1 + 30), Lit(colours_[kSeamY]));

    // In the east area nothing wraps: past x 6143 and from y 4096 on there
    // is no land.
    MapManager::centerX = 6130;
    MapManager::centerY = 4090;
    radar->Render();
    const M_WORD key = CRadarGump::KeyColour();
    const int left = 6130 - 40, top = 4090 - 40;
    EXPECT_EQ(radar->CellColour(6143 - left, 4095 - top), Lit(colours_[kEast]));
    EXPECT_EQ(radar->CellColour(6142 - left, 4094 - top), Lit(colours_[0]));
    EXPECT_EQ(radar->CellColour(6144 - left, 4095 - top), key);
    EXPECT_EQ(radar->CellColour(6143 - left, 4096 - top), key);
    EXPECT_EQ(radar->CellHeight(6144 - left, 4090 - top), 0);
    EXPECT_EQ(ReportLog().find("code would have crashed"), std::string::npos)
        << "blocks past the files are none, quietly";
}

TEST_F(RadarGumpTest, TheLightDarkensEveryColourExceptForTheDead) {
    const M_WORD bright = Rgb555(248, 128, 64);  // channels 31, 16, 8
    colours_[kHigh] = bright;
    tw::test::WriteFile("radarcol.mul", tw::datafiles::EncodeRadarColours(colours_));
    struct Case {
        int ambient;
        int personal;
        bool dead;
        M_WORD colour;
    } cases[] = {
        {10, 4, false, static_cast<M_WORD>((25 << 10 | 13 << 5 | 6) | 1)},  // level 6
        {4, 10, false, Lit(bright)},                                        // below 0: none
        {10, 4, true, Lit(bright)},                                         // a ghost sees all
        {60, 0, false, 1},                                                  // past black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ambient);
        thelightthingie::ambientLevel = c.ambient;
        thelightthingie::personalLight = c.personal;
        player->objectType = c.dead ? 402 : tw::datafiles::sample::kMaleBody;
        CRadarGump* radar = Open();
        ASSERT_NE(radar, nullptr);
        EXPECT_EQ(radar->CellColour(40, 40), c.colour);
        delete radar;
    }
}

TEST_F(RadarGumpTest, AMissingColourFileLeavesTheMapNearlyBlackAndSaysSo) {
    std::remove("radarcol.mul");
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->CellColour(0, 0), 1);
    EXPECT_EQ(radar->CellColour(43, 40), 1) << "statics too";
    EXPECT_EQ(radar->CellColour(41, 40), CRadarGump::KeyColour()) << "no land stays the key";
    EXPECT_NE(ReportLog().find("CRadarGump::CRadarGump: cannot open file 'radarcol.mul'."),
              std::string::npos);
}

TEST_F(RadarGumpTest, TheMapIsLaidIntoTheKeyPixelsAsADiamond) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "5-6-5" : "5-5-5");
        use565 = wide;
        MapManager::centerX = 104;
        MapManager::centerY = 100;
        Item(0x40000900, kItem, 110, 96, 20);
        CRadarGump* radar = Open();
        ASSERT_NE(radar, nullptr);
        // Radar pixel (c, r) lands on (79 - r + c, r + c) and one row lower.
        const M_WORD* display = radar->Display();
        const int pitch = FramePitch(160);
        const M_WORD land = radar->CellColour(30, 20);
        EXPECT_EQ(display[(20 + 30) * pitch + 79 - 20 + 30], land);
        EXPECT_EQ(display[(21 + 30) * pitch + 79 - 20 + 30], land);
        EXPECT_TRUE(tw::test::MatchesGolden(
            tw::test::FramePicture(radar),
            std::string("shared/base/dialogs/golden/radar_") + (wide ? "d16" : "d15") + ".png"));
        delete radar;
    }
}

TEST_F(RadarGumpTest, TheCentreBlinksEveryFifthStepAndAfterEachRender) {
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    const size_t centre = static_cast<size_t>(80) * FramePitch(160) + 80;
    const M_WORD under = radar->Display()[centre];
    radar->Animate();
    EXPECT_EQ(radar->Display()[centre], 0x7FFF) << "at once after a render";
    for (int i = 0; i < 4; ++i) radar->Animate();
    EXPECT_EQ(radar->Display()[centre], 0x7FFF);
    radar->Animate();
    EXPECT_EQ(radar->Display()[centre], under) << "the fifth step puts the pixel back";

    // The world's news marks the picture out of date; a burst of it makes
    // one picture, the same as a picture per call.
    for (int i = 0; i < 50; ++i)
        Item(0x40000900 + static_cast<M_DWORD>(i), kItem, 90 + i % 20, 90 + i / 20, i);
    std::vector<M_WORD> once(radar->Display(), radar->Display() + FramePitch(160) * 160);
    radar->Render();
    EXPECT_TRUE(std::equal(once.begin(), once.end(), radar->Display()));
    EXPECT_EQ(radar->CellColour(90 - 60, 90 - 60), Lit(colours_[16384 + kItem]));
}

TEST_F(RadarGumpTest, TheFrameUpdateRendersAfterHalfASecond) {
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    // A change the world does not report (a light level set directly) shows
    // only with the next timed render.
    thelightthingie::ambientLevel = 31;
    Advance(499);
    CGumpManager::Update();
    EXPECT_NE(radar->CellColour(0, 0), 1);
    Advance(1);
    CGumpManager::Update();
    EXPECT_EQ(radar->CellColour(0, 0), 1);
}

TEST_F(RadarGumpTest, OpenedByItsIdDraggedKeepingPartOnScreenAndClosedByTheRightButton) {
    CRadarGump* radar = Open();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(g_gumpList, radar);
    // Opening it again closes it and opens the smaller radar.
    CRadarGump* small = Open(5010);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->ArtId(), 5011);
    EXPECT_EQ(small->Columns(), 60);
    EXPECT_EQ(g_gumpList, small);
    EXPECT_EQ(g_gumpList->next, nullptr) << "one radar at a time";

    // Held still past the double-click time, it follows the pointer; it
    // stops with 160 pixels of it left on the screen.
    Press(60, 60);
    Frame();
    Advance(300);
    Frame();
    MoveTo(620, 470);
    Frame();
    EXPECT_EQ(small->x, 640 - 160);
    EXPECT_EQ(small->y, 480 - 160);
    Release(620, 470);
    Frame();
    MoveTo(0, 0);
    Frame();
    EXPECT_EQ(small->x, 640 - 160) << "released, it stays";

    int sx = 0, sy = 0;
    ScreenPoint(small, 60, 60, &sx, &sy);
    MouseManager::OnRButtonDown(static_cast<short>(sx), static_cast<short>(sy));
    MouseManager::OnRButtonUp(static_cast<short>(sx), static_cast<short>(sy));
    Frame();
    EXPECT_EQ(CGumpManager::radarGump, nullptr);
    EXPECT_EQ(g_gumpList, nullptr);
}

}  // namespace
