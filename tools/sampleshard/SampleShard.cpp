#include "SampleShard.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "SamplePeers.h"
#include "SampleTrade.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WrittenArt.h"

namespace sampleshard {

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::LoginConfirm;
using tw::test::Msg;

constexpr M_DWORD kLoopback = ScriptedServer::address();
constexpr M_DWORD kRelayKey = 0x5A4D504C;
constexpr size_t kNameField = 30;
// How long a rule waits for the message service to send what it offered
// the same client: the rule's message is logged once that is out.  A
// client without a message service connection holds its rule no longer.
constexpr int kOfferWaitMs = 1000;

// The starting cities, each a flat place of the sample world (height 0),
// in the order and under the names of the nine towns that the client's
// creation map shows: whichever town a player picks there names one of
// these (its place in the list is the value the client sends).
struct City {
    const char* name;
    const char* area;
    int x;
    int y;
};
constexpr City kCities[] = {
    {"Ashby", "The Crossroads", sample::kCrossroads.x, sample::kCrossroads.y},
    {"Duskfen", "The Campfire", sample::kByTheFire.x, sample::kByTheFire.y},
    {"Calder", "The Two Chairs", sample::kChairs.x, sample::kChairs.y},
    {"Westmarch", "The East Road", 44, 28},
    {"Stonereach", "Below the Falls", 50, 46},
    {"Pellham", "The South Road", 28, 48},
    {"Corriston", "The Southern Field", 24, 60},
    {"Fenwick Isle", "The Lake Shore", 23, 47},
    {"Ambrose", "The North Road", 28, 8},
};
constexpr int kCityCount = static_cast<int>(sizeof kCities / sizeof kCities[0]);

// A NUL-padded text field of a client message, cut at the field's end or
// the message's end.
std::string Field(const Bytes& message, size_t offset, size_t width) {
    std::string text;
    for (size_t i = offset; i < offset + width && i < message.size() && message[i]; ++i)
        text.push_back(static_cast<char>(message[i]));
    return text;
}

// 0x78: a mobile with what it wears (graphic, layer, hue; hue 0 unhued).
struct Worn {
    M_DWORD serial;
    M_WORD graphic;
    M_BYTE layer;
    M_WORD hue;
};
Bytes MobileEnters(M_DWORD serial, int body, int x, int y, int direction, int hue,
                   std::initializer_list<Worn> worn) {
    Msg m(0x78);
    m.u32(serial).u16(body).u16(x).u16(y).u8(0).u8(direction).u16(hue).u8(0).u8(1);
    for (const Worn& w : worn) {
        m.u32(w.serial).u16(w.hue ? w.graphic | 0x8000 : w.graphic).u8(w.layer);
        if (w.hue) m.u16(w.hue);
    }
    m.u32(0);
    return m;
}

// 0x1C from a mobile: said aloud in the normal font.
Bytes Say(M_DWORD serial, int body, const std::string& name, const std::string& text) {
    Msg m(0x1C);
    m.u32(serial).u16(body).u8(0).u16(0x3B2).u16(3).text(name, kNameField);
    m.text(text, text.size() + 1);
    return m;
}

}  // namespace

SampleShard::EventFd::EventFd() : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SampleShard::EventFd::~EventFd() {
    if (fd != -1) close(fd);
}

void SampleShard::EventFd::Signal() const {
    eventfd_write(fd, 1);
}

SampleShard::SampleShard() {
    login_.OnAnswered([this] { received_.Signal(); });
    game_.OnAnswered([this] { received_.Signal(); });
    mail_.OnAnswered([this] { received_.Signal(); });
    login_.On(0x80, [this](const Bytes& m) { return AnswerLogin(m); });
    login_.On(0xA0, [this](const Bytes&) { return AnswerRelay(); });
    AddGameRules();
}

SampleShard::Visit& SampleShard::VisitOf(int connection) {
    std::lock_guard<std::mutex> lock(visitsMutex_);
    std::unique_ptr<Visit>& visit = visits_[connection];
    if (!visit) {
        visit = std::make_unique<Visit>();
        visit->client = LoopbackPeerProcess(game_.port(), game_.PeerPort(connection));
    }
    return *visit;
}

