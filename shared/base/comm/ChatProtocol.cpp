// The chat messages: reading 0xB2 and 0xB3, the dispatch of the numbered
// control messages to the chat window, the texts they show, and building
// 0xB3 and 0xB5.
#include <algorithm>
#include <cstring>

#include "ByteReader.h"
#include "comm/Chat.h"
#include "comm/ChatDialogBase.h"
#include "comm/ChatParts.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "strings/LanguageManager.h"
#include "strings/UnicodeString.h"

namespace {

// Every name in 0xB5 takes exactly this many 16-bit units, padded with zeros.
constexpr int kChatNameUnits = 30;
const M_WORD kChatErrorText[] = {'E', 'r', 'r', 'o', 'r', 0};

ChatWindow* s_chatWindow = nullptr;

// A wide string of the message: units up to a 0x0000 or the message's end,
// at most kChatStringUnits - 1 kept (the rest is skipped).
std::vector<M_WORD> ReadChatString(ByteReader& r) {
    std::vector<M_WORD> text;
    while (r.remaining() >= 2) {
        const M_WORD u = r.u16be();
        if (u == 0) break;
        // Keeps one slot for the terminator. Units past the cap are still read, so the reader ends
        // after the string's 0x0000 and the next string starts in the right place.
        if (text.size() + 1 < static_cast<size_t>(kChatStringUnits)) text.push_back(u);
    }
    // An odd last byte is not a unit.
    if (r.remaining() == 1) r.skip(1);
    text.push_back(0);
    return text;
}

void ReadChatLanguage(ByteReader& r, char language[4]) {
    // Always consumes four bytes. The fourth is overwritten with 0, so the code is at most three
    // characters and always terminated.
    for (int i = 0; i < 4; ++i) language[i] = static_cast<char>(r.u8());
    language[3] = 0;
}

// Chat strings numbered in the message range: the system texts.
void AddChatSystemText(ChatWindow* window, int number, const M_WORD* first, const M_WORD* second) {
    // The string number is the message number plus 20; message 3 uses string 23. Kind 5 gives the
    // system colour for text and name.
    const std::vector<M_WORD> text = FormatChatText(ChatString(number + 20), first, second);
    window->AddText(text.data(), 5, -1, -1, nullptr);
}

// A status or kind digit in front of a name; an empty string is kind 0 with
// an empty name.
int ChatLeadingDigit(const M_WORD* text, const M_WORD** rest) {
    if (!text[0]) {
        *rest = text;
        return 0;
    }
    *rest = text + 1;
    // The first character is dropped whether it is a digit or not: "3Bob" gives kind 3 and "Bob",
    // while "Bob" gives kind 0 and "ob".
    return text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
}

}  // namespace

// Kinds 1 and 3 share the ops colours. 4 is used for the player's own lines (see
// HandleChatControl). 5 is system text, with one colour for both. Any other kind, 0 included, gets
// the plain colours.
ChatColours ChatKindColours(int kind) {
    switch (kind) {
        case 1:
        case 3:
            return {ChatColorOpsText, ChatColorOpsName};
        case 2:
            return {ChatColorMutedText, ChatColorMutedName};
        case 4:
            return {ChatColorSelfText, ChatColorSelfName};
        case 5:
            return {ChatColorSystemMessage, ChatColorSystemMessage};
        default:
            return {ChatColorText, ChatColorName};
    }
}

const M_WORD* ChatString(int n) {
    // The section is asked for on every call. A missing section or string, or a number outside it,
    // gives the empty text, so callers never get null.
    LanguageSection* section = LanguageManager::loadSection(
        "chat", LanguageManager::getUserLanguageCode(), "chat", FALSE, FALSE);
    if (!section || n < 0 || n >= section->getNumStrings()) return kChatEmpty;
    USimStr* text = section->getStr(n);
    return text && text->c_str() ? text->c_str() : kChatEmpty;
}

ChatWindow* ChatWindow::Current() {
    // The registered window counts only while pChatGump is set, so a cleared gump pointer stops
    // all dispatch to it.
    return CGumpManager::pChatGump ? s_chatWindow : nullptr;
}

void ChatWindow::Register(ChatWindow* window, CGump* gump) {
    s_chatWindow = window;
    CGumpManager::pChatGump = gump;
}

void ChatWindow::Unregister(ChatWindow* window) {
    // Only the window that is registered can clear the registration, so a window being torn down
    // after another has registered does not unhook the newer one.
    if (s_chatWindow != window) return;
    s_chatWindow = nullptr;
    CGumpManager::pChatGump = nullptr;
}

