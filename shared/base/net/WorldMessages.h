// The network core's side of the world model: the client messages that the
// world model sends (world/WorldRequests.h) go out on the game connection
// (g_pGameSocket), when there is one.  InstallNet installs one.
#pragma once

#include "world/WorldRequests.h"

class GameConnectionMessages : public WorldMessages {
public:
    BOOL HasConnection() override;
    void SendBulletinBoardRequest(int subcommand, M_DWORD board, M_DWORD message) override;
    void SendPickupRequest(M_DWORD serial, int amount) override;
    void SendUseRequest(M_DWORD serial) override;
    void SendSecureTrade(int action, M_DWORD tradeSerial) override;
    void SendMoveRequest(int direction, int sequence, M_DWORD walkKey) override;
    void SendMoveAck() override;
};

// The network core's installation, which main makes in its start-up order
// (tests that need the world's messages alone call RegisterWorldHandlers):
// its side of the world model (GameConnectionMessages as WorldMessages) and
// the handlers of the world's server messages.
void InstallNet();