void SampleShard::AddGameRules() {
    // Each rule works on the session of the connection its message came by.
    auto rule = [this](M_BYTE id, std::function<std::vector<Bytes>(Visit&, const Bytes&)> answer) {
        game_.OnFrom(id, [this, answer](int connection, const Bytes& m) {
            return answer(VisitOf(connection), m);
        });
    };
    game_.On(0x91, [](const Bytes&) { return AnswerGameLogin(); });
    auto enter = [this](Visit& visit, std::string name, int city) {
        std::vector<Bytes> out = visit.session.EnterAs(std::move(name), city);
        mail_.SetPlayerName(visit.client, visit.session.PlayerName());
        return out;
    };
    rule(0x5D, [enter](Visit& v, const Bytes& m) { return enter(v, Field(m, 5, kNameField), 0); });
    rule(0x00, [enter](Visit& v, const Bytes& m) {
        return enter(v, Field(m, 10, kNameField), m.size() > 91 ? m[91] : 0);
    });
    rule(0x02, [](Visit& v, const Bytes& m) {
        std::vector<Bytes> out = AnswerStep(m);
        if (!out.empty()) out.push_back(v.session.TirePlayer());
        return out;
    });
    auto speech = [this](Visit& v, const Bytes& m) {
        std::vector<Bytes> out = AnswerSpeech(m, v.session.PlayerName());
        if (!out.empty())
            for (Bytes& cost : v.session.SpeechCosts()) out.push_back(std::move(cost));
        const std::string words = SpokenWords(m);
        for (Bytes& spell : v.session.written.AnswerWords(words)) out.push_back(std::move(spell));
        if (words == "again") {
            mail_.SendBodyAgain(v.client, 40);
            mail_.WaitUntilOffered(v.client, kOfferWaitMs);
        }
        return out;
    };
    rule(0xAD, speech);
    rule(0x03, speech);
    rule(0x06, [](Visit& v, const Bytes& m) {
        SampleSession& s = v.session;
        std::vector<Bytes> written = s.written.Use(m);
        if (!written.empty()) return written;
        if (m.size() >= 5) {
            const M_DWORD serial =
                M_DWORD(m[1]) << 24 | M_DWORD(m[2]) << 16 | M_DWORD(m[3]) << 8 | m[4];
            if (serial == kMapSerial) return s.map.Use(serial);
            if ((serial & 0x7FFFFFFF) == kVendorSerial) return OpenBuyList();
        }
        return s.items.Use(m, {{kPlayerSerial, s.PlayerName()},
                               {kGuardSerial, kGuardName},
                               {kTravellerSerial, "Traveller"},
                               {kBeastSerial, "Beast"}});
    });
    game_.On(0x3B, [](const Bytes& m) { return AnswerPurchase(m); });
    game_.On(0x9F, [](const Bytes& m) { return AnswerPurchase(m); });
    game_.On(0x6F, [](const Bytes& m) { return AnswerTrade(m); });
    game_.On(0x7D, [](const Bytes& m) { return AnswerChoice(m); });
    game_.On(0xAC, [](const Bytes& m) { return AnswerChoice(m); });
    rule(0x07, [](Visit& v, const Bytes& m) { return v.session.items.PickUp(m); });
    rule(0x08, [](Visit& v, const Bytes& m) { return v.session.items.Drop(m); });
    rule(0x13, [](Visit& v, const Bytes& m) { return v.session.items.Wear(m); });
    rule(0x56, [](Visit& v, const Bytes& m) { return v.session.map.Plot(m); });
    rule(0x93, [](Visit& v, const Bytes& m) { return v.session.written.BookHeader(m); });
    rule(0x66, [](Visit& v, const Bytes& m) { return v.session.written.BookPages(m); });
    rule(0x71, [](Visit& v, const Bytes& m) { return v.session.written.Board(m); });
    rule(0xB5,
         [](Visit& v, const Bytes& m) { return v.session.chat.Open(m, v.session.PlayerName()); });
    rule(0xB3, [](Visit& v, const Bytes& m) { return v.session.chat.Command(m); });
    rule(0x95, [](Visit& v, const Bytes& m) { return v.session.dialogs.HueChosen(m); });
    rule(0xB1, [](Visit& v, const Bytes& m) { return v.session.dialogs.GumpAnswered(m); });
    rule(0xB8, [](Visit& v, const Bytes& m) {
        return v.session.dialogs.Profile(m, v.session.PlayerName());
    });
    // The skill list and a skill's use; the other status requests are the
    // status's.
    rule(0x34, [](Visit& v, const Bytes& m) {
        std::vector<Bytes> skills = v.session.skills.Request(m);
        return skills.empty() ? v.session.AnswerStatusRequest(m) : skills;
    });
    rule(0x12, [](Visit& v, const Bytes& m) { return v.session.skills.Use(m); });
    // A help request: the message service of the same client says that a
    // game master takes it up.
    rule(0x9B, [this](Visit& v, const Bytes&) {
        mail_.OfferHelpChat(v.client);
        mail_.WaitUntilOffered(v.client, kOfferWaitMs);
        return std::vector<Bytes>();
    });
    game_.On(0x2C, [](const Bytes& m) { return SampleDialogs::DeathChoice(m); });
}

