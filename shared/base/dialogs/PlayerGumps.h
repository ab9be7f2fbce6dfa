// The player's status and paperdoll gumps as war mode changes reach them.
// The status gumps are built (RefreshPlayerStatusGumps refreshes every open
// status gump of the player); of the paperdoll only what its callers use so
// far is declared here (DialogsService).
#pragma once

#include "dialogs/Dialogs.h"
#include "dialogs/StatusGump.h"

// Sets the war/peace toggle of the player's paperdoll: gump art 2024-2026 in
// war, 2021-2023 in peace (normal, pressed, hover).
inline void ShowPaperdollWarMode(BOOL war) {
    DialogsService::Get().ShowPaperdollWarMode(war);
}
