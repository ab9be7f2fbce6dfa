// The small mail dialogs (prompt, notice, description editor) and the two
// address windows (book and chooser).
#include <algorithm>
#include <vector>

#include "comm/HTMLBox.h"
#include "comm/MailGumps.h"
#include "comm/MailLists.h"
#include "comm/MailWindows.h"
#include "comm/MessageStore.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"

RECT MailMainArea(const CGump& window);
void CloseMailGump(CGump*& slot);

namespace {

constexpr int kOk = 3, kCancel = 4;

// The window that asked, from inside its OnPromptResult, to be closed once
// the dialog that answered it has gone (deleting it there would delete the
// dialog under its own feet).
CGump* s_closeAfterAnswer = nullptr;

std::vector<M_WORD> DialogAscii(const char* text) {
    std::vector<M_WORD> wide;
    for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
    wide.push_back(0);
    return wide;
}

void MailDialogsAppend(std::vector<M_WORD>& text, const M_WORD* more) {
    if (!text.empty() && text.back() == 0) text.pop_back();
    for (; more && *more; ++more) text.push_back(*more);
    text.push_back(0);
}

void MailDialogsAppend(std::vector<M_WORD>& text, const char* more) {
    MailDialogsAppend(text, DialogAscii(more).data());
}

// The dialog of kind that window holds open, or null.
MailDialog* OpenDialog(CGump* window, int kind) {
    for (CGump* child = window->firstChild; child; child = child->next)
        if (child->IsHTMLGump() && static_cast<MailDialog*>(child)->Kind() == kind)
            return static_cast<MailDialog*>(child);
    return nullptr;
}

// The dialog is deleted; then the window that asked to close after the
// answer.
void CloseAfterAnswer(CGump* dialog, CGump* parent) {
    delete dialog;
    if (parent && s_closeAfterAnswer == parent) {
        s_closeAfterAnswer = nullptr;
        delete parent;
    }
}

}  // namespace

void CloseMailWindowAfterAnswer(CGump* window) {
    s_closeAfterAnswer = window;
}

// ---- The dialog base --------------------------------------------------------

MailDialog::MailDialog(CGump* parentWindow, int kind) : parentWindow_(parentWindow), kind_(kind) {
    name = "mail dialog";
}

void MailDialog::Open(int px, int py, int w, int h, BOOL inside) {
    x = px;
    y = py;
    width = w;
    height = h;
    CButtonFrameGump::Resize(w, h);
    if (!inside) {
        // A place offset from the parent and a size raised to the minimum
        // can leave the screen (the address book, 400 x 400 at a quarter of
        // the mail window, ended 100 lines below a 480-line screen, its
        // buttons out of reach): such a window moves back onto it.
        KeepOnScreen();
    }
    PutInGump(inside ? parentWindow_ : nullptr);
    // A window the message service's reply opens (a body asked for earlier)
    // comes up while the player may be writing: the keys stay where they are.
    if (!inside) BringToFront(this, 1);
}

BOOL MailDialog::TellParent(int kind, const M_WORD* text, int index) {
    ChatDialogBase* owner = ChatOwner(parentWindow_);
    // Not every window that opens one is a framed window: the chat windows
    // ask the discard question too.
    return owner ? owner->OnPromptResult(kind, text, index) : TRUE;
}

// ---- Prompt, notice, description editor -------------------------------------

void TellNotSent(CGump* window, const char* what, PacketManager::ServiceSend why) {
    if (!window) return;
    delete OpenDialog(window, mail_prompt::kNotSent);
    std::vector<M_WORD> text = DialogAscii("Your ");
    MailDialogsAppend(text, what);
    switch (why) {
        case PacketManager::ServiceSend::TooLong:
            MailDialogsAppend(text, " was not sent: it is too long. Shorten it and send it again.");
            break;
        case PacketManager::ServiceSend::NoRoom:
            MailDialogsAppend(
                text,
                " was not sent: the message service is still busy with what went before. "
                "Send it again in a moment.");
            break;
        default:
            MailDialogsAppend(
                text,
                " was not sent: the message service is not connected. Send it again once "
                "it is.");
            break;
    }
    new MailNoticeGump(window, (window->width - 260) / 2, (window->height - 190) / 2, 260, 190,
                       mail_prompt::kNotSent, text.data());
}

void AskBeforeDiscarding(CGump* window) {
    if (!window) return;
    if (MailDialog* open = OpenDialog(window, mail_prompt::kDiscard)) {
        CGump::BringToFront(open, 0);
        return;
    }
    // Inside the window, so that the question is seen with what it is
    // about: a board post is narrower than a mail window.
    const int w = std::min(260, window->width), h = std::min(190, window->height);
    new MailPromptGump(
        window, (window->width - w) / 2, (window->height - h) / 2, w, h, mail_prompt::kDiscard,
        DialogAscii("You have not sent this message. Are you sure you want to discard it?").data());
}

