// A recording double of the client messages the world model sends
// (world/WorldRequests.h), for a program that runs the world model without
// the network core: nothing is sent, every request is logged as a short text
// ("PickupRequest 40000003 2", "MoveRequest 2 0 11223344" with serials and
// keys in hex), and the game connection exists when the test says so.  It
// installs itself while it lives.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Service.h"
#include "world/WorldRequests.h"

namespace tw::doubles {

class RecordingClientMessages final : public WorldMessages {
public:
    std::vector<std::string> sent;
    // What HasConnection answers: no connection, as in a world with no
    // server.
    BOOL connected = FALSE;

    BOOL HasConnection() override { return connected; }
    void SendBulletinBoardRequest(int subcommand, M_DWORD board, M_DWORD message) override {
        Log("BulletinBoardRequest %d %X %X", subcommand, board, message);
    }
    void SendPickupRequest(M_DWORD serial, int amount) override {
        Log("PickupRequest %X %d", serial, amount);
    }
    void SendUseRequest(M_DWORD serial) override { Log("UseRequest %X", serial); }
    void SendSecureTrade(int action, M_DWORD tradeSerial) override {
        Log("SecureTrade %d %X", action, tradeSerial);
    }
    void SendMoveRequest(int direction, int sequence, M_DWORD walkKey) override {
        Log("MoveRequest %d %d %X", direction, sequence, walkKey);
    }
    void SendMoveAck() override { sent.push_back("MoveAck"); }

private:
    template <typename... Args>
    void Log(const char* format, Args... args) {
        char text[96];
        snprintf(text, sizeof text, format, args...);
        sent.push_back(text);
    }

    tw::ScopedService<WorldMessages> installed_{this};
};

}  // namespace tw::doubles
