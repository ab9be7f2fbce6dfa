// What the chat window's parts report (choices in the drop-downs and the
// user list, the prompts' answers, scrolling) and what the numbered chat
// messages do to it.
#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "comm/ChatGump.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "strings/UnicodeString.h"

// ---- What the parts report ----

void ChatGump::NotifyParent(const void* value, CGump* sender) {
    // A null value is a drop-down reporting its own deletion: the matching pointer is cleared so
    // it is not used or deleted again.
    if (!value) {
        if (sender == conferenceDrop_) conferenceDrop_ = nullptr;
        if (sender == menuDrop_) menuDrop_ = nullptr;
        return;
    }
    const auto* text = static_cast<const M_WORD*>(value);
    BOOL dialog = FALSE;
    if (sender == conferenceDrop_) {
        for (size_t i = 0; i < conferences_.size(); ++i) {
            // The clicked line is matched by its text against the names; the first match wins.
            if (UnicodeStrcmp(conferences_[i].first.data(), text) != 0) continue;
            if (i == 0) {
                new ChatDialog(this, -1, ChatString(18), ChatString(19), ChatString(20));
                dialog = TRUE;
            } else {
                input_->SetLastText(conferences_[i].second.data());
            }
            break;
        }
        // Whatever was chosen, or if nothing matched, the drop-down closes; its destructor clears
        // the member through the null report above.
        if (conferenceDrop_) delete conferenceDrop_;
    } else if (sender == menuDrop_) {
        int needArgument = 0;
        for (size_t i = 0; i < menu_.size(); ++i) {
            const std::vector<M_WORD>& command = menu_[i].second;
            // A command whose last character before the terminator is '$' goes straight into the
            // input; any other first asks for an argument.
            const BOOL immediate = command.size() >= 2 && command[command.size() - 2] == '$';
            if (UnicodeStrcmp(menu_[i].first.data(), text) == 0) {
                if (immediate) {
                    input_->SetLastText(command.data());
                } else {
                    // The prompt's kind is 2i + 1 and its message is chosen by how many
                    // argument-taking entries come before this one: if entries 0 and 2 take an
                    // argument, entry 3's prompt uses string 98 and kind 7.
                    new ChatDialog(this, static_cast<int>(2 * i + 1), ChatString(96 + needArgument),
                                   kChatEmpty, nullptr);
                    dialog = TRUE;
                }
                break;
            }
            if (!immediate) ++needArgument;
        }
        if (menuDrop_) delete menuDrop_;
    } else if (sender == users_) {
        // A name clicked while the input is empty starts a new line from chat string 68, the
        // command text of menu entry 0, followed by the name and a blank; otherwise the name is
        // appended to the line being typed.
        if (input_->GetText()[0] == 0) {
            std::vector<M_WORD> line = ChatCopy(ChatString(68));
            ChatAppend(line, text);
            const M_WORD blank[2] = {' ', 0};
            ChatAppend(line, blank);
            input_->SetLastText(line.data());
        } else {
            input_->AppendToLast(text);
        }
    }
    // When a prompt was opened it takes the keys, so the input is activated only otherwise.
    if (!dialog) Activate();
}

void ChatGump::OnScrollTo(int position, int range, int boxId) {
    // Only box ids 2 (history) and 4 (users) have bars; other ids are ignored.
    if (boxId == 2) historyBar_->SetPosition(position, range);
    if (boxId == 4) usersBar_->SetPosition(position, range);
}

BOOL ChatGump::HandleEnter(const M_WORD* text, CGump* sender) {
    // The sending and its TRUE or FALSE answer are SendChatLine's; the box starts a new empty line
    // on TRUE.
    return SendChatLine(this, text, sender);
}

void ChatGump::OnScrollBarMoved(int position, int range, CGump* bar) {
    if (bar == historyBar_) history_->ScrollToFraction(position, range);
    if (bar == usersBar_) users_->ScrollToFraction(position, range);
}

void ChatGump::OnScrollBarStep(int direction, CGump* bar) {
    if (bar == historyBar_) history_->ScrollLine(direction);
    if (bar == usersBar_) users_->ScrollLine(direction);
}

void ChatGump::OnDialogAccept(CGump* dialog, const M_WORD* text1, const M_WORD* text2) {
    // Every prompt this window opens is a ChatDialog, so the cast holds for all dialogs that reach
    // here.
    const int kind = static_cast<ChatDialog*>(dialog)->Kind();
    // Kind -1 is the new-conference prompt: name "Room" with password "pw" becomes the command
    // cRoom{pw}; an empty or missing password adds no braces.
    if (kind == -1) {
        std::vector<M_WORD> command{'c', 0};
        ChatAppend(command, text1);
        if (text2 && text2[0]) {
            const M_WORD open[2] = {'{', 0}, close[2] = {'}', 0};
            ChatAppend(command, open);
            ChatAppend(command, text2);
            ChatAppend(command, close);
        }
        WriteChatCommand(command.data());
    } else if (kind >= 1 && kind < 2 * static_cast<int>(menu_.size())) {
        std::vector<M_WORD> line = menu_[static_cast<size_t>(kind / 2)].second;
        ChatAppend(line, text1);
        const M_WORD blank[2] = {' ', 0}, send[2] = {'$', 0};
        ChatAppend(line, kind == 1 ? blank : send);
        input_->SetLastText(line.data());
    }
    Activate();
}

