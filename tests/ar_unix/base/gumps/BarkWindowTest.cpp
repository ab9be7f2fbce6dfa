// Speech from the loopback game server shown over its speaker on a real
// window: an Xvfb server at depth 16, the real connection, handlers, barks
// and gump drawing, read back through the X server.
#include <memory>

#include "Clock.h"
#include "PlatformGumpFixture.h"
#include "support/LoopbackServer.h"
#include "support/WideText.h"
#include "support/Xvfb.h"
// Xlib's macros come after the test framework.
#include "ByteWriter.h"
#include "FrameBuf.h"
#include "PlatformServices.h"
#include "X11Lock.h"
#include "X_FrameBuf.h"
#include "comm/BarkGump.h"
#include "comm/SpeechPackets.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "world/Obj.h"

namespace {

// The clock handed to SetTimeSourceForTests; the test moves it forward by hand to make the barks
// expire without waiting.
M_DWORD g_windowNow = 5000;
M_DWORD WindowNow() {
    return g_windowNow;
}

constexpr M_DWORD kSpeaker = 0x00004321;

tw::test::Bytes EightBitSpeech(const std::string& text) {
    tw::test::Bytes m;
    ByteWriter w(m);
    // The length counts 44 bytes of header (1+2+4+2+1+2+2 plus the 30-byte name "Ranger" padded
    // with 24 zeros), then the text and its terminating zero.
    w.u8(0x1C).u16be(static_cast<M_WORD>(44 + text.size() + 1)).u32be(kSpeaker).u16be(0x190);
    w.u8(0).u16be(0x21).u16be(3).raw(std::string("Ranger").append(24, '\0')).raw(text).u8(0);
    return m;
}

tw::test::Bytes UnicodeSpeechMessage(const std::string& text) {
    tw::test::Bytes m;
    ByteWriter w(m);
    // The length counts 48 bytes of header (1+2+4+2+1+2+2, the 4 bytes of "ENU" with its zero, and
    // the 30-byte name), then two bytes for each character and two for the terminator.
    w.u8(0xAE).u16be(static_cast<M_WORD>(48 + 2 * (text.size() + 1))).u32be(kSpeaker);
    w.u16be(0x190).u8(0).u16be(0x30).u16be(3).raw("ENU", 4);
    w.raw(std::string("Ranger").append(24, '\0'));
    // Each character goes out as one big-endian 16-bit unit.
    for (char c : text) w.u16be(static_cast<M_BYTE>(c));
    w.u16be(0);
    return m;
}

// Walks the whole gump list by its next links, so it counts barks wherever they stand in the list.
int Barks() {
    int n = 0;
    for (CGump* g = g_gumpList; g; g = g->next) n += g->IsBarkGump();
    return n;
}

class BarkWindowTest : public tw::test::PlatformCommTest {
protected:
    // The time source is cleared first so that no later code reads g_windowNow. The loop deletes
    // the current head until the list is empty, so it relies on each deletion taking that gump off
    // the list.
    void TearDown() override {
        SetTimeSourceForTests(nullptr);
        while (CGump* head = g_gumpList) delete head;
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        delete g_frameBuf;
        g_frameBuf = nullptr;
        server_.reset();
        PlatformCommTest::TearDown();
    }
    tw::test::Image16 Shown() {
        // Draws the full 640 x 480 screen. XSync under the lock makes sure the X server has
        // handled all of the drawing before a separate client reads the window back.
        CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
        {
            X11Lock lock;
            XSync(g_xDisplay, False);
        }
        tw::test::XvfbClient client;
        return client.ReadImage(g_xWindow, 640, 480);
    }
    std::unique_ptr<tw::test::XvfbServer> server_;
};

TEST_F(BarkWindowTest, ServerSpeechStandsOverItsSpeakerFollowsStacksAndExpires) {
    server_ = std::make_unique<tw::test::XvfbServer>();
    ASSERT_TRUE(server_->ok()) << server_->error();
    SetTimeSourceForTests(WindowNow);
    use565 = TRUE;
    g_frameBuf = CreateFrameBuf();
    CGumpManager::RecreateMainBitmap();
    ASSERT_NE(g_backBuffer, nullptr);
    // A coarse 5-6-5 pattern: red is x / 40 and green is y / 16. Under the speaker's centre (300,
    // 224) this gives red 7 and green 14.
    for (int i = 0; i < 640 * 480; ++i) {
        const int x = i % 640, y = i / 640;
        g_backBuffer[i] = static_cast<M_WORD>((x / 40) << 11 | (y / 16) << 5 | 6);
    }

    CDynamicObj* speaker = NewDynamicObj(kSpeaker, 0x190, 0);
    // The rect is centred on x = 300 with its top at 220. The expectations below put the bark's
    // centre there and its bottom at 224.
    speaker->rect = RECT{280, 220, 320, 290};
    RegisterSpeechHandlers();
    tw::test::LoopbackServer server;
    g_pGameSocket = new CClientSock;
    ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    // The seed is read off first so that the server's stream is in step before any message is
    // sent.
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));

    ASSERT_TRUE(server.SendMessage(EightBitSpeech("Hail, traveller!")));
    ASSERT_TRUE(tw::test::PollUntil([] { return Barks() == 1; }));
    // The newest bark is at the head of the gump list, so the first one is found there.
    auto* first = static_cast<CBarkGump*>(g_gumpList);
    EXPECT_EQ(first->owner, speaker);
    EXPECT_EQ(first->x + first->width / 2, 300);
    EXPECT_EQ(first->y + first->height, 224);
    EXPECT_TRUE(
        tw::test::MatchesGolden(Shown(), "ar_unix/base/gumps/golden/bark_over_speaker.png"));

    // The speaker walks a step right and down: the bark goes with it.
    speaker->rect = RECT{302, 231, 342, 301};
    CGumpManager::UpdateBarkPositions();
    // The new rect is 302..342 wide with its top at 231. That gives a centre of 322 and, with the
    // same offset as before, a bottom of 235.
    EXPECT_EQ(first->x + first->width / 2, 322);
    EXPECT_EQ(first->y + first->height, 235);

    // A second line stacks under the first, which moves up by its height.
    ASSERT_TRUE(server.SendMessage(UnicodeSpeechMessage("Well met.")));
    ASSERT_TRUE(tw::test::PollUntil([] { return Barks() == 2; }));
    auto* second = static_cast<CBarkGump*>(g_gumpList);
    // The new line takes the bottom the first bark had. The first bark's bottom then meets the
    // second bark's top.
    EXPECT_EQ(second->y + second->height, 235);
    EXPECT_EQ(first->y + first->height, second->y);
    EXPECT_TRUE(tw::test::MatchesGolden(Shown(), "ar_unix/base/gumps/golden/bark_stack.png"));

    // Both go once their time is over.
    g_windowNow += std::max(first->duration, second->duration) + 1;
    CGumpManager::UpdateBarks();
    EXPECT_EQ(Barks(), 0);
    // Expiry also clears the speaker's link to its text gumps, not only the gump list.
    EXPECT_EQ(speaker->textGumps, nullptr);
}

}  // namespace