MailPromptGump::MailPromptGump(CGump* parent, int px, int py, int w, int h, int kind,
                               const M_WORD* text)
    : MailDialog(parent, kind) {
    name = "mail prompt";
    SetMessage(text);
    AddFrameButton(kOk, 1);
    AddFrameButton(kCancel, 5);
    minWidth = 150;
    minHeight = 100;
    Open(px, py, w, h, parent != nullptr);
}

void MailPromptGump::HandleButtonPress(int n) {
    CGump* parent = parentWindow_;
    if (n == kCancel) {
        delete this;
        return;
    }
    if (n != kOk) return;
    if (!parent) {
        const int kind = kind_;
        delete this;
        if (kind == mail_prompt::kGMChat) CGumpManager::OpenGMChatGump();
        return;
    }
    if (!TellParent(kind_, nullptr, 0)) return;
    // The discard question closes the window that asked it whatever its
    // kind: not every window that holds unsent writing hears answers.
    if (kind_ == mail_prompt::kDiscard) CloseMailWindowAfterAnswer(parent);
    CloseAfterAnswer(this, parent);
}

MailNoticeGump::MailNoticeGump(CGump* parent, int px, int py, int w, int h, int kind,
                               const M_WORD* text)
    : MailDialog(parent, kind) {
    name = "mail notice";
    SetMessage(text);
    AddFrameButton(kOk, 2);
    minWidth = 150;
    minHeight = 100;
    Open(px, py, w, h, parent != nullptr);
}

void MailNoticeGump::HandleButtonPress(int n) {
    if (n != kOk) return;
    CGump* parent = parentWindow_;
    TellParent(kind_, nullptr, 0);
    CloseAfterAnswer(this, parent);
}

MailDescriptionGump::MailDescriptionGump(CGump* parent, int px, int py, int w, int h, int kind,
                                         const M_WORD* message, const M_WORD* text)
    : MailDialog(parent, kind) {
    name = "mail description editor";
    SetTitle("Edit Description");
    titleCentred = TRUE;
    editMain = TRUE;
    SetMessage(message);
    mainBox =
        new HTMLBox(this, 0, HTMLBOX_SINGLE_LINE | HTMLBOX_NO_SCROLLBAR | HTMLBOX_PLAIN, FALSE);
    mainBox->clearOnFirstUse = FALSE;
    mainBox->SetText(text ? text : DialogAscii("").data());
    AddFrameButton(kOk, 1);
    AddFrameButton(kCancel, 5);
    minWidth = 150;
    minHeight = 75;
    Open(px, py, w, h, parent != nullptr);
    // The one field of the editor takes the keys, its caret after the text.
    const int end = UnicodeStrlen(mainBox->Text());
    mainBox->SetSelection(end, end);
    mainBox->TakeKeyboard();
}

void MailDescriptionGump::HandleButtonPress(int n) {
    CGump* parent = parentWindow_;
    if (n == kCancel) {
        delete this;
        return;
    }
    if (n != kOk) return;
    const std::vector<M_WORD> text(mainBox->Text(),
                                   mainBox->Text() + UnicodeStrlen(mainBox->Text()) + 1);
    // A description the parent could not pass on stays here to be sent again.
    if (TellParent(kind_, text.data(), 0)) CloseAfterAnswer(this, parent);
}

// ---- The address book -------------------------------------------------------

MailAddressBookGump::MailAddressBookGump(CGump* parent, int px, int py, int w, int h)
    : MailDialog(parent, 0) {
    name = "mail address book";
    CloseMailGump(CGumpManager::pMailAddressBookGump);
    CGumpManager::pMailAddressBookGump = this;
    SetTitle("Addresses");
    list_ = new AddressListBox(this, 0, 0);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(6, 1);
    AddFrameButton(9, 2);
    AddFrameButton(11, 5);
    minWidth = 400;
    minHeight = 400;
    Open(px, py, w, h, FALSE);
    list_->Resize(MailMainArea(*this));
}

MailAddressBookGump::~MailAddressBookGump() {
    closing = TRUE;
    if (CGumpManager::pMailAddressBookGump == this) CGumpManager::pMailAddressBookGump = nullptr;
}

void MailAddressBookGump::Relayout() {
    CButtonFrameGump::Resize(width, height);
    list_->Resize(MailMainArea(*this));
}

void MailAddressBookGump::Resize(int w, int h, int) {
    width = w;
    height = h;
    Relayout();
}

