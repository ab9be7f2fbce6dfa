// The read window: one message's headers and body.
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

constexpr int kReplyButton = 7, kForwardButton = 10;

std::vector<M_WORD> ReadAscii(const char* text) {
    std::vector<M_WORD> wide;
    for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
    wide.push_back(0);
    return wide;
}

}  // namespace

MailReadGump::MailReadGump(CGump* parent, int px, int py, int w, int h, int message)
    : MailDialog(parent, 0), message_(message) {
    name = "mail read";
    CloseMailGump(CGumpManager::pMailReadGump);
    CGumpManager::pMailReadGump = this;
    SetTitle("Read Message");
    MailMessage* m = CMessageStore::Message(message);
    const std::vector<M_WORD> account = ReadAscii(AcctID);
    const std::vector<M_WORD> empty = ReadAscii("");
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
    if (CGumpManager::pMailReadGump == this) CGumpManager::pMailReadGump = nullptr;
    CGumpManager::mailFromReadWindow = 0;
}

void MailReadGump::HandleButtonPress(int n) {
    const MailMessage* m = CMessageStore::Message(message_);
    if (!m) return;
    switch (n) {
        case kReplyButton:
        case kForwardButton:
            if (m->bodyReceived) {
                new MailComposeGump(this, x + 5, y + 5, width, height, -1,
                                    n == kReplyButton ? message_ : -1,
                                    n == kForwardButton ? message_ : -1);
            } else {
                CGumpManager::mailFromReadWindow = 1;
                CGumpManager::mailFromMailWindow = 0;
                CGumpManager::mailPendingAction = n;
                PacketManager::SendMessageServiceCommand(mail_command::kBody,
                                                         std::to_string(m->number).c_str());
            }
            break;
        case 8:
            new MailPromptGump(this, (width - 260) / 2, (height - 190) / 2, 260, 190,
                               mail_prompt::kDelete,
                               ReadAscii("Are you sure you want to delete this message?").data());
            break;
        case 9: {
            std::vector<M_WORD> text =
                ReadAscii("This will permanently delete the greeting card you gave ");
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
    const MailMessage* m = CMessageStore::Message(message_);
    if (!m || (kind != mail_prompt::kDelete && kind != mail_prompt::kDeleteCard)) return TRUE;
    const int number = m->number;
    if (kind == mail_prompt::kDelete) {
        PacketManager::SendMessageServiceCommand(mail_command::kDelete,
                                                 std::to_string(number).c_str());
        CMessageStore::RemoveMessage(message_);
        RefreshMailWindows();
    } else {
        const int entry = CMessageStore::FindAddress(m->fromAddress);
        if (const MailAddress* address = CMessageStore::Address(entry)) {
            PacketManager::SendMessageServiceCommand(mail_command::kCard,
                                                     mail_text::AddressEntry(*address).data());
            CMessageStore::RemoveAddress(entry);
        }
        CMessageStore::RemoveMessage(message_);
        RefreshMailWindows();
        PacketManager::SendMessageServiceCommand(mail_command::kList, "");
    }
    message_ = -1;
    CloseMailWindowAfterAnswer(this);
    return TRUE;
}

void MailReadGump::UpdateButtons() {
    const BOOL composing = CGumpManager::pMailComposeGump != nullptr;
    for (int n = 3; n < kButtons; ++n)
        if (CButtonGump* button = Button(n))
            button->disabled = (n == kReplyButton || n == kForwardButton) && composing;
}
