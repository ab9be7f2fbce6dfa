// The fixture of the course map's tests: the game dialogs' fixture with a
// round island in a 1280 x 1024 world picture ("multimap.rle"), the density
// ramp, a map item, and short ways to open the map, click, drag a pin and
// write the 0x56 messages of the server and of the client.
#pragma once

#include <cmath>
#include <vector>

#include "DialogTestSupport.h"
#include "dialogs/CourseGump.h"
#include "net/PacketManager.h"
#include "resources/HueManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/WorldFormats.h"
#include "world/Obj.h"

namespace tw::test {

// The test file derives CourseGumpTest from it, with the real services and
// the message handlers its program runs.
class CourseGumpFixture : public DialogTest {
protected:
    using Point = CCourseGump::Point;
    static constexpr M_DWORD kMap = 0x40000700;

    void SetUp() override {
        DialogTest::SetUp();
        // A round island in the middle of a 1280 x 1024 world picture.
        const int columns = 1280, rows = 1024;
        std::vector<bool> land(static_cast<size_t>(columns) * rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                land[static_cast<size_t>(y) * columns + x] =
                    std::hypot(x - 128.0, y - 128.0) < 90 + 20 * std::sin(x / 9.0);
        ASSERT_TRUE(
            datafiles::WriteBytes("multimap.rle", datafiles::EncodeMultimap(columns, rows, land)));
        // The ramp: light shallows to dark heights.
        for (int i = 0; i < 32; ++i)
            HueManager::hueTable[348].colors[i] =
                static_cast<M_WORD>((20 - i / 2) << 10 | (18 - i / 3) << 5 | (10 - i / 4));
        map = new CItemObj(kMap, 5355, 0, TRUE);
    }

    // The server's 0x56 for the map, with the point as it goes on the wire.
    static void ServerPlot(int command, int index, int wireX, int wireY) {
        const Bytes m = Msg(0x56).u32(kMap).u8(command).u8(index).u16(wireX).u16(wireY).bytes();
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }

    // Message 0x90 for the map: the world from (0, 0) to (1024, 1024) in
    // 200 x 150 pixels.
    CCourseGump* Open(int art = CCourseGump::kDensityArt, M_WORD w = 200, M_WORD h = 150) {
        const M_WORD words[6] = {0, 0, 1024, 1024, w, h};
        return CCourseGump::Open(map, art, words);
    }

    // A click at a point of the gump (at 0, 0 on the screen), alone.
    void Click(int x, int y) {
        MoveTo(x, y);
        Press(x, y);
        Frame();
        Release(x, y);
        Frame();
        Advance(300);
        Frame();
    }
    // A pin pressed and carried to (x, y), where the button is let go.
    void Drag(Point from, Point to) {
        MoveTo(from.x, from.y);
        Press(from.x, from.y);
        Frame();
        MoveTo(from.x + 10, from.y);
        Frame();
        MoveTo(to.x, to.y);
        Frame();
        Release(to.x, to.y);
        Frame();
    }
    // The map-plot message of a command, index and picture point.
    static Bytes Plot(int command, int index, int x, int y) {
        const M_WORD wx = static_cast<M_WORD>(x - 24), wy = static_cast<M_WORD>(y - 31);
        return Bytes{0x56,
                     0x40,
                     0x00,
                     0x07,
                     0x00,
                     static_cast<M_BYTE>(command),
                     static_cast<M_BYTE>(index),
                     static_cast<M_BYTE>(wx >> 8),
                     static_cast<M_BYTE>(wx),
                     static_cast<M_BYTE>(wy >> 8),
                     static_cast<M_BYTE>(wy)};
    }
    std::vector<Point> Pins(CCourseGump* gump) { return gump->Pins(); }

    CItemObj* map = nullptr;
};

}  // namespace tw::test
