// The compose window (new message, reply, forward) and the help mail
// window built on it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TWReport.h"
#include "comm/HTMLBox.h"
#include "comm/MailGumps.h"
#include "comm/MessageStore.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"

// Closes whatever window the given manager slot holds. The constructors call it before storing
// themselves in that slot.
void CloseMailGump(CGump*& slot);

namespace {

// Id of the recipient box. Its clicks reach HandleButtonPress as this number and open the address
// chooser.
constexpr int kRecipientBoxId = 50;
// Frame button numbers, matched in HandleButtonPress. UpdateButtons disables only kSend.
constexpr int kSend = 6, kIncludeBox = 14, kCancelCompose = 4;

// The recipient box is not typed into. Its text is set only by SetRecipient, from the chosen
// address book entry.
constexpr M_DWORD kRecipientFlags = HTMLBOX_SINGLE_LINE | HTMLBOX_READ_ONLY | HTMLBOX_NO_SCROLLBAR |
                                    HTMLBOX_PLAIN | HTMLBOX_CLICK_TO_OWNER;
constexpr M_DWORD kSubjectFlags = HTMLBOX_SINGLE_LINE | HTMLBOX_NO_SCROLLBAR | HTMLBOX_PLAIN;
constexpr M_DWORD kBodyFlags = 0;

// The placeholders are compared later: an unchanged subject is sent empty, and an unchanged body
// (see IsBodyPlaceholder) keeps CanSend false.
const char* const kRecipientPlaceholder = "[Click here to select recipient.]";
const char* const kSubjectPlaceholder = "[Enter message subject here.]";
const char* const kBodyPlaceholder = "[Enter message body here.]";

// Each byte becomes one M_WORD unit, and a terminating 0 is always added, so "" gives {0}.
std::vector<M_WORD> ComposeAscii(const char* text) {
    std::vector<M_WORD> wide;
    for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
    wide.push_back(0);
    return wide;
}

// Null parts are skipped and the result is always terminated; for example "Re: " and "Hi" give
// "Re: Hi".
std::vector<M_WORD> Joined(std::initializer_list<const M_WORD*> parts) {
    std::vector<M_WORD> text;
    for (const M_WORD* part : parts)
        for (const M_WORD* p = part; p && *p; ++p) text.push_back(*p);
    text.push_back(0);
    return text;
}

// Requires a match with the same length: "abc" against "ab" fails because the text's next unit is
// 'c', not 0.
bool SameText(const M_WORD* text, const char* ascii) {
    for (; *ascii; ++ascii, ++text)
        if (*text != static_cast<unsigned char>(*ascii)) return false;
    return *text == 0;
}

// The body placeholder, untouched: with or without the line feeds after it.
bool IsBodyPlaceholder(const M_WORD* text) {
    // ShowQuoted writes the placeholder followed by one or two line feeds, so trailing '\n' and
    // '\r' are trimmed before comparing.
    int length = UnicodeStrlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    std::vector<M_WORD> trimmed(text, text + length);
    trimmed.push_back(0);
    return SameText(trimmed.data(), kBodyPlaceholder);
}

// Marks an unread message read on the service and here.
void MarkRead(int index) {
    // A negative or unknown index (a new message) and an already read message both return here, so
    // the read command is sent at most once.
    MailMessage* message = CMessageStore::Message(index);
    if (!message || message->read != 0) return;
    char text[32];
    // The command text is the message number and 1; message 42 gives "42 1".
    snprintf(text, sizeof text, "%d 1", static_cast<int>(message->number));
    PacketManager::SendMessageServiceCommand(mail_command::kRead, text);
    message->read = 1;
    RefreshMailWindows();
}

}  // namespace

// The previous compose window is closed before this one takes the slot, so at most one is
// registered at a time.
MailComposeGump::MailComposeGump(CGump* parent, int kind) : MailDialog(parent, kind) {
    name = "mail compose";
    CloseMailGump(CGumpManager::pMailComposeGump);
    CGumpManager::pMailComposeGump = this;
}

