// The fixture of the walk tests: the world-model fixture of the test's
// program (World: NetWorldTest, or one with the real services of the
// libraries above the network core) with a player on flat land under a
// clock of the test's own, connected to the loopback game server, with
// short ways to read what the client sent and to play the queued steps.
#pragma once

#include <vector>

#include "Clock.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "shared/base/net/NetWorldFixture.h"
#include "support/LoopbackServer.h"
#include "world/MoveManager.h"
#include "world/Terrain.h"

namespace tw::test {

// The walk's clock.
inline M_DWORD g_now = 1000;
inline M_DWORD Now() {
    return g_now;
}

constexpr int kWall = 1001;

template <class World>
class WalkFixture : public World {
protected:
    void SetUp() override {
        World::SetUp();
        ResetConnection();
        SetTimeSourceForTests(&Now);
        g_now = 1000;
        GraphicManager::reset();  // every body walks 4 frames a cell and runs 2
        this->tiles.items[kWall] = {0x40, 0, 0, 0, 0, 0, 0, 20, "wall"};
        this->StartWorld();
        player = this->MakePlayer(100, 100);
        player->direction = 2;
        this->view.SetCenter(100, 100, 0, 0);
        for (int x = 95; x <= 110; ++x)
            for (int y = 95; y <= 105; ++y) Land(x, y, 0);

        ReplaceGameSocket(new CClientSock);
        ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        M_DWORD seed = 0;
        ASSERT_TRUE(server.ReadSeed(&seed));
        g_pGameSocket->SetLoginStreamOff(TRUE);
        g_pGameSocket->SetGameMode(TRUE);
        server.SetGameMode(true);
    }

    void TearDown() override {
        for (CDrawItem* land : lands) land->Release();
        ResetConnection();
        SetTimeSourceForTests(nullptr);
        World::TearDown();
    }

    // The game connection and its state, gone before and after each test.
    static void ResetConnection() {
        ReplaceGameSocket(nullptr);
        net_test::ResetConnectionState();
        PacketManager::reset();
        GraphicManager::reset();
    }

    void Land(int x, int y, int z) {
        CTerrain* land = NewTerrain(0, nullptr);
        land->locX = static_cast<short>(x);
        land->locY = static_cast<short>(y);
        land->z = static_cast<short>(z);
        land->AddToDrawList();
        lands.push_back(land);
    }

    // The next message the server received.
    Bytes Received() {
        Bytes message;
        if (!PollUntil([&] { return server.ReadMessage(&message, 0); })) return {};
        return message;
    }

    // Everything the client sends up to now: a marker message written last
    // shows that nothing else was on its way.
    std::vector<Bytes> ReceivedUntilMarker() {
        PDSTRUCT marker;
        PacketManager::BuildTipRequest(&marker, 0x7777, 9);
        g_pGameSocket->Write(&marker);
        const size_t markerLength = PacketManager::SealPacket(&marker);
        const Bytes markerBytes(marker.data(), marker.data() + markerLength);
        std::vector<Bytes> messages;
        for (Bytes m = Received(); !m.empty() && m != markerBytes; m = Received())
            messages.push_back(m);
        return messages;
    }

    static Bytes Walk(int direction, int sequence, M_DWORD key = 0) {
        return {0x02,
                static_cast<M_BYTE>(direction),
                static_cast<M_BYTE>(sequence),
                static_cast<M_BYTE>(key >> 24),
                static_cast<M_BYTE>(key >> 16),
                static_cast<M_BYTE>(key >> 8),
                static_cast<M_BYTE>(key)};
    }

    // Plays frames until the queue has no entry left to play (bounded).
    void PlayAll() {
        for (int i = 0; i < 100 && MoveManager::animIndex < MoveManager::queueCount; ++i)
            MoveManager::Update();
    }

    LoopbackServer server;
    CPlayer* player = nullptr;
    std::vector<CDrawItem*> lands;
};

}  // namespace tw::test
