/*
 * Turns the server's Unicode speech and feature messages into host-order values, and builds and
 * sends the client's Unicode speech message 0xAD. Both readers drop a message too short for their
 * fields and return FALSE. BuildUnicodeSpeech fills a PDSTRUCT, which WriteUnicodeSpeech writes to
 * the game socket only when one exists.
 */
#include "net/UnicodeSpeechPacket.h"

#include <vector>

#include "ByteReader.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"

namespace {

// 48 = 3 header bytes + serial 4, graphic 2, type 1, hue 2, font 2, language 4, name 30.
constexpr size_t kTextOffset = 48;

}  // namespace

BOOL ReadUnicodeSpeech(const PacketIn& packet, UnicodeSpeechMessage* message) {
    if (packet.size() < kTextOffset) {
        PacketManager::DropPacket(packet, "shorter than its fixed fields");
        return FALSE;
    }
    ByteReader in = packet.fields();
    message->serial = in.u32be();
    message->graphic = in.u16be();
    message->type = in.u8();
    message->hue = in.u16be();
    message->font = in.u16be();
    in.bytes(message->language, sizeof message->language);
    // The fourth byte is forced to 0, so the language code is always terminated.
    message->language[3] = 0;
    in.fixedString(message->name, sizeof message->name, 30);
    // The text, turned into host order up to its 0 unit or the message's end,
    // in a buffer of our own that is always terminated.
    message->text.clear();
    // An odd trailing byte is left unread.
    while (in.has(2)) {
        const M_WORD unit = in.u16be();
        if (unit == 0) break;
        message->text.push_back(unit);
    }
    message->text.push_back(0);
    return TRUE;
}

BOOL ReadServerFeature(const PacketIn& packet, BOOL* flag) {
    ByteReader in = packet.fields();
    if (!in.has(2)) {
        PacketManager::DropPacket(packet, "shorter than its flags");
        return FALSE;
    }
    *flag = (in.u16be() & 1) ? TRUE : FALSE;
    return TRUE;
}

void BuildUnicodeSpeech(PDSTRUCT* packet, M_BYTE mode, M_WORD hue, M_WORD font,
                        const char* language, const M_WORD* text) {
    PacketManager::BeginPacket(packet, 0xAD);
    PacketManager::WriteU8(packet, mode);
    PacketManager::WriteU16(packet, hue);
    PacketManager::WriteU16(packet, font);
    // A null language is written as an empty string; the 0 byte after it completes the 4-byte
    // language field.
    PacketManager::WriteFixedText(packet, language ? language : "", 3);
    PacketManager::WriteU8(packet, 0);
    // Stops at the first 0 unit or at MAX_UNICODE_SPEECH_UNITS units; a null text sends only the
    // closing 0 unit.
    for (int i = 0; text && text[i] && i < MAX_UNICODE_SPEECH_UNITS; ++i)
        PacketManager::WriteU16(packet, text[i]);
    PacketManager::WriteU16(packet, 0);
}

BOOL WriteUnicodeSpeech(M_BYTE mode, M_WORD hue, M_WORD font, const char* language,
                        const M_WORD* text) {
    if (!g_pGameSocket) return FALSE;
    PDSTRUCT packet;
    BuildUnicodeSpeech(&packet, mode, hue, font, language, text);
    return g_pGameSocket->Write(&packet);
}
