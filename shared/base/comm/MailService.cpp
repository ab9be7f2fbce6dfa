// The message service's replies as the mail windows take them.
#include <string>

#include "comm/MailGumps.h"
#include "comm/MessageStore.h"
#include "gumps/GumpManager.h"
#include "gumps/TextManager.h"
#include "net/GMSSock.h"

void ReceiveMailAddresses(const M_WORD* lines) {
    CMessageStore::ResetAddresses();
    CMessageStore::AddAddressLines(lines);
}

void ReceiveMailList(const M_WORD* list) {
    CMessageStore::Clear();
    CMessageStore::ParseReply(list);
    g_messageServiceState = 2;
    RefreshMailWindows();
    if (CMessageStore::CountUnread() != 0)
        TextManager::AddSystemMessage(0, 3, "You have a new message.");
}

void ReceiveMailBody(const M_WORD* body) {
    // A body nobody asked for (the window closed meanwhile) is not kept.
    if (!CGumpManager::pMailGump) return;
    const int index = CMessageStore::ReceiveBody(body);
    if (index >= 0) CompletePendingMailAction(index);
}

void ShowServiceText(const M_WORD* text) {
    // One system line: line breaks are cut, and what the system font cannot
    // show is marked.
    std::string line;
    for (const M_WORD* p = text; p && *p && line.size() < 1000; ++p) {
        if (*p == '\r' || *p == '\n') continue;
        line.push_back(*p < 128 ? static_cast<char>(*p) : '?');
    }
    TextManager::AddSystemMessage(0, 3, line.c_str());
}
