// The mail windows as the store sees them.
#include "comm/MailWindows.h"

void RebuildMailWindowList() {}
void RebuildAddressWindowLists() {}
void RelayoutMailWindows() {}
