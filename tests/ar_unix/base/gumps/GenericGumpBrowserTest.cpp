// The server's window messages cut short, and a web address that the
// platform's hooks answer with a message box: there is no browser to start.
#include <sstream>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "PlatformGumpFixture.h"
#include "TWReport.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/HueGump.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/GenericGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"
#include "resources/DHDCache.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/WideText.h"
#include "world/Obj.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;

// Art with a border and a cross, so that pictures show where each piece
// lies.
Image Marked(int w, int h, M_WORD fill, M_WORD mark) {
    Image img(w, h, fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == y) img.set(x, y, mark);
    return img;
}

class GenericGumpTest : public tw::test::PlatformCommTest {
protected:
    std::vector<std::pair<int, Image>> Art() override {
        std::vector<std::pair<int, Image>> art = {
            {1, Marked(20, 10, Rgb555(200, 60, 60), Rgb555(250, 250, 250))},
            {2, Marked(20, 10, Rgb555(60, 200, 60), Rgb555(250, 250, 250))},
            {3, Marked(12, 12, Rgb555(60, 60, 200), Rgb555(250, 250, 0))},
            {4, Marked(12, 12, Rgb555(200, 200, 60), Rgb555(0, 0, 0))},
        };
        // A nine-piece frame at 300..308: corners 8 x 8, edges and centre.
        const M_WORD frame[9] = {Rgb555(120, 80, 40),  Rgb555(150, 100, 50),  Rgb555(120, 80, 40),
                                 Rgb555(150, 100, 50), Rgb555(230, 210, 160), Rgb555(150, 100, 50),
                                 Rgb555(120, 80, 40),  Rgb555(150, 100, 50),  Rgb555(120, 80, 40)};
        for (int i = 0; i < 9; ++i) art.push_back({300 + i, Image(8, 8, frame[i])});
        return art;
    }
};

// A text query 0xAB; the prompt and description lengths say what the
// message claims, the texts are what it carries.
std::vector<M_BYTE> QueryMessage(const std::string& prompt, const std::string& description,
                                 int promptLength = -1, int descriptionLength = -1) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0xAB).u16be(0).u32be(0x01020304).u16be(5);
    w.u16be(static_cast<M_WORD>(promptLength < 0 ? prompt.size() : promptLength)).raw(prompt);
    w.u8(1).u8(2).u32be(30);
    w.u16be(static_cast<M_WORD>(descriptionLength < 0 ? description.size() : descriptionLength))
        .raw(description);
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    return m;
}

// The art of the text query and the hue picker, with the picture of item
// 3000 that the picker shows.
void InstallQueryArt(std::vector<std::pair<int, Image>> art) {
    art.push_back({CStringQueryGump::kArt, Image(300, 180, Rgb555(90, 70, 50))});
    art.push_back({CHueGump::kArt, Image(240, 150, Rgb555(50, 70, 90))});
    tw::datafiles::IndexedPair statics;
    statics.add(0x4000 + 3000, tw::datafiles::EncodeStaticArt(Image(6, 9, Rgb555(200, 30, 30))));
    CDHDCache::shutdown();
    tw::test::InstallGumpArt(art, &statics);
}

TEST_F(GenericGumpTest, WindowMessagesCutShortAreDroppedWithALogLine) {
    RegisterGumpMessageHandlers();
    // The query and the picker could open: only the cut messages keep them shut.
    InstallQueryArt(Art());
    NewDynamicObj(0x00000042, 0x190, 0);
    struct {
        const char* what;
        std::vector<M_BYTE> message;
    } const cases[] = {
        {"0x88 without its flags",
         [] {
             std::vector<M_BYTE> m = {0x88, 0, 0, 0, 0x42};
             m.resize(65, 'T');
             return m;
         }()},
        {"0x98 without its serial", {0x98, 0x00, 0x05, 0, 0}},
        {"0xB0 without its position", {0xB0, 0x00, 0x0B, 0, 0, 0, 1, 0, 0, 0, 2}},
        {"0xAB prompt longer than the message", QueryMessage("Name", "Hello", 0x200)},
        {"0xAB description longer than the message", QueryMessage("Name", "Hello", -1, 6)},
        {"0xAB without its limit and description",
         [] {
             auto m = QueryMessage("Name", "");
             m.resize(m.size() - 6);
             m[2] = static_cast<M_BYTE>(m.size());
             return m;
         }()},
        {"0x95 without its item art", {0x95, 0, 0, 0, 1, 0, 7}},
    };
    for (const auto& c : cases) {
        // Each variant is a cause of its own here, not a repeat.
        TWReport::forgetRepeats();
        const std::string before = ReportLog();
        PacketManager::Dispatch(PacketIn(c.message.data(), c.message.size()));
        EXPECT_EQ(g_gumpList, nullptr) << c.what;
        EXPECT_GT(ReportLog().size(), before.size()) << c.what << ": logged";
    }
    // A web address without a terminator is read up to the message's end;
    // there is no browser to start, which a message box says.
    const std::vector<M_BYTE> page = {0xA5, 0x00, 0x07, 'a', 'b', 'c', 'd'};
    PacketManager::Dispatch(PacketIn(page.data(), page.size()));
    ASSERT_NE(g_gumpList, nullptr);
    EXPECT_TRUE(g_gumpList->IsWaitingGump());
}

}  // namespace
