// The message service's replies as the mail windows take them, and the
// communication module's answer to what the service asks of its windows
// (net/MessageServiceReplies.h).
#include <string>

#include "comm/CommServices.h"
#include "comm/GMChatGump.h"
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
    // show (the controls of 128..159 and everything past Latin-1) is marked.
    std::string line;
    for (const M_WORD* p = text; p && *p && line.size() < 1000; ++p) {
        if (*p == '\r' || *p == '\n') continue;
        const bool drawn = *p < 128 || (*p >= 160 && *p <= 255);
        line.push_back(drawn ? static_cast<char>(*p) : '?');
    }
    TextManager::AddSystemMessage(0, 3, line.c_str());
}

void CommMessageService::ShowServicePage(const M_WORD* html) {
    ::ShowServicePage(html);
}
void CommMessageService::ReceiveMailAddresses(const M_WORD* lines) {
    ::ReceiveMailAddresses(lines);
}
void CommMessageService::ReceiveMailList(const M_WORD* list) {
    ::ReceiveMailList(list);
}
void CommMessageService::ReceiveMailBody(const M_WORD* body) {
    ::ReceiveMailBody(body);
}
void CommMessageService::ShowServiceText(const M_WORD* text) {
    ::ShowServiceText(text);
}
void CommMessageService::OfferGameMasterChat(const M_WORD* request) {
    ::OfferGameMasterChat(request);
}
void CommMessageService::ShowGameMasterLine(const M_WORD* text) {
    ::ShowGameMasterLine(text);
}
void CommMessageService::OpenHelpMailGump(int flagA, const M_WORD* recipient,
                                          const M_WORD* recipientName, int useAccount, int flagB,
                                          const M_WORD* subject, int flagC, const M_WORD* body,
                                          const M_WORD* windowArgument, const M_WORD* senderId) {
    ::OpenHelpMailGump(flagA, recipient, recipientName, useAccount, flagB, subject, flagC, body,
                       windowArgument, senderId);
}

MessageServiceReplies& CommMessageServiceReplies() {
    static CommMessageService replies;
    return replies;
}
