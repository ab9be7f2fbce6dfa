// The server's messages that open windows or wait for the player's answer:
// the server-described gump (0xB0), the text query (0xAB), the text prompt
// answered from the speech line (0x9A), the hue picker (0x95), the paperdoll
// (0x88), the name of a mobile (0x98), the web page (0xA5) and the tip or
// notice (0xA6).
#pragma once

class PacketIn;

void HandleGenericGump(const PacketIn& packet);

// Writes the tip and notice numbers that changed since "tw.cfg" last took
// them.  A tip writes its number at once unless one was written less than
// a second before: the file is replaced whole and synced each time (some
// milliseconds), and a flood of tips wrote it for every message.  What
// waits is written by the next tip or notice after that second, and by the
// application when the client ends.
void SaveTipNumbers();
// Test support: nothing waits to be written, and no number was written yet.
void ResetTipNumbersForTests();

// Registers the handlers with the packet table.
void RegisterGumpMessageHandlers();
