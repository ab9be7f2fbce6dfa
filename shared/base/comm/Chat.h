// The chat service: a conversation system carried inside the game
// connection.  The server drives the chat window with numbered control
// messages (0xB2) and sends plain chat lines (0xB3); the client sends typed
// lines and commands (0xB3) and the chat name (0xB5).  Every visible text
// comes from the language section "chat" by number.
//
// Layouts (offsets from byte 0, 16-bit fields big-endian, a wide string is
// UCS-2 units ended by 0x0000):
//   server 0xB2: 1 u16 length, 3 u16 number, 5 char[4] language, 9 wide
//                string, then a second wide string
//   server 0xB3: 1 u16 length, 3 char[4] language, 7 u16 kind, 9 wide text
//   server 0xB5: 64 bytes; the first data byte is read and not used
//   client 0xB3: 1 u16 length, 3 "ENU\0", 7 the command letter and its
//                argument as one wide string
//   client 0xB5: 64 bytes: 1 u8 0, 2 the name in 30 units (cut, zero
//                padded), 62 u16 0
// Every string of a received message is bounded by the message and kept to
// 1023 units; an unterminated last string ends with the message.
#pragma once

#include <vector>

#include "TWTypes.h"

class CGump;
class PacketIn;
struct PDSTRUCT;

// The receive buffers of the strings: 1023 units and the terminator.
constexpr int kChatStringUnits = 1024;
// A formatted system text: 2047 units and the terminator.
constexpr int kChatTextUnits = 2048;

// The colour kinds of chat lines: 0 plain (and any unknown kind), 1 and 3
// operators, 2 muted, 4 the user's own lines, 5 system texts.
struct ChatColours {
    int text;
    int name;
};
ChatColours ChatKindColours(int kind);

// Chat string n of the language section "chat"; empty when the section or
// the string is missing.
const M_WORD* ChatString(int n);

// What the protocol asks of the open chat window (ChatGump).
class ChatWindow {
public:
    virtual ~ChatWindow() = default;
    virtual void AddText(const M_WORD* text, int kind, int first, int last,
                         const char* language) = 0;
    virtual void AddConference(const M_WORD* name, BOOL needsPassword) = 0;
    virtual void RemoveConference(const M_WORD* name) = 0;
    virtual void SetUser(const M_WORD* name, int kind) = 0;
    virtual void RemoveUser(const M_WORD* name) = 0;
    virtual void ClearUsers() = 0;
    virtual void SetConference(const M_WORD* name) = 0;
    virtual void AddUserLine(const char* language, int kind, int number, const M_WORD* name,
                             const M_WORD* message) = 0;
    virtual void LightIcon() = 0;
    virtual const M_WORD* GetChatName() = 0;
    // The box whose lines are typed commands (the input box).
    virtual CGump* CommandBox() = 0;

    // The open chat window, or null.  A window registers itself with
    // CGumpManager::pChatGump and here.
    static ChatWindow* Current();
    static void Register(ChatWindow* window, CGump* gump);
    static void Unregister(ChatWindow* window);
};

// Builders; the caller writes the packet to the game connection.
void SendChatOpen(PDSTRUCT* buffer, const M_WORD* name);
void SendChatText(PDSTRUCT* buffer, const M_WORD* command);
// Builds and writes 0xB3 with a command when a game connection exists.
void WriteChatCommand(const M_WORD* command);
// The typed-line sender (the chat window's HandleEnter): a line that begins
// with a command word goes with that word's letter, any other with "a".
BOOL SendChatLine(CGump* owner, const M_WORD* text, CGump* sourceBox);
// The command that SendChatLine sends for a line typed into the command
// box (letter and argument, with its terminator).
std::vector<M_WORD> ChatCommandForLine(const M_WORD* line, BOOL commandBox);

// The letters of the typed command words, each with its chat string, in
// the order they are tried.
struct ChatCommandWord {
    M_WORD letter;
    int string;
};
const std::vector<ChatCommandWord>& ChatCommandWords();

// Chat string n with "%1" replaced by first and "%" with any other
// character by second; a "%" at the very end ends the text.  The result
// holds at most kChatTextUnits - 1 units.  When given, *nameFirst and
// *nameLast receive the range of the units of the first substitution (-1,
// -1 when there is none).
std::vector<M_WORD> FormatChatText(const M_WORD* format, const M_WORD* first, const M_WORD* second,
                                   int* nameFirst = nullptr, int* nameLast = nullptr);

// The server's chat messages.
void HandleChatControl(const PacketIn& packet);
void HandleChatMessage(const PacketIn& packet);
void HandleChatOpen(const PacketIn& packet);
// Registers them in the packet table.
void RegisterChatHandlers();
// Opens the chat window for a chat name (message 1005), or raises the open
// one.  A window saved with the desktop opens at its saved place, size and
// pane split, minimized when it was.
void OpenChatWindow(const M_WORD* chatName);
// The chat name of the last window opened (empty before the first), which
// a restored desktop sends to reopen the chat.
const M_WORD* LastChatName();
