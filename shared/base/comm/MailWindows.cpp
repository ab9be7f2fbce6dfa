// The HTML window's page from the message service.
#include "comm/HTMLGump.h"
#include "comm/MailGumps.h"
#include "gumps/GumpManager.h"

void ShowServicePage(const M_WORD* html) {
    CGump* gump = CGumpManager::pHTMLGump;
    if (gump && gump->IsHTMLGump()) static_cast<HTMLGump*>(gump)->SetText(html);
}
