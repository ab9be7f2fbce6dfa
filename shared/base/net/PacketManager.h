// PacketManager: the drop policy of received messages, the field writers of
// built packets and one builder per client message.  Handlers read the fields
// of a received message through `PacketIn::fields()`, a bounded `ByteReader`
// that starts after the header.
//
// Builders fill a caller's `PDSTRUCT` and return; the caller hands the packet
// to `CClientSock::Write`, and nothing leaves before the next poll.  Builders
// never send.  Every copied text is bounded by its field: a char[30] field
// gets at most 30 bytes, NUL-padded; a NUL-terminated text is bounded by the
// packet's room, and a text whose length goes out in a u8 is cut so that the
// length (with its NUL) stays at most 254.
//
// The server-message handlers are added by the folders that build the
// windows they open; the dispatcher (net/Dispatch.cpp) reaches them through
// the packet table.
#pragma once

#include <cstddef>

#include "Service.h"
#include "TWTypes.h"
#include "net/Packet.h"

class CDrawItem;

// The character-creation record that the creation gumps fill (message 0x00).
struct PDSTRUCT_CREATE_CHAR {
    const char* name = "";      // 30-byte field
    const char* password = "";  // 30-byte field
    M_BYTE sex = 0;             // 1 = female (the facial-hair style is then 0)
    M_BYTE stats[3] = {};
    M_BYTE skills[3] = {};
    M_BYTE skillValues[3] = {};
    M_WORD colours[5] = {};  // the five colour choices, each already index + 1
    M_WORD hairStyle = 0;
    M_WORD facialHairStyle = 0;
    M_BYTE shardIndex = 0;
    M_BYTE startIndex = 0;
    M_DWORD slot = 0;
};

struct PacketBuyLine {
    M_BYTE layer;
    M_DWORD serial;
    M_WORD amount;
};

struct PacketSellLine {
    M_DWORD serial;
    M_WORD amount;
};

