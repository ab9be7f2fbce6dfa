#include "SampleDialogs.h"

#include <ctime>

#include "SampleShard.h"
#include "SampleWritten.h"
#include "support/ServerMessage.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WrittenArt.h"

namespace sampleshard {

namespace {

using tw::test::Msg;

constexpr M_WORD kSignArt = tw::datafiles::written::kSignArt;

M_DWORD SampleDialogSerial(const Bytes& m, size_t at) {
    if (m.size() < at + 4) return 0;
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}

// 0x1C from the guard.
Bytes GuardSays(const std::string& text) {
    Msg m(0x1C);
    m.u32(kGuardSerial)
        .u16(tw::datafiles::sample::kMaleBody)
        .u8(0)
        .u16(0x3B2)
        .u16(3)
        .text(kGuardName, 30);
    return m.text(text, text.size() + 1);
}

void WideText(Msg& m, const std::string& text) {
    for (char c : text) m.u16(static_cast<unsigned char>(c));
    m.u16(0);
}

// 0xB7: the popup help over the guard, UTF-16 without a terminator.
Bytes GuardPopupHelp() {
    Msg popup(0xB7);
    popup.u32(kGuardSerial);
    const std::string text =
        "Guard Oswin keeps the crossroads. He answers whatever is said near him, and his "
        "status bar comes off the map when you hold the left button on him.";
    for (char c : text) popup.u16(static_cast<unsigned char>(c));
    return popup;
}

// 0xA6: a tip (kind 0) or a notice (kind 1); carriage returns part the
// paragraphs.  A notice shows only when its number is above the last one
// the client kept, so each carries the time it was sent.
Bytes TipOrNotice(int kind, M_DWORD number, const std::string& text) {
    Msg m(0xA6);
    m.u8(static_cast<unsigned>(kind)).u32(number).u16(static_cast<unsigned>(text.size()));
    return m.raw({text.begin(), text.end()});
}

// 0xB0 from the guard at (190, 150): its layout and lines.
Bytes ServerGump(M_DWORD id, const std::string& layout, const std::vector<std::string>& lines) {
    Msg gump(0xB0);
    gump.u32(kGuardSerial).u32(id).u32(190).u32(150);
    gump.u16(layout.size()).text(layout, layout.size());
    gump.u16(static_cast<unsigned>(lines.size()));
    for (const std::string& line : lines) {
        gump.u16(line.size());
        for (char c : line) gump.u16(static_cast<unsigned char>(c));
    }
    return gump;
}

}  // namespace

std::vector<Bytes> SampleDialogs::AnswerWords(const std::string& words) {
    if (words == "sign") {
        const std::string title = "The Crossroads";
        const std::string text = "North to the hills, east to the sea. Mind the guard.";
        Msg sign(0x8B);
        sign.u32(kSampleSignSerial).u16(kSignArt);
        sign.u16(title.size() + 1).text(title, title.size() + 1);
        sign.u16(text.size() + 1).text(text, text.size() + 1);
        return {sign};
    }
    if (words == "hue")
        return {Msg(0x95).u32(kPlayerSerial).u16(0).u16(tw::datafiles::sample::kShirt)};
    if (words == "gump") {
        // The client draws a layout's text in a light colour of its hue
        // with a dark outline: the light blue of the guard's speech (946)
        // stands clear of the slate frame (9200), where hue 0 drew black on
        // black.
        return {ServerGump(kSampleGumpId,
                           "{page 0}{resizepic 0 0 9200 260 140}{text 30 25 946 0}"
                           "{text 30 55 946 1}{button 100 95 4023 4025 1 0 1}",
                           {"A word from the guard:", "the road north is clear."})};
    }
    // The client keeps one arrow: shown again it turns to the new place,
    // hidden it stays made for the next time.
    if (words == "arrow")
        return {Msg(0xBA).u8(1).u16(kBoardX).u16(kBoardY),
                GuardSays("The arrow points to the board.")};
    if (words == "arrow off")
        return {Msg(0xBA).u8(0).u16(kBoardX).u16(kBoardY), GuardSays("Find your own way, then.")};
    return AnswerMoreWords(words);
}

std::vector<Bytes> SampleDialogs::AnswerMoreWords(const std::string& words) {
    if (words == "popup") return {GuardPopupHelp()};
    // A line to write in (entry 1, empty at first) on a frame of its own;
    // OK answers with what was written.
    if (words == "entry")
        return {ServerGump(kSampleEntryGumpId,
                           "{page 0}{resizepic 0 0 9200 260 140}{text 30 20 946 0}"
                           "{resizepic 26 46 9200 208 30}{textentry 34 52 192 18 946 1 1}"
                           "{button 100 95 4023 4025 1 0 1}",
                           {"Your name for the guard's book:", ""})};
    if (words == "target")
        return {Msg(0xAA).u32(kGuardSerial), GuardSays("Keep your eyes on me, then.")};
    if (words == "tip")
        return {TipOrNotice(0, 1,
                            "Say a word the sample knows and a window opens.\r"
                            "A right click closes most windows again.")};
    if (words == "notice")
        return {TipOrNotice(1, static_cast<M_DWORD>(time(nullptr)),
                            "The crossroads market opens at dawn.\rThe guard keeps the peace.")};
    if (words == "die") return {Msg(0x2C).u8(0)};
    return {};
}

std::vector<Bytes> SampleDialogs::DeathChoice(const Bytes& message) {
    // 1 the choice: 1 resurrect (the menu stays), 2 play as a ghost (it
    // goes).
    if (message.size() < 2) return {};
    return {GuardSays(message[1] == 1 ? "No healer walks these roads; go on as a ghost."
                                      : "A ghost at the crossroads, then.")};
}

std::vector<Bytes> SampleDialogs::HueChosen(const Bytes& message) {
    if (message.size() < 9) return {};
    const int hue = message[7] << 8 | message[8];
    return {GuardSays("A fine colour, hue " + std::to_string(hue) + ".")};
}

std::vector<Bytes> SampleDialogs::GumpAnswered(const Bytes& message) {
    // 3 serial, 7 gump id, 11 button.
    const M_DWORD id = SampleDialogSerial(message, 7);
    if (id != kSampleGumpId && id != kSampleEntryGumpId) return {};
    return {GuardSays("You pressed " + std::to_string(SampleDialogSerial(message, 11)) + ".")};
}

std::vector<Bytes> SampleDialogs::Profile(const Bytes& message, const std::string& playerName) {
    if (message.size() < 8) return {};
    const int mode = message[3];
    const M_DWORD serial = SampleDialogSerial(message, 4);
    std::lock_guard<std::mutex> lock(mutex_);
    if (mode == 1) {
        // 8 command, 10 length in units, 12 the text.
        if (message.size() < 12) return {};
        const size_t units = static_cast<size_t>(message[10] << 8 | message[11]);
        profile_.clear();
        for (size_t i = 0; i < units && 12 + 2 * i + 1 < message.size(); ++i)
            profile_.push_back(static_cast<M_WORD>(message[12 + 2 * i] << 8 | message[13 + 2 * i]));
        return {};
    }
    const bool own = serial == kPlayerSerial;
    const std::string name = own ? playerName : serial == kGuardSerial ? kGuardName : "Someone";
    Msg answer(0xB8);
    answer.u32(serial);
    const std::string title = name + ", of the Sample Shard";
    answer.text(title, title.size() + 1);
    WideText(answer, own ? "A traveller at the crossroads." : "Keeps the road.");
    if (own && !profile_.empty()) {
        for (M_WORD unit : profile_) answer.u16(unit);
        answer.u16(0);
    } else {
        WideText(answer, own ? "Write here what others read of you." : "");
    }
    return {answer};
}

void SampleDialogs::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    profile_.clear();
}

}  // namespace sampleshard