std::vector<Bytes> SampleShard::AnswerLogin(const Bytes& message) const {
    const std::string name = Field(message, 1, kNameField);
    if (name.empty()) return {Msg(0x82).u8(0)};
    Msg shards(0xA8);
    shards.u8(0).u16(1);
    shards.u16(1).text(kShardName, 32).u8(0).u8(0).u32(kLoopback);
    return {shards};
}

std::vector<Bytes> SampleShard::AnswerRelay() const {
    return {Msg(0x8C).u32(kLoopback).u16(game_.port()).u32(kRelayKey)};
}

std::vector<Bytes> SampleShard::AnswerGameLogin() {
    Msg list(0xA9);
    list.u8(1).text(kCharacterName, kNameField).text("", kNameField);
    for (int k = 1; k < 5; ++k) list.text("", 2 * kNameField);
    list.u8(kCityCount);
    for (int j = 0; j < kCityCount; ++j)
        list.u8(j).text(kCities[j].name, 31).text(kCities[j].area, 31);
    return {list};
}

std::vector<Bytes> SampleSession::EnterAs(std::string name, int city) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        playerName_ = name.empty() ? kCharacterName : std::move(name);
    }
    MakeWhole();
    const City& c = kCities[city >= 0 && city < kCityCount ? city : 0];
    items.Reset(c.x, c.y);
    map.Reset();
    written.Reset();
    dialogs.Reset();
    skills.Entered();
    return SampleShard::EnterWorld(city);
}

std::string SampleSession::PlayerName() {
    std::lock_guard<std::mutex> lock(mutex_);
    return playerName_;
}

std::vector<Bytes> SampleShard::EnterWorld(int city) {
    const City& c = kCities[city >= 0 && city < kCityCount ? city : 0];
    const int x = c.x, y = c.y;
    constexpr int kEast = 2;
    std::vector<Bytes> out;
    out.push_back(LoginConfirm(kPlayerSerial, sample::kMaleBody, static_cast<M_WORD>(x),
                               static_cast<M_WORD>(y), 0, kEast));
    // The shard offers its chat: the paperdoll's Chat button opens it.
    constexpr M_WORD kChatFeature = 0x0001;
    out.push_back(Msg(0xB9).u16(kChatFeature));
    out.push_back(Msg(0x20)
                      .u32(kPlayerSerial)
                      .u16(sample::kMaleBody)
                      .u8(0)
                      .u16(0)
                      .u8(0)
                      .u16(x)
                      .u16(y)
                      .u16(0)
                      .u8(kEast)
                      .u8(0));
    out.push_back(MobileEnters(kPlayerSerial, sample::kMaleBody, x, y, kEast, 0,
                               {{kSerials.playerWorn, sample::kHair, 11, 0},
                                {kSerials.playerWorn + 1, sample::kShirt, 5, 38},
                                {kSerials.playerWorn + 2, sample::kPants, 4, 0},
                                {kBackpackSerial, tw::datafiles::dialogs::kBackpack,
                                 tw::datafiles::dialogs::kBackpackLayer, 0}}));
    // A guard on the road, a traveller and a beast nearby, a crate and a
    // barrel at hand.
    out.push_back(MobileEnters(kGuardSerial, sample::kMaleBody, x - 2, y - 2, 3, 2186,
                               {{kSerials.guardWorn, sample::kHair, 11, 0},
                                {kSerials.guardWorn + 1, sample::kShirt, 5, 0},
                                {kSerials.guardWorn + 2, sample::kPants, 4, 0}}));
    out.push_back(MobileEnters(kTravellerSerial, sample::kFemaleBody, x + 1, y - 3, 4, 2176,
                               {{kSerials.travellerWorn, sample::kHair, 11, 0},
                                {kSerials.travellerWorn + 1, sample::kShirt, 5, 2250},
                                {kSerials.travellerWorn + 2, sample::kPants, 4, 0}}));
    out.push_back(MobileEnters(kBeastSerial, sample::kCreatureBody, x - 4, y + 2, 1, 2250, {}));
    out.push_back(Msg(0x1A).u32(kCrateSerial).u16(sample::kCrate).u16(x - 1).u16(y + 1).u8(0));
    out.push_back(Msg(0x1A).u32(kBarrelSerial).u16(sample::kBarrel).u16(x - 2).u16(y + 1).u8(0));
    // The bulletin board stands eight steps west and eight south of the
    // crossroads: out of the first view there; six steps west bring it in.
    out.push_back(Msg(0x1A)
                      .u32(kBoardSerial)
                      .u16(tw::datafiles::written::kBoard)
                      .u16(kBoardX)
                      .u16(kBoardY)
                      .u8(0));
    out.push_back(Msg(0x55));
    return out;
}

