// What the mail store asks of the mail windows beside it: their lists
// rebuilt from the tables, and the windows laid out again.  Each does
// nothing for a window that is not open.
#pragma once

#include <memory>
#include <vector>

#include "TWTypes.h"

struct MailAddress;
struct MailMessage;

// The mail window's message list.
void RebuildMailWindowList();
// The lists of the address book and of the address chooser, and the
// compose window's recipient.
void RebuildAddressWindowLists();
// The mail window, the address book and the address chooser laid out again
// at their sizes, and the compose window's recipient shown anew.
void RelayoutMailWindows();

// The store's insertions, used by its reply parsers (MailReplies.cpp).
void InsertMailMessage(std::unique_ptr<MailMessage> message);
// The messages of one list, in the order the list gave them: each takes
// the place InsertMailMessage would give it, one after the other, and those
// that find the table full are dropped.
void InsertMailMessages(std::vector<std::unique_ptr<MailMessage>> messages);
void InsertMailAddress(std::unique_ptr<MailAddress> entry);
bool MailMessagesFull();
int StoredMailMessages();
bool MailAddressesFull();
