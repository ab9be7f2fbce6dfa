// The fixture of the login road's tests: the real login screens
// (LoginScreenSupport.h) with the road's handlers, a fresh game connection
// and a recording double of the application's side of the connection, and
// a short way to write the road's messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LoginScreenSupport.h"
#include "ProcessFlags.h"
#include "config/Config.h"
#include "login/LoginRoad.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/PacketTable.h"
#include "support/LoopbackServer.h"
#include "support/TwTest.h"
#include "support/doubles/RecordingConnection.h"
#include "view/Light.h"

namespace tw::test {

// A message under construction: the id, a length placeholder for variable
// ids, then fields; done() puts the length in.
struct RoadMsg {
    Bytes b;
    explicit RoadMsg(M_BYTE id) : b(IsVariablePacket(id) ? Bytes{id, 0, 0} : Bytes{id}) {
        b.reserve(256);
    }
    RoadMsg& u8(unsigned v) {
        b.push_back(static_cast<M_BYTE>(v));
        return *this;
    }
    RoadMsg& u16(unsigned v) { return u8(v >> 8).u8(v); }
    RoadMsg& u32(M_DWORD v) { return u16(v >> 16).u16(v & 0xFFFF); }
    // A fixed field: the text's bytes (no terminator added), zero-padded.
    RoadMsg& field(const std::string& text, size_t width) {
        for (size_t i = 0; i < width; ++i) b.push_back(i < text.size() ? text[i] : 0);
        return *this;
    }
    RoadMsg& slots(const std::vector<std::string>& names) {
        for (int k = 0; k < 5; ++k) {
            field(k < static_cast<int>(names.size()) ? names[k] : "", 30);
            field(k < static_cast<int>(names.size()) && !names[k].empty() ? "pw" : "", 30);
        }
        return *this;
    }
    RoadMsg& city(int index, const std::string& name, const std::string& area) {
        return u8(static_cast<M_BYTE>(index)).field(name, 31).field(area, 31);
    }
    Bytes done() {
        if (IsVariablePacket(b[0])) {
            b[1] = static_cast<M_BYTE>(b.size() >> 8);
            b[2] = static_cast<M_BYTE>(b.size());
        }
        return b;
    }
};

inline RoadMsg ShardRecord(RoadMsg m, unsigned id, const std::string& name, int timeZone) {
    return m.u16(id).field(name, 32).u8(0).u8(static_cast<M_BYTE>(timeZone)).u32(0x7F000001);
}

inline void Deliver(const Bytes& b) {
    PacketManager::Dispatch(PacketIn(b.data(), b.size()));
}

// The road's handlers change the real screens: the main menu with its
// account login is open from the start.
// The test file derives LoginRoadTest from it, with the real services its
// program runs.
class LoginRoadFixture : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        // After the program's services, which it replaces.
        upper = std::make_unique<tw::doubles::RecordingConnection>();
        RegisterLoginHandlers();
        g_timeZoneMinutesWest = 0;
        ReplaceGameSocket(new CClientSock);
        upper->connected = 1;
    }
    void TearDown() override {
        g_quitFlag = 0;
        g_exitStatus = 0;
        ReplaceGameSocket(nullptr);
        upper.reset();
        LoginScreenTest::TearDown();
    }
    // The account login's input, which the road turns off and on.
    static BOOL AccountInput() { return pAcctLoginGump->inputEnabled; }

    std::unique_ptr<tw::doubles::RecordingConnection> upper;
};

}  // namespace tw::test