// A '%' followed by '1' inserts first; a '%' followed by any other character, '%' included,
// inserts second; a lone trailing '%' ends the text. The output is capped at kChatTextUnits - 1
// units plus the terminator. nameFirst..nameLast (inclusive) mark the first non-empty %1
// insertion, else -1: "%1 joined" with "Ann" gives "Ann joined" and 0..2.
std::vector<M_WORD> FormatChatText(const M_WORD* format, const M_WORD* first, const M_WORD* second,
                                   int* nameFirst, int* nameLast) {
    std::vector<M_WORD> out;
    const size_t limit = kChatTextUnits - 1;
    int from = -1, to = -1;
    auto append = [&](const M_WORD* text) {
        for (; text && *text && out.size() < limit; ++text) out.push_back(*text);
    };
    for (const M_WORD* f = format ? format : kChatEmpty; *f && out.size() < limit; ++f) {
        if (*f != '%') {
            out.push_back(*f);
            continue;
        }
        if (!f[1]) break;
        ++f;
        if (*f == '1') {
            const size_t start = out.size();
            append(first);
            if (out.size() > start && from < 0) {
                from = static_cast<int>(start);
                to = static_cast<int>(out.size()) - 1;
            }
        } else {
            append(second);
        }
    }
    out.push_back(0);
    if (nameFirst) *nameFirst = from;
    if (nameLast) *nameLast = to;
    return out;
}

const std::vector<ChatCommandWord>& ChatCommandWords() {
    // Built once, on first use. The order matters because ChatCommandForLine takes the first word
    // that matches. The loop pairs 'b'..'y' with strings 65..88 ('b' with 65, 'y' with 88), and
    // 'z' appears three times with different strings.
    static const std::vector<ChatCommandWord> words = [] {
        std::vector<ChatCommandWord> w;
        for (int i = 0; i < 24; ++i) w.push_back({static_cast<M_WORD>('b' + i), 65 + i});
        w.push_back({'z', 89});
        w.push_back({'z', 92});
        w.push_back({'z', 93});
        w.push_back({'A', 90});
        return w;
    }();
    return words;
}

// ---- Building ----

void SendChatOpen(PDSTRUCT* buffer, const M_WORD* name) {
    PacketManager::BeginPacket(buffer, 0xB5);
    // After the zero byte come 30 name units, truncated or zero-padded, then one more zero unit,
    // so a name of 30 units is still terminated.
    PacketManager::WriteU8(buffer, 0);
    int i = 0;
    for (; name && i < kChatNameUnits && name[i]; ++i) PacketManager::WriteU16(buffer, name[i]);
    for (; i < kChatNameUnits; ++i) PacketManager::WriteU16(buffer, 0);
    PacketManager::WriteU16(buffer, 0);
}

void SendChatText(PDSTRUCT* buffer, const M_WORD* command) {
    PacketManager::BeginPacket(buffer, 0xB3);
    // The language field is the three letters with their terminator, four bytes. The command's
    // units follow, ended by a zero unit.
    PacketManager::WriteBytes(buffer, "ENU", 4);
    for (const M_WORD* u = command ? command : kChatEmpty; *u; ++u)
        PacketManager::WriteU16(buffer, *u);
    PacketManager::WriteU16(buffer, 0);
}

void WriteChatCommand(const M_WORD* command) {
    // Nothing is built or sent while the game connection is closed.
    if (!GameConnectionOpen()) return;
    PDSTRUCT packet;
    SendChatText(&packet, command);
    g_pGameSocket->Write(&packet);
}

// Without a matching word, or outside the command box, the result is 'a' followed by the whole
// line. With a match it is the word's letter followed by the rest of the line, one space after the
// word skipped.
std::vector<M_WORD> ChatCommandForLine(const M_WORD* line, BOOL commandBox) {
    if (!line) line = kChatEmpty;
    M_WORD letter = 'a';
    const M_WORD* argument = line;
    auto lower = [](M_WORD c) { return c >= 'A' && c <= 'Z' ? static_cast<M_WORD>(c + 32) : c; };
    for (const ChatCommandWord& word :
         commandBox ? ChatCommandWords() : std::vector<ChatCommandWord>{}) {
        const M_WORD* text = ChatString(word.string);
        // Compares all but the word string's last unit, ignoring case for A..Z only: a word string
        // of 5 units is matched by the line's first 4 units.
        const int compared = UnicodeStrlen(text) - 1;
        // A word of one character would match every line.
        if (compared < 1) continue;
        int i = 0;
        while (i < compared && line[i] && lower(line[i]) == lower(text[i])) ++i;
        if (i < compared) continue;
        letter = word.letter;
        argument = line + compared;
        if (*argument == ' ') ++argument;
        break;
    }
    std::vector<M_WORD> command{letter};
    for (; *argument; ++argument) command.push_back(*argument);
    command.push_back(0);
    return command;
}

