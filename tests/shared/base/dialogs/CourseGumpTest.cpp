// The course map of a map item: the land counters of "multimap.rle", the
// density ramp, the nearest segment, and the pins the mouse adds, inserts,
// moves and removes with the 0x56 bytes each sends; the server's edits and
// its grant of editing, as its 0x56 messages arrive through the client's
// handler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "CourseGumpFixture.h"
#include "DialogTestSupport.h"
#include "config/Config.h"
#include "dialogs/CourseGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/HueManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/WorldFormats.h"
#include "world/Obj.h"

namespace {

using tw::test::Bytes;
using Point = CCourseGump::Point;

// The counters of a file given as its bytes after the header.
std::vector<M_BYTE> Count(int columns, int rows, const Bytes& runs, int x1, int y1, int x2, int y2,
                          int w, int h, int* highest = nullptr) {
    Bytes file;
    for (M_DWORD v : {static_cast<M_DWORD>(columns), static_cast<M_DWORD>(rows)})
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<M_BYTE>(v >> (8 * i)));
    file.insert(file.end(), runs.begin(), runs.end());
    std::vector<M_BYTE> counters;
    const int top =
        CCourseGump::CountLand(file.data(), file.size(), x1, y1, x2, y2, w, h, &counters);
    if (highest) *highest = top;
    return counters;
}

