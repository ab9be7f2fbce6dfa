#include "SampleMail.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "SamplePeers.h"

namespace sampleshard {

namespace {

// The record as the wire carries it: each byte one unit, so that Latin-1
// letters go back as they came.
tw::test::Bytes Encode(const std::string& record) {
    tw::test::Bytes bytes;
    for (unsigned char c : record) bytes.insert(bytes.end(), {c, 0});
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// The record's units as Latin-1 bytes, for the answers; a unit beyond 255
// is a '?'.
std::string Latin1(const std::vector<M_WORD>& units) {
    std::string text;
    for (M_WORD unit : units) text.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    return text;
}

// The record as the log shows it: printable ASCII as it is, line ends as
// \r and \n, a backslash doubled, and every other unit as \u and its four
// hexadecimal digits, so that the log holds each unit the client sent.
std::string Logged(const std::vector<M_WORD>& units) {
    std::string line;
    for (M_WORD unit : units) {
        if (unit == '\r') {
            line += "\\r";
        } else if (unit == '\n') {
            line += "\\n";
        } else if (unit == '\\') {
            line += "\\\\";
        } else if (unit >= 0x20 && unit < 0x7F) {
            line.push_back(static_cast<char>(unit));
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            line += escaped;
        }
    }
    return line;
}

bool StartsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// The text between open and close in an address-book entry.
std::string Between(const std::string& text, char open, char close) {
    const size_t from = text.find(open);
    if (from == std::string::npos) return "";
    const size_t to = text.find(close, from + 1);
    return text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
}

// Old Bram's chronicle: a line for every mile, each ended by a line
// break of markup, 28,900 units in all, about as long as a body the
// service can send.  A reply that quotes it passes what one command of
// the client holds: each quoted line takes its own block-quote markup.
std::string LongRoadLetter() {
    std::string body;
    char line[64];
    for (int mile = 1; mile <= 850; ++mile) {
        snprintf(line, sizeof line, "Mile %04d: the road goes on.<BR>\r\n", mile);
        body += line;
    }
    return body;
}

}  // namespace

SampleMail::SampleMail() {
    thread_ = std::thread([this] { Run(); });
}

SampleMail::~SampleMail() {
    stop_ = true;
    server_.Wake();
    thread_.join();
}

SampleMail::Box& SampleMail::BoxOf(Client client) {
    auto [at, made] = boxes_.try_emplace(client);
    Box& box = at->second;
    if (!made) return box;
    box.messages = {
        {1, "\"Wanderer\" <wanderer@sample>", "\"Guard Oswin\" <oswin@sample>",
         "Mon Dec 07 09:15:00 2026 GMT", "Welcome to the Sample Shard",
         "Welcome, traveller.\r\nThe gate is open from dawn to dusk.", 1},
        {2, "\"Wanderer\" <wanderer@sample>", "\"Keeper Ama\" <ama@sample>",
         "Wed Dec 09 18:30:00 2026 EST", "A greeting card for you",
         "May your roads be dry and your packs light.\r\n\r\nAma", 0},
        {3, "\"Wanderer\" <wanderer@sample>", "\"Traveller\" <traveller@sample>",
         "Fri Dec 11 07:05:00 2026 +0100", "Have you seen my map?",
         "I left a map by the campfire in Woodside.\r\nIf you find it, write back.", 0},
        {4, "\"Wanderer\" <wanderer@sample>", "\"Old Bram\" <bram@sample>",
         "Sat Dec 12 10:00:00 2026 GMT", "The long road, mile by mile", LongRoadLetter(), 1},
    };
    box.addresses = {
        {"Sample Shard Help", "help@sample", "\x01Service"},
        {"Guard Oswin", "oswin@sample", "Captain of the gate"},
        {"Keeper Ama", "ama@sample", ""},
        // Her letter asks for an answer: a reply starts without a
        // recipient, and the player chooses it from this book.
        {"Traveller", "traveller@sample", "Met at the crossroads"},
    };
    return box;
}

void SampleMail::OnAnswered(std::function<void()> answered) {
    std::lock_guard<std::mutex> lock(mutex_);
    onAnswered_ = std::move(answered);
}

bool SampleMail::WaitUntilSettled(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // As the game server's: what the system holds for the service is taken
    // in first, and what a round found holds while nothing has happened
    // since it began.
    if (!server_.TakeInPending(timeoutMs)) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    return roundDone_.wait_until(lock, end,
                                 [&] { return settled_ && server_.Activity() == settledSeen_; });
}

void SampleMail::SetPlayerName(Client client, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    BoxOf(client).playerName = name;
}

std::string SampleMail::List(const Box& box) {
    std::string list;
    for (const Message& m : box.messages)
        list += std::to_string(m.number) + "\r\nTo: " + m.to + "\r\nFrom: " + m.from +
                "\r\nDate: " + m.date + "\r\nSubject: " + m.subject +
                "\r\nRead: " + std::to_string(m.read) + "\r\n";
    return list;
}

std::string SampleMail::Addresses(const Box& box) {
    std::string lines;
    for (const Entry& e : box.addresses)
        lines += "\"" + e.name + "\"<" + e.address + ">(" + e.comment + ")\r\n";
    return lines + ".\r\n";
}

std::vector<std::string> SampleMail::Answer(Client client, const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    Box& box = BoxOf(client);
    const std::string text = command.size() > 3 ? command.substr(3) : "";
    const int number = atoi(text.c_str());
    if (StartsWith(command, "/s ")) return {"/p\r\n" + Addresses(box), "/b\r\n" + List(box)};
    if (StartsWith(command, "/b ")) return {"/b\r\n" + List(box)};
    if (StartsWith(command, "/r ")) {
        for (const Message& m : box.messages)
            if (m.number == number) {
                box.lastBody = "/r\r\n" + std::to_string(m.number) + "\r\nTo: " + m.to +
                               "\r\nFrom: " + m.from + "\r\nSubject: " + m.subject + "\r\n\r\n" +
                               m.body + "\r\n.\r\n";
                return {box.lastBody};
            }
        return {"/r\r\n" + std::to_string(number) + "\r\nDEAD\r\n"};
    }
    if (StartsWith(command, "/j ")) {
        for (Message& m : box.messages)
            if (m.number == number) m.read = 1;
        return {};
    }
    if (StartsWith(command, "/o ")) {
        std::erase_if(box.messages, [number](const Message& m) { return m.number == number; });
        return {};
    }
    if (StartsWith(command, "/d ") || StartsWith(command, "/v ") || StartsWith(command, "/a ")) {
        // A changed entry follows the player's own address: take the last.
        const size_t last = text.rfind('<');
        const std::string entry = last == std::string::npos ? text : text.substr(last);
        const std::string address = Between(entry, '<', '>');
        for (auto it = box.addresses.begin(); it != box.addresses.end(); ++it) {
            if (it->address != address) continue;
            if (StartsWith(command, "/a "))
                it->comment = Between(entry, '(', ')');
            else
                box.addresses.erase(it);
            break;
        }
        return {"/p\r\n" + Addresses(box)};
    }
    if (StartsWith(command, "/x\r\n")) return {"/s\r\nYour message is on its way."};
    const std::vector<std::string> helpChat = AnswerHelpChat(box, command);
    if (!helpChat.empty()) return helpChat;
    if (StartsWith(command, "/g "))
        return {
            "/h\r\n<TITLE>Sample Shard</TITLE><BODY><H1>The Sample Shard</H1><BR>"
            "Welcome to the <B>Sample Shard</B>.\n\nThe mail window's messages come from "
            "this shard's message service.</BODY>"};
    return {};
}

// The help chat's commands: "/i N P" and "/m N P L" (N the request, P the
// game master's name, L the line).  The client shows only what comes back,
// so the player's own line returns first, in the record the game master's
// lines come in, under the player's name; then his answer.
std::vector<std::string> SampleMail::AnswerHelpChat(const Box& box, const std::string& command) {
    if (StartsWith(command, "/i ")) return {"/c\r\nGuard Oswin here. What troubles you?"};
    if (!StartsWith(command, "/m ")) return {};
    // The line follows the request id and the name.
    const std::string peer = " Guard Oswin ";
    const size_t at = command.find(peer);
    std::string line = at == std::string::npos ? "" : command.substr(at + peer.size());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) return {"/c\r\nTake your time."};
    return {"/c\r\n" + box.playerName + ": " + line, "/c\r\nI will see to it: " + line + "."};
}

std::string SampleMail::HelpOffer(int request) {
    return "/i\r\n" + std::to_string(request) + " Guard Oswin";
}

void SampleMail::OfferHelpChat(Client client) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Box& box = BoxOf(client);
        box.offers.push_back(HelpOffer(++box.helpRequests));
        ++box.offered;
    }
    server_.Wake();
}

