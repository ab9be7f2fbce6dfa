// The read window: one message's headers and body.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "comm/HTMLBox.h"
#include "comm/MailGumps.h"
#include "comm/MessageStore.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"

void CloseMailGump(CGump*& slot);
void CloseMailWindowAfterAnswer(CGump* window);

namespace {

// Reply and forward button ids; HandleButtonPress acts only on these and on 8 and 9.
constexpr int kReplyButton = 7, kForwardButton = 10;

// Widens each byte to one M_WORD with a 0 terminator; the empty string built from it is the blank
// text used when the message is missing.
std::vector<M_WORD> ReadAscii(const char* text) {
    std::vector<M_WORD> wide;
    for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
    wide.push_back(0);
    return wide;
}

}  // namespace

MailReadGump::MailReadGump(CGump* parent, int px, int py, int w, int h, int message)
    : MailDialog(parent, 0) {
    name = "mail read";
    // Only one read window is kept: any earlier one in the manager's slot is closed before this
    // one takes it.
    CloseMailGump(CGumpManager::pMailReadGump);
    CGumpManager::pMailReadGump = this;
    SetTitle("Read Message");
    MailMessage* m = CMessageStore::Message(message);
    // The message is kept by number, not index, because store indexes move as messages come and
    // go; with no message every header and the body stay blank.
    if (m) number_ = m->number;
    const std::vector<M_WORD> account = ReadAscii(AcctID);
    const std::vector<M_WORD> empty = ReadAscii("");
    // With no recipient name, the To header shows the account id.
    SetHeader(kTo, TRUE, m ? (m->toName[0] ? m->toName : account.data()) : empty.data());
    SetHeader(kFrom, TRUE, m ? m->fromName : empty.data());
    SetHeader(kDate, TRUE, m ? m->dateText : empty.data());
    SetHeader(kSubject, TRUE, m ? m->subject : empty.data());
    for (BOOL& shown : headerShown) shown = TRUE;
    mainBox = new HTMLBox(this, 0, HTMLBOX_READ_ONLY, FALSE);
    mainBox->Resize(0, 0, 450, 300);
    mainBox->SetText(m && m->body ? m->body.get() : empty.data());
    AddFrameButton(1, 0);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(kReplyButton, 1);
    AddFrameButton(kForwardButton, 3);
    AddFrameButton(8, 4);
    AddFrameButton(9, 5);
    minWidth = 450;
    minHeight = 300;
    // Opening an unread message sends the read command with its number followed by 1, marks it
    // read locally and refreshes the mail windows, all before the window opens.
    if (m && m->read == 0) {
        char text[32];
        snprintf(text, sizeof text, "%d 1", static_cast<int>(m->number));
        PacketManager::SendMessageServiceCommand(mail_command::kRead, text);
        m->read = 1;
        RefreshMailWindows();
    }
    Open(px, py, w, h, FALSE);
}

MailReadGump::~MailReadGump() {
    closing = TRUE;
    // The slot is cleared only while it still names this window.
    if (CGumpManager::pMailReadGump == this) CGumpManager::pMailReadGump = nullptr;
    CGumpManager::mailFromReadWindow = 0;
}

int MailReadGump::MessageIndex() const {
    return number_ > 0 ? CMessageStore::FindMessage(number_) : -1;
}

void MailReadGump::HandleButtonPress(int n) {
    if (n != kReplyButton && n != kForwardButton && n != 8 && n != 9) return;
    const int index = MessageIndex();
    const MailMessage* m = CMessageStore::Message(index);
    // The message was deleted behind the window: nothing is left to act on,
    // and the window goes rather than act on another message.
    if (!m) {
        delete this;
        return;
    }
    switch (n) {
        case kReplyButton:
        case kForwardButton:
            // With the body at hand, reply or forward opens a compose window offset by 5 pixels
            // and passes the index as the reply or forward source, with -1 for the other.
            // Otherwise the body is requested by number, and the pending button and the read
            // window as its source are recorded in the manager.
            if (m->bodyReceived) {
                new MailComposeGump(this, x + 5, y + 5, width, height, -1,
                                    n == kReplyButton ? index : -1,
                                    n == kForwardButton ? index : -1);
            } else {
                CGumpManager::mailFromReadWindow = 1;
                CGumpManager::mailFromMailWindow = 0;
                CGumpManager::mailPendingAction = n;
                PacketManager::SendMessageServiceCommand(mail_command::kBody,
                                                         std::to_string(m->number).c_str());
            }
            break;
        case 8:
            // The prompt is 260 by 190 and centred in the window: a width of 450 puts it at x =
            // 95.
            new MailPromptGump(this, (width - 260) / 2, (height - 190) / 2, 260, 190,
                               mail_prompt::kDelete,
                               ReadAscii("Are you sure you want to delete this message?").data());
            break;
        case 9: {
            std::vector<M_WORD> text =
                ReadAscii("This will permanently delete the greeting card you gave ");
            // The terminator is dropped so the sender's name and the tail join into one string,
            // which ends with the tail's own terminator.
            text.pop_back();
            text.insert(text.end(), m->fromName, m->fromName + UnicodeStrlen(m->fromName));
            const std::vector<M_WORD> tail = ReadAscii(". Are you sure you want to do this?");
            text.insert(text.end(), tail.begin(), tail.end());
            new MailPromptGump(this, (width - 260) / 2, (height - 190) / 2, 260, 190,
                               mail_prompt::kDeleteCard, text.data());
            break;
        }
        default:
            break;
    }
}

BOOL MailReadGump::OnPromptResult(int kind, const M_WORD*, int) {
    // Other prompt kinds are accepted with no action.
    if (kind != mail_prompt::kDelete && kind != mail_prompt::kDeleteCard) return TRUE;
    const MailMessage* m = CMessageStore::Message(MessageIndex());
    if (kind == mail_prompt::kDelete && m) {
        PacketManager::SendMessageServiceCommand(mail_command::kDelete,
                                                 std::to_string(number_).c_str());
        CMessageStore::RemoveMessage(MessageIndex());
        RefreshMailWindows();
    } else if (m) {
        // The card answer looks up the address entry by the sender's address. Only when an entry
        // exists is the card command sent with it and the entry removed; the message is removed
        // either way, and a fresh list is requested.
        const int entry = CMessageStore::FindAddress(m->fromAddress);
        if (const MailAddress* address = CMessageStore::Address(entry)) {
            PacketManager::SendMessageServiceCommand(mail_command::kCard,
                                                     mail_text::AddressEntry(*address).data());
            CMessageStore::RemoveAddress(entry);
        }
        CMessageStore::RemoveMessage(MessageIndex());
        RefreshMailWindows();
        PacketManager::SendMessageServiceCommand(mail_command::kList, "");
    }
    // Answered, or its message went meanwhile: the window closes either way.
    number_ = 0;
    CloseMailWindowAfterAnswer(this);
    return TRUE;
}

void MailReadGump::UpdateButtons() {
    // Reply and forward are disabled while a compose window is open; every other button from 3 up
    // is enabled.
    const BOOL composing = CGumpManager::pMailComposeGump != nullptr;
    for (int n = 3; n < kButtons; ++n)
        if (CButtonGump* button = Button(n))
            button->disabled = (n == kReplyButton || n == kForwardButton) && composing;
}