TEST(CourseLandCounts, TheRunsLandOnTheWindowsPixels) {
    struct Case {
        const char* what;
        int columns, rows;
        Bytes runs;
        int x1, y1, x2, y2, w, h;
        std::vector<M_BYTE> counters;
        int highest;
    } cases[] = {
        {"the whole world, one cell a pixel",
         4,
         2,
         {0x81, 0x02, 0x83, 0x02},
         0,
         0,
         5120,
         4096,
         4,
         2,
         {1, 0, 0, 1, 1, 1, 0, 0},
         1},
        {"four cells a pixel", 8, 1, {0x88}, 0, 0, 5120, 4096, 2, 1, {4, 4}, 4},
        {"a skip run across rows",
         3,
         3,
         {0x04, 0x82},
         0,
         0,
         5120,
         4096,
         3,
         3,
         {0, 0, 0, 0, 1, 1, 0, 0, 0},
         1},
        {"the window's part only", 4, 4, {0xFF}, 2560, 2048, 5120, 4096, 2, 2, {1, 1, 1, 1}, 1},
        {"an empty window divides by 1", 4, 4, {0xFF}, 1280, 0, 1280, 4096, 2, 2, {0, 0, 0, 0}, 1},
        {"the stream ends at the file's end",
         4,
         4,
         {0x82},
         0,
         0,
         5120,
         4096,
         4,
         4,
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1},
        {"a counter stops at 255", 300, 1, {0xFF, 0xFF, 0xAE}, 0, 0, 5120, 4096, 1, 1, {255}, 255},
        // 5000 x 2^31 overflows 32 bits; in 64 the window starts far right
        // of the land in column 0.
        {"products in 64 bits", 0x7FFFFFFF, 1, {0x81}, 5000, 0, 5120, 4096, 2, 1, {0, 0}, 1},
        {"no columns", 0, 4, {0xFF}, 0, 0, 5120, 4096, 1, 1, {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int highest = 0;
        EXPECT_EQ(Count(c.columns, c.rows, c.runs, c.x1, c.y1, c.x2, c.y2, c.w, c.h, &highest),
                  c.counters);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST(CourseSegments, TheNearestSegmentWithinTenPixels) {
    const std::vector<Point> course = {{100, 100}, {200, 100}, {200, 200}, {200, 200}, {100, 200}};
    struct Case {
        int x, y;
        BOOL hover;
        int segment;
        const char* what;
    } cases[] = {
        {150, 105, FALSE, 0, "beside the first"},
        {150, 110, FALSE, -1, "ten away is too far"},
        {150, 91, FALSE, 0, "nine away on the other side"},
        {95, 100, FALSE, -1, "past its end"},
        {205, 150, FALSE, 1, "the second"},
        {150, 198, FALSE, 3, "the last; the zero-length one is skipped"},
        {199, 103, FALSE, 1, "nearer the second than the first"},
        {150, 105, TRUE, 0, "hovering in the box"},
        {20, 20, TRUE, -1, "hovering far away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CCourseGump::FindSegment(course, c.x, c.y, c.hover), c.segment);
    }
    EXPECT_EQ(CCourseGump::FindSegment({{5, 5}}, 5, 5, FALSE), -1) << "one pin, no segment";
}

class CourseGumpTest : public tw::test::CourseGumpFixture {};

TEST_F(CourseGumpTest, TheDensityMapRampsFromTheDensestPixelsColourZero) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "5-6-5" : "5-5-5");
        use565 = wide;
        map->EditPins(1, 0, 60, 80);
        map->EditPins(1, 0, 150, 70);
        map->EditPins(1, 0, 170, 150);
        CCourseGump* gump = Open();
        ASSERT_NE(gump, nullptr);
        EXPECT_EQ(gump->width, 244);
        EXPECT_EQ(gump->height, 211);
        EXPECT_EQ(map->pinGump, gump);
        EXPECT_TRUE(tw::test::MatchesGolden(
            tw::test::FramePicture(gump),
            std::string("shared/base/dialogs/golden/course_") + (wide ? "d16" : "d15") + ".png"));
        delete gump;
        EXPECT_EQ(map->pinGump, nullptr);
        map->EditPins(5, 0, 0, 0);
    }

    // Where no pixel gathers more than one cell (a window of one file cell a
    // pixel), every land pixel shows colour 0.
    use565 = FALSE;
    const M_WORD words[6] = {0, 0, 800, 640, 200, 160};
    CCourseGump* gump = CCourseGump::Open(map, CCourseGump::kDensityArt, words);
    ASSERT_NE(gump, nullptr);
    const M_WORD* pixels = gump->FramePixels(0);
    const int pitch = FramePitch(gump->width);
    EXPECT_EQ(pixels[(31 + 128) * pitch + 24 + 128], HueManager::hueTable[348].colors[0]);
}

TEST_F(CourseGumpTest, WithoutTheWorldPictureTheMapShowsNoLandAndSaysSo) {
    // The picture of a world without land, beside none at all.
    const std::vector<M_WORD> bare = [&] {
        EXPECT_TRUE(tw::datafiles::WriteBytes(
            "multimap.rle", tw::datafiles::EncodeMultimap(8, 8, std::vector<bool>(64))));
        CCourseGump* gump = Open();
        EXPECT_NE(gump, nullptr);
        if (!gump) return std::vector<M_WORD>{};
        const M_WORD* pixels = gump->FramePixels(0);
        std::vector<M_WORD> copy(
            pixels, pixels + static_cast<size_t>(FramePitch(gump->width)) * gump->height);
        delete gump;
        return copy;
    }();
    std::remove("multimap.rle");
    CCourseGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    const M_WORD* pixels = gump->FramePixels(0);
    EXPECT_EQ(std::vector<M_WORD>(pixels, pixels + bare.size()), bare);
    EXPECT_NE(ReportLog().find("cannot open file 'multimap.rle'; the map shows no land."),
              std::string::npos);
}

TEST_F(CourseGumpTest, TheFrameFromTheServerIsCappedToTheScreenAndArtPicturesKeepTheirSize) {
    CCourseGump* huge = Open(CCourseGump::kDensityArt, 65535, 65535);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->width, 640);
    EXPECT_EQ(huge->height, 480);
    EXPECT_EQ(huge->MapWidth(), 596);
    CCourseGump* sheet = Open(5022);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(map->pinGump, sheet) << "one gump per map";
    int open = 0;
    for (CGump* g = g_gumpList; g; g = g->next) open += g->IsCourseGump() ? 1 : 0;
    EXPECT_EQ(open, 1) << "the first closed";
    EXPECT_EQ(sheet->width, 200);
    EXPECT_EQ(sheet->height, 160);
    EXPECT_EQ(Open(4999), nullptr) << "no art, no gump";
}

// The window holds its map item itself (no serial): the item closes it as
// the server deletes it (0x1D), and the server's next plot for the serial
// reaches no window (the sanitizers watch).
TEST_F(CourseGumpTest, TheWindowGoesWithItsMap) {
    PacketManager::reset();
    RegisterWorldHandlers();
    ASSERT_NE(Open(), nullptr);
    const Bytes del = tw::test::Msg(0x1D).u32(kMap);
    PacketManager::Dispatch(PacketIn(del.data(), del.size()));
    map = nullptr;
    for (CGump* g = g_gumpList; g; g = g->next) EXPECT_FALSE(g->IsCourseGump());
    ServerPlot(1, 0, 10, 20);
    ServerPlot(7, 0, 0, 0);
    Frame();
}

}  // namespace