BOOL SendChatLine(CGump* owner, const M_WORD* text, CGump* sourceBox) {
    ChatWindow* window = ChatWindow::Current();
    // Command words apply only to lines from the registered chat window's command box; any other
    // source sends an 'a' command. The result is always TRUE.
    const BOOL commandBox =
        window && owner == CGumpManager::pChatGump && sourceBox == window->CommandBox();
    WriteChatCommand(ChatCommandForLine(text, commandBox).data());
    return TRUE;
}

// ---- Receiving ----

void HandleChatControl(const PacketIn& packet) {
    ByteReader r = packet.fields();
    // Header: the message number, then four language bytes. Only a header that is too short drops
    // the packet; a missing string reads as empty.
    const int number = r.u16be();
    char language[4] = {};
    ReadChatLanguage(r, language);
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    const std::vector<M_WORD> first = ReadChatString(r);
    const std::vector<M_WORD> second = ReadChatString(r);

    // 1003 and 1005 are acted on with or without an open chat window; every other number needs one
    // and is otherwise ignored.
    if (number == 1003) {
        new ChatDialog(nullptr, -1, ChatString(16), ChatString(17), nullptr);
        return;
    }
    if (number == 1005) {
        OpenChatWindow(first.data());
        return;
    }
    ChatWindow* window = ChatWindow::Current();
    if (!window) return;
    const M_WORD* name = nullptr;
    int kind = 0;
    switch (number) {
        case 3:
            AddChatSystemText(window, number, first.data(), second.data());
            window->RemoveUser(first.data());
            break;
        case 39:
            // 39 lights the icon, then is handled like 37 and 38.
            window->LightIcon();
            [[fallthrough]];
        case 37:
        case 38: {
            kind = ChatLeadingDigit(first.data(), &name);
            const M_WORD* own = window->GetChatName();
            // The player's own name overrides the leading digit with kind 4, so own lines use the
            // self colours.
            if (own && UnicodeStrcmp(name, own) == 0) kind = 4;
            window->AddUserLine(language, kind, number, name, second.data());
            break;
        }
        case 1000:
            // The conference's flag is whether the second string begins with '1'.
            window->AddConference(first.data(), second[0] == '1');
            break;
        case 1001:
            window->RemoveConference(first.data());
            break;
        case 1004:
            // Deletes the chat window's gump. window is not used after this.
            if (CGump* gump = CGumpManager::pChatGump) delete gump;
            break;
        case 1006:
            kind = ChatLeadingDigit(first.data(), &name);
            window->SetUser(name, kind);
            break;
        case 1007:
            window->RemoveUser(first.data());
            break;
        case 1008:
            window->ClearUsers();
            break;
        case 1009: {
            window->SetConference(first.data());
            const std::vector<M_WORD> joined =
                FormatChatText(ChatString(95), first.data(), kChatEmpty);
            window->AddText(joined.data(), 5, -1, -1, nullptr);
            break;
        }
        default:
            // The numbers 1 to 36, 40 and 41 are shown as system texts, and 3 is too, before its
            // user is removed. Any other number shows the fixed "Error" line in kind 0.
            if ((number >= 1 && number <= 36) || number == 40 || number == 41)
                AddChatSystemText(window, number, first.data(), second.data());
            else
                window->AddText(kChatErrorText, 0, -1, -1, nullptr);
            break;
    }
}

void HandleChatMessage(const PacketIn& packet) {
    ByteReader r = packet.fields();
    char language[4] = {};
    ReadChatLanguage(r, language);
    // The language comes first and the kind second, the reverse of 0xB2. The kind goes to AddText
    // as received and selects the colours.
    const int kind = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
    ChatWindow* window = ChatWindow::Current();
    if (!window) return;
    const std::vector<M_WORD> text = ReadChatString(r);
    window->AddText(text.data(), kind, -1, -1, nullptr);
}

void HandleChatOpen(const PacketIn& packet) {
    ByteReader r = packet.fields();
    // The single byte is only checked for presence; 0xB5 from the server has no other effect.
    r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "too short");
}

void RegisterChatHandlers() {
    PacketManager::SetHandler(0xB2, HandleChatControl);
    PacketManager::SetHandler(0xB3, HandleChatMessage);
    PacketManager::SetHandler(0xB5, HandleChatOpen);
}
