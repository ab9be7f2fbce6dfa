// The mail windows as the store sees them.
#include "comm/MailWindows.h"

#include "comm/Comm.h"
#include "comm/MailGumps.h"

void RebuildMailWindowList() {}
void RebuildAddressWindowLists() {}
void RelayoutMailWindows() {}

void CompletePendingMailAction(int) {}
void ShowServicePage(const M_WORD*) {}
void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                      int useAccount, int flagB, const M_WORD* subject, int flagC,
                      const M_WORD* body, const M_WORD* windowArgument, const M_WORD* senderId) {
    CommService::Get().OpenHelpMailGump(flagA, recipient, recipientName, useAccount, flagB, subject,
                                        flagC, body, windowArgument, senderId);
}