std::vector<Bytes> SampleShard::AnswerStep(const Bytes& message) {
    if (message.size() < 3) return {};
    // Every step is taken: the shard keeps no map of its own.
    constexpr M_BYTE kInnocent = 1;
    return {Msg(0x22).u8(message[2]).u8(kInnocent)};
}

namespace {

// The text of a speech message: 0xAD: 3 mode, 4 hue, 6 font, 8 language[4],
// 12 UTF-16 text; 0x03: 3 mode, 4 hue, 6 font, 8 8-bit text.
std::vector<M_WORD> SpeechUnits(const Bytes& message) {
    std::vector<M_WORD> units;
    if (!message.empty() && message[0] == 0xAD) {
        for (size_t i = 12; i + 1 < message.size(); i += 2) {
            const M_WORD unit = static_cast<M_WORD>(message[i] << 8 | message[i + 1]);
            if (unit == 0) break;
            units.push_back(unit);
        }
    } else {
        for (size_t i = 8; i < message.size() && message[i]; ++i) units.push_back(message[i]);
    }
    return units;
}

}  // namespace

std::string SpokenWords(const Bytes& message) {
    std::string words;
    for (M_WORD unit : SpeechUnits(message))
        words.push_back(static_cast<char>(std::tolower(unit & 0xFF)));
    return words;
}

std::vector<Bytes> SampleShard::AnswerSpeech(const Bytes& message, const std::string& name) {
    M_BYTE mode = 0;
    M_WORD hue = 0x3B2, font = 3;
    if (message.size() >= 8) {
        mode = message[3];
        hue = static_cast<M_WORD>(message[4] << 8 | message[5]);
        font = static_cast<M_WORD>(message[6] << 8 | message[7]);
    }
    const std::vector<M_WORD> units = SpeechUnits(message);
    if (units.empty()) return {};
    std::vector<Bytes> out;
    if (message[0] == 0xAD) {
        Msg echo(0xAE);
        echo.u32(kPlayerSerial).u16(sample::kMaleBody).u8(mode).u16(hue).u16(font);
        echo.text("ENU", 4).text(name, kNameField);
        for (M_WORD unit : units) echo.u16(unit);
        echo.u16(0);
        out.push_back(echo);
    } else {
        std::string text;
        for (M_WORD unit : units) text.push_back(static_cast<char>(unit));
        Msg echo(0x1C);
        echo.u32(kPlayerSerial).u16(sample::kMaleBody).u8(mode).u16(hue).u16(font);
        echo.text(name, kNameField).text(text, text.size() + 1);
        out.push_back(echo);
    }
    const std::string words = SpokenWords(message);
    const std::vector<Bytes> trading =
        AnswerWords(words, kTravellerSerial, sample::kCrossroads.x, sample::kCrossroads.y);
    if (!trading.empty()) {
        out.insert(out.end(), trading.begin(), trading.end());
        return out;
    }
    const std::vector<Bytes> dialogs = SampleDialogs::AnswerWords(words);
    if (!dialogs.empty()) {
        out.insert(out.end(), dialogs.begin(), dialogs.end());
        return out;
    }
    out.push_back(Say(kGuardSerial, sample::kMaleBody, kGuardName, "Well said, " + name + "."));
    return out;
}

