// What the modules below ask of the game dialogs: the skill and spell
// tables, the player's paperdoll, the server's text query and hue picker
// (DialogsService, Dialogs.h), and what the world's server messages ask of
// the dialogs (WorldMessageDialogs, net/WorldMessageEvents.h).  The one
// implementation hands each on to the dialog that owns it and lives for the
// process; a test installs a double of its own with tw::ScopedService.
#pragma once

// The game dialogs' installation, which main makes in its start-up order:
// the services above, the drag gump's drop targets (DialogsDropTargets) and
// the handlers of the shop, trade, picker and profile messages
// (RegisterDialogMessageHandlers, which tests of those messages call alone).
void InstallDialogs();