MailComposeGump::MailComposeGump(CGump* parent, int px, int py, int w, int h, int address,
                                 int reply, int forward)
    : MailComposeGump(parent, 0) {
    // When both reply and forward are given, reply wins, both for the title and for the quoted
    // message.
    SetTitle(reply >= 0 ? "Reply To Message" : forward >= 0 ? "Forward Message" : "Send Message");
    headerShown[kTo] = TRUE;
    headerShown[kFrom] = TRUE;
    headerShown[kSubject] = TRUE;
    SetHeader(kTo, TRUE, ComposeAscii("").data());
    recipientBox = new HTMLBox(this, kRecipientBoxId, kRecipientFlags, FALSE);
    subjectBox = new HTMLBox(this, 1, kSubjectFlags, FALSE);
    mainBox = new HTMLBox(this, 2, kBodyFlags, FALSE);
    SetRecipient(address);

    // With neither reply nor forward given, this index is negative. The quoted message is then
    // null and the window is a new message.
    const int quotedIndex = reply >= 0 ? reply : forward;
    const MailMessage* quoted = CMessageStore::Message(quotedIndex);
    if (quoted) {
        const std::vector<M_WORD> head = ComposeAscii(reply >= 0 ? "Re: " : "Fwd: ");
        subjectBox->SetText(Joined({head.data(), quoted->subject}).data());
        // The body is copied only once it has been received. Otherwise quoted_ stays empty and
        // ShowQuoted adds no block quote.
        if (quoted->bodyReceived && quoted->body) {
            quoted_.assign(quoted->body.get(),
                           quoted->body.get() + UnicodeStrlen(quoted->body.get()));
            quoted_.push_back(0);
        }
    } else {
        subjectBox->SetText(kSubjectPlaceholder);
    }
    // The body box has no runs yet, so ShowQuoted writes the placeholder, plus the quote if there
    // is one.
    ShowQuoted();
    if (quoted) {
        AddFrameButton(kIncludeBox, 1);
        AddFrameButton(kSend, 4);
        // The box stays up: its up art (211) is the ticked one, as the
        // flag starts on, and each click turns both.
        SetCheckLabel(ComposeAscii("Include Original Message").data());
    } else {
        AddFrameButton(kSend, 1);
    }
    AddFrameButton(1, 0);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(kCancelCompose, 5);
    minWidth = 450;
    minHeight = 300;
    // Opening a reply or forward marks the quoted message read.
    MarkRead(quotedIndex);
    // Finish must come last: it snapshots the subject and body as first shown, and HoldsUnsentText
    // measures changes against that snapshot.
    Finish(px, py, w, h);
}

// The slot is cleared only if it still names this window. The address chooser opened from here
// closes with it.
MailComposeGump::~MailComposeGump() {
    closing = TRUE;
    if (CGumpManager::pMailComposeGump == this) CGumpManager::pMailComposeGump = nullptr;
    CloseMailGump(CGumpManager::pMailChooserGump);
}

void MailComposeGump::Finish(int px, int py, int w, int h) {
    auto copy = [](std::vector<M_WORD>& out, const HTMLBox* box) {
        const M_WORD* text = box ? box->Text() : nullptr;
        // The snapshot holds no terminator, so its size equals the box's text length; a null box
        // gives an empty snapshot.
        out.assign(text, text + (text ? UnicodeStrlen(text) : 0));
    };
    copy(openedSubject_, subjectBox);
    copy(openedBody_, mainBox);
    Open(px, py, w, h, FALSE);
}