void MailAddressBookGump::HandleButtonPress(int n) {
    const int selected = list_->SelectedIndex();
    const MailAddress* entry = CMessageStore::Address(selected);
    if (!entry) return;
    // A question's answer acts on the entry it named, found again by its id.
    if (n == 8 || n == 9 || n == 11) promptEntry_ = entry->id;
    std::vector<M_WORD> comment;
    if (entry->comment[0]) {
        comment = DialogAscii(" (");
        MailDialogsAppend(comment, entry->comment);
        MailDialogsAppend(comment, ")");
    }
    switch (n) {
        case 6:
            new MailComposeGump(this, x + 5, y + 5, width, height, selected, -1, -1);
            break;
        case 9:
        case 8: {
            std::vector<M_WORD> text = DialogAscii(
                n == 9 ? "This will permanently delete the greeting card you gave "
                       : "This will permanently delete the greeting card you received from ");
            MailDialogsAppend(text, entry->name);
            if (!comment.empty()) MailDialogsAppend(text, comment.data());
            MailDialogsAppend(text, ". Are you sure you want to do this?");
            const int h = n == 9 ? 190 : 220;
            new MailPromptGump(this, (width - 260) / 2, (height - h) / 2, 260, h,
                               n == 9 ? mail_prompt::kDeleteCard : mail_prompt::kDelete,
                               text.data());
            break;
        }
        case 11:
            new MailDescriptionGump(this, (width - 250) / 2, (height - 150) / 2, 250, 150,
                                    mail_prompt::kDescription, entry->name, entry->comment);
            break;
        default:
            break;
    }
}

BOOL MailAddressBookGump::OnPromptResult(int kind, const M_WORD* text, int) {
    const int selected = CMessageStore::FindAddressById(promptEntry_);
    MailAddress* entry = CMessageStore::Address(selected);
    // The entry left the book while the question was open: nothing to do.
    if (!entry) return TRUE;
    const std::vector<M_WORD> line = mail_text::AddressEntry(*entry);
    switch (kind) {
        case mail_prompt::kDelete:
            PacketManager::SendMessageServiceCommand(mail_command::kReceivedCard, line.data());
            CMessageStore::RemoveAddress(selected);
            break;
        case mail_prompt::kDeleteCard:
            PacketManager::SendMessageServiceCommand(mail_command::kCard, line.data());
            CMessageStore::RemoveAddress(selected);
            PacketManager::SendMessageServiceCommand(mail_command::kList, "");
            break;
        case mail_prompt::kDescription: {
            // The entry takes the new comment only once the service has it:
            // otherwise the editor keeps what the player typed.
            MailAddress changed = *entry;
            UnicodeStrncpy(changed.comment, text ? text : DialogAscii("").data(),
                           MailAddress::kTextUnits - 1);
            changed.comment[MailAddress::kTextUnits - 1] = 0;
            std::vector<M_WORD> change = mail_text::OwnAddress();
            MailDialogsAppend(change, mail_text::AddressEntry(changed).data());
            const PacketManager::ServiceSend sent = PacketManager::SendMessageServiceCommand(
                mail_command::kChange, change.data(), TRUE);
            if (sent != PacketManager::ServiceSend::Written) {
                TellNotSent(this, "description", sent);
                return FALSE;
            }
            std::copy(std::begin(changed.comment), std::end(changed.comment), entry->comment);
            break;
        }
        default:
            return TRUE;
    }
    promptEntry_ = 0;
    Relayout();
    RebuildAddressWindowLists();
    return TRUE;
}

void MailAddressBookGump::UpdateButtons() {
    const MailAddress* entry = CMessageStore::Address(list_->SelectedIndex());
    const BOOL ownEntry = entry && entry->group == 0;
    for (int n = 3; n < kButtons; ++n) {
        CButtonGump* button = Button(n);
        if (!button) continue;
        BOOL enabled = TRUE;
        if (n == 6) enabled = entry && !CGumpManager::pMailComposeGump;
        if (n == 8 || n == 9 || n == 11) enabled = ownEntry;
        button->disabled = !enabled;
    }
}

// ---- The address chooser ----------------------------------------------------

MailAddressChooserGump::MailAddressChooserGump(CGump* parent, int px, int py, int w, int h)
    : MailDialog(parent, mail_prompt::kChooser) {
    name = "mail address chooser";
    CloseMailGump(CGumpManager::pMailChooserGump);
    CGumpManager::pMailChooserGump = this;
    SetTitle("Addresses");
    list_ = new AddressListBox(this, 0, 1);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(kOk, 1);
    AddFrameButton(kCancel, 5);
    minWidth = 400;
    minHeight = 200;
    Open(px, py, w, h, FALSE);
    list_->Resize(MailMainArea(*this));
}

MailAddressChooserGump::~MailAddressChooserGump() {
    closing = TRUE;
    if (CGumpManager::pMailChooserGump == this) CGumpManager::pMailChooserGump = nullptr;
}

void MailAddressChooserGump::Relayout() {
    CButtonFrameGump::Resize(width, height);
    list_->Resize(MailMainArea(*this));
}

void MailAddressChooserGump::Resize(int w, int h, int) {
    width = w;
    height = h;
    Relayout();
}

void MailAddressChooserGump::HandleButtonPress(int n) {
    if (n == kCancel) {
        delete this;
        return;
    }
    if (n != kOk) return;
    const int selected = list_->SelectedIndex();
    if (!CMessageStore::Address(selected)) return;
    CGump* parent = parentWindow_;
    TellParent(mail_prompt::kChooser, nullptr, selected);
    CloseAfterAnswer(this, parent);
}
