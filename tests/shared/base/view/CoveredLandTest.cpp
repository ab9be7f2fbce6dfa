// Land and objects that the statics drawn after them wholly cover (or that
// have no pixel in the rectangle repainted) are left out of a repaint, and
// the picture must be the very same as with them drawn: the
// sample world at its places, both pixel formats, by day and by night, and a
// hill laid with floors over sloped textured land (seen alive and as a
// ghost, whose grey filler writes other columns), and crates whose art a
// version patch replaces in front of the house, each repainted whole and
// then piece by piece in small rectangles whose edges cut land and floors
// everywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "ViewTestSupport.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/SkipDraw.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/PatchFormats.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/Repaint.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::Image16;

class CoveredLand : public tw::test::ViewTest {
protected:
    // The play area repainted whole, then again in rectangles of w x h.
    struct Pictures {
        Image16 whole;
        Image16 pieces;
    };
    Pictures PaintWith(bool skip, int w, int h) {
        DrawManager::skipCoveredLand = skip ? TRUE : FALSE;
        Pictures p;
        InvalidateScreen();
        Paint();
        p.whole = PlayArea();
        for (int y = 0; y < PlayAreaHeight(); y += h)
            for (int x = 0; x < PlayAreaWidth(); x += w) {
                const RECT r{x, y, x + w, y + h};
                DirtyRect(&r);
            }
        Paint();
        p.pieces = PlayArea();
        return p;
    }
    // Both ways; the skip must have left land out where asked.
    void ExpectSamePictures(bool expectSkipped, const std::string& what) {
        const Pictures drawn = PaintWith(false, 53, 41);
        DrawManager::coveredLandSkipped = 0;
        DrawManager::coveredObjectsSkipped = 0;
        const Pictures skipped = PaintWith(true, 53, 41);
        EXPECT_EQ(skipped.whole.pixels, drawn.whole.pixels) << what << ", whole";
        EXPECT_EQ(skipped.pieces.pixels, drawn.pieces.pixels) << what << ", in pieces";
        EXPECT_EQ(skipped.pieces.pixels, skipped.whole.pixels) << what;
        if (expectSkipped) {
            EXPECT_GT(DrawManager::coveredLandSkipped, 0) << what;
            EXPECT_GT(DrawManager::coveredObjectsSkipped, 0) << what;
        }
    }
};

using PlaceCase = std::tuple<sample::Place, bool /* 5-6-5 */, bool /* night */>;

class CoveredLandInTheSampleWorld : public CoveredLand,
                                    public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CoveredLandInTheSampleWorld, LeavingItOutChangesNoPixel) {
    const auto& [place, is565, night] = GetParam();
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, is565);
    thelightthingie::ambientLevel = night ? 26 : 0;
    PlacePlayer(place.x, place.y);
    // The house's floors lie over the land round the crossroads.
    ExpectSamePictures(place.x == sample::kCrossroads.x, place.name);
}

INSTANTIATE_TEST_SUITE_P(Places, CoveredLandInTheSampleWorld,
                         ::testing::Combine(::testing::Values(sample::kCrossroads,
                                                              sample::kHillside, sample::kLakeShore,
                                                              sample::kByTheFire, sample::kChairs),
                                            ::testing::Values(false, true),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<PlaceCase>& instance) {
                             return std::string(std::get<0>(instance.param).name) +
                                    (std::get<1>(instance.param) ? "_d16" : "_d15") +
                                    (std::get<2>(instance.param) ? "_night" : "_day");
                         });

// Sloped textured land under a floor, a crate and a bush on every cell
// round (32, 32).
sample::SampleWorld FlooredHill() {
    sample::SampleWorld w = sample::MakeSampleWorld();
    w.map = tw::datafiles::MapBuilder(sample::kMapBlockColumns, sample::kGrass, 0);
    std::mt19937 rng(7);
    for (int x = 0; x < w.map.width(); ++x)
        for (int y = 0; y < 64; ++y)
            w.map.setCell(x, y, sample::kHill, static_cast<std::int8_t>(rng() % 4));
    for (int x = 12; x <= 52; ++x)
        for (int y = 12; y <= 52; ++y) {
            w.map.addStatic({sample::kFloor, x, y, 4, 0});
            if ((x + y) % 3 == 0)
                w.map.addStatic({sample::kCrate, x, y, 4, static_cast<M_WORD>(x % 2 ? 0 : 33)});
            if ((x * y) % 5 == 0) w.map.addStatic({sample::kBush, x, y, 9, 0});
        }
    return w;
}

