// The fixture of the tests of the server's 8-bit speech (0x1C), on
// communication's fixture of the test's program (Comm: CommTest, or one with
// every module's services): the speech handlers, a speaker in the world, and
// short ways to write and dispatch the message and to count the barks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "CommTestSupport.h"
#include "comm/SpeechPackets.h"
#include "net/PacketManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace tw::test {

template <class Comm>
class SpeechMessageFixture : public Comm {
protected:
    static constexpr M_DWORD kMessageSpeaker = 0x00001234;

    static std::vector<M_BYTE> Speech(M_DWORD serial, int type, const std::string& name,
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

    void SetUp() override {
        Comm::SetUp();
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

}  // namespace tw::test
