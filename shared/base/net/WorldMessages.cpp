// The world model's client messages, built and written to the game
// connection (world/WorldRequests.h).
#include "net/WorldMessages.h"

#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"

namespace {

// Every Send method builds its packet on the stack and passes it here; with no game socket the
// packet is dropped without any report, and HasConnection is how a caller can tell in advance.
void SendWorldMessage(PDSTRUCT& packet) {
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
}

}  // namespace

BOOL GameConnectionMessages::HasConnection() {
    return g_pGameSocket != nullptr;
}

// The cast to M_BYTE keeps only the low bits of subcommand, so a value out of the byte's range is
// sent as a different subcommand rather than refused.
void GameConnectionMessages::SendBulletinBoardRequest(int subcommand, M_DWORD board,
                                                      M_DWORD message) {
    PDSTRUCT p;
    PacketManager::BuildBboard(&p, static_cast<M_BYTE>(subcommand), board, message);
    SendWorldMessage(p);
}

// amount is narrowed to M_WORD by the cast, so only its low bits reach the packet.
void GameConnectionMessages::SendPickupRequest(M_DWORD serial, int amount) {
    PDSTRUCT p;
    PacketManager::BuildPickup(&p, serial, static_cast<M_WORD>(amount));
    SendWorldMessage(p);
}

void GameConnectionMessages::SendUseRequest(M_DWORD serial) {
    PDSTRUCT p;
    PacketManager::BuildUseObject(&p, serial);
    SendWorldMessage(p);
}

void GameConnectionMessages::SendSecureTrade(int action, M_DWORD tradeSerial) {
    PDSTRUCT p;
    // The two trailing arguments are always 0 for every action sent from here.
    PacketManager::BuildSecureTrade(&p, static_cast<M_BYTE>(action), tradeSerial, 0, 0);
    SendWorldMessage(p);
}

void GameConnectionMessages::SendMoveRequest(int direction, int sequence, M_DWORD walkKey) {
    PDSTRUCT p;
    PacketManager::BuildMoveRequest(&p, static_cast<M_BYTE>(direction),
                                    static_cast<M_BYTE>(sequence), walkKey);
    SendWorldMessage(p);
}

void GameConnectionMessages::SendMoveAck() {
    PDSTRUCT p;
    PacketManager::BuildMoveAck(&p);
    SendWorldMessage(p);
}

// The static object lives for the process, so the pointer handed to the service stays valid after
// InstallNet returns; the world's server-message handlers are registered only after the messages
// are installed.
void InstallNet() {
    static GameConnectionMessages messages;
    tw::Service<WorldMessages>::Install(&messages);
    RegisterWorldHandlers();
}