bool SampleShard::Settle(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto left = [&end] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<long long>(0, ms.count()));
    };
    const bool login = login_.WaitUntilSettled(left());
    const bool game = game_.WaitUntilSettled(left());
    const bool mail = mail_.WaitUntilSettled(left());
    return login && game && mail;
}

bool SampleShard::LogNewMessages(FILE* log) {
    // Read before looking: what arrives from here on signals again.
    eventfd_t count;
    eventfd_read(received_.fd, &count);
    bool any = false;
    const std::vector<Bytes> login = login_.Answered();
    for (; loggedLogin_ < login.size(); ++loggedLogin_, any = true)
        fprintf(log, "%s\n", DescribeMessage("login", login[loggedLogin_]).c_str());
    const std::vector<Bytes> game = game_.Answered();
    for (; loggedGame_ < game.size(); ++loggedGame_, any = true)
        fprintf(log, "%s\n", DescribeMessage("game", game[loggedGame_]).c_str());
    // The message service's commands, as SampleMail writes them for the log.
    for (const std::string& record : mail_.TakeReceived()) {
        fprintf(log, "mail %s\n", record.c_str());
        any = true;
    }
    if (any) fflush(log);
    return any;
}

namespace {

// The bytes of a client message that hold a password, which the log never
// writes: the account's in the account and game logins (0x80, 0x91), a
// character's in its creation, play and deletion (0x00, 0x5D, 0x83), both
// of a password change (0x84), and a chat conference's (0xB3: what stands
// in braces after a new conference's name, what follows the name of one
// joined, the argument of a new password).
std::vector<bool> PasswordBytes(const Bytes& message) {
    std::vector<bool> secret(message.size(), false);
    auto mark = [&secret](size_t from, size_t to) {
        for (size_t i = from; i < to && i < secret.size(); ++i) secret[i] = true;
    };
    if (message.empty()) return secret;
    switch (message[0]) {
        case 0x00:
            mark(40, 70);
            break;
        case 0x5D:
            mark(35, 65);
            break;
        case 0x80:
            mark(31, 61);
            break;
        case 0x83:
            mark(1, 31);
            break;
        case 0x84:
            mark(1, 61);
            break;
        case 0x91:
            mark(35, 65);
            break;
        case 0xB3: {
            // The command letter at 7, its argument in 16-bit units after it.
            std::vector<M_WORD> units;
            for (size_t at = 9; at + 1 < message.size(); at += 2) {
                const M_WORD unit = M_WORD(message[at] << 8 | message[at + 1]);
                if (unit == 0) break;
                units.push_back(unit);
            }
            const M_WORD letter = message.size() > 8 ? M_WORD(message[7] << 8 | message[8]) : 0;
            auto byteOf = [](size_t unit) { return 9 + 2 * unit; };
            auto find = [&units](M_WORD c, size_t from) {
                for (size_t i = from; i < units.size(); ++i)
                    if (units[i] == c) return i;
                return units.size();
            };
            if (letter == 'c') {
                const size_t open = find('{', 0);
                if (open < units.size()) mark(byteOf(open + 1), byteOf(find('}', open + 1)));
            } else if (letter == 'b') {
                // "Name" password, or Name password.
                size_t end = !units.empty() && units[0] == '"' ? find('"', 1) + 1 : find(' ', 0);
                if (end < units.size() && units[end] == ' ') ++end;
                if (end < units.size()) mark(byteOf(end), byteOf(units.size()));
            } else if (letter == 'l') {
                mark(byteOf(0), byteOf(units.size()));
            }
            break;
        }
        default:
            break;
    }
    return secret;
}

}  // namespace

std::string DescribeMessage(const char* server, const Bytes& message) {
    char head[64];
    snprintf(head, sizeof head, "%s 0x%02X %zu bytes:", server, message.empty() ? 0 : message[0],
             message.size());
    std::string line = head;
    const std::vector<bool> secret = PasswordBytes(message);
    for (size_t i = 0; i < message.size(); ++i) {
        char hex[4];
        snprintf(hex, sizeof hex, " %02x", message[i]);
        line += secret[i] ? " **" : hex;
    }
    return line;
}

}  // namespace sampleshard