BOOL MailComposeGump::HoldsUnsentText() const {
    auto differs = [](const std::vector<M_WORD>& opened, const HTMLBox* box) {
        const M_WORD* text = box ? box->Text() : nullptr;
        const size_t length = text ? static_cast<size_t>(UnicodeStrlen(text)) : 0;
        // The length test comes first, so std::equal never reads past the shorter text.
        // Same-length edits are caught by comparing each unit.
        return length != opened.size() || !std::equal(opened.begin(), opened.end(), text);
    };
    return differs(openedSubject_, subjectBox) || differs(openedBody_, mainBox);
}

// The player is asked only when the subject or body differs from what the window opened with.
void MailComposeGump::CloseByPlayer() {
    if (HoldsUnsentText())
        AskBeforeDiscarding(this);
    else
        delete this;
}

MailComposeGump* OpenMailDraft() {
    auto* open = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    // Returns only a compose window holding changed text. OpenHelpMailGump uses this to avoid
    // covering it.
    return open && open->HoldsUnsentText() ? open : nullptr;
}

// The body box: the typed text (the placeholder at first) and, while the
// flag is on, the quoted message as a block quote.
void MailComposeGump::ShowQuoted() {
    std::vector<M_WORD> typed;
    // Once the box holds a document, its text is kept as what the player typed. Before that, the
    // placeholder is used.
    if (mainBox->Document() && mainBox->Document()->RunCount() > 0) {
        const M_WORD* text = mainBox->Text();
        typed.assign(text, text + UnicodeStrlen(text));
        typed.push_back(0);
    } else {
        // A second line feed separates the placeholder from a quote that follows.
        typed = ComposeAscii(quoted_.empty() ? "[Enter message body here.]\n"
                                             : "[Enter message body here.]\n\n");
    }
    // What the player typed is text, not markup: read again as markup, a
    // quote or a '<' of theirs would hide or cut what follows it.
    std::vector<M_WORD> after{0};
    // With no quoted body, or with the include box off, after stays a lone terminator and the body
    // shows only the typed text.
    if (!quoted_.empty() && includeQuoted_) {
        const std::vector<M_WORD> open = ComposeAscii("<BQ>"), close = ComposeAscii("\n</BQ>");
        after = Joined({open.data(), quoted_.data(), close.data()});
    }
    mainBox->SetEditedText(typed.data(), after.data());
}

void MailComposeGump::SetRecipient(int address) {
    // The lock is held while the entry's fields are read and copied into the boxes.
    CMessageStore::Lock lock;
    const MailAddress* entry = CMessageStore::Address(address);
    if (!recipientBox) return;
    // An unknown index clears chosen_ to 0 (none) and shows the recipient placeholder. The From
    // line is still refreshed.
    if (!entry) {
        chosen_ = 0;
        recipientBox->SetText(kRecipientPlaceholder);
        SetHeader(kFrom, TRUE, mail_text::SenderLine(accountSender_).data());
        return;
    }
    chosen_ = entry->id;
    // A group 1 entry sends under the account sender line; any other group does not.
    accountSender_ = entry->group == 1;
    // The comment is appended in parentheses only when its first unit is above 5; for example
    // "Ann" and "friend" give "Ann (friend)".
    if (entry->comment[0] && entry->comment[0] > 5) {
        const std::vector<M_WORD> open = ComposeAscii(" ("), close = ComposeAscii(")");
        recipientBox->SetText(
            Joined({entry->name, open.data(), entry->comment, close.data()}).data());
    } else {
        recipientBox->SetText(entry->name);
    }
    SetHeader(kFrom, TRUE, mail_text::SenderLine(accountSender_).data());
}

int MailComposeGump::ChosenIndex() const {
    // The index is found again from the id on each call, so it follows the address list as it
    // changes. A missing entry blocks sending.
    return CMessageStore::FindAddressById(chosen_);
}

void MailComposeGump::AddressesChanged() {
    // Only a chosen recipient is refreshed; the frame is then laid out again at its current size.
    if (!recipientBox || chosen_ == 0) return;
    SetRecipient(ChosenIndex());
    CButtonFrameGump::Resize(width, height);
}

