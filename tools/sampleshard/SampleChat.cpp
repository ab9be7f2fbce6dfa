/*
 * Builds the sample shard's chat replies. Client messages come in through Open and Command,
 * ChatNarrow decodes their wide text, and the answers are lists of 0xB2 control messages and 0xB3
 * lines built by Control and Line. Open stores the chat name in name_, which Join and Command read
 * under mutex_; before Open, they use an empty name.
 */
#include "SampleChat.h"

#include "support/ServerMessage.h"

namespace sampleshard {

namespace {

using tw::test::Bytes;
using tw::test::Msg;

// Each byte becomes one big-endian unit with a zero high byte, and a zero unit ends the string:
// "Ama" becomes 00 41 00 6D 00 61 00 00.
void ChatWide(Bytes& out, const std::string& text) {
    for (unsigned char c : text) {
        out.push_back(0);
        out.push_back(c);
    }
    out.push_back(0);
    out.push_back(0);
}

// The wide string of a client message from offset to its terminator or the
// message's end, as Latin-1 bytes ('?' above 255), which ChatWide sends back
// as they came.
std::string ChatNarrow(const Bytes& m, size_t offset, size_t units = SIZE_MAX) {
    std::string text;
    // i + 1 < m.size() keeps both bytes of a unit inside the message, and units caps the count, so
    // Open reads at most 30 units from offset 2.
    for (size_t i = offset; i + 1 < m.size() && units > 0; i += 2, --units) {
        const unsigned u = m[i] << 8 | m[i + 1];
        if (u == 0) break;
        text.push_back(u < 256 ? static_cast<char>(u) : '?');
    }
    return text;
}

}  // namespace

Bytes SampleChat::Control(int number, const std::string& first, const std::string& second) {
    Bytes b;
    ChatWide(b, first);
    ChatWide(b, second);
    // The number comes before the language code and its zero. An omitted second string still adds
    // its two-byte terminator.
    return Msg(0xB2).u16(number).raw({'E', 'N', 'U', 0}).raw(b);
}

Bytes SampleChat::Line(int kind, const std::string& text) {
    Bytes b;
    ChatWide(b, text);
    // Here the kind follows the language code, the reverse of Control's order.
    return Msg(0xB3).raw({'E', 'N', 'U', 0}).u16(kind).raw(b);
}

std::vector<Bytes> SampleChat::Open(const Bytes& message, const std::string& playerName) {
    std::string name = ChatNarrow(message, 2, 30);
    // An empty typed name, or a message too short to hold one unit at offset 2, falls back to the
    // character's name.
    if (name.empty()) name = playerName;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = name;
    }
    return {Control(1005, name), Control(1000, kChatConference, "0")};
}

std::vector<Bytes> SampleChat::Join(const std::string& conference) {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name = name_;
    }
    // In the users list, the player's name is prefixed "0" and the keeper's "1".
    return {Control(1008, ""),
            Control(1009, conference),
            Control(1006, "0" + name),
            Control(1006, std::string("1") + kChatKeeper),
            Control(4, name),
            Control(37, std::string("1") + kChatKeeper,
                    "Welcome to " + conference + ", " + name + ".")};
}

std::vector<Bytes> SampleChat::Command(const Bytes& message) {
    // The command letter is one big-endian unit at bytes 7 and 8, and the argument starts at byte
    // 9. Shorter messages get no answer.
    if (message.size() < 9) return {};
    const unsigned letter = message[7] << 8 | message[8];
    const std::string argument = ChatNarrow(message, 9);
    std::string name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name = name_;
    }
    switch (letter) {
        case 'b':
            // Joins only when the argument is the hall's name in double quotes; any other text
            // gets notice 25.
            if (argument == std::string("\"") + kChatConference + "\"")
                return Join(kChatConference);
            return {Control(25, argument)};
        case 'c': {
            // Takes the text before the first '{' as the name, or the whole argument when there is
            // no '{'. An argument such as "{x" yields an empty name and notice 25.
            const std::string conference = argument.substr(0, argument.find('{'));
            if (conference.empty()) return {Control(25, argument)};
            std::vector<Bytes> answer{Control(1000, conference, "0")};
            for (Bytes& b : Join(conference)) answer.push_back(std::move(b));
            return answer;
        }
        case 'a':
            return {Control(37, "0" + name, argument),
                    Line(1, std::string("<") + kChatKeeper + ">: Nice to hear from you, " + name +
                                "!")};
        case 'X':
            return {};
        default:
            return {Control(25, argument)};
    }
}

}  // namespace sampleshard
