// The game dialogs: containers, paperdoll, status, skills, shops, trade,
// books, targeting, maps, options and the hue picker.  They sit above the
// login screens and below the communication dialogs, which, like the
// application, call them directly (each dialog's own header; their server
// messages in DialogMessages.h; where the container, paperdoll and amount
// gumps meet the installed services: DialogLinks.h).  What the world model
// tells the dialog gumps reaches them through the gump framework's virtual
// operations (gumps/Gump.h); what the world's server messages ask of them
// through WorldMessageDialogs (net/WorldMessageEvents.h), whose one
// implementation hands each call on to the dialog that owns it and lives
// for the process; a test installs a double of its own with
// tw::ScopedService.
#pragma once

// The game dialogs' installation, which main makes in its start-up order:
// the world messages' side above, the drag gump's drop targets
// (DialogsDropTargets) and the handlers of the shop, trade, picker and
// profile messages (RegisterDialogMessageHandlers, which tests of those
// messages call alone).
void InstallDialogs();
