// The HTML window's page from the message service.
#include "comm/MailGumps.h"

void ShowServicePage(const M_WORD*) {}