namespace PacketManager {
void startup();
void shutdown();

// The one drop policy of the handlers: logs the id and the reason and
// drops the message.
void DropPacket(const PacketIn& packet, const char* reason);

// Hands one framed message to its handler (ids 0x11-0xC1); an id whose
// handler is not built yet is consumed and logged once.
void Dispatch(const PacketIn& packet);

// Installs the handler of one server message id; the modules that a
// message feeds register their handlers at start-up, so that the table
// stays here and nothing in this layer names them.  An id has one owner: a
// second, different handler is refused with a log line, and replacing one
// on purpose means removing it first.  A null handler puts the id back to
// "not handled yet".  Ids outside the table are ignored.
void SetHandler(unsigned id, PacketHandler handler);
PacketHandler GetHandler(unsigned id);

// Writing: the running length lives in the record (3 for variable ids,
// 1 for fixed ids after BeginPacket).
void BeginPacket(PDSTRUCT* packet, M_BYTE id);
void WriteU8(PDSTRUCT* packet, unsigned value);
void WriteU16(PDSTRUCT* packet, unsigned value);
void WriteU32(PDSTRUCT* packet, M_DWORD value);
void WriteBytes(PDSTRUCT* packet, const void* source, size_t n);
// Text in a fixed field: at most fieldSize bytes, NUL-padded.
void WriteFixedText(PDSTRUCT* packet, const char* text, size_t fieldSize);
// Text with its NUL, at most maxLength bytes before the NUL.
void WriteText(PDSTRUCT* packet, const char* text, size_t maxLength = PDSTRUCT::kCapacity);

// The length that goes on the wire: the table length for fixed ids, the
// running length for variable ids.
size_t WireLength(const PDSTRUCT& packet);
// Makes a built packet ready to send: a variable id's length goes into
// bytes 1-2, big-endian.  Returns the wire length, or 0 for a packet that
// cannot be sent (no table row, or it overflowed).
size_t SealPacket(PDSTRUCT* packet);

// Answers the open target cursor with the cancelling reply (0x6C with
// the pending cursor id and flag, no object, x = y = 0xFFFF) and ends
// targeting; the cursor flag is cleared.
void SendTargetCancel();
// Answers the server's target cursor with what the player picked (null:
// nothing is sent): ground, an object or static art, as message 0x6C
// with the pending cursor id; then targeting ends.
void SendTargetResponse(CDrawItem* picked);

// Message-service command records (16-bit texts; the program's
// message-service socket is in net/GMSSock.h).  Appends to buffer, which
// holds capacity units with the terminator, the prefix of the code, the
// text (not for codes 2, 9 and 13) and "\r\n"; a record that does not
// fit is refused whole.  Code 9 also sets the sign-in state.
BOOL BuildMessageServiceCommand(M_WORD* buffer, size_t capacity, int code, const M_WORD* text);
// What became of a command: written to the service's output, or dropped
// (with a log line) because there is no connection, the record does not
// fit a command, or the output has no room for it yet.
enum class ServiceSend { Written, NotConnected, TooLong, NoRoom };
// Builds one record and writes it to the message-service socket, when
// there is one; the 8-bit overload widens the text first.  Records written
// while the connection is still being made wait for it, and are lost with
// the attempt when it fails; with connectedOnly they are refused then
// (NotConnected), for the texts the player wrote, which a window keeps
// until they are written.
ServiceSend SendMessageServiceCommand(int code, const M_WORD* text, BOOL connectedOnly = FALSE);
ServiceSend SendMessageServiceCommand(int code, const char* text);
// One record from the message service: a 16-bit text whose first two
// characters are the reply code and whose payload starts four characters
// in.  The replies reach the mail store and the HTML window through
// MessageServiceReplies; unknown codes are logged and dropped.
void HandleMessageServiceRecord(const M_WORD* record);
// The help mail of the extended-command message: with flags a, b and c
// all 0 the mail text goes out as a code 7 record, otherwise the
// help-mail window opens with all the arguments.
void BuildHelpMail(int flagA, const M_WORD* recipient, const M_WORD* recipientName, int useAccount,
                   int flagB, const M_WORD* subject, int flagC, const M_WORD* body,
                   const M_WORD* windowArgument, const M_WORD* senderId);

// Builders, one per client message.
void BuildCreateChar(PDSTRUCT* p, const PDSTRUCT_CREATE_CHAR& c, M_DWORD localAddress);
void Build01(PDSTRUCT* p);
void BuildMoveRequest(PDSTRUCT* p, M_BYTE direction, M_BYTE sequence, M_DWORD value);
void BuildTalk(PDSTRUCT* p, M_BYTE mode, M_WORD colour, M_WORD font, const char* text,
               size_t length);
void BuildAttack(PDSTRUCT* p, M_DWORD serial);
void BuildUseObject(PDSTRUCT* p, M_DWORD serial);
void BuildPickup(PDSTRUCT* p, M_DWORD serial, M_WORD amount);
void BuildDrop(PDSTRUCT* p, M_DWORD serial, M_WORD x, M_WORD y, M_BYTE z, M_DWORD container);
void BuildLook(PDSTRUCT* p, M_DWORD serial);
void BuildProfileRequest(PDSTRUCT* p, M_DWORD serial);
// 0xB8 mode 1: the edited profile text, count units big-endian, no
// terminator.
void BuildProfileUpdate(PDSTRUCT* p, M_DWORD serial, M_WORD editFlag, const M_WORD* text,
                        size_t count);
void BuildTextCommand(PDSTRUCT* p, M_BYTE type, const char* text);
void BuildEquipRequest(PDSTRUCT* p, M_DWORD item, M_BYTE layer, M_DWORD mobile);
void BuildMoveAck(PDSTRUCT* p);
void BuildDeathMenu(PDSTRUCT* p, M_BYTE choice);
void BuildStatusRequest(PDSTRUCT* p, M_BYTE type, M_DWORD serial);
void BuildSkills(PDSTRUCT* p, M_WORD skill, M_BYTE state);
void BuildBuyItems(PDSTRUCT* p, M_DWORD vendor, M_BYTE flag, const PacketBuyLine* lines,
                   size_t count);
void BuildMapPlot(PDSTRUCT* p, M_DWORD serial, M_BYTE action, M_BYTE pin, M_WORD x, M_WORD y);
void BuildPlayChar(PDSTRUCT* p, const char* name, const char* password, M_DWORD slot,
                   M_DWORD localAddress);
void BuildBookPages(PDSTRUCT* p, M_DWORD book, M_WORD page);
// Lines come from 80-byte slots.
void BuildBookPageText(PDSTRUCT* p, M_DWORD book, M_WORD page, const char (*lines)[80],
                       size_t lineCount);
// Names come from 30-byte slots; mode 0 (or any mode but 1 and 2) sends no list.
void Build69(PDSTRUCT* p, M_BYTE mode, const char (*names)[30], const M_DWORD* values,
             size_t count);
void BuildTarget(PDSTRUCT* p, M_BYTE type, M_DWORD cursorId, M_BYTE cursorFlag, M_DWORD serial,
                 M_WORD x, M_WORD y, M_WORD z, M_WORD graphic);
void BuildSecureTrade(PDSTRUCT* p, M_BYTE action, M_DWORD a, M_DWORD b, M_DWORD c);
void BuildBboard(PDSTRUCT* p, M_BYTE subcommand, M_DWORD board, M_DWORD message);
void BuildBboardPost(PDSTRUCT* p, M_BYTE subcommand, M_DWORD board, M_DWORD replyTo,
                     const char* subject, const char* const* lines, size_t lineCount);
void BuildFightMode(PDSTRUCT* p, M_BYTE a, M_BYTE b, M_BYTE c, M_BYTE d);
void Build73(PDSTRUCT* p, M_BYTE value);
void BuildRename(PDSTRUCT* p, M_DWORD serial, const char* name);
void BuildPickerReply(PDSTRUCT* p, M_DWORD serial, M_WORD menu, M_WORD choice, M_WORD graphic,
                      M_WORD hue);
void BuildAcctLogin(PDSTRUCT* p, const char* account, const char* password, M_BYTE nextLoginKey);
void BuildDeleteChar(PDSTRUCT* p, const char* password, M_DWORD slot, M_DWORD localAddress);
void BuildChangePassword(PDSTRUCT* p, const char* oldPassword, const char* newPassword,
                         M_DWORD slot, M_DWORD localAddress);
void BuildGameLogin(PDSTRUCT* p, M_DWORD seed, const char* account, const char* password);
void BuildBookHeader(PDSTRUCT* p, M_DWORD book, const char* title, const char* author);
void BuildHuePicker(PDSTRUCT* p, M_DWORD serial, M_WORD id, M_WORD hue);
void BuildMobileName(PDSTRUCT* p, M_DWORD serial);
void Build9a(PDSTRUCT* p, M_DWORD serial, M_DWORD promptId, M_DWORD replyType, const char* text);
void Build9b(PDSTRUCT* p, M_BYTE type, const char* text);
void BuildSellReply(PDSTRUCT* p, M_DWORD vendor, const PacketSellLine* lines, size_t count);
void BuildSelectServer(PDSTRUCT* p, M_WORD index);
void BuildTipRequest(PDSTRUCT* p, M_WORD tip, M_BYTE flag);
void BuildStringQueryReply(PDSTRUCT* p, M_DWORD serial, M_WORD queryId, M_BYTE answerType,
                           const char* text);
// languageCode: the user's three-letter code (the language manager's).
void BuildHelpHoverRequest(PDSTRUCT* p, M_DWORD serial, M_BYTE flag, const char* languageCode);
// versionText: the client version text of the version manager.
void BuildClientVersion(PDSTRUCT* p, const char* versionText);
void BuildBe(PDSTRUCT* p, M_DWORD value, const char* versionText);

// Test support: an observer sees every message handed to Dispatch.
using DispatchObserver = void (*)(const PacketIn& packet);
void SetDispatchObserverForTests(DispatchObserver observer);
void reset();
}  // namespace PacketManager