void SampleMail::SendBodyAgain(Client client, int count) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Box& box = BoxOf(client);
        if (box.lastBody.empty()) return;
        for (int i = 0; i < count; ++i) box.offers.push_back(box.lastBody);
        box.offered += static_cast<size_t>(count);
    }
    server_.Wake();
}

bool SampleMail::WaitUntilOffered(Client client, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t target = BoxOf(client).offered;
    return roundDone_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return BoxOf(client).sent >= target; });
}

std::vector<std::string> SampleMail::TakeOffers(Client client) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(BoxOf(client).offers);
    return taken;
}

std::vector<std::string> SampleMail::TakeReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(received_);
    return taken;
}

void SampleMail::Run() {
    // What the round knows of each connection: its client, and how much of
    // what it sent is read.
    struct Reader {
        Client client = -1;
        size_t cursor = 0;
        bool done = false;  // closed by the client, and all it sent read
    };
    std::vector<Reader> readers;
    for (;;) {
        // Whatever comes after this look (bytes, a connection, an offer,
        // the end) wakes the wait at the foot of the loop.
        const size_t seen = server_.Activity();
        if (stop_) return;
        const int count = server_.ConnectionCount();
        for (int c = static_cast<int>(readers.size()); c < count; ++c)
            readers.push_back({LoopbackPeerProcess(server_.port(), server_.PeerPort(c)), 0, false});
        // What is offered unasked goes by the client's newest connection
        // still open, and waits while it has none.
        for (int c = count - 1; c >= 0; --c) {
            const Client client = readers[static_cast<size_t>(c)].client;
            bool newest = !server_.ClosedByClient(c);
            for (int later = c + 1; newest && later < count; ++later)
                newest = readers[static_cast<size_t>(later)].client != client ||
                         server_.ClosedByClient(later);
            if (!newest) continue;
            const std::vector<std::string> offers = TakeOffers(client);
            if (offers.empty()) continue;
            for (const std::string& offer : offers) server_.SendRaw(c, Encode(offer));
            std::lock_guard<std::mutex> lock(mutex_);
            BoxOf(client).sent += offers.size();
        }
        bool allDone = true;
        for (int c = 0; c < count; ++c) {
            Reader& reader = readers[static_cast<size_t>(c)];
            if (reader.done) continue;
            // Looked at before the bytes: what came before the close is read
            // below, and the connection is not read again.
            reader.done = server_.ClosedByClient(c);
            allDone = allDone && reader.done;
            const tw::test::Bytes raw = server_.RawReceived(c);
            std::vector<M_WORD> record;
            for (size_t at = reader.cursor; at + 1 < raw.size(); at += 2) {
                const unsigned unit = raw[at] | raw[at + 1] << 8;
                if (unit != 0) {
                    record.push_back(static_cast<M_WORD>(unit));
                    continue;
                }
                reader.cursor = at + 2;
                for (const std::string& answer : Answer(reader.client, Latin1(record)))
                    server_.SendRaw(c, Encode(answer));
                // Logged once answered, as the game server's messages are.
                std::function<void()> answered;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    received_.push_back(Logged(record));
                    answered = onAnswered_;
                }
                if (answered) answered();
                record.clear();
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            settled_ = allDone;
            settledSeen_ = seen;
        }
        roundDone_.notify_all();
        server_.WaitForActivity(seen);
    }
}

}  // namespace sampleshard
