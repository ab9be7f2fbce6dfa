// The mail message store: what the message service has told the client
// about the player's mail.  A table of message headers (bodies once
// fetched) sorted by recipient and date, and an address book sorted by
// group, name and comment.  The message-service record handler feeds the
// service's reply texts in; the mail windows read the tables and remove
// entries.
//
// Both tables live for the program.  One recursive mutex guards them: every
// change and every walk of a table takes it, so a second thread may feed
// replies while the main thread draws, and a walk that calls back into the
// store (a list rebuilding while a reply is parsed) cannot deadlock on
// itself.  Readers outside the store hold a CMessageStore::Lock while they
// look at the entries.  The service state word (g_messageServiceState) and
// the address-change flag are single words written without the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>

#include "TWTypes.h"

// A message's texts while its header lines are read: buffers of the full
// size that the readers write into (each zero-terminated).
struct MailHeaderTexts {
    static constexpr int kTextUnits = 256;
    M_WORD toName[kTextUnits];
    M_WORD toAddress[kTextUnits];
    M_WORD fromName[kTextUnits];
    M_WORD fromAddress[kTextUnits];
    M_WORD subject[kTextUnits];
    M_WORD dateText[kTextUnits];

    // Every text empty.
    void Clear() {
        toName[0] = toAddress[0] = fromName[0] = fromAddress[0] = subject[0] = dateText[0] = 0;
    }
};

// One message's headers, and its body once asked for.  Each text is
// zero-terminated, at most 255 units, and kept at its own length in one
// block that the message owns: a mailbox of 2,000 messages in full-size
// buffers would be 6 MB, cleared and filled again with every list.
struct MailMessage {
    static constexpr int kTextUnits = MailHeaderTexts::kTextUnits;

    explicit MailMessage(const MailHeaderTexts& texts);
    MailMessage(const MailMessage&) = delete;
    MailMessage& operator=(const MailMessage&) = delete;

    const M_WORD* toName;
    const M_WORD* toAddress;
    const M_WORD* fromName;
    const M_WORD* fromAddress;
    const M_WORD* subject;
    // month/day/two-digit year; empty when the date did not parse.
    const M_WORD* dateText;
    // Seconds counted from 1900 with 365-day years: orders messages by date.
    std::int64_t dateKey = 0;
    std::int32_t number = 0;
    M_BYTE bodyReceived = 0;
    std::unique_ptr<M_WORD[]> body;
    // 0 = unread.
    std::int32_t read = 0;

private:
    std::unique_ptr<M_WORD[]> texts_;
};

// One address-book entry.  Group 1 entries (a comment starting with one of
// the control codes 1-5) are the service's own and listed first.
struct MailAddress {
    static constexpr int kTextUnits = 256;
    M_WORD address[kTextUnits] = {};
    M_WORD name[kTextUnits] = {};
    M_WORD comment[kTextUnits] = {};
    M_BYTE group = 0;
    // Names this one entry while it is in the book (0: not yet stored).
    // Two entries may share an address, a name, or all three texts; a
    // window keeps the entry chosen by its id.  A new address list gives
    // each entry that is as it was the id it had.
    std::uint32_t id = 0;
};

class CMessageStore {
public:
    static constexpr int kSlots = 2000;
    // One slot is always kept free.
    static constexpr int kMaxEntries = kSlots - 1;

    // Holds the store's mutex for a scope.  Recursive: a holder may call
    // any store operation.
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };

    // ---- The service's replies -------------------------------------------
    // A message list ("/b").  Address-change notices in it are answered and
    // not stored.
    static void ParseReply(const M_WORD* text);
    // One message's header lines after its number line; inserts the message
    // and returns where the next message's number line starts (the end of
    // the text when the table is full).
    static const M_WORD* AddMessageHeaders(const M_WORD* text, std::int32_t number);
    // One message body ("/r"); the index of the message that received it,
    // or -1 (unknown number, dead message).
    static int ReceiveBody(const M_WORD* text);
    // An address list ("/p"), after ResetAddresses.
    static void AddAddressLines(const M_WORD* text);
    static void AddAddress(const M_WORD* line);

    // ---- Changes ------------------------------------------------------------
    // Service state 3 (processing), then every message freed.
    static void Clear();
    static void ClearMessages();
    static void RemoveMessage(int index);
    static void ResetAddresses();
    static void ClearLines();
    static void RemoveAddress(int index);

    // ---- Reading (hold a Lock across a walk) --------------------------------
    static int MessageCount();
    static int AddressCount();
    // Null outside 0..count-1.
    static MailMessage* Message(int index);
    static MailAddress* Address(int index);
    static int CountUnread();
    // The index of the first entry whose address equals text exactly, or
    // -1.
    static int FindAddress(const M_WORD* address);
    // The index of the entry with that id, or -1 (0, or it left the book).
    static int FindAddressById(std::uint32_t id);
    // The index of the message with that number, or -1.  Windows keep a
    // message's number, not its index: removals and a new list move the
    // indexes under them.
    static int FindMessage(std::int32_t number);

    // Set while a message list is parsed when it held an address-change
    // notice.
    static std::atomic<int> addressChangeFlag;

    // Test support: both tables emptied, flags cleared.
    static void reset();
};

// Reads a mail date ("Tue Dec 14 18:30:00 1999 EST") into out as local
// time.  0, or -1 (empty), -2 (bad format), -3 (not representable), -4 (no
// local time).
int ParseMailDate(struct tm* out, const char* text);

// Lays the mail windows out again and marks the paperdolls for rebuilding
// (their mail icon shows the unread count).
void RefreshMailWindows();
