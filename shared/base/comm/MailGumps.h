// The mail windows of the message service: the mail window over the mail
// store's message list (MailGump), and its dialogs (address book and
// chooser, compose, help mail, read, prompt, notice, description editor).
// Each is a framed window (comm/ButtonFrameGump.h); the gump manager keeps
// the one open mail window, read window, compose-or-help window, address
// chooser and address book, and the pending action of a body asked for
// (gumps/GumpManager.h).
#pragma once

#include "TWTypes.h"

// ---- The service's replies (message-service record handler) ---------------
// "/p": the address book anew.
void ReceiveMailAddresses(const M_WORD* lines);
// "/b": the message list anew; tells the player about unread mail.
void ReceiveMailList(const M_WORD* list);
// "/r": a body asked for; completes the mail window's pending action.
void ReceiveMailBody(const M_WORD* body);
// "/s": a line shown as a system message.
void ShowServiceText(const M_WORD* text);
// "/h", "/f": the HTML window's page.
void ShowServicePage(const M_WORD* html);

// After a body arrived for the message at index: opens the reply, forward or
// read window the mail window or the read window asked for.
void CompletePendingMailAction(int index);

// Opens the help-mail window built from the help-mail arguments (flags a, b
// and c, recipient address and name, use-account flag, subject, body, the
// window argument and the sender id text).
void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                      int useAccount, int flagB, const M_WORD* subject, int flagC,
                      const M_WORD* body, const M_WORD* windowArgument, const M_WORD* senderId);
