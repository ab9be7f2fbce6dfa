// The mail window: the message list and the buttons that write, reply,
// forward, delete and open the address book; and what the mail store and
// the record handler ask of the mail windows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SoundManager.h"
#include "comm/HTMLGump.h"
#include "comm/MailGumps.h"
#include "comm/MailLists.h"
#include "comm/MailWindows.h"
#include "comm/MessageStore.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "strings/UnicodeString.h"

namespace {

// The sound the constructor plays as the mail window opens.
constexpr int kOpenSound = 81;
// Button numbers that HandleButtonPress switches on; AskForBody also stores them as the pending
// action, and CompletePendingMailAction uses them to decide which window to open once the body
// arrives.
constexpr int kReply = 7, kForward = 10, kRead = 49;

// The decimal text of a message number, the argument of the body and delete commands: 42 gives
// "42".
std::string MailNumber(int number) {
    return std::to_string(number);
}

// Widens each char to one M_WORD and masks it to its low byte, so a char with its top bit set
// becomes a value of at most 0xFF whatever char's signedness; the appended 0 lets data() be passed
// as a terminated string.
std::vector<M_WORD> MailAscii(const std::string& text) {
    std::vector<M_WORD> wide(text.begin(), text.end());
    for (M_WORD& unit : wide) unit &= 0xFF;
    wide.push_back(0);
    return wide;
}

// A prompt of 260 x height centred in the window.
void OpenCentredPrompt(CGump* window, int h, int kind, const std::vector<M_WORD>& text) {
    // Centres the question in the window: in a 400 x 300 window with h 190 it lands at (70, 55).
    // The pointer new returns is not kept here.
    new MailPromptGump(window, (window->width - 260) / 2, (window->height - h) / 2, 260, h, kind,
                       text.data());
}

// "This will permanently delete the greeting card you gave NAME. Are ...".
std::vector<M_WORD> CardPrompt(const M_WORD* name) {
    std::vector<M_WORD> text =
        MailAscii("This will permanently delete the greeting card you gave ");
    // Drops the head's terminator so the name follows the head directly.
    text.pop_back();
    // Stops at a null pointer or at the name's terminator; a null name gives the sentence with no
    // name in it.
    for (const M_WORD* p = name; p && *p; ++p) text.push_back(*p);
    // The tail keeps its terminator, so the whole text ends with 0.
    const std::vector<M_WORD> tail = MailAscii(". Are you sure you want to do this?");
    text.insert(text.end(), tail.begin(), tail.end());
    return text;
}

}  // namespace

// The main area of a framed window without header rows: where its list
// goes.
RECT MailMainArea(const CGump& window) {
    // Reads the size of that frame art into m and b, and raises negative sizes to 0.
    int m = 0, b = 0;
    GetGumpArtSize(2602, &m, &b);
    m = std::max(m, 0);
    b = std::max(b, 0);
    // With m 20, b 30 and a 400 x 300 window, the area is {10, 35, 390, 265}. The max calls keep
    // it at least one unit wide and tall when the window is smaller than the art.
    const int top = b + 5;
    return RECT{m / 2, top, m / 2 + std::max(window.width - m, 1),
                std::max(window.height - b - 5, top + 1)};
}

void CloseMailGump(CGump*& slot) {
    // Clears the slot before deleting, so code that runs during the deletion finds no pointer to
    // the dying window. An empty slot does nothing.
    if (CGump* gump = slot) {
        slot = nullptr;
        delete gump;
    }
}

