// The server's messages that open windows or wait for the player's answer:
// the server-described gump (0xB0), the text query (0xAB), the text prompt
// answered from the speech line (0x9A), the hue picker (0x95), the paperdoll
// (0x88), the name of a mobile (0x98), the web page (0xA5) and the tip or
// notice (0xA6).
#pragma once

class PacketIn;

void HandleGenericGump(const PacketIn& packet);

// Saves the tip and notice numbers that arrived since the last save (a
// stream of tips saves at most once a second); the world's end and the
// program's end call it.
void SaveTipNumbers();

// Registers the handlers with the packet table.
void RegisterGumpMessageHandlers();
