// The packet table: one row per message id 0x00-0xC1, giving each message its
// length (fixed, or variable with the length in bytes 1-2) and whether the
// server sends it.  The framing of the incoming stream, the measuring of
// outgoing packets and every field reader and writer take their header rule
// from this one table.  The handlers are not in it: each module that handles
// server messages installs its own at start-up (PacketManager::SetHandler,
// from one Install*Handlers list per module), since most of them live in
// libraries above the network core.
#pragma once

#include <cstddef>

#include "TWTypes.h"

class PacketIn;

// A handler receives the whole framed message through a bounded view.
using PacketHandler = void (*)(const PacketIn& packet);

struct PacketRow {
    M_DWORD pktType;  // the message id; row i holds i
    M_DWORD length;   // whole length with the id byte, or kVariable
    bool fromServer;  // the client handles this id when the server sends it
};

constexpr M_DWORD kVariable = 0x8000;
constexpr int kPacketTableSize = 0xC2;
constexpr int kLastPacketId = kPacketTableSize - 1;

extern const PacketRow PacketTable[kPacketTableSize];

// True for an id that has a row.
inline bool IsKnownPacket(unsigned id) {
    return id < static_cast<unsigned>(kPacketTableSize);
}
// Bit 15 of the length tells variable from fixed; callers check the id first.
inline bool IsVariablePacket(unsigned id) {
    return (PacketTable[id].length & kVariable) != 0;
}
inline size_t PacketHeaderSize(unsigned id) {
    return IsVariablePacket(id) ? 3 : 1;
}
// The table length of a fixed id (low 16 bits).
inline size_t FixedPacketLength(unsigned id) {
    return PacketTable[id].length & 0xFFFF;
}
