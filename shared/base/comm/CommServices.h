// The communication dialogs: texts over objects, bulletin boards, chat,
// HTML and mail windows with their message store, the word filter.  They
// sit above the game dialogs and below the application.  Texts over objects
// are the world model's ObjectText chain (world/ObjectText.h), which the
// bark gumps implement; the board's news reaches it through the gump
// framework's virtual operations.  The modules above make barks directly
// (CBarkGump::Create, CUnicodeBarkGump::Create).
//
// What the communication module installs with InstallComm, in main's
// start-up order: what the gump framework asks of it (gumps/GumpsToComm.h:
// the speech input line), the text manager that every layer asks
// (world/TextManagerService.h), the message service's replies
// (net/MessageServiceReplies.h), the barks as the
// world's texts over objects (world/ObjectText.h), the maker of the creation
// gumps' description boxes (login/DescriptionBox.h), and the handlers of the speech, window,
// written and chat messages (RegisterSpeechHandlers, RegisterGumpMessageHandlers,
// RegisterWrittenMessageHandlers, RegisterChatHandlers, which tests of those
// messages call alone).  Each implementation lives for the process; a test
// installs the one it needs with tw::ScopedService.
//
// The CGump members this library defines (gumps/Gump.h), in
// CommCallbacks.cpp: TipPrev, TipNext, PaperdollHelp, ResizeSkillGump,
// ResizeTextGump, ResizeBBMsgGump, ResizeGMChatGump, ResizeFrameGump,
// ResizeWindow, ResizeChatWindow and ResizeChatPane.  The presses of the
// journal's and the board's own buttons run in their gumps' RunCallback.
#pragma once

#include "gumps/GumpsToComm.h"
#include "net/MessageServiceReplies.h"
#include "world/TextManagerService.h"

class ObjectTexts;

// What the gump framework asks of the communication module, each operation
// beside its work: the speech input line in SpeechLine.cpp.
class CommGumpServices final : public GumpsToComm {
public:
    CInputWindow* MakeInputWindow() override;
    int HandleSpecialKey(int code, M_DWORD extendedKeySym) override;
    void HandleKey(CInputWindow* line, int code) override;
    void RedrawText(CInputWindow* line, int hue, int font) override;
    BOOL IsPromptPending() override;
    void SendPromptReply(CInputWindow* line, int replyType, const char* text) override;
    void SetMode(CInputWindow* line, int mode) override;
    void UpdatePrompt(CInputWindow* line) override;
    BOOL HoldsTypedText(CInputWindow* line) override;
};
// The one instance, which InstallComm installs.
GumpsToComm& CommForGumps();

// The text manager (TextManagerImpl.cpp).
class CommTextManager final : public TextManagerService {
public:
    void StartTextManager() override;
    void ShutdownTextManager() override;
    void CloseJournalFile() override;
    void AddSystemMessage(int hue, int font, const char* text) override;
    void SendSpeech(const char* text, int length, int type) override;
    void AddJournalText(const char* text, M_DWORD colour) override;
    void AddJournalText(const M_WORD* text, M_DWORD colour) override;
};
// The one instance, which InstallComm installs.
TextManagerService& CommTextManagerService();

// The message service's replies and the help-mail window: each goes to the
// mail, HTML or help-chat window that shows it (MailService.cpp).
class CommMessageService final : public MessageServiceReplies {
public:
    void ShowServicePage(const M_WORD* html) override;
    void ReceiveMailAddresses(const M_WORD* lines) override;
    void ReceiveMailList(const M_WORD* list) override;
    void ReceiveMailBody(const M_WORD* body) override;
    void ShowServiceText(const M_WORD* text) override;
    void OfferGameMasterChat(const M_WORD* request) override;
    void ShowGameMasterLine(const M_WORD* text) override;
    void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                          int useAccount, int flagB, const M_WORD* subject, int flagC,
                          const M_WORD* body, const M_WORD* windowArgument,
                          const M_WORD* senderId) override;
};
// The one instance, which InstallComm installs.
MessageServiceReplies& CommMessageServiceReplies();

ObjectTexts& CommBarkTexts();

void InstallComm();
