// What the message service asks of the communication dialogs above the
// network core.
//
// The service's records (PacketManager::HandleMessageServiceRecord) carry
// the pages of the HTML window, the mail window's lists and bodies, lines to
// show and the game master's help chat; a help mail with any of its flags
// set opens the help-mail window instead of going out
// (PacketManager::BuildHelpMail).  Every one of those windows is the
// communication module's, so it answers this interface itself
// (CommMessageService, comm/CommServices.h) and InstallComm installs it;
// tests install recording doubles.  The network core reaches it only
// through MessageServiceReplies::Get().
#pragma once

#include "Service.h"
#include "TWTypes.h"

class MessageServiceReplies {
public:
    static constexpr const char* kServiceName = "MessageServiceReplies";
    // The installed implementation.
    static MessageServiceReplies& Get() { return tw::Service<MessageServiceReplies>::Get(); }
    virtual ~MessageServiceReplies() = default;

    // The HTML window's page ("/h"), or its failure text ("/f").
    virtual void ShowServicePage(const M_WORD* html) = 0;
    // The address book anew ("/p").
    virtual void ReceiveMailAddresses(const M_WORD* lines) = 0;
    // The message list anew ("/b").
    virtual void ReceiveMailList(const M_WORD* list) = 0;
    // One message's body ("/r").
    virtual void ReceiveMailBody(const M_WORD* body) = 0;
    // A line of the service shown as a system message ("/s").
    virtual void ShowServiceText(const M_WORD* text) = 0;
    // A game master takes up a help request ("/i": the request id in
    // decimal, a blank, the game master's name).
    virtual void OfferGameMasterChat(const M_WORD* request) = 0;
    // A line of the game master for the help chat ("/c").
    virtual void ShowGameMasterLine(const M_WORD* text) = 0;

    // The help-mail window built from the help-mail arguments.
    virtual void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                                  int useAccount, int flagB, const M_WORD* subject, int flagC,
                                  const M_WORD* body, const M_WORD* windowArgument,
                                  const M_WORD* senderId) = 0;
};
