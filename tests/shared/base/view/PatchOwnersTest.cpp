// The view's owners of the groups that the version patches replace: the
// tile data, animation data, hues and fonts that the data-file cache hands
// them from "verdata.mul", over the real world model and resources.
#include "shared/base/gumps/world/GumpsResourceFixture.h"

#include "Service.h"
#include "resources/AnimData.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/HueManager.h"
#include "resources/PatchOwners.h"
#include "view/ViewServices.h"
#include "world/ObjectManager.h"

using namespace tw::test;
using namespace tw::datafiles;

namespace {

Bytes hueGroupPayload(M_WORD colour) {
    std::vector<HueRecord> eight(8);
    for (auto& h : eight) {
        h = RampHue(colour, colour, std::string(25, 'n'));
        h.name = std::string(20, 'x');
    }
    return EncodeHueGroup(eight);
}

}  // namespace

TEST_F(GumpsResourceTest, VersionPatchesOverrideItemsAndFeedTheirOwners) {
    // The owners of what the patches touch: the view's, over the real world
    // model and the recording draw lists.
    tw::ScopedService<PatchOwners> owners(&ViewPatchOwners());
    FileSet files = sampleFiles();
    VerdataBuilder v;
    v.add(FN_ART, 0, text("first patch"), 1);
    v.add(FN_ART, 0, text("later patch"), 2);  // the later record wins
    v.add(FN_GUMPART, 5, {});                  // removed
    v.add(FN_MAP0, 1, Bytes(196, 0x5A));
    v.add(FN_MAP0, 2, Bytes(10, 1));  // shorter than a map block: skipped
    TileData tiles;
    tiles.items[40].height = 9;
    tiles.land[3 * 32 + 1].texture = 7;
    v.add(kVerdataTileData, 512 + 1, tiles.itemGroup(1));
    v.add(kVerdataTileData, 3, tiles.landGroup(3));
    v.add(kVerdataTileData, 1024, tiles.itemGroup(0));  // no such group
    AnimDataRecord anim;
    anim.frameCount = 200;
    anim.interval = 5;
    std::array<AnimDataRecord, 8> eight{};
    eight[2] = anim;
    v.add(kVerdataAnimData, 10, EncodeAnimDataGroup(eight));
    v.add(kVerdataAnimData, 2048, EncodeAnimDataGroup(eight));
    v.add(kVerdataHues, 374, hueGroupPayload(0x1234));
    v.add(kVerdataHues, 375, hueGroupPayload(0x4321));
    v.add(kVerdataHues, 2, Bytes(100, 0));  // too short for a group
    BitmapFont font = TextFont(0x7FFF);
    v.add(kVerdataFont, 3, EncodeFontGlyphs(font));
    v.add(kVerdataFont, 25, EncodeFontGlyphs(font));
    v.add(99, 0, text("unknown id"));
    files["verdata.mul"] = v.bytes();

    for (InstallKind kind : {InstallKind::MaxHD, InstallKind::CD}) {
        CDHDCache::reset();
        CObjectManager::reset();
        CObjectManager::startup();
        FontManager::reset();
        WriteInstall(files, kind);
        StartCache();
        LoadVersionFile();
        int size = 0, extra = 0;
        EXPECT_EQ(item(FN_ARTIDX, FN_ART, 0, &size, &extra), "later patch");
        EXPECT_EQ(extra, 2);
        EXPECT_EQ(item(FN_GUMPIDX, FN_GUMPART, 5, &size), "<null>");
        EXPECT_EQ(size, 0);
        EXPECT_EQ(item(FN_ARTIDX, FN_ART, 16384), "static art") << "unpatched items stay";
        ASSERT_NE(CDHDCache::GetItemData(FN_MAP0, 1), nullptr);
        EXPECT_EQ(CDHDCache::GetItemData(FN_MAP0, 1)[0], 0x5A);
        EXPECT_EQ(CDHDCache::GetItemData(FN_MAP0, 2)[0], 0) << "the short patch was skipped";
    }
    EXPECT_EQ(CObjectManager::ItemTile(40).height, 9) << "item 40's height";
    EXPECT_EQ(CObjectManager::TerrainTile(3 * 32 + 1).texture, 7);
    EXPECT_EQ(animCrap::entries[82].frameCount, 64) << "clamped";
    EXPECT_EQ(animCrap::entries[82].interval, 5);
    EXPECT_EQ(HueManager::hueTable[2999].colors[0], 0x1234);
    EXPECT_EQ(std::string(HueManager::hueTable[2999].name), std::string(19, 'x'));
    EXPECT_TRUE(FontManager::ValidFont(3)) << "the font patch made font 3";
    EXPECT_EQ(FontManager::GetCharWidth(3, 'x'), 6);
}
