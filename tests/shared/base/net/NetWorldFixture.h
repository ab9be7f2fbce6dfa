// The world-model fixture as the network core's programs run it: the world
// tests' recording doubles (world/WorldTestSupport.h) with the real client
// messages over them, which go out on the game connection a test sets
// (g_pGameSocket, cleared after every test).
#pragma once

#include <cstddef>
#include <vector>

#include "Service.h"
#include "net/ClientSock.h"
#include "net/PacketTable.h"
#include "net/WorldMessages.h"
#include "shared/base/world/WorldTestSupport.h"

namespace tw::test {

class NetWorldTest : public WorldTest {
protected:
    NetWorldTest() {
        static const bool registered = [] {
            AddServiceReset([] { g_pGameSocket = nullptr; });
            return true;
        }();
        (void)registered;
    }

private:
    GameConnectionMessages messages_;
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
};

// The messages written to a connection that never connected, each whole.
inline std::vector<std::vector<unsigned char>> SentPackets(const CClientSock& connection) {
    std::vector<std::vector<unsigned char>> packets;
    const M_BYTE* bytes = connection.PendingOutput();
    const size_t length = connection.OutputLength();
    for (size_t at = 0; at < length;) {
        const unsigned id = bytes[at];
        size_t size = 1;
        if (IsKnownPacket(id))
            size = IsVariablePacket(id) && at + 3 <= length
                       ? static_cast<size_t>(bytes[at + 1] << 8 | bytes[at + 2])
                       : FixedPacketLength(id);
        if (size == 0 || at + size > length) size = length - at;
        packets.emplace_back(bytes + at, bytes + at + size);
        at += size;
    }
    return packets;
}

}  // namespace tw::test
