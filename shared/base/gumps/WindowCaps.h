// How many windows of each kind stay open at once.
//
// A server opens windows by message, and nothing else stops it from opening
// thousands: each window holds its picture, so a flood of signs or maps grew
// the client by gigabytes.  Every kind of window a server message can open
// names its kind (CGump::CapKind), and the table below gives each kind its
// cap.  The framework enforces it where a window is opened: when linking a
// window at the top level (CGump::PutInGump) takes its kind past the cap,
// the oldest windows of that kind close, the new one never.  The windows
// the client keeps one of (options, radar, skills, chat, mail, the death
// menu...) or that only the player opens answer WindowKind::Uncapped and
// are not counted.
//
// The caps bound a hostile server; they must not cost the player a window
// in use.  A cap never closes the window in front among those of its kind,
// the window that holds the keyboard, a window the player has typed into or
// the window the mouse holds (dragged or pressed).  A window typed into
// (TypedInto) holds what the player wrote, sent or not yet: it stays until
// the player or the server closes it, however many windows of its kind
// open after it.  A window the server opens takes the keyboard only while
// the player types nowhere (KeyboardLoan::Offer), so the keys a player goes
// on typing stay in one window however many open: there are no more windows
// typed into than the windows the player chose to type into, and a flood of
// windows each typed into by a keystroke cannot happen.  Nor does another's
// window ever close one
// of the player's own (CGump::IsPlayersOwn: the own paperdoll, the
// containers the player carries...): the player's own windows give way only
// to a new window of the player's own, since a server may open the player's
// containers too and they would be a flood the cap no longer bounded.  When
// every other window of the kind is spared, the new one opens past the cap.
// The windows only the player opens (a board message being written, the
// mail being written) are not counted at all.
//
// A window a cap closes is answered as the player's own closing answers it
// (CGump::AnswerClose: a server gump's reply 0, a query's cancel), so that
// the server never waits for a window that is gone.
//
// A window that opens another of its own kind from its own code must be
// done with itself first: the oldest, which the cap closes, may be the
// opener.
//
// Main thread only.  The open lists live as long as the gumps in them (each
// gump leaves its list when it closes, CGumpManager::ForgetGump);
// window_caps::reset empties them for tests.  A window typed into carries
// the mark itself (CGump::typedInto), so that a closing costs no search.
#pragma once

#include <vector>

class CGump;

enum class WindowKind : int {
    Uncapped = 0,
    ServerGump,
    Tip,
    StatusBar,
    Speech,
    Effect,
    Sign,
    TextQuery,
    HuePicker,
    PictureMenu,
    WordMenu,
    Profile,
    Book,
    SpellBook,
    Board,
    BoardMessage,
    CourseMap,
    Container,
    Paperdoll,
    Shop,
    Trade,
    ArtWindow,
    ServiceOffer,
    SkillWindow,
    ChatNamePrompt,
    AmountWindow,
    Count
};

struct WindowCap {
    WindowKind kind;
    const char* name;  // in the log line of a closing
    int limit;
};

// One row per kind, in the order of WindowKind.  A player looks at a few
// windows of a kind at a time; the numbers leave room for that and keep the
// worst case of every kind together in tens of megabytes.
inline constexpr WindowCap kWindowCaps[] = {
    {WindowKind::Uncapped, "", 0},
    // 0xB0: a shard's own dialogs; several stay open on purpose (a quest
    // log beside a crafting menu), and each frame may be screen-sized.
    {WindowKind::ServerGump, "server gumps", 16},
    // 0xA6: read one at a time.
    {WindowKind::Tip, "tips", 4},
    // Status bars of other mobiles (the player's own sheet is not counted):
    // a party or a fight is followed on a handful of bars.
    {WindowKind::StatusBar, "status bars", 8},
    // Lines over objects and system lines: each object keeps two ordinary
    // lines, but a server may name any number of objects or send system
    // lines faster than they fade; a crowded scene shows a few dozen.
    {WindowKind::Speech, "speech lines", 100},
    // 0x23, 0x70, 0xC0 and their arrivals: drawn every frame, they cost time
    // rather than memory; a large fight shows a few dozen at once.
    {WindowKind::Effect, "effects", 256},
    // 0x8B: read and closed; one for each sign near the player.
    {WindowKind::Sign, "signs", 8},
    // 0xAB, 0x95, 0x7C: a server asks one question at a time; a few may
    // wait behind each other.
    {WindowKind::TextQuery, "text queries", 4},
    {WindowKind::HuePicker, "hue pickers", 4},
    {WindowKind::PictureMenu, "picture menus", 4},
    {WindowKind::WordMenu, "word menus", 4},
    // 0xB8: one per serial; the player compares a few characters.
    {WindowKind::Profile, "profiles", 8},
    // 0x93: one per book; a writable book holds up to its page limit
    // (dialogs/BookGump.h), under half a megabyte.
    {WindowKind::Book, "books", 8},
    // 0x24 with the spellbook's gump: one per spellbook the player carries.
    {WindowKind::SpellBook, "spellbooks", 4},
    // 0x71: one board at a time is read, and its messages beside it.
    {WindowKind::Board, "bulletin boards", 4},
    {WindowKind::BoardMessage, "board messages", 8},
    // 0x90: a map's picture may be screen-sized.
    {WindowKind::CourseMap, "maps", 8},
    // 0x24: the backpack, its bags, a bank box, a corpse or two; the most
    // common window, and small.
    {WindowKind::Container, "containers", 32},
    // 0x88 and 0x24 with the paperdoll's gump: the player's own and a few
    // others.
    {WindowKind::Paperdoll, "paperdolls", 8},
    // 0x24 with the shop's gump and 0x9E: one vendor is dealt with at a
    // time (each shop brings its bill).
    {WindowKind::Shop, "shops", 2},
    // 0x6F: one trade at a time in practice, a second being offered.
    {WindowKind::Trade, "trades", 4},
    // 0x24 with any other gump art: a picture the server shows.
    {WindowKind::ArtWindow, "art windows", 8},
    // The message service's offers of a game master's help chat: one
    // request is answered at a time.
    {WindowKind::ServiceOffer, "help chat offers", 4},
    // 0x3A command 1: another list of skills, each in a window of its own
    // beside the player's skill window (which is not counted).
    {WindowKind::SkillWindow, "skill windows", 4},
    // 0xB2 1003: the chat asks for a name, one prompt at a time.
    {WindowKind::ChatNamePrompt, "chat name prompts", 4},
    // 0x24 with gump 49: the amount of a stack to pick up, asked one at a
    // time (the player's own pick-up asks the same way).
    {WindowKind::AmountWindow, "amount windows", 4},
};
static_assert(sizeof kWindowCaps / sizeof kWindowCaps[0] == static_cast<int>(WindowKind::Count),
              "one row per kind");

namespace window_caps {

// The cap of a kind (0 for Uncapped).
int Limit(WindowKind kind);
// The open windows of a kind, oldest first.
const std::vector<CGump*>& Open(WindowKind kind);
// A gump was linked at the top level: counts it under its kind and, while
// more than the cap are open, answers and closes the oldest of that kind
// that the rules above let close.
void Linked(CGump* gump);
// The player typed a key while gump held the keyboard (null: none did, and
// the key went to the speech line): gump's window is one typed into until
// it closes.
void TypedInto(CGump* gump);
// Whether the player typed into the window (a top-level gump) since it
// opened.
bool WasTypedInto(const CGump* window);
// A gump is closing: it leaves its kind's list.
void Closing(CGump* gump);
// Test support: every list empty (the gumps are not closed).
void reset();

}  // namespace window_caps
