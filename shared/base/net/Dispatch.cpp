// The one dispatch of server messages.  The packet table gives each id its
// length; the handlers are installed by the modules that own them, each from
// its one list (RegisterWorldHandlers, RegisterLoginHandlers, ...), and an id
// the server sends without an installed handler is reported once.
#include "TWReport.h"
#include "net/DispatchTable.h"
#include "net/PacketManager.h"

// Handlers installed at start-up.
PacketHandler PacketManager::table::installed[kPacketTableSize];
PacketManager::DispatchObserver PacketManager::table::observer = nullptr;

namespace {

// Ids already reported as not handled yet (one line per id and run).
bool g_reportedNotBuilt[kPacketTableSize];
PacketHandler (&g_installed)[kPacketTableSize] = PacketManager::table::installed;
PacketManager::DispatchObserver& g_observer = PacketManager::table::observer;

}  // namespace

void PacketManager::Dispatch(const PacketIn& packet) {
    if (g_observer) g_observer(packet);
    unsigned id = packet.id();
    // The framing only hands on ids with a row; anything else is ignored here.
    if (!IsKnownPacket(id) || id < 0x11) return;
    const PacketRow& row = PacketTable[id];
    if (PacketHandler handler = g_installed[id]) {
        // What a server repeats does not fill the report file: each line a
        // message's handling logs is written once per tenfold repeat.
        TWReport::RepeatScope repeats(&g_installed, id);
        handler(packet);
        return;
    }
    if (row.fromServer && !g_reportedNotBuilt[id]) {
        g_reportedNotBuilt[id] = true;
        TWReport::notice("PacketManager::Dispatch: message 0x%02X not handled yet.\n", id);
    }
}

void PacketManager::SetHandler(unsigned id, PacketHandler handler) {
    if (!IsKnownPacket(id)) return;
    // One library owns each message: a second owner would silently take
    // the first one's messages away.  Installing the same handler again (a
    // library installed twice) changes nothing.
    if (handler && g_installed[id] && g_installed[id] != handler) {
        TWReport::error(
            "PacketManager::SetHandler: message 0x%02X already has a handler; the second is "
            "refused.\n",
            id);
        return;
    }
    g_installed[id] = handler;
    g_reportedNotBuilt[id] = false;
}

PacketHandler PacketManager::GetHandler(unsigned id) {
    if (!IsKnownPacket(id)) return nullptr;
    return g_installed[id];
}

void PacketManager::SetDispatchObserverForTests(DispatchObserver observer) {
    g_observer = observer;
}

void PacketManager::reset() {
    for (bool& said : g_reportedNotBuilt) said = false;
    for (PacketHandler& handler : g_installed) handler = nullptr;
    g_observer = nullptr;
}
