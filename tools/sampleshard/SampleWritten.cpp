/*
 * Keeps one session's book, spellbook and bulletin board under mutex_. Reset refills all three to
 * their starting contents. Use opens whichever of the three was used, BookHeader and BookPages
 * edit or read the book, Board reads, posts and removes messages, and the word "learn" adds a
 * spell. New spells and posts take serials from TakeMadeSerial, and a message addressed to
 * anything else gets an empty answer.
 */
#include "SampleWritten.h"

#include <cstring>
#include <iterator>

#include "support/ServerMessage.h"
#include "support/datafiles/WrittenArt.h"

namespace sampleshard {

namespace {

namespace written = tw::datafiles::written;
using tw::test::Msg;

constexpr int kSampleBookPages = 4;
// Sent in place of a page's line count, this value asks for that page instead of replacing it.
constexpr M_WORD kSamplePageRequest = 0xFFFF;
// The spells the spellbook holds (spell numbers 0-63).
constexpr int kSampleSpells[] = {0, 3, 5, 17, 29, 40};
// Fails the build when the spell list and kSpellCount differ in length.
static_assert(std::size(kSampleSpells) == kSpellCount);

M_DWORD WrittenSerial(const Bytes& m, size_t at) {
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}
int WrittenWord(const Bytes& m, size_t at) {
    // Reads a big-endian u16; callers check that the bytes exist.
    return m[at] << 8 | m[at + 1];
}

// Text of a fixed field, up to its first NUL.
std::string WrittenField(const Bytes& m, size_t at, size_t size) {
    std::string text;
    // Stops at the field's end, the message's end or a NUL, whichever comes first.
    for (size_t i = at; i < at + size && i < m.size() && m[i]; ++i) text.push_back(char(m[i]));
    return text;
}

// A NUL-terminated text from at, or to the end; at moves past it.
std::string WrittenCText(const Bytes& m, size_t& at) {
    std::string text;
    while (at < m.size() && m[at]) text.push_back(char(m[at++]));
    // A terminator is skipped only when present, so a text cut off by the message end leaves at
    // equal to m.size().
    if (at < m.size()) ++at;
    return text;
}

// A text after its u8 length (NUL included); at moves past it.
std::string WrittenShortText(const Bytes& m, size_t& at) {
    if (at >= m.size()) return {};
    const size_t length = m[at++];
    // The length is clamped to the message, and at moves past the whole length even when a NUL
    // comes earlier. Example: a length of 6 with "Day 3\0" gives "Day 3" and moves at by 7.
    const size_t end = std::min(m.size(), at + length);
    std::string text;
    for (size_t i = at; i < end && m[i]; ++i) text.push_back(char(m[i]));
    at = end;
    return text;
}

Msg& WrittenShortText(Msg& m, const std::string& text) {
    // Texts are cut to 250 characters so that the length plus the NUL still fits a u8. "Day 3" is
    // written as 6, its five bytes and 0.
    const std::string cut = text.substr(0, 250);
    return m.u8(static_cast<unsigned>(cut.size() + 1)).raw({cut.begin(), cut.end()}).u8(0);
}

}  // namespace

void SampleWritten::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    spells_.clear();
    M_DWORD serial = kFirstSpellSerial;
    // Serials count up from kFirstSpellSerial in list order: spell 0 gets the first serial, spell
    // 3 the next, and so on.
    for (int s : kSampleSpells) spells_.emplace_back(s, serial++);
    title_ = "Notes of a Wanderer";
    author_ = "Wanderer";
    pages_.assign(kSampleBookPages, {});
    pages_[0] = {"Day one.", "The road runs east", "to the crossroads."};
    posts_ = {
        {kFirstMessageSerial,
         0,
         "Guard Oswin",
         "Keep the road clear",
         "Day 3",
         {"Carts only by day.", "Signed, the watch."}},
        {kFirstMessageSerial + 1,
         kFirstMessageSerial,
         "Traveller",
         "RE: Keep the road clear",
         "Day 4",
         {"And at night?"}},
        {kFirstMessageSerial + 2,
         0,
         "Traveller",
         "Lost: a grey cloak",
         "Day 5",
         {"Left by the lake.", "A reward to the finder."}},
        {kFirstMessageSerial + 3,
         0,
         "Guard Oswin",
         "Market day",
         "Day 6",
         {"Stalls by the wood", "from first light."}},
    };
    static_assert(kBoardMessageCount == 4);
}