BOOL MailComposeGump::CanSend() const {
    // A recipient is required only when there is a recipient box. A help mail without one sends to
    // helpAddress_.
    if (recipientBox && ChosenIndex() < 0) return FALSE;
    return mainBox && !IsBodyPlaceholder(mainBox->Text());
}

std::vector<M_WORD> MailComposeGump::OutgoingMail() const {
    // An empty result means nothing to send; HandleButtonPress stops on it.
    if (!CanSend()) return {};
    const M_WORD* subject = subjectBox->Text();
    const std::vector<M_WORD> none = ComposeAscii("");
    if (SameText(subject, kSubjectPlaceholder)) subject = none.data();
    // The quoted paragraphs without the line breaks the block quote put
    // around them.
    std::vector<std::vector<M_WORD>> paragraphs;
    // Run 0 is skipped and later runs are taken as quoted paragraphs; help mails never send
    // quotes. For example, a run "\nText\n" trims to "Text", and a run of only line feeds is
    // skipped.
    if (includeQuoted_ && !help_ && mainBox->Document())
        for (int i = 1; i < mainBox->Document()->RunCount(); ++i) {
            const HTMLRun& run = mainBox->Document()->runs[i];
            int first = 0, last = run.Length();
            while (first < last && run.text[first] == '\n') ++first;
            while (last > first && run.text[last - 1] == '\n') --last;
            if (first == last) continue;
            paragraphs.emplace_back(run.text.begin() + first, run.text.begin() + last);
            paragraphs.back().push_back(0);
        }
    // These pointers point into paragraphs, which lives until the return.
    std::vector<const M_WORD*> quoted;
    for (const std::vector<M_WORD>& paragraph : paragraphs) quoted.push_back(paragraph.data());
    const std::vector<M_WORD> sender = mail_text::SenderLine(accountSender_);
    CMessageStore::Lock lock;
    if (const MailAddress* entry = CMessageStore::Address(ChosenIndex()))
        return mail_text::Mail(entry->address, entry->name, entry->comment, sender.data(), subject,
                               mainBox->Text(), quoted);
    // With no address book entry, the help mail's own address and name are used, with "dummy" as
    // the comment.
    const std::vector<M_WORD> dummy = ComposeAscii("dummy");
    return mail_text::Mail(helpAddress_.data(), helpName_.data(), dummy.data(), sender.data(),
                           subject, mainBox->Text(), quoted);
}

void MailComposeGump::HandleButtonPress(int n) {
    switch (n) {
        case kRecipientBoxId:
            if (recipientBox)
                new MailAddressChooserGump(this, x + width / 4, y + height / 4, width / 2,
                                           height / 2);
            break;
        case kIncludeBox:
            // Each click flips the flag and rebuilds the body, keeping what was typed.
            includeQuoted_ = !includeQuoted_;
            ShowQuoted();
            break;
        case kCancelCompose:
            AskBeforeDiscarding(this);
            break;
        case kSend: {
            const std::vector<M_WORD> mail = OutgoingMail();
            if (mail.empty()) break;
            // A mail the service did not take stays here with the player.
            const PacketManager::ServiceSend sent =
                PacketManager::SendMessageServiceCommand(mail_command::kMail, mail.data(), TRUE);
            // Any result other than Written keeps the window open and explains why in a notice.
            if (sent != PacketManager::ServiceSend::Written) {
                TellNotSent(this, "message", sent);
                break;
            }
            // The window is deleted only after the service took the mail. Nothing may touch
            // members after this.
            delete this;
            break;
        }
        default:
            break;
    }
}

BOOL MailComposeGump::OnPromptResult(int kind, const M_WORD*, int index) {
    if (kind == mail_prompt::kChooser) {
        // The chooser answers with the index of the selected entry. Returning TRUE lets it close.
        SetRecipient(index);
        CButtonFrameGump::Resize(width, height);
    }
    return TRUE;
}

