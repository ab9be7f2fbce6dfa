/*
 * Handles the Unicode speech (0xAE) and feature-word (0xB9) messages. Each handler reads its
 * message with the network core's reader and acts only when that read succeeds, so a message that
 * fails to read is ignored. RegisterSpeechHandlers installs both, after the 8-bit speech handlers.
 */
#include "comm/SpeechPackets.h"

#include "comm/UnicodeSpeech.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/UnicodeSpeechPacket.h"

void HandleUnicodeSpeech(const PacketIn& packet) {
    UnicodeSpeechMessage m;
    if (!ReadUnicodeSpeech(packet, &m)) return;
    ShowUnicodeSpeech(m.serial, m.graphic, m.type, m.hue, m.font, m.language, m.name,
                      m.text.data());
}

void HandleServerFeature(const PacketIn& packet) {
    BOOL flag = FALSE;
    if (ReadServerFeature(packet, &flag)) SetServerFeatureFlag(flag);
}

void RegisterSpeechHandlers() {
    RegisterSpeechMessageHandlers();
    PacketManager::SetHandler(0xAE, HandleUnicodeSpeech);
    PacketManager::SetHandler(0xB9, HandleServerFeature);
}