std::vector<Bytes> SampleWritten::AnswerWords(const std::string& words) {
    if (words != "learn") return {};
    std::lock_guard<std::mutex> lock(mutex_);
    constexpr int kSpells = 64;
    // Each "learn" adds only the lowest spell number not yet held. From the starting six, that is
    // 1, then 2, then 4. Once all 64 are held, "learn" gets no answer.
    for (int spell = 0; spell < kSpells; ++spell) {
        bool held = false;
        for (const auto& entry : spells_) held = held || entry.first == spell;
        if (held) continue;
        const M_DWORD serial = TakeMadeSerial();
        spells_.emplace_back(spell, serial);
        return {Msg(0x25)
                    .u32(serial)
                    .u16(written::kSpell)
                    .u8(0)
                    .u16(static_cast<unsigned>(spell + 1))
                    .u16(20)
                    .u16(20)
                    .u32(kSpellbookSerial)
                    .u16(0)};
    }
    return {};
}

Bytes SampleWritten::BookPage(int page) const {
    Msg m(0x66);
    m.u32(kBookSerial).u16(1).u16(static_cast<unsigned>(page));
    // The page must lie in 1..4. BookPages checks this before calling.
    const std::vector<std::string>& lines = pages_[page - 1];
    m.u16(static_cast<unsigned>(lines.size()));
    for (const std::string& line : lines) m.raw({line.begin(), line.end()}).u8(0);
    return m;
}

std::vector<Bytes> SampleWritten::Use(const Bytes& message) {
    if (message.size() < 5) return {};
    // The top bit of the serial is cleared before comparing, so 0x80000000 | kBookSerial also
    // opens the book.
    const M_DWORD serial = WrittenSerial(message, 1) & 0x7FFFFFFF;
    std::lock_guard<std::mutex> lock(mutex_);
    if (serial == kBookSerial) {
        std::vector<Bytes> out;
        out.push_back(Msg(0x93)
                          .u32(kBookSerial)
                          .u8(1)
                          .u8(1)
                          .u16(kSampleBookPages)
                          .text(title_, 60)
                          .text(author_, 30));
        // The header is followed by all four pages at once, and each line is written with its NUL.
        Msg pages(0x66);
        pages.u32(kBookSerial).u16(kSampleBookPages);
        for (int p = 1; p <= kSampleBookPages; ++p) {
            pages.u16(static_cast<unsigned>(p)).u16(static_cast<unsigned>(pages_[p - 1].size()));
            for (const std::string& line : pages_[p - 1])
                pages.raw({line.begin(), line.end()}).u8(0);
        }
        out.push_back(pages);
        return out;
    }
    if (serial == kSpellbookSerial) {
        Msg contents(0x3C);
        contents.u16(static_cast<unsigned>(spells_.size()));
        for (const auto& [spell, spellSerial] : spells_)
            contents.u32(spellSerial)
                .u16(written::kSpell)
                .u8(0)
                .u16(static_cast<unsigned>(spell + 1))
                .u16(20)
                .u16(20)
                .u32(kSpellbookSerial)
                .u16(0);
        // The spellbook's window (gump 0xFFFF) is sent ahead of its contents.
        return {Msg(0x24).u32(kSpellbookSerial).u16(0xFFFF), contents};
    }
    if (serial == kBoardSerial) {
        Msg contents(0x3C);
        contents.u16(static_cast<unsigned>(posts_.size()));
        // Every post lies on the board at (10, 10) as one board-message item.
        for (const Post& post : posts_)
            contents.u32(post.serial)
                .u16(written::kBoardMessage)
                .u8(0)
                .u16(1)
                .u16(10)
                .u16(10)
                .u32(kBoardSerial)
                .u16(0);
        return {Msg(0x71).u8(0).u32(kBoardSerial).text("Crossroads Board", 30), contents};
    }
    return {};
}

std::vector<Bytes> SampleWritten::BookHeader(const Bytes& message) {
    // 99 bytes cover the 60-byte title at 9 and the 30-byte author at 69. The serial is compared
    // unmasked here, and the edit gets no answer.
    if (message.size() < 99 || WrittenSerial(message, 1) != kBookSerial) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    title_ = WrittenField(message, 9, 60);
    author_ = WrittenField(message, 69, 30);
    return {};
}