MailGump::MailGump(int px, int py, int w, int h) {
    name = "mail gump";
    // Registers itself as the one mail window and clears any request for a body. A body that later
    // arrives for an earlier window then opens nothing, because CompletePendingMailAction returns
    // when neither flag is set.
    CGumpManager::pMailGump = this;
    CGumpManager::mailPendingAction = -1;
    CGumpManager::mailFromMailWindow = 0;
    CGumpManager::mailFromReadWindow = 0;
    x = px;
    y = py;
    SetTitle("Messages");
    list_ = new MailListBox(this, 0);
    AddFrameButton(1, 0);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(12, 1);
    AddFrameButton(7, 6);
    AddFrameButton(9, 7);
    AddFrameButton(10, 8);
    AddFrameButton(8, 9);
    AddFrameButton(13, 5);
    minWidth = 400;
    minHeight = 300;
    width = w;
    height = h;
    // The size is set before Relayout because the list's place comes from it through MailMainArea.
    Relayout();
    PutInGump(nullptr);
    SoundManager::Get().PlaySound(kOpenSound, 0, 0);
}

void MailGump::SaveToDesktop(DesktopWriter& writer) {
    // Only the window the manager holds as its mail window writes a record.
    if (this == CGumpManager::pMailGump)
        writer.AddKeptPlace(DSK_MAIL, CGumpManager::mailPlace, *this);
}

MailGump::~MailGump() {
    closing = TRUE;
    if (CGumpManager::pMailGump == this) CGumpManager::pMailGump = nullptr;
    // Clears the pending request so that a body arriving after the close opens no reply, forward
    // or read window.
    CGumpManager::mailPendingAction = -1;
    CGumpManager::mailFromMailWindow = 0;
    CGumpManager::mailFromReadWindow = 0;
    CloseMailGump(CGumpManager::pMailReadGump);
    // A message the player is writing stays open, with its address chooser:
    // it needs the mail window no more, and closing this one is no answer
    // to its discard question.
    if (!OpenMailDraft()) {
        CloseMailGump(CGumpManager::pMailComposeGump);
        CloseMailGump(CGumpManager::pMailChooserGump);
    }
    CloseMailGump(CGumpManager::pMailAddressBookGump);
    // Tells the service that the mail window is closed.
    PacketManager::SendMessageServiceCommand(mail_command::kClosed, "");
}

void MailGump::Relayout() {
    // The frame takes the new size first; the list is then placed in the main area computed from
    // that size.
    CButtonFrameGump::Resize(width, height);
    list_->Resize(MailMainArea(*this), -1, -1, -1);
}

void MailGump::Resize(int w, int h, int) {
    width = w;
    height = h;
    Relayout();
}

void MailGump::AskForBody(int action) {
    // Does nothing when the selection is no stored message. Otherwise it records who asked and for
    // what, and requests the body by the message's number. CompletePendingMailAction finishes the
    // work when the body arrives.
    const MailMessage* message = CMessageStore::Message(list_->SelectionStart());
    if (!message) return;
    CGumpManager::mailFromMailWindow = 1;
    CGumpManager::mailFromReadWindow = 0;
    CGumpManager::mailPendingAction = action;
    PacketManager::SendMessageServiceCommand(mail_command::kBody,
                                             MailNumber(message->number).c_str());
}

