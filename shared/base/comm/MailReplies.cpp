// The message service's reply texts, read into the mail store: the message
// list, one message's body and the address list.
//
//   message list   12\r\n  To: "Ann" <ann@host>\r\n  Subject: Hi\r\n
//                  Read: 0\r\n  13\r\n ...        (headers in any order)
//   message body   12\r\n  headers\r\n \r\n body \r\n.\r\n   or   12\r\nDEAD\r\n
//   address list   "name"<address>(comment)\n ... .\n
//
// Every scan stops at the text's terminator; values are cut at 255 units.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "comm/HTMLDocument.h"
#include "comm/MailDateCache.h"
#include "comm/MailWindows.h"
#include "comm/MessageStore.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"

namespace {

constexpr int kMailFieldMax = MailMessage::kTextUnits - 1;

bool IsLineEnd(M_WORD c) {
    return c == '\r' || c == '\n';
}

// Past the current line's end: a carriage return, a line feed or both.
const M_WORD* NextMailLine(const M_WORD* p) {
    while (*p && !IsLineEnd(*p)) ++p;
    if (*p == '\r') ++p;
    if (*p == '\n') ++p;
    return p;
}

// Case-blind (A-Z) comparison of the line's start with an ASCII key.
bool LineStartsWith(const M_WORD* line, const char* key) {
    for (; *key; ++key, ++line) {
        M_WORD a = *line;
        M_WORD b = static_cast<unsigned char>(*key);
        if (a >= 'a' && a <= 'z') a = static_cast<M_WORD>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<M_WORD>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

bool ExactlyStartsWith(const M_WORD* text, const char* key) {
    for (; *key; ++key, ++text)
        if (*text != static_cast<unsigned char>(*key)) return false;
    return true;
}

// Copies up to the line's end, at most 255 units; returns where it stopped
// reading, within the line.
const M_WORD* CopyMailValue(M_WORD* out, const M_WORD* value) {
    int n = 0;
    while (n < kMailFieldMax && value[n] && !IsLineEnd(value[n])) {
        out[n] = value[n];
        ++n;
    }
    out[n] = 0;
    return value + n;
}

// Appends the decimal digits of v, at least width of them.
M_WORD* PutDecimal(M_WORD* out, int v, int width) {
    long long n = v;
    if (n < 0) {
        *out++ = '-';
        n = -n;
    }
    M_WORD digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<M_WORD>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count < width) digits[count++] = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

// month/day/two-digit year.
void FormatMailDate(M_WORD* out, const struct tm& t) {
    const int year = ((t.tm_year + 1900) % 100 + 100) % 100;
    out = PutDecimal(out, t.tm_mon + 1, 1);
    *out++ = '/';
    out = PutDecimal(out, t.tm_mday, 1);
    *out++ = '/';
    out = PutDecimal(out, year, 2);
    *out = 0;
}

std::int64_t MailDateKey(const struct tm& t) {
    return static_cast<std::int64_t>(t.tm_sec) + 60LL * t.tm_min + 3600LL * t.tm_hour +
           86400LL * t.tm_yday + 31536000LL * t.tm_year;
}

void SendNumberCommand(int code, std::int32_t number) {
    char digits[16];
    snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
    PacketManager::SendMessageServiceCommand(code, digits);
}

// One message's header lines after its number line, read into texts: the
// message into *parsed (left empty for an address-change notice, which is
// answered here), and where the next message's number line starts.  The
// caller has brought the time-zone data up to date; dates go through its
// cache when it has one.
const M_WORD* ReadMailHeaders(const M_WORD* text, std::int32_t number, MailHeaderTexts& texts,
                              MailDateCache* dates, std::unique_ptr<MailMessage>* parsed) {
    const M_WORD* p = text;
    texts.Clear();
    std::int32_t read = 0;
    bool fromEmptySender = false;
    while (*p) {
        // The keys begin with five different letters: the first one tells
        // which key a line can begin with.
        bool header = false;
        switch (*p | 0x20) {
            case 't':
                if ((header = LineStartsWith(p, "To: ")))
                    ParseMailAddress(p + 4, texts.toAddress, texts.toName, nullptr);
                break;
            case 'f':
                if ((header = LineStartsWith(p, "From: "))) {
                    if (ExactlyStartsWith(p + 6, "\"0\"<0@0>(0)")) fromEmptySender = true;
                    ParseMailAddress(p + 6, texts.fromAddress, texts.fromName, nullptr);
                }
                break;
            case 'd':
                if ((header = LineStartsWith(p, "Date: ")))
                    p = CopyMailValue(texts.dateText, p + 6);
                break;
            case 's':
                if ((header = LineStartsWith(p, "Subject: ")))
                    p = CopyMailValue(texts.subject, p + 9);
                break;
            case 'r':
                if ((header = LineStartsWith(p, "Read: ")))
                    read = static_cast<std::int32_t>(p[6]) - '0';
                break;
            default:
                break;
        }
        if (!header && UnicodeAtoi(p) > 0) break;
        p = NextMailLine(p);
    }

    if (fromEmptySender && LineStartsWith(texts.subject, "NEW_ADDRESS")) {
        CMessageStore::addressChangeFlag = 1;
        SendNumberCommand(8, number);
        return p;
    }

    // The display date and the key come from the same time record; a date
    // that does not parse leaves an empty date and key 0.
    char date[MailHeaderTexts::kTextUnits];
    int n = 0;
    for (const M_WORD* d = texts.dateText; *d; ++d)
        if (*d < 128) date[n++] = static_cast<char>(*d);
    date[n] = 0;
    struct tm when = {};
    std::int64_t key = 0;
    if ((dates ? dates->Convert(&when, date) : ParseMailDate(&when, date)) == 0) {
        FormatMailDate(texts.dateText, when);
        key = MailDateKey(when);
    } else {
        texts.dateText[0] = 0;
    }
    auto message = std::make_unique<MailMessage>(texts);
    message->number = number;
    message->read = read;
    message->dateKey = key;
    *parsed = std::move(message);
    return p;
}

}  // namespace

void CMessageStore::ParseReply(const M_WORD* text) {
    addressChangeFlag = 0;
    // Once for the whole list: the zone does not change while it is read.
    tzset();
    MailDateCache dates;
    MailHeaderTexts texts;
    std::vector<std::unique_ptr<MailMessage>> parsed;
    const size_t room = static_cast<size_t>(kMaxEntries - StoredMailMessages());
    const M_WORD* p = text;
    while (p && *p) {
        const int number = UnicodeAtoi(p);
        const M_WORD* next = NextMailLine(p);
        // A last line without a line end ends the walk.
        if (next == p || !IsLineEnd(next[-1])) break;
        p = next;
        if (number < 1) continue;
        if (parsed.size() >= room) break;  // the rest of the list is dropped
        std::unique_ptr<MailMessage> message;
        p = ReadMailHeaders(p, number, texts, &dates, &message);
        if (message) parsed.push_back(std::move(message));
    }
    // The whole list takes its places at once.
    InsertMailMessages(std::move(parsed));
    if (addressChangeFlag) PacketManager::SendMessageServiceCommand(2, "");
    RebuildMailWindowList();
}

const M_WORD* CMessageStore::AddMessageHeaders(const M_WORD* text, std::int32_t number) {
    const M_WORD* p = text;
    if (MailMessagesFull()) {
        // The rest of the list is dropped.
        while (*p) ++p;
        return p;
    }
    tzset();
    MailHeaderTexts texts;
    std::unique_ptr<MailMessage> message;
    p = ReadMailHeaders(p, number, texts, nullptr, &message);
    if (message) InsertMailMessage(std::move(message));
    return p;
}

int CMessageStore::ReceiveBody(const M_WORD* text) {
    if (!text) return -1;
    int index = -1;
    bool dead = false;
    {
        Lock lock;
        const std::int32_t number = UnicodeAtoi(text);
        for (int i = 0; i < MessageCount(); ++i)
            if (Message(i)->number == number) {
                index = i;
                break;
            }
        if (index < 0) return -1;

        const M_WORD* p = text;
        while (*p && !(p[0] == '\r' && p[1] == '\n')) ++p;
        if (*p && ExactlyStartsWith(p, "\r\nDEAD\r\n")) {
            dead = true;
        } else {
            // Past the first empty line; a text without one has an empty body.
            const M_WORD* body = p;
            while (*body &&
                   !(body[0] == '\r' && body[1] == '\n' && body[2] == '\r' && body[3] == '\n'))
                ++body;
            if (*body) body += 4;
            // The end line is looked for only where it fits: a shorter body
            // is kept whole.  It may be the body's only line, right after
            // the empty line that ends the headers.
            int length = UnicodeStrlen(body);
            if (length >= 5 && ExactlyStartsWith(body + length - 5, "\r\n.\r\n"))
                length -= 5;
            else if (length == 3 && ExactlyStartsWith(body, ".\r\n"))
                length = 0;
            MailMessage* message = Message(index);
            message->body = std::make_unique<M_WORD[]>(static_cast<size_t>(length) + 1);
            std::memcpy(message->body.get(), body, static_cast<size_t>(length) * sizeof(M_WORD));
            message->body[length] = 0;
            message->bodyReceived = 1;
        }
    }
    if (dead) {
        PacketManager::SendMessageServiceCommand(9, "");
        return -1;
    }
    return index;
}

void CMessageStore::AddAddressLines(const M_WORD* text) {
    const M_WORD* p = text;
    while (p && *p && *p != '.') {
        AddAddress(p);
        p = NextMailLine(p);
    }
    RebuildAddressWindowLists();
}

void CMessageStore::AddAddress(const M_WORD* line) {
    if (!line || MailAddressesFull()) return;
    auto entry = std::make_unique<MailAddress>();
    ParseMailAddress(line, entry->address, entry->name, entry->comment);
    const M_WORD first = entry->comment[0];
    entry->group = first >= 1 && first <= 5 ? 1 : 0;
    InsertMailAddress(std::move(entry));
}