std::vector<Bytes> SampleWritten::BookPages(const Bytes& message) {
    // 3 u32 book, 7 u16 count, then {u16 page, u16 lines (0xFFFF: a
    // request), lines}.
    if (message.size() < 9 || WrittenSerial(message, 3) != kBookSerial) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Bytes> out;
    size_t at = 9;
    for (int n = WrittenWord(message, 7); n > 0 && at + 4 <= message.size(); --n) {
        const int page = WrittenWord(message, at), lines = WrittenWord(message, at + 2);
        at += 4;
        // A page number outside 1..4 ends the loop, and any pages after it in the same message are
        // ignored.
        if (page < 1 || page > kSampleBookPages) break;
        if (lines == kSamplePageRequest) {
            out.push_back(BookPage(page));
            continue;
        }
        std::vector<std::string> text;
        // An edit replaces the whole page, and an edit with zero lines empties it.
        for (int i = 0; i < lines && at < message.size(); ++i)
            text.push_back(WrittenCText(message, at));
        pages_[page - 1] = text;
    }
    return out;
}

Bytes SampleWritten::Summary(const Post& post) const {
    Msg m(0x71);
    m.u8(1).u32(kBoardSerial).u32(post.serial).u32(post.parent);
    WrittenShortText(m, post.poster);
    WrittenShortText(m, post.subject);
    WrittenShortText(m, post.time);
    return m;
}

Bytes SampleWritten::Body(const Post& post) const {
    Msg m(0x71);
    m.u8(2).u32(kBoardSerial).u32(post.serial);
    WrittenShortText(m, post.poster);
    WrittenShortText(m, post.subject);
    WrittenShortText(m, post.time);
    // These three fields are sent as the fixed values 400, 0 and 0.
    m.u16(400).u16(0).u8(0);
    // At most 255 lines are sent, so the count fits its byte.
    m.u8(static_cast<unsigned>(std::min<size_t>(post.lines.size(), 255)));
    for (size_t i = 0; i < post.lines.size() && i < 255; ++i) WrittenShortText(m, post.lines[i]);
    return m;
}

std::vector<Bytes> SampleWritten::Board(const Bytes& message) {
    if (message.size() < 12 || WrittenSerial(message, 4) != kBoardSerial) return {};
    const int subcommand = message[3];
    const M_DWORD serial = WrittenSerial(message, 8);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = posts_.begin(); it != posts_.end(); ++it) {
        if (it->serial != serial) continue;
        // Subcommand 4 answers with a summary, 3 with the body, and 6 removes the post and answers
        // with 0x1D. Other subcommands on a matching post fall through to the posting branch
        // below.
        if (subcommand == 4) return {Summary(*it)};
        if (subcommand == 3) return {Body(*it)};
        if (subcommand == 6) {
            posts_.erase(it);
            return {Msg(0x1D).u32(serial)};
        }
        break;
    }
    // Subcommands 3, 4 and 6 for a serial no post has get nothing, and so does any other
    // subcommand except 5.
    if (subcommand != 5) return {};
    // 4 board, 8 reply-to, 12 subject, then the line count and the lines.
    size_t at = 12;
    // For a post, the serial at 8 becomes the parent: 0 starts a thread and a post's serial makes
    // a reply. The poster and the time are fixed.
    Post post{TakeMadeSerial(), serial, "Wanderer", WrittenShortText(message, at), "Today", {}};
    // The line count is the byte right after the subject, or 0 when the message ends there.
    const int lines = at < message.size() ? message[at++] : 0;
    for (int i = 0; i < lines && at < message.size(); ++i)
        post.lines.push_back(WrittenShortText(message, at));
    posts_.push_back(post);
    // The new post appears on the board as an item at (10, 10).
    return {Msg(0x25)
                .u32(post.serial)
                .u16(written::kBoardMessage)
                .u8(0)
                .u16(1)
                .u16(10)
                .u16(10)
                .u32(kBoardSerial)
                .u16(0)};
}

std::string SampleWritten::Title() {
    std::lock_guard<std::mutex> lock(mutex_);
    return title_;
}

// Returns a copy taken under the lock. A page outside the book gives an empty list.
std::vector<std::string> SampleWritten::PageLines(int page) {
    std::lock_guard<std::mutex> lock(mutex_);
    return page >= 1 && page <= static_cast<int>(pages_.size()) ? pages_[page - 1]
                                                                : std::vector<std::string>{};
}

}  // namespace sampleshard
