// The mail windows of the message service: the mail window over the mail
// store's message list (MailGump), and its dialogs (address book and
// chooser, compose, help mail, read, prompt, notice, description editor).
// Each is a framed window (comm/ButtonFrameGump.h); the gump manager keeps
// the one open mail window, read window, compose-or-help window, address
// chooser and address book, and the pending action of a body asked for
// (gumps/GumpManager.h).
#pragma once

#include "TWTypes.h"

class CGump;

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

// The mail window (CGumpManager::OpenMailGump); null while one is open.
CGump* MakeMailGump(int x, int y, int w, int h);

// Opens the help-mail window built from the help-mail arguments (flags a, b
// and c, recipient address and name, use-account flag, subject, body, the
// window argument and the sender id text).
void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                      int useAccount, int flagB, const M_WORD* subject, int flagC,
                      const M_WORD* body, const M_WORD* windowArgument, const M_WORD* senderId);

#include <cstdint>
#include <vector>

#include "comm/ButtonFrameGump.h"
#include "net/PacketManager.h"

class AddressListBox;
class HTMLBox;
class MailListBox;
struct MailAddress;

// The texts the mail windows send (MailTexts.cpp).
namespace mail_text {

// <address> "name" (comment)
std::vector<M_WORD> AddressEntry(const M_WORD* address, const M_WORD* name, const M_WORD* comment);
std::vector<M_WORD> AddressEntry(const MailAddress& entry);
// The player's own address and a blank: <number@domain> .
std::vector<M_WORD> OwnAddress();
// The sender line: the character's name (the player's name when its slot
// has none), " of " and the shard's name ("Nowhere" without one); the
// account name instead when account is set.
std::vector<M_WORD> SenderLine(BOOL account);
// A whole outgoing mail: the headers, the typed body and, each as a block
// quote, the quoted paragraphs.  A null subject leaves it out.
std::vector<M_WORD> Mail(const M_WORD* address, const M_WORD* name, const M_WORD* comment,
                         const M_WORD* sender, const M_WORD* subject, const M_WORD* body,
                         const std::vector<const M_WORD*>& quoted);

}  // namespace mail_text

// The mail window: the message list over the mail store.
class MailGump : public CButtonFrameGump {
public:
    MailGump(int x, int y, int w, int h);
    ~MailGump() override;
    // Its desktop record, for the manager's mail window: its kept place.
    void SaveToDesktop(DesktopWriter& writer) override;

    void HandleButtonPress(int n) override;
    BOOL OnPromptResult(int kind, const M_WORD* text, int index) override;
    void UpdateButtons() override;
    void Resize(int width, int height, int flag) override;
    // Drawn and laid out again at the current size, the list rebuilt.
    void Relayout();

    MailListBox* List() const { return list_; }

private:
    void AskForBody(int action);
    MailListBox* list_ = nullptr;
    // The numbers of the messages the open delete question is about.
    std::vector<std::int32_t> promptNumbers_;
};

// What every mail dialog adds: the window it was opened over and the kind
// it gives back.
class MailDialog : public CButtonFrameGump {
public:
    MailDialog(CGump* parentWindow, int kind);
    int Kind() const { return kind_; }
    // Opened: the size raised to the minimum, drawn, laid out and put in
    // front (inside the parent window when inside).
    void Open(int x, int y, int w, int h, BOOL inside);

protected:
    // The parent's OnPromptResult, when the parent is a Unicode window.
    BOOL TellParent(int kind, const M_WORD* text, int index);
    CGump* parentWindow_;
    int kind_;
};

// A yes/no question (OK 3, Cancel 4).
class MailPromptGump : public MailDialog {
public:
    MailPromptGump(CGump* parent, int x, int y, int w, int h, int kind, const M_WORD* text);
    void HandleButtonPress(int n) override;
    // A prompt of no window stands alone: the message service's offer of
    // a help chat, which the service may send again and again.
    WindowKind CapKind() override {
        return parentWindow_ ? WindowKind::Uncapped : WindowKind::ServiceOffer;
    }
};

// A notice with one button.
class MailNoticeGump : public MailDialog {
public:
    MailNoticeGump(CGump* parent, int x, int y, int w, int h, int kind, const M_WORD* text);
    void HandleButtonPress(int n) override;
};

// Tells the player in a notice inside window that what they wrote (what:
// "message", "description") was not sent, and why; the window keeps it.
// A notice of this kind already open there gives way to the new one.
void TellNotSent(CGump* window, const char* what, PacketManager::ServiceSend why);

// Asks inside window, which holds what the player wrote and has not sent,
// whether to discard it: OK closes the window, whatever its kind; Cancel
// leaves it as it was.  A question already open there is raised instead.
void AskBeforeDiscarding(CGump* window);
// The least window in which the question reads whole, its buttons clear of
// its text.
constexpr int kDiscardQuestionLeastWidth = 200, kDiscardQuestionLeastHeight = 150;

// A one-field editor ("Edit Description").
class MailDescriptionGump : public MailDialog {
public:
    MailDescriptionGump(CGump* parent, int x, int y, int w, int h, int kind, const M_WORD* message,
                        const M_WORD* text);
    void HandleButtonPress(int n) override;
};

