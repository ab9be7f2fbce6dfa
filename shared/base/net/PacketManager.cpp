/*
 * Implements the write path of built packets and the log line for dropped messages. BeginPacket
 * resets a PDSTRUCT and writes its id, plus a zero u16 placeholder for a variable id. The Write
 * functions append big-endian fields through its ByteWriter. SealPacket then checks the packet,
 * patches the length or zero-pads a fixed id, and returns the wire length, so a packet must be
 * begun, written and sealed in that order.
 */
#include "net/PacketManager.h"

#include <cstring>
#include <string_view>

#include "TWReport.h"

void PacketManager::startup() {
    TWReport::print("PacketManager::startup: begin.\n");
}

void PacketManager::shutdown() {}

void PacketManager::DropPacket(const PacketIn& packet, const char* reason) {
    // One cause is one message dropped for one reason.
    TWReport::RepeatScope repeats(reason, packet.id());
    TWReport::warning("PacketManager::DropPacket: message 0x%02X (%zu bytes) dropped: %s.\n",
                      packet.id(), packet.size(), reason);
}

// ---- writing ----

void PacketManager::BeginPacket(PDSTRUCT* packet, M_BYTE id) {
    ByteWriter& out = packet->out;
    // Clearing first lets one PDSTRUCT be reused for the next message, and valid is recomputed
    // below so no stale value survives.
    out.clear();
    out.u8(id);
    packet->valid = IsKnownPacket(id);
    // An unknown id keeps its id byte with valid false, so later writes still append, but
    // WireLength and SealPacket return 0 for it.
    if (!packet->valid) {
        TWReport::error("PacketManager::BeginPacket: message id 0x%02X has no table row.\n", id);
        return;
    }
    if (IsVariablePacket(id)) {
        out.u16be(0);  // the length, filled in when the packet is sealed
    } else {
        out.bytes().reserve(FixedPacketLength(id));
    }
}

void PacketManager::WriteBytes(PDSTRUCT* packet, const void* source, size_t n) {
    packet->out.raw(source, n);
}

void PacketManager::WriteU8(PDSTRUCT* packet, unsigned value) {
    packet->out.u8(value);
}

void PacketManager::WriteU16(PDSTRUCT* packet, unsigned value) {
    packet->out.u16be(value);
}

void PacketManager::WriteU32(PDSTRUCT* packet, M_DWORD value) {
    packet->out.u32be(value);
}

void PacketManager::WriteFixedText(PDSTRUCT* packet, const char* text, size_t fieldSize) {
    const size_t n = text ? strnlen(text, fieldSize) : 0;
    // A null text becomes an empty view, so the field goes out as fieldSize NUL bytes.
    packet->out.fixedString(std::string_view(text ? text : "", n), fieldSize);
}

void PacketManager::WriteText(PDSTRUCT* packet, const char* text, size_t maxLength) {
    const size_t n = text ? strnlen(text, maxLength) : 0;
    // A null text writes only the NUL.
    packet->out.raw(text, n).u8(0);
}

size_t PacketManager::WireLength(const PDSTRUCT& packet) {
    if (!packet.valid) return 0;
    return IsVariablePacket(packet.id()) ? packet.size() : FixedPacketLength(packet.id());
}

size_t PacketManager::SealPacket(PDSTRUCT* packet) {
    if (!packet->ok()) return 0;
    const size_t n = WireLength(*packet);
    // For a variable id n equals size, so only a fixed id can fail here: table length 5 with 7
    // bytes written is refused rather than cut.
    if (packet->size() > n) {
        TWReport::error(
            "PacketManager::SealPacket: message 0x%02X has %zu bytes; its length is %zu.\n",
            packet->id(), packet->size(), n);
        return 0;
    }
    if (IsVariablePacket(packet->id())) {
        // Offset 1 holds BeginPacket's placeholder; for a 40-byte packet bytes 1-2 become 0x00
        // 0x28.
        packet->out.patchU16be(1, static_cast<unsigned>(n));
    } else {
        // Fields a builder leaves unwritten go out as zeros.
        packet->out.bytes().resize(n, 0);
    }
    return n;
}