// ---- The numbered messages ----

void ChatGump::AddText(const M_WORD* text, int kind, int first, int last, const char* language) {
    // The kind picks both the text and the name colours; first and last pass through to the
    // history box unchanged.
    const ChatColours colours = ChatKindColours(kind);
    history_->AddLine(text, colours.text, colours.name, first, last, language);
}

void ChatGump::AddConference(const M_WORD* conference, BOOL needsPassword) {
    // The ending character is the one the menu tests: '$' for an open conference, a blank when a
    // password must still be typed.
    const M_WORD ending = needsPassword ? ' ' : '$';
    for (auto& entry : conferences_) {
        if (UnicodeStrcmp(entry.first.data(), conference) != 0) continue;
        // A conference already listed only has its ending updated, so repeated messages never add
        // duplicates.
        if (entry.second.size() >= 2) entry.second[entry.second.size() - 2] = ending;
        return;
    }
    // The limit counts entry 0, so at most 199 conferences from the server are listed.
    if (conferences_.size() >= static_cast<size_t>(kMaxConferences)) {
        TWReport::warning("ChatGump::AddConference: %d conferences are listed; no more are.\n",
                          kMaxConferences);
        return;
    }
    std::vector<M_WORD> command = ChatCopy(ChatString(65));
    const M_WORD quote[2] = {'"', 0}, end[2] = {ending, 0};
    ChatAppend(command, quote);
    ChatAppend(command, conference);
    ChatAppend(command, quote);
    ChatAppend(command, end);
    conferences_.emplace_back(ChatCopy(conference), std::move(command));
}

void ChatGump::RemoveConference(const M_WORD* conference) {
    // The search starts at 1, so the new-conference entry is never removed.
    for (size_t i = 1; i < conferences_.size(); ++i) {
        if (UnicodeStrcmp(conferences_[i].first.data(), conference) != 0) continue;
        conferences_.erase(conferences_.begin() + static_cast<long>(i));
        return;
    }
}

void ChatGump::SetUser(const M_WORD* user, int kind) {
    // Kinds 1 and 3 share one colour, kind 2 another, and every other kind the plain name colour.
    const int colour = kind == 1 || kind == 3 ? ChatColorOpsName
                       : kind == 2            ? ChatColorMutedName
                                              : ChatColorName;
    users_->SetOrAddLine(user, colour, colour, -1, -1, nullptr);
}

void ChatGump::RemoveUser(const M_WORD* user) {
    users_->RemoveLine(user);
}

void ChatGump::ClearUsers() {
    users_->Clear();
    // The title is set back to its first text after the user list is cleared.
    title_->AddLine(ChatString(1), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
}

void ChatGump::SetConference(const M_WORD* conference) {
    title_->AddLine(conference, ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
}

void ChatGump::AddUserLine(const char* language, int kind, int number, const M_WORD* user,
                           const M_WORD* message) {
    int first = -1, last = -1;
    // The message's string is its number plus 20; FormatChatText also returns, through first and
    // last, what is passed on to the history box with the text.
    const std::vector<M_WORD> text =
        FormatChatText(ChatString(number + 20), user, message, &first, &last);
    AddText(text.data(), kind, first, last, language);
}

// ---- Opening ----

namespace {

std::vector<M_WORD> s_lastChatName(1, 0);

}  // namespace

void OpenChatWindow(const M_WORD* chatName) {
    // An open window is only brought to front; its name and the remembered name stay as they were.
    if (CGump* open = CGumpManager::pChatGump) {
        // The server opens it again as often as it likes: the keys stay in
        // the field the player is typing into.
        CGump::BringToFront(open, 1);
        return;
    }
    // The remembered name is reset to an empty string, then filled with at most kChatStringUnits -
    // 1 units of the new name plus a terminator.
    s_lastChatName.assign(1, 0);
    if (chatName) {
        s_lastChatName.clear();
        for (const M_WORD* c = chatName; *c && s_lastChatName.size() < kChatStringUnits - 1; ++c)
            s_lastChatName.push_back(*c);
        s_lastChatName.push_back(0);
    }
    const SavedChatPlace& place = CGumpManager::chatPlace;
    // An x of -1 means no place was saved, and the window opens at 0,0 with 640 x 480.
    if (place.x == -1) {
        new ChatGump(0, 0, 640, 480, chatName);
        return;
    }
    const int width = place.width > 0 ? place.width : 640;
    const int height = place.height > 0 ? place.height : 480;
    auto* chat = new ChatGump(place.x, place.y, width, height, chatName);
    // The split is applied only when both of its values are positive; otherwise the defaults stay.
    if (place.rightColumn > 0 && place.bottomRow > 0)
        chat->SetSplit(place.rightColumn, place.bottomRow);
    // Minimizing after construction shows the icon from the start.
    if (place.minimized) CGump::Minimize(chat);
}

const M_WORD* LastChatName() {
    return s_lastChatName.data();
}
