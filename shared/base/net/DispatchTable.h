// The dispatch table of server messages (net/Dispatch.cpp): the handlers
// the modules installed and the tests' observer.  The framing's loop
// (net/ClientSock.cpp) dispatches through it without a call per message;
// nothing outside the network core reads it.
#pragma once

#include "TWReport.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/PacketTable.h"

namespace PacketManager::table {

extern PacketHandler installed[kPacketTableSize];
extern DispatchObserver observer;

// PacketManager::Dispatch, its common case inline: a message of an id with
// a handler, no observer.
inline void Dispatch(const PacketIn& packet) {
    const unsigned id = packet.id();
    PacketHandler handler = nullptr;
    if (!observer && id >= 0x11 && IsKnownPacket(id) && (handler = installed[id])) {
        // What a server repeats does not fill the report file: each line a
        // message's handling logs is written once per tenfold repeat.
        TWReport::RepeatScope repeats(&installed, id);
        handler(packet);
        return;
    }
    PacketManager::Dispatch(packet);
}

}  // namespace PacketManager::table