void MailGump::HandleButtonPress(int n) {
    // Buttons 0 to 2 and those above 50 are not handled here.
    if (n < 3 || n > 50) return;
    const int selected = list_->SelectionStart();
    // Null when nothing is selected; New (12) and the address book (13) need no message.
    const MailMessage* message = CMessageStore::Message(selected);
    switch (n) {
        case 12:
            // Offset by 5 so the compose window sits just inside the mail window's corner. No
            // address, no reply and no forward gives a blank message.
            new MailComposeGump(this, x + 5, y + 5, width, height, -1, -1, -1);
            break;
        case kReply:
        case kForward:
            if (!message) break;
            // A body already received opens the window at once; otherwise the body is requested
            // and the window waits for it.
            if (message->bodyReceived)
                new MailComposeGump(this, x + 5, y + 5, width, height, -1,
                                    n == kReply ? selected : -1, n == kForward ? selected : -1);
            else
                AskForBody(n);
            break;
        case kRead:
            if (!message) break;
            if (message->bodyReceived)
                new MailReadGump(this, x, y, width, height, selected);
            else
                AskForBody(n);
            break;
        case 8:
            if (!message) break;
            // The answer acts on the messages the question named, whatever
            // the list holds by then.
            promptNumbers_ = list_->SelectedNumbers();
            // More than one number picks the plural question.
            if (promptNumbers_.size() > 1)
                OpenCentredPrompt(this, 190, mail_prompt::kDeleteMany,
                                  MailAscii("Are you sure you want to delete these messages?"));
            else
                OpenCentredPrompt(this, 190, mail_prompt::kDelete,
                                  MailAscii("Are you sure you want to delete this message?"));
            break;
        case 9:
            if (!message) break;
            promptNumbers_ = list_->SelectedNumbers();
            if (promptNumbers_.size() > 1)
                OpenCentredPrompt(this, 190, mail_prompt::kDeleteCards,
                                  MailAscii("This will permanently delete all of these greeting "
                                            "cards. Are you sure you want to do this?"));
            else
                OpenCentredPrompt(this, 190, mail_prompt::kDeleteCard,
                                  CardPrompt(message->fromName));
            break;
        case 13:
            // Only one address book is kept: an open one is raised instead.
            if (CGumpManager::pMailAddressBookGump)
                CGump::BringToFront(CGumpManager::pMailAddressBookGump, 0);
            else
                new MailAddressBookGump(this, x + width / 4, y + height / 4, width / 2, height / 2);
            break;
        default:
            break;
    }
}

// Deletes the messages of these numbers that are still stored: the senders
// are collected first, the commands go out in order, and each message is
// then removed by its number.
void DeleteMailMessages(const std::vector<std::int32_t>& numbers, bool cards) {
    // Copies of the number and of the sender address with its terminator. They stay valid after
    // the lock is released and after the messages are removed.
    struct Doomed {
        std::int32_t number;
        std::vector<M_WORD> from;
    };
    std::vector<Doomed> doomed;
    {
        // The store is read under the lock; numbers no longer stored are skipped.
        CMessageStore::Lock lock;
        for (const std::int32_t number : numbers)
            if (const MailMessage* m = CMessageStore::Message(CMessageStore::FindMessage(number)))
                doomed.push_back({number, std::vector<M_WORD>(
                                              m->fromAddress,
                                              m->fromAddress + UnicodeStrlen(m->fromAddress) + 1)});
    }
    for (const Doomed& d : doomed) {
        // For a card, the sender's address-book entry is sent with the card command and then
        // removed from the book. A sender not in the book sends nothing.
        if (cards) {
            const int entry = CMessageStore::FindAddress(d.from.data());
            if (const MailAddress* address = CMessageStore::Address(entry)) {
                PacketManager::SendMessageServiceCommand(mail_command::kCard,
                                                         mail_text::AddressEntry(*address).data());
                CMessageStore::RemoveAddress(entry);
            }
        } else {
            PacketManager::SendMessageServiceCommand(mail_command::kDelete,
                                                     MailNumber(d.number).c_str());
        }
    }
    // Each removal looks the number up again, since every removal can move the store's indexes.
    for (const Doomed& d : doomed)
        CMessageStore::RemoveMessage(CMessageStore::FindMessage(d.number));
    RefreshMailWindows();
    // After cards, the message list is requested anew from the service.
    if (cards) PacketManager::SendMessageServiceCommand(mail_command::kList, "");
}

BOOL MailGump::OnPromptResult(int kind, const M_WORD*, int) {
    switch (kind) {
        case mail_prompt::kDelete:
        case mail_prompt::kDeleteMany:
            DeleteMailMessages(promptNumbers_, false);
            break;
        case mail_prompt::kDeleteCard:
        case mail_prompt::kDeleteCards:
            DeleteMailMessages(promptNumbers_, true);
            break;
        // Other kinds leave the saved numbers and the layout untouched.
        default:
            return TRUE;
    }
    // The numbers belong to one question only, so they are cleared once it is answered.
    promptNumbers_.clear();
    Relayout();
    return TRUE;
}