// The address book: writing to, deleting and describing entries.
class MailAddressBookGump : public MailDialog {
public:
    MailAddressBookGump(CGump* parent, int x, int y, int w, int h);
    ~MailAddressBookGump() override;
    void HandleButtonPress(int n) override;
    BOOL OnPromptResult(int kind, const M_WORD* text, int index) override;
    void UpdateButtons() override;
    void Resize(int width, int height, int flag) override;
    void Relayout();
    AddressListBox* List() const { return list_; }

private:
    AddressListBox* list_ = nullptr;
    // The entry the open question is about, by its id.
    std::uint32_t promptEntry_ = 0;
};

// The address chooser of the compose and help windows.
class MailAddressChooserGump : public MailDialog {
public:
    MailAddressChooserGump(CGump* parent, int x, int y, int w, int h);
    ~MailAddressChooserGump() override;
    void HandleButtonPress(int n) override;
    void Resize(int width, int height, int flag) override;
    void Relayout();
    AddressListBox* List() const { return list_; }

private:
    AddressListBox* list_ = nullptr;
};

// A new message, a reply or a forward; the help mail is one with a given
// recipient.
class MailComposeGump : public MailDialog {
public:
    // address: an address-book index or -1; reply, forward: message
    // indexes or -1 (each read at once).
    MailComposeGump(CGump* parent, int x, int y, int w, int h, int address, int reply, int forward);
    ~MailComposeGump() override;
    void HandleButtonPress(int n) override;
    BOOL OnPromptResult(int kind, const M_WORD* text, int index) override;
    void UpdateButtons() override;
    void OnActivate() override;
    // A press raises the window, and the address chooser it opened above it.
    void HandleLButtonDown(int x, int y) override;
    // The close button and a right click ask the discard question while
    // the window holds what the player wrote.
    void CloseByPlayer() override;
    // The player has typed into the subject or the body since the window
    // opened (what the window was opened with is not theirs).
    BOOL HoldsUnsentText() const override;

    // What Send would send now; empty when it cannot send.
    std::vector<M_WORD> OutgoingMail() const;
    BOOL CanSend() const;
    BOOL IncludeQuoted() const { return includeQuoted_; }
    // The address book changed: the recipient box shows the chosen entry as
    // it is now, or asks for a recipient again when it has left the book.
    void AddressesChanged();

protected:
    // For the help mail.
    MailComposeGump(CGump* parent, int kind);
    void Finish(int x, int y, int w, int h);
    void SetRecipient(int address);
    void ShowQuoted();
    // The chosen entry's index in the book now, or -1.
    int ChosenIndex() const;

    // The chosen entry by its id (0: none), looked up in the book on every
    // use: the book's indexes move under an open window, an entry that left
    // the book is no recipient, and two entries may share an address.
    std::uint32_t chosen_ = 0;
    BOOL includeQuoted_ = TRUE;
    BOOL accountSender_ = FALSE;
    std::vector<M_WORD> quoted_;  // the quoted body, empty when none
    BOOL help_ = FALSE;
    std::vector<M_WORD> helpAddress_;
    std::vector<M_WORD> helpName_;

private:
    // The subject and the typed body as the window opened with them.
    std::vector<M_WORD> openedSubject_;
    std::vector<M_WORD> openedBody_;
};

// The compose or help window open now when it holds what the player wrote,
// else null: a window opened for another message leaves it alone.
MailComposeGump* OpenMailDraft();

class HelpMailGump : public MailComposeGump {
public:
    HelpMailGump(CGump* parent, int x, int y, int w, int h, BOOL chooseRecipient,
                 const M_WORD* address, const M_WORD* name, BOOL accountName, const M_WORD* subject,
                 const M_WORD* body, const M_WORD* title);
};

// One message: its headers and body; reply, forward, delete, delete card.
class MailReadGump : public MailDialog {
public:
    MailReadGump(CGump* parent, int x, int y, int w, int h, int message);
    ~MailReadGump() override;
    void HandleButtonPress(int n) override;
    BOOL OnPromptResult(int kind, const M_WORD* text, int index) override;
    void UpdateButtons() override;
    // The message's store index now, -1 once it has left the store.
    int MessageIndex() const;
    std::int32_t MessageNumber() const { return number_; }

private:
    // The message by its number: the store's indexes move under an open
    // window.
    std::int32_t number_ = 0;
};

// The message-service commands the mail windows send.
namespace mail_command {
constexpr int kChange = 3, kReceivedCard = 4, kCard = 5, kBody = 6, kMail = 7, kDelete = 8;
constexpr int kList = 9, kClosed = 13, kRead = 14;
}  // namespace mail_command

// The prompt texts and their kinds, shared by the mail window and the read
// window.
namespace mail_prompt {
constexpr int kDelete = 8, kDeleteCard = 9, kDeleteMany = 47, kDeleteCards = 48;
constexpr int kChooser = 50, kDiscard = 4, kDescription = 11, kGMChat = 51, kNotSent = 52;
}  // namespace mail_prompt