TEST_F(CoveredLand, FloorsOverSlopedLandLeaveThePictureAsItWas) {
    StartWorld(FlooredHill());
    for (bool is565 : {false, true})
        for (bool night : {false, true})
            for (bool ghost : {false, true}) {
                UseBackBuffer(800, 600, 800, 600, is565);
                thelightthingie::ambientLevel = night ? 20 : 0;
                CPlayer* player = PlacePlayer(32, 32);
                // The ghost's land goes through the grey filler.
                player->objectType = ghost ? 402 : 400;
                ExpectSamePictures(true, std::string(is565 ? "d16" : "d15") +
                                             (night ? " night" : " day") + (ghost ? " ghost" : ""));
                delete player;
                pPlayerObject = nullptr;
            }
}

// Art that a version patch replaces is not read from the mapped file and
// is not kept for the frame: crates drawn from a patch in front of the
// house leave the picture as it was, and no object behind them is taken
// for a twin of theirs.
TEST_F(CoveredLand, PatchedArtInFrontLeavesThePictureAsItWas) {
    const sample::SampleWorld world = sample::MakeSampleWorld();
    WriteWorld(world);
    const int crateArt = 0x4000 + sample::kCrate;
    const tw::datafiles::IndexRecord record = world.art.record(crateArt);
    const auto first = world.art.data().begin() + record.offset;
    tw::datafiles::VerdataBuilder patch;
    patch.add(FN_ART, crateArt, tw::datafiles::Bytes(first, first + record.length));
    ASSERT_TRUE(tw::datafiles::WriteBytes("verdata.mul", patch.bytes()));
    StartServices();
    LoadVersionFile();
    ASSERT_FALSE(GetArtData(crateArt).Stable());
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    for (int i = 0; i < 4; ++i)
        CObjectManager::HandleMove(tw::test::kItemSerial + static_cast<M_DWORD>(i), sample::kCrate,
                                   0, 1, player->locX + i, player->locY + 1, player->z, 0, 0, 0);
    ExpectSamePictures(true, "patched crates");
}

// Two arts of one size at one place, each with pixels where the other has
// none: the one behind is no twin of the one in front, however alike
// their size, place and doubling, and it is drawn.
TEST_F(CoveredLand, ADifferentArtOfTheSameSizeAtTheSamePlaceIsDrawn) {
    namespace data = tw::datafiles;
    sample::SampleWorld world = sample::MakeSampleWorld();
    constexpr M_WORD kLeftHalf = 2000, kRightHalf = 2001;
    data::Image left(30, 34), right(30, 34);
    left.fillRect(0, 0, 15, 34, data::Rgb555(240, 40, 40));
    right.fillRect(15, 0, 15, 34, data::Rgb555(40, 40, 240));
    const data::Bytes leftArt = data::EncodeStaticArt(left);
    const data::Bytes rightArt = data::EncodeStaticArt(right);
    ASSERT_EQ(leftArt.size(), rightArt.size());
    ASSERT_NE(leftArt, rightArt);
    world.art.add(16384 + kLeftHalf, leftArt);
    world.art.add(16384 + kRightHalf, rightArt);
    world.tiles.items[kLeftHalf] = {0, 0, 0, 0, 0, 0, 0, 5, "left half"};
    world.tiles.items[kRightHalf] = {0, 0, 0, 0, 0, 0, 0, 5, "right half"};
    StartWorld(world);
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kChairs.x, sample::kChairs.y);
    for (const M_WORD graphic : {kLeftHalf, kRightHalf})
        CObjectManager::HandleMove(tw::test::kItemSerial + graphic, graphic, 0, 1, player->locX - 2,
                                   player->locY + 2, player->z, 0, 0, 0);
    ExpectSamePictures(false, "two halves");
}

}  // namespace