void MailGump::UpdateButtons() {
    const BOOL composing = CGumpManager::pMailComposeGump != nullptr;
    // True only when the list's selection start is a stored message.
    const BOOL selected = CMessageStore::Message(list_->SelectionStart()) != nullptr;
    for (int n = 3; n < kButtons; ++n) {
        CButtonGump* button = Button(n);
        if (!button) continue;
        BOOL enabled = TRUE;
        // Reply and Forward need a selected message and no compose window open; the delete buttons
        // need only a selection; New needs no compose window; every other button stays enabled.
        if (n == 7 || n == 10) enabled = !composing && selected;
        if (n == 8 || n == 9) enabled = selected;
        if (n == 12) enabled = !composing;
        button->disabled = !enabled;
    }
}

// ---- What the store and the record handler ask of the windows --------------

void RebuildMailWindowList() {
    if (auto* mail = static_cast<MailGump*>(CGumpManager::pMailGump)) mail->List()->Rebuild();
}

void RebuildAddressWindowLists() {
    if (auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump))
        book->List()->Rebuild();
    if (auto* chooser = static_cast<MailAddressChooserGump*>(CGumpManager::pMailChooserGump))
        chooser->List()->Rebuild();
    // The compose window has no list; it is told instead that the addresses changed, so its
    // recipient is looked up again.
    if (auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump))
        compose->AddressesChanged();
}

void RelayoutMailWindows() {
    if (auto* mail = static_cast<MailGump*>(CGumpManager::pMailGump)) mail->Relayout();
    if (auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump))
        book->Relayout();
    if (auto* chooser = static_cast<MailAddressChooserGump*>(CGumpManager::pMailChooserGump))
        chooser->Relayout();
    if (auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump))
        compose->AddressesChanged();
}

void CompletePendingMailAction(int index) {
    const int action = CGumpManager::mailPendingAction;
    CGump* mail = CGumpManager::pMailGump;
    CGump* read = CGumpManager::pMailReadGump;
    CGump* over = nullptr;
    // The window to open over: the mail window when it asked, or else the read window when it
    // asked and is still open.
    const BOOL fromMailWindow = CGumpManager::mailFromMailWindow;
    if (fromMailWindow)
        over = mail;
    else if (CGumpManager::mailFromReadWindow && read)
        over = read;
    // The body answers the request: a body the service sends again, asked
    // for or not, opens no further window over what the player is doing.
    CGumpManager::mailPendingAction = -1;
    CGumpManager::mailFromMailWindow = 0;
    CGumpManager::mailFromReadWindow = 0;
    // A request from the mail window after that window has closed leaves over null, so nothing
    // opens.
    if (!over) return;
    if (action == kReply || action == kForward) {
        // The body came after the player began another message: that one
        // is not closed under them; Reply or Forward opens this one once it
        // is sent or discarded.
        if (MailComposeGump* draft = OpenMailDraft()) {
            // Raises the open draft instead of opening a second compose window.
            CGump::BringToFront(draft, 0);
            return;
        }
        // index is the store index of the message whose body came; it becomes the reply or the
        // forward.
        new MailComposeGump(over, over->x + 5, over->y + 5, over->width, over->height, -1,
                            action == kReply ? index : -1, action == kForward ? index : -1);
    } else if (action == kRead && fromMailWindow && mail)
        new MailReadGump(mail, mail->x, mail->y, mail->width, mail->height, index);
}

CGump* MakeMailGump(int x, int y, int w, int h) {
    // Returns null rather than opening a second mail window.
    if (CGumpManager::pMailGump) return nullptr;
    return new MailGump(x, y, w, h);
}

// The HTML window's page from the message service.
void ShowServicePage(const M_WORD* html) {
    CGump* gump = CGumpManager::pHTMLGump;
    // The page is dropped unless the manager's HTML slot holds an HTML window.
    if (gump && gump->IsHTMLGump()) static_cast<HTMLGump*>(gump)->SetText(html);
}
