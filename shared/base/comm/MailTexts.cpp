// The texts the mail windows send to the message service.
//
//   entry   <ann@host> "Ann" (my aunt)
//   mail    To: <ann@host> "Ann" (my aunt)\r\n
//           From: <12@host> "Wanderer of Sample Shard"\r\n
//           Subject: Hello\r\n
//           \r\n
//           the typed body<BQ>a quoted paragraph\n</BQ>
#include <cstdio>
#include <cstring>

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
        .wide(address)
        .ascii("> \"")
        .wide(name)
        .ascii("\" (")
        .wide(comment)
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
    if (account) return MailTextBuilder().ascii(AcctID).take();
    const char* character = GetCurrentCharacterName();
    const char* shard = GetCurrentShardName();
    return MailTextBuilder()
        .ascii(character && character[0] ? character : PlayerName)
        .ascii(" of ")
        .ascii(shard && shard[0] ? shard : "Nowhere")
        .take();
}

std::vector<M_WORD> Mail(const M_WORD* address, const M_WORD* name, const M_WORD* comment,
                         const M_WORD* sender, const M_WORD* subject, const M_WORD* body,
                         const std::vector<const M_WORD*>& quoted) {
    std::vector<M_WORD> own = OwnAddress();
    MailTextBuilder text;
    text.ascii("To: <").wide(address).ascii("> \"").wide(name).ascii("\" (").wide(comment);
    text.ascii(")\r\nFrom: ").wide(own.data()).ascii("\"").wide(sender);
    text.ascii("\"\r\nSubject: ").wide(subject).ascii("\r\n\r\n").wide(body);
    for (const M_WORD* paragraph : quoted) text.ascii("<BQ>").wide(paragraph).ascii("\n</BQ>");
    return text.take();
}

}  // namespace mail_text