void MailComposeGump::UpdateButtons() {
    // Buttons from 3 up are re-enabled on each call, except Send, which follows CanSend.
    for (int n = 3; n < kButtons; ++n)
        if (CButtonGump* button = Button(n)) button->disabled = n == kSend && !CanSend();
}

void MailComposeGump::HandleLButtonDown(int px, int py) {
    CButtonFrameGump::HandleLButtonDown(px, py);
    // The recipient box opens the chooser before the press reaches the
    // window: the chooser stays in front, and the keys with the field they
    // were in.
    if (CGump* chooser = CGumpManager::pMailChooserGump) BringToFront(chooser, 1);
}

void MailComposeGump::OnActivate() {
    // Activating the window hands the keys to the body box.
    if (mainBox) mainBox->Focus();
}

// ---- The help mail ------------------------------------------------------------

HelpMailGump::HelpMailGump(CGump* parent, int px, int py, int w, int h, BOOL chooseRecipient,
                           const M_WORD* address, const M_WORD* recipientName, BOOL accountName,
                           const M_WORD* subject, const M_WORD* body, const M_WORD* title)
    : MailComposeGump(parent, 0) {
    name = "help mail";
    help_ = TRUE;
    // Help mails never quote, so OutgoingMail skips the quoted paragraphs.
    includeQuoted_ = FALSE;
    accountSender_ = accountName;
    if (title && title[0])
        SetTitle(title);
    else
        SetTitle("Send Message");
    headerShown[kTo] = TRUE;
    headerShown[kFrom] = TRUE;
    headerShown[kSubject] = TRUE;
    auto copy = [](std::vector<M_WORD>& out, const M_WORD* text) {
        // A null text gives a lone terminator, so the stored address and name are always valid
        // strings.
        out.assign(text, text + (text ? UnicodeStrlen(text) : 0));
        out.push_back(0);
    };
    copy(helpAddress_, address);
    copy(helpName_, recipientName);
    if (chooseRecipient) {
        SetHeader(kTo, TRUE, ComposeAscii("").data());
        recipientBox = new HTMLBox(this, kRecipientBoxId, kRecipientFlags, FALSE);
        // An index of -1 shows the recipient placeholder until the player picks an entry.
        SetRecipient(-1);
    } else {
        SetHeader(kTo, TRUE, helpName_.data());
        SetHeader(kFrom, TRUE, mail_text::SenderLine(accountSender_).data());
    }
    subjectBox = new HTMLBox(this, 1, kSubjectFlags, FALSE);
    // The temporary placeholder vector lives until the end of this statement, so its data is valid
    // while SetText runs.
    subjectBox->SetText(subject && subject[0] ? subject : ComposeAscii(kSubjectPlaceholder).data());
    mainBox = new HTMLBox(this, 2, kBodyFlags, FALSE);
    mainBox->SetText(body && body[0] ? body : ComposeAscii(kBodyPlaceholder).data());
    AddFrameButton(1, 0);
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(kSend, 1);
    AddFrameButton(kCancelCompose, 5);
    minWidth = 450;
    minHeight = 300;
    Finish(px, py, w, h);
}

void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                      int useAccount, int, const M_WORD* subject, int, const M_WORD* body,
                      const M_WORD* windowArgument, const M_WORD*) {
    // What the player is writing is not closed under them.
    if (MailComposeGump* draft = OpenMailDraft()) {
        TWReport::notice(
            "OpenHelpMailGump: a message the player is writing is open; the help mail is not "
            "opened over it.\n");
        CGump::BringToFront(draft, 0);
        return;
    }
    // A nonzero flagA gives a recipient box and chooser. The unnamed arguments are ignored, and
    // the window always opens at 50, 50 with size 450 by 300.
    new HelpMailGump(nullptr, 50, 50, 450, 300, flagA != 0, recipient, recipientName,
                     useAccount != 0, subject, body, windowArgument);
}
