// The texts the mail windows send to the message service.
//
//   entry   <ann@host> "Ann" (my aunt)
//   mail    To: <ann@host> "Ann" (my aunt)\r\n
//           From: <12@host> "Wanderer of Sample Shard"\r\n
//           Subject: Hello\r\n
//           \r\n
//           the typed body<BQ>a quoted paragraph\n</BQ>
//
// The service reads the headers, and an address entry, line by line: a
// name, address, comment or subject of a server's making (the character's
// name from the game server, the shard's from the login server, an entry
// or a subject from the service) goes in with each line end as a blank, so
// that it adds no header line of its own and the mail still goes.  The body
// keeps its line ends.
#include <cstdio>
#include <cstring>
#include <vector>

#include "comm/MailGumps.h"
#include "comm/MessageStore.h"
#include "config/Config.h"
#include "login/LoginState.h"
#include "net/GMSSock.h"
#include "strings/UnicodeString.h"

namespace {

class MailTextBuilder {
public:
    MailTextBuilder& ascii(const char* text) {
        for (; text && *text; ++text) units_.push_back(static_cast<unsigned char>(*text));
        return *this;
    }
    MailTextBuilder& wide(const M_WORD* text) {
        for (; text && *text; ++text) units_.push_back(*text);
        return *this;
    }
    MailTextBuilder& wide(const std::vector<M_WORD>& text) {
        return wide(text.empty() ? nullptr : text.data());
    }
    // Texts that stay within their line.
    MailTextBuilder& line(const M_WORD* text) {
        for (; text && *text; ++text) units_.push_back(UnicodeOnOneLine(*text));
        return *this;
    }
    MailTextBuilder& asciiLine(const char* text) {
        for (; text && *text; ++text)
            units_.push_back(UnicodeOnOneLine(static_cast<unsigned char>(*text)));
        return *this;
    }
    std::vector<M_WORD> take() {
        units_.push_back(0);
        return std::move(units_);
    }

private:
    std::vector<M_WORD> units_;
};

}  // namespace

namespace mail_text {

std::vector<M_WORD> AddressEntry(const M_WORD* address, const M_WORD* name, const M_WORD* comment) {
    return MailTextBuilder()
        .ascii("<")
        .line(address)
        .ascii("> \"")
        .line(name)
        .ascii("\" (")
        .line(comment)
        .ascii(")")
        .take();
}

std::vector<M_WORD> AddressEntry(const MailAddress& entry) {
    return AddressEntry(entry.address, entry.name, entry.comment);
}

std::vector<M_WORD> OwnAddress() {
    char number[16];
    snprintf(number, sizeof number, "%d", g_messageServiceUserNumber);
    return MailTextBuilder()
        .ascii("<")
        .ascii(number)
        .ascii("@")
        .ascii(MESSAGE_SERVICE_MAIL_DOMAIN)
        .ascii("> ")
        .take();
}

std::vector<M_WORD> SenderLine(BOOL account) {
    if (account) return MailTextBuilder().asciiLine(AcctID).take();
    const char* character = GetCurrentCharacterName();
    const char* shard = GetCurrentShardName();
    return MailTextBuilder()
        .asciiLine(character && character[0] ? character : PlayerName)
        .ascii(" of ")
        .asciiLine(shard && shard[0] ? shard : "Nowhere")
        .take();
}

std::vector<M_WORD> Mail(const M_WORD* address, const M_WORD* name, const M_WORD* comment,
                         const M_WORD* sender, const M_WORD* subject, const M_WORD* body,
                         const std::vector<const M_WORD*>& quoted) {
    std::vector<M_WORD> own = OwnAddress();
    MailTextBuilder text;
    text.ascii("To: <").line(address).ascii("> \"").line(name).ascii("\" (").line(comment);
    text.ascii(")\r\nFrom: ").wide(own.data()).ascii("\"").line(sender);
    text.ascii("\"\r\nSubject: ").line(subject).ascii("\r\n\r\n").wide(body);
    for (const M_WORD* paragraph : quoted) text.ascii("<BQ>").wide(paragraph).ascii("\n</BQ>");
    return text.take();
}

}  // namespace mail_text
