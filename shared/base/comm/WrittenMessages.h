// The server's messages of written matter and map pins: the book header
// (0x93) and pages (0x66), the bulletin board (0x71), the sign (0x8B) and the
// map plot (0x56).
#pragma once

// Registers their handlers with the packet table.
void RegisterWrittenMessageHandlers();
