// The server's 8-bit speech (0x1C) from a speaker on the application's
// ignore list.
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ByteWriter.h"
#include "app/App.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "comm/SpeechPackets.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

constexpr M_DWORD kMessageSpeaker = 0x00001234;

std::vector<M_BYTE> Speech(M_DWORD serial, int type, const std::string& name,
                           const std::string& text, bool terminated = true) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0x1C).u16be(0).u32be(serial).u16be(0x190).u8(static_cast<M_BYTE>(type)).u16be(0x35);
    w.u16be(3).raw(
        std::string(name).append(30 - std::min<size_t>(name.size(), 30), '\0').substr(0, 30));
    w.raw(text);
    if (terminated) w.u8(0);
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    return m;
}

class SpeechMessageTest : public tw::test::AppCommTest {
protected:
    void SetUp() override {
        AppCommTest::SetUp();
        RegisterSpeechHandlers();
        speaker = NewDynamicObj(kMessageSpeaker, 0x190, 0);
        speaker->rect = RECT{100, 200, 140, 260};
    }
    void Dispatch(const std::vector<M_BYTE>& m) {
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }
    int Barks() const {
        int n = 0;
        for (CGump* g = g_gumpList; g; g = g->next) n += g->IsBarkGump();
        return n;
    }
    CDynamicObj* speaker = nullptr;
};

TEST_F(SpeechMessageTest, IgnoredSpeakersAndTheDeadSeeNothing) {
    CApp::ignoreList[0].serial = kMessageSpeaker;
    CApp::ignoreCount = 1;
    Dispatch(Speech(kMessageSpeaker, 0, "Guard", "Hail"));
    CApp::ignoreCount = 0;
    GraphicManager::deathCounter = 3;
    Dispatch(Speech(kMessageSpeaker, 0, "Guard", "Hail"));
    EXPECT_TRUE(JournalTexts().empty());
    EXPECT_EQ(Barks(), 0);
}

}  // namespace
