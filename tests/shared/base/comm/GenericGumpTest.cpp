// The server-described gump: its layout language, the element tree, the
// mouse and keys, the reply 0xB1, the pictures of two layouts, and its
// server message 0xB0 (hostile ones too).
#include <poll.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "CommTestSupport.h"
#include "GenericGumpFixture.h"
#include "TWReport.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/HueGump.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/GenericGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WindowCaps.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "support/DeafPeer.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/WideText.h"
#include "support/doubles/RecordingConnection.h"
#include "world/Obj.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;
using tw::test::Wide;

std::string Describe(const CGenericGumpElement* list) {
    std::ostringstream out;
    for (const CGenericGumpElement* e = list; e; e = e->next) {
        out << "(" << e->kind << " p" << e->page << " g" << e->group << " " << e->x << "," << e->y
            << " " << e->width << "x" << e->height;
        if (e->art || e->secondArt) out << " art" << e->art << "/" << e->secondArt;
        if (e->buttonFlags) out << " f" << e->buttonFlags;
        if (e->id) out << " id" << e->id;
        if (e->value) out << " v" << e->value;
        if (e->state) out << " s" << e->state;
        if (e->kind == CGenericGumpElement::TEXT || e->kind == CGenericGumpElement::TEXT_ENTRY) {
            out << " '";
            for (M_WORD u : e->text)
                if (u) out << static_cast<char>(u);
            out << "'";
        }
        if (e->firstChild) out << " [" << Describe(e->firstChild) << "]";
        out << ")";
    }
    return out.str();
}

class GenericGumpTest : public tw::test::GenericGumpFixture<tw::test::CommTest> {
protected:
    CGenericGump* Make(const std::string& layout, std::vector<std::string> texts = {"Hi"},
                       M_DWORD serial = 0x11223344) {
        std::vector<Wide> wide(texts.begin(), texts.end());
        std::vector<const M_WORD*> lines;
        for (Wide& w : wide) lines.push_back(w.data());
        return new CGenericGump(40, 30, layout.c_str(), lines.data(), int(lines.size()), serial,
                                0x55);
    }
    // Presses and releases the left button at (x, y) of the gump.
    static void Click(CGenericGump* g, int x, int y) {
        g->HandleLButtonDown(x, y);
        g->HandleLButtonUp(x, y);
    }
    static tw::test::Image16 Picture(CGump* g) {
        tw::test::Image16 image;
        image.width = g->width;
        image.height = g->height;
        image.depth = 15;
        const M_WORD* pixels = g->FramePixels(0);
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x) image.pixels.push_back(pixels[y * g->pitch + x]);
        return image;
    }
};

TEST_F(GenericGumpTest, EachCommandBuildsItsNode) {
    struct {
        const char* layout;
        const char* tree;
    } const cases[] = {
        {"{page 2}{gumppic 10 20 1}", "(1 p2 g0 10,20 20x10 art1/0)"},
        {"{  PaGe 3  }{gumppic 0 0 1}", "(1 p3 g0 0,0 20x10 art1/0)"},
        {"{pages 3}{gumppic 0 0 1}", "(1 p0 g0 0,0 20x10 art1/0)"},
        {"{page -1}{gumppic 1 2}", "(1 p-1 g0 1,2 0x0)"},
        {"{tilepic 5 6 99}", "(2 p0 g0 5,6 0x0 art99/0)"},
        {"{resizepic 1 2 300 50 40}", "(3 p0 g0 1,2 50x40 art300/0)"},
        {"{text 3 4 5 0}", "(4 p0 g0 3,4 14x20 art5/0 'Hi')"},
        {"{text 3 4 5 7}{text 3 4 5 -1}",
         "(4 p0 g0 3,4 2x20 art5/0 '')(4 p0 g0 3,4 2x20 art5/0 '')"},
        {"{textentry 1 2 30 10 5 9 0}", "(8 p0 g0 1,2 32x12 art5/0 id9 'Hi')"},
        {"{button 1 2 1 2 1 0 5}", "(5 p0 g0 1,2 20x10 art1/2 f1 id5)"},
        {"{button 1 2 1 2 0 2 6}", "(5 p0 g0 1,2 20x10 art1/2 f2 id6 v2)"},
        {"{checkbox 1 2 3 4 1 7}{radio 1 2 3 4 0 8}",
         "(6 p0 g0 1,2 12x12 art3/4 id7 v1 s1)(7 p0 g0 1,2 12x12 art3/4 id8)"},
        {"{group 1}{gumppic 0 0 1}{group 2}{gumppic 1 1 1}",
         "(0 p0 g1 0,0 0x0 [(1 p0 g1 0,0 20x10 art1/0)(0 p0 g2 0,0 0x0 [(1 p0 g2 1,1 20x10 "
         "art1/0)])])"},
        {"{group 5}{group 5}{gumppic 0 0 1}",
         "(0 p0 g5 0,0 0x0 [(0 p0 g5 0,0 0x0)(1 p0 g5 0,0 20x10 art1/0)])"},
        // A group number's first node in tree order may be one made later:
        // the second 5 lands inside the first 2, before the first 5.
        {"{group 1}{group 2}{group 0}{group 3}{group 5}{group 2}{group 5}{gumppic 0 0 1}",
         "(0 p0 g1 0,0 0x0 [(0 p0 g2 0,0 0x0 [(0 p0 g0 0,0 0x0)(0 p0 g5 0,0 0x0 [(1 p0 g5 0,0 "
         "20x10 art1/0)])])])(0 p0 g3 0,0 0x0 [(0 p0 g5 0,0 0x0 [(0 p0 g2 0,0 0x0)])])"},
        {"{button -5 99999 1 2 1 0 1}", "(5 p0 g0 0,4096 20x10 art1/2 f1 id1)"},
        {"{resizepic 0 0 300 99999 -3}", "(3 p0 g0 0,0 640x0 art300/0)"},
        {"no braces at all", ""},
        {"{}{ }{unknown 1 2}stray{gumppic 0 0 1", "(1 p0 g0 0,0 20x10 art1/0)"},
    };
    for (const auto& c : cases) {
        CGenericGump* g = Make(c.layout);
        EXPECT_EQ(Describe(g->firstElement), c.tree) << c.layout;
        delete g;
    }
}

TEST_F(GenericGumpTest, TheFlagsAndAnEmptyLayout) {
    CGenericGump* g = Make("{nodispose}{nomove}{noclose}");
    EXPECT_FALSE(g->IsDisposable());
    EXPECT_FALSE(g->movable);
    EXPECT_FALSE(g->closable);
    EXPECT_EQ(g->width, 1);
    EXPECT_EQ(g->height, 1);
    EXPECT_FALSE(g->HitTest(0, 0));
    g->HandleRButtonUp(0, 0);
    EXPECT_EQ(g_gumpList, g) << "noclose: the right button does nothing";
    EXPECT_TRUE(Written().empty());
}

TEST_F(GenericGumpTest, NestedGroupsAndLongCommandsAreBounded) {
    std::string deep;
    for (int i = 1; i <= 200; ++i) deep += "{group " + std::to_string(i) + "}{gumppic 0 0 1}";
    CGenericGump* g = Make(deep);
    int depth = 0;
    for (CGenericGumpElement* e = g->firstElement; e; e = e->firstChild ? e->firstChild : e->next)
        depth = std::max(depth, e->Depth());
    EXPECT_LT(depth, CGenericGump::MAX_GROUP_DEPTH);
    delete g;

    // A command longer than its buffer is cut, not overrun.
    g = Make("{gumppic 1 2 1" + std::string(5000, ' ') + "7}{gumppic 3 4 1}");
    EXPECT_EQ(Describe(g->firstElement), "(1 p0 g0 1,2 20x10 art1/0)(1 p0 g0 3,4 20x10 art1/0)");
    delete g;
}

// The tree the layout's rule builds, written plainly: each node goes at the
// tail of the top-level list, or of the child list of the first group node
// in tree order (each node before its children) with the current group's
// number; a group node nests at most MAX_GROUP_DEPTH - 1 deep.
struct PlainNode {
    int kind, group;
    std::vector<PlainNode> children;
};

PlainNode* FirstGroup(std::vector<PlainNode>& list, int number) {
    for (PlainNode& n : list) {
        if (n.kind == CGenericGumpElement::GROUP && n.group == number) return &n;
        if (PlainNode* found = FirstGroup(n.children, number)) return found;
    }
    return nullptr;
}

int DepthOf(std::vector<PlainNode>& list, const PlainNode* node, int depth = 0) {
    for (PlainNode& n : list) {
        if (&n == node) return depth;
        if (int d = DepthOf(n.children, node, depth + 1); d >= 0) return d;
    }
    return -1;
}

std::string Shape(const std::vector<PlainNode>& list) {
    std::ostringstream out;
    for (const PlainNode& n : list) {
        out << "(" << n.kind << " g" << n.group;
        if (!n.children.empty()) out << " [" << Shape(n.children) << "]";
        out << ")";
    }
    return out.str();
}

std::string Shape(const CGenericGumpElement* list) {
    std::ostringstream out;
    for (const CGenericGumpElement* e = list; e; e = e->next) {
        out << "(" << e->kind << " g" << e->group;
        if (e->firstChild) out << " [" << Shape(e->firstChild) << "]";
        out << ")";
    }
    return out.str();
}

// Layouts of groups whose numbers come back in every order: the gump's tree
// is the one the rule builds.
TEST_F(GenericGumpTest, NodesGoWhereTheFirstGroupOfTheirNumberIs) {
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 40; ++round) {
        std::string layout;
        std::vector<PlainNode> plain;
        int current = 0;
        for (int i = 0; i < 300; ++i) {
            const bool group = next(3) == 0;
            const int number = static_cast<int>(next(round % 2 ? 4 : 12));
            layout += group ? "{group " + std::to_string(number) + "}" : "{gumppic 0 0 1}";
            PlainNode node{group ? 0 : 1, group ? number : current, {}};
            std::vector<PlainNode>* list = &plain;
            if (current != 0) {
                PlainNode* holder = FirstGroup(plain, current);
                list = holder && DepthOf(plain, holder) + 1 < CGenericGump::MAX_GROUP_DEPTH
                           ? &holder->children
                           : nullptr;
            }
            if (list) list->push_back(node);
            if (group) current = number;
        }
        CGenericGump* g = Make(layout);
        ASSERT_EQ(Shape(g->firstElement), Shape(plain)) << layout;
        delete g;
    }
}

// Placing a node costs the same in a tree of 2,048 nodes as in one of 256,
// however the layout lays them out (walking the tree to find the group and
// the list to its tail cost 0.9 N squared steps).
TEST_F(GenericGumpTest, PlacingANodeCostsNoMoreInALargerTree) {
    const struct {
        const char* what;
        std::function<std::string(int)> command;
    } shapes[] = {
        {"all at the top level", [](int) { return "{gumppic 0 0 1}"; }},
        {"in one group", [](int i) { return i == 0 ? "{group 1}" : "{gumppic 0 0 1}"; }},
        {"in groups of eight",
         [](int i) {
             return i % 8 ? std::string("{gumppic 0 0 1}") : "{group " + std::to_string(i) + "}";
         }},
        {"in groups as deep as they go",
         [](int i) {
             return i < 20 ? "{group " + std::to_string(i + 1) + "}"
                           : std::string("{text 0 0 1 0}");
         }},
        {"two numbers over and over",
         [](int i) {
             return i % 3 ? std::string("{checkbox 0 0 3 4 0 1}")
                          : "{group " + std::to_string(1 + i / 3 % 2) + "}";
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        for (int count : {256, 2048}) {
            std::string layout;
            for (int i = 0; i < count; ++i) layout += shape.command(i);
            CGenericGump* g = Make(layout);
            EXPECT_LE(g->work().placementVisits, 48LL * count) << count << " nodes";
            delete g;
        }
    }
}

TEST_F(GenericGumpTest, ButtonsPagesSwitchesAndEntries) {
    // Page 1: a page button to 2 and a radio pair; page 2: a reply button;
    // everywhere: a check box, a text entry and, in group 3, a radio.
    CGenericGump* g = Make(
        "{page 0}{checkbox 0 0 3 4 1 7}{textentry 0 20 40 10 5 9 0}"
        "{page 1}{button 30 0 1 2 0 2 0}{radio 60 0 3 4 1 11}{radio 80 0 3 4 0 12}"
        "{page 2}{button 30 0 1 2 1 0 5}"
        "{page 0}{group 3}{radio 100 0 3 4 1 13}");
    ASSERT_EQ(g->currentPage, 1);
    // A press and a release outside: the pressed art, then nothing.
    g->HandleLButtonDown(35, 5);
    CGenericGumpElement* pageButton = g->firstElement->next->next;
    EXPECT_EQ(pageButton->state, 1);
    g->HandleLButtonUp(200, 200);
    EXPECT_EQ(pageButton->state, 0);
    EXPECT_EQ(g->currentPage, 1);
    // Radios: an on radio stays on; an off one turns off only its siblings.
    Click(g, 62, 2);
    Click(g, 82, 2);
    CGenericGumpElement* radio11 = pageButton->next;
    EXPECT_EQ(radio11->state, 0);
    EXPECT_EQ(radio11->next->state, 1);
    EXPECT_EQ(g->FindGroup(3)->firstChild->state, 1) << "another list's radio";
    // The check box toggles; the entry takes keys up to 239 characters.
    Click(g, 2, 2);
    Click(g, 5, 25);
    EXPECT_EQ(g_focusGump, g);
    g->HandleKey('!');
    g->HandleKey(8);
    g->HandleKey(8);
    g->HandleKey('o');
    g->HandleKey(0xE025);
    g->HandleKey(13);
    EXPECT_EQ(g_focusGump, nullptr);
    // To page 2, and the reply button answers and closes.
    Click(g, 35, 5);
    ASSERT_EQ(g->currentPage, 2);
    Click(g, 35, 5);
    EXPECT_EQ(g_gumpList, nullptr);
    const std::vector<M_BYTE> expected = {
        0xB1, 0x00, 0x27,                                // length 39
        0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x55,  // serial, gump id
        0x00, 0x00, 0x00, 0x05,                          // button
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0C,  // 2 switches: 12
        0x00, 0x00, 0x00, 0x0D,                          // and 13 (group 3)
        0x00, 0x00, 0x00, 0x01,                          // 1 entry
        0x00, 0x09, 0x00, 0x02, 0x00, 'H',  0x00, 'o',   // id 9, "Ho"
    };
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], expected);
}

// An entry being typed into keeps the keys through a press on a check box
// of its page; a page button that turns the entry away ends its editing,
// and the next key goes to the speech line.  An entry on every page keeps
// the keys through the page change.
TEST_F(GenericGumpTest, AnEntryTurnedAwayWithItsPageIsTypedIntoNoMore) {
    CGenericGump* g = Make(
        "{page 0}{textentry 0 40 40 10 5 8 0}"
        "{page 1}{checkbox 0 0 3 4 0 7}{textentry 0 20 40 10 5 9 0}{button 30 0 1 2 0 2 0}"
        "{page 2}{button 30 0 1 2 0 1 0}");
    ASSERT_EQ(g->currentPage, 1);
    Click(g, 5, 25);
    ASSERT_EQ(g_focusGump, g);
    EXPECT_TRUE(CGumpManager::TypeKey('a'));
    Click(g, 2, 2);
    EXPECT_TRUE(CGumpManager::TypeKey('b'));
    Click(g, 35, 5);
    ASSERT_EQ(g->currentPage, 2);
    EXPECT_FALSE(CGumpManager::TypeKey('c'));
    EXPECT_EQ(g_focusGump, nullptr);
    Click(g, 35, 5);
    ASSERT_EQ(g->currentPage, 1);
    Click(g, 5, 45);
    EXPECT_TRUE(CGumpManager::TypeKey('d'));
    Click(g, 35, 5);
    ASSERT_EQ(g->currentPage, 2);
    EXPECT_TRUE(CGumpManager::TypeKey('e'));
    g->HandleRButtonUp(0, 0);
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    const std::vector<M_BYTE> entries = {
        0x00, 0x00, 0x00, 0x02,                                              // 2 entries
        0x00, 0x08, 0x00, 0x04, 0x00, 'H', 0x00, 'i', 0x00, 'd', 0x00, 'e',  // id 8, "Hide"
        0x00, 0x09, 0x00, 0x04, 0x00, 'H', 0x00, 'i', 0x00, 'a', 0x00, 'b',  // id 9, "Hiab"
    };
    ASSERT_GE(written[0].size(), entries.size());
    EXPECT_EQ(
        std::vector<M_BYTE>(written[0].end() - static_cast<long>(entries.size()), written[0].end()),
        entries);
}

// An entry in a group goes with the group: a page button that turns away the
// page the group stands on ends the entry's editing, though the entry stands
// on its group's page still.
TEST_F(GenericGumpTest, AnEntryInAGroupTurnedAwayIsTypedIntoNoMore) {
    CGenericGump* g = Make(
        "{page 1}{group 1}{textentry 0 20 40 10 5 9 0}{group 0}{button 30 0 1 2 0 2 0}"
        "{page 2}{button 30 0 1 2 0 1 0}");
    Click(g, 5, 25);
    ASSERT_EQ(g_focusGump, g);
    EXPECT_TRUE(CGumpManager::TypeKey('a'));
    Click(g, 35, 5);
    ASSERT_EQ(g->currentPage, 2);
    EXPECT_FALSE(CGumpManager::TypeKey('c'));
    EXPECT_EQ(g_focusGump, nullptr);
}

TEST_F(GenericGumpTest, RepliesCarryTheCheckedSwitchesAndTheEntriesTexts) {
    // The serial is 0x11223344 and the gump id 0x55; the last click presses
    // the reply button.
    const std::vector<M_BYTE> head = {0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x55};
    struct {
        const char* what;
        std::string layout;
        std::vector<std::string> texts;
        std::vector<std::pair<int, int>> clicks;
        std::vector<int> keys;
        std::pair<int, int> reply;
        std::vector<M_BYTE> body;  // after the length, serial and gump id
    } const cases[] = {
        {"a check box turned on",
         "{checkbox 0 0 3 4 0 7}{button 30 0 1 2 1 0 5}",
         {},
         {{2, 2}},
         {},
         {35, 5},
         {0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0}},
        {"a check box turned off again",
         "{checkbox 0 0 3 4 0 7}{button 30 0 1 2 1 0 5}",
         {},
         {{2, 2}, {2, 2}},
         {},
         {35, 5},
         {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the radio picked, not the one it replaced",
         "{radio 0 0 3 4 1 11}{radio 14 0 3 4 0 12}{button 30 0 1 2 1 0 6}",
         {},
         {{16, 2}},
         {},
         {35, 5},
         {0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0, 0}},
        {"an entry's preset text with a typed character",
         "{textentry 0 0 100 10 5 9 0}{button 0 20 1 2 1 0 1}",
         {"ab"},
         {{5, 5}},
         {'c', 13},
         {5, 25},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 0, 3, 0, 'a', 0, 'b', 0, 'c'}},
        // The server's own text, given back inside its entry's length.
        {"a preset text with line ends",
         "{textentry 0 0 100 10 5 9 0}{button 0 20 1 2 1 0 1}",
         {"a\r\nb"},
         {},
         {},
         {5, 25},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 0, 4, 0, 'a', 0, '\r', 0, '\n', 0, 'b'}},
        {"an empty entry",
         "{textentry 0 0 100 10 5 3 0}{button 0 20 1 2 1 0 2}",
         {""},
         {},
         {},
         {5, 25},
         {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0}},
    };
    for (const auto& c : cases) {
        Forget();
        CGenericGump* g = Make(c.layout, c.texts);
        for (auto [x, y] : c.clicks) Click(g, x, y);
        for (int key : c.keys) g->HandleKey(key);
        Click(g, c.reply.first, c.reply.second);
        EXPECT_EQ(g_gumpList, nullptr) << c.what;
        std::vector<M_BYTE> expected = {0xB1, 0, static_cast<M_BYTE>(11 + c.body.size())};
        expected.insert(expected.end(), head.begin(), head.end());
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        const auto written = Written();
        ASSERT_EQ(written.size(), 1u) << c.what;
        EXPECT_EQ(written[0], expected) << c.what;
    }
}

TEST_F(GenericGumpTest, TheRightButtonRepliesWithButtonZeroAndEntriesStopAt239) {
    CGenericGump* g =
        Make("{textentry 0 0 300 10 5 2 0}{checkbox 0 20 3 4 0 4}", {std::string(300, 'x')});
    EXPECT_EQ(g->firstElement->text.size(), 240u) << "a preset text is cut to 239";
    Click(g, 5, 5);
    g->HandleKey('y');
    EXPECT_EQ(g->firstElement->text.size(), 240u);
    for (int i = 0; i < 250; ++i) g->HandleKey(8);
    EXPECT_EQ(g->firstElement->text.size(), 1u) << "Backspace on an empty entry does nothing";
    g->HandleKey('a');
    g->HandleRButtonUp(0, 0);
    EXPECT_EQ(g_gumpList, nullptr);
    const std::vector<M_BYTE> expected = {
        0xB1, 0x00, 0x1D, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 'a'};
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0], expected);

    // Serial 0 never replies.
    Forget();
    g = Make("{gumppic 0 0 1}", {}, 0);
    g->HandleRButtonUp(0, 0);
    EXPECT_TRUE(Written().empty());
}

// A reply whose entries' texts pass what one message holds (140 entries of
// 239 characters make 67,503 bytes) still goes, on the right click as on
// any close: every entry is named, the texts that fit go whole in tree
// order and the others go empty, and the report says which were emptied.
// 130 such entries fit whole.
TEST_F(GenericGumpTest, AReplyTooLargeForAMessageGoesWithTheTextsThatFit) {
    const struct {
        int entries;
        int whole;
    } cases[] = {{130, 130}, {140, 135}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // A connection of the case's own, whose output holds its reply alone.
        CClientSock own;
        CClientSock* const shared = g_pGameSocket;
        g_pGameSocket = &own;
        std::string layout;
        for (int i = 0; i < c.entries; ++i)
            layout += "{textentry 0 0 10 10 0 " + std::to_string(i) + " 0}";
        CGenericGump* g = Make(layout, {std::string(239, 'x')});
        g->HandleRButtonUp(0, 0);
        g_pGameSocket = shared;
        EXPECT_EQ(g_gumpList, nullptr);
        const std::vector<M_BYTE> reply(own.PendingOutput(),
                                        own.PendingOutput() + own.OutputLength());
        ASSERT_GT(reply.size(), 23u) << "no reply went";
        ASSERT_LE(reply.size(), 0xFFFFu);
        auto u16 = [&](size_t at) { return reply[at] << 8 | reply[at + 1]; };
        EXPECT_EQ(reply[0], 0xB1);
        EXPECT_EQ(u16(1), static_cast<int>(reply.size())) << "one message";
        ASSERT_EQ(u16(19) << 16 | u16(21), c.entries);
        size_t at = 23;
        for (int i = 0; i < c.entries; ++i) {
            ASSERT_LE(at + 4, reply.size());
            EXPECT_EQ(u16(at), i);
            EXPECT_EQ(u16(at + 2), i < c.whole ? 239 : 0) << "entry " << i;
            at += 4 + 2 * static_cast<size_t>(u16(at + 2));
        }
        EXPECT_EQ(at, reply.size());
        const bool told = ReportLog().find(
                              "does not fit a message: 5 of its 140 entries go empty (ids 135, "
                              "136, 137, 138, 139), 1195 characters left out") != std::string::npos;
        EXPECT_EQ(told, c.whole < c.entries);
    }
}

// A close that could send nothing (no game connection) leaves the gump
// unanswered, not marked replied: its next close answers.
TEST_F(GenericGumpTest, AGumpIsRepliedOnlyOnceItsReplyWent) {
    CGenericGump* g = Make("{textentry 0 0 300 10 5 2 0}", {"b"});
    CClientSock* const shared = g_pGameSocket;
    g_pGameSocket = nullptr;
    g->AnswerClose();
    g_pGameSocket = shared;
    EXPECT_FALSE(g->replied);
    g->AnswerClose();
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_TRUE(g->replied);
    delete g;
}

// A reply that would overflow the connection's output did not go: the
// gump stays unanswered, not marked replied, and nothing goes elsewhere in
// its place.  On a connection never made the overflowing write empties the
// output, and the next close answers.  A server that reads nothing keeps
// the output full: the write drops the connection, and the next close
// finds it gone.  A server that has hung up is met by the flush that makes
// room first, and its loss puts a new connection in its place: the reply
// is not the new connection's.
TEST_F(GenericGumpTest, AReplyThatOverflowsTheOutputLeavesTheGumpUnanswered) {
    // 100 entries of 239 characters: a reply of 48,227 bytes.
    std::string layout;
    for (int i = 0; i < 100; ++i) layout += "{textentry 0 0 10 10 0 " + std::to_string(i) + " 0}";
    const struct {
        const char* what;
        bool connected;
        bool hungUp;
        bool nextCloseAnswers;
    } cases[] = {
        {"a connection never made", false, false, true},
        {"a server that reads nothing", true, false, false},
        {"a server that hung up", true, true, false},
    };
    CClientSock* const shared = g_pGameSocket;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tw::test::DeafPeer deaf;
        ASSERT_NE(deaf.port(), 0);
        tw::doubles::RecordingConnection app;
        app.connected = TRUE;
        auto* own = new CClientSock;
        g_pGameSocket = own;
        if (c.connected) {
            ASSERT_TRUE(own->Connect(tw::test::DeafPeer::kAddress, deaf.port()));
            ASSERT_TRUE(deaf.Accept());
            tw::test::DeafPeer::ShrinkSendBuffer(own->Descriptor());
        }
        PDSTRUCT filler;
        PacketManager::Build9b(&filler, 1, std::string(250, 'f').c_str());
        // So full that no flush can make room for the reply: the kernel's
        // buffers on both sides hold far less than the 24 KB it would need.
        for (int i = 0; i < 400 && own->OutputLength() < 40000; ++i) {
            ASSERT_TRUE(own->Write(&filler));
            if (c.connected) own->Flush();
        }
        ASSERT_GE(own->OutputLength(), 40000u) << "the output did not fill";
        if (c.hungUp) {
            deaf.HangUp();
            pollfd reset{own->Descriptor(), 0, 0};
            ASSERT_EQ(poll(&reset, 1, 5000), 1) << "the hang-up did not reach the client";
        }
        CGenericGump* g = Make(layout, {std::string(239, 'x')});
        g->AnswerClose();
        EXPECT_FALSE(g->replied) << "marked replied though its reply did not go";
        CClientSock* const now = g_pGameSocket;
        if (c.hungUp) {
            EXPECT_NE(now, own) << "the lost connection was not replaced";
            EXPECT_EQ(now->OutputLength(), 0u) << "the reply went to the new connection";
            EXPECT_NE(ReportLog().find("went before its reply; nothing is sent"),
                      std::string::npos);
        } else {
            EXPECT_NE(ReportLog().find("would overflow the output buffer"), std::string::npos);
            EXPECT_EQ(now->OutputLength(), 0u);
            g->AnswerClose();
            EXPECT_EQ(static_cast<bool>(g->replied), c.nextCloseAnswers);
            EXPECT_EQ(now->OutputLength() > 0, c.nextCloseAnswers);
            if (c.nextCloseAnswers) {
                EXPECT_EQ(now->PendingOutput()[0], 0xB1);
            }
        }
        delete g;
        g_pGameSocket = nullptr;
        delete now;
        // The loss's reconnection countdown starts afresh for the next case.
        net_test::ResetConnectionState();
        g_pGameSocket = shared;
    }
}

// The cap closes the oldest server gump for each new one, and each answers
// before the loop sends anything: two replies of 2,048 entries (61 KB each)
// once overflowed the connection's output, which dropped the connection.
// Before a logout the window answers as its close does, with what was
// typed into its entries, once.
TEST_F(GenericGumpTest, BeforeALogoutTheEntriesGoWithTheClosesAnswer) {
    CGenericGump* g = Make("{noclose}{textentry 0 0 300 10 5 2 0}", {"b"});
    Click(g, 5, 5);
    g->HandleKey('a');
    g->SendWhatWasWritten();
    const std::vector<M_BYTE> expected = {0xB1, 0x00, 0x1F, 0x11, 0x22, 0x33, 0x44, 0x00,
                                          0x00, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                          0x02, 0x00, 0x02, 0x00, 'b',  0x00, 'a'};
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0], expected);
    g->SendWhatWasWritten();
    delete g;
    EXPECT_EQ(Written().size(), 1u);
}

TEST_F(GenericGumpTest, LargeRepliesOneAfterAnotherKeepTheConnection) {
    tw::test::LoopbackServer server;
    ASSERT_TRUE(connection.Connect(tw::test::LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));
    std::string layout;
    for (int i = 0; i < CGenericGump::MAX_ELEMENTS; ++i)
        layout += "{textentry 0 0 10 10 0 " + std::to_string(i) + " 0}";
    CGenericGump* first = Make(layout, {"Entry to fill"});
    CGenericGump* second = Make(layout, {"Entry to fill"});
    first->AnswerClose();
    second->AnswerClose();
    EXPECT_NE(connection.Descriptor(), -1);
    const std::vector<tw::test::Bytes> replies = tw::test::PollMessages(server, 2);
    ASSERT_EQ(replies.size(), 2u);
    for (const tw::test::Bytes& reply : replies) EXPECT_GT(reply.size(), 60000u);
    delete first;
    delete second;
}

TEST_F(GenericGumpTest, TwoLayoutsDrawAsTheirPictures) {
    CGenericGump* g = Make(
        "{resizepic 0 0 300 180 90}{gumppic 10 10 1}{button 40 10 1 2 1 0 3}"
        "{checkbox 70 10 3 4 1 1}{radio 90 10 3 4 0 2}{text 10 30 20 0}"
        "{textentry 10 50 120 12 30 4 1}{page 2}{gumppic 100 60 2}",
        {"Choose wisely", "name"});
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(g), "shared/base/comm/golden/layout_controls.png"));
    EXPECT_EQ(g->width, 180);
    EXPECT_EQ(g->height, 90);
    delete g;

    // Groups with their own pages, and a page-1 picture past the frame's
    // first size.
    g = Make(
        "{page 1}{gumppic 150 70 2}{page 0}{group 1}{page 1}{gumppic 0 0 1}{page 2}{gumppic 0 20 "
        "2}{page 0}{group 0}{text 30 0 40 0}",
        {"Groups"});
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(g), "shared/base/comm/golden/layout_groups.png"));
    delete g;
}

TEST_F(GenericGumpTest, AServersGumpIsNoLargerThanTheScreen) {
    // Pieces as far and as large as the layout allows, and art ids at the
    // end of the number range.
    CGenericGump* g = Make(
        "{resizepic 0 0 300 4096 4096}{gumppic 4000 4000 1}{textentry 10 10 4096 4096 5 1 0}"
        "{tilepic 0 0 2147483647}{resizepic 0 0 2147483647 100 100}{resizepic 0 0 -5 10 10}");
    EXPECT_EQ(g->width, g_displayWidth);
    EXPECT_EQ(g->height, g_displayHeight);
    EXPECT_EQ(g->FrameWidth(0), g_displayWidth);
    // The frame fills what is shown: the nine pieces reach its far corner.
    EXPECT_NE(g->FramePixels(0)[(g->height - 1) * g->pitch + g->width - 1], 0);
    delete g;
}

TEST_F(GenericGumpTest, ALayoutCoveringTheScreenTooOftenLeavesTheRestOut) {
    std::string layers;
    for (int i = 0; i < CGenericGump::MAX_LAYERS; ++i) layers += "{resizepic 0 0 300 640 480}";
    CGenericGump* full = Make(layers);
    const tw::test::Image16 picture = Picture(full);
    delete full;
    CGenericGump* g = Make(layers + "{gumppic 0 0 1}{resizepic 0 0 300 640 480}");
    EXPECT_EQ(Picture(g).pixels, picture.pixels) << "the picture past the budget is left out";
    int leftOut = 0;
    for (CGenericGumpElement* e = g->firstElement; e; e = e->next) leftOut += e->leftOut;
    EXPECT_EQ(leftOut, 2);
    g->Redraw();
    delete g;
    const std::string line = "the layout covers the screen more than 16 times; 2 of its elements";
    EXPECT_EQ(ReportLog().find(line), ReportLog().rfind(line)) << "said once";
    EXPECT_NE(ReportLog().find(line), std::string::npos);
}

// What one layout may ask for is bounded, each bound said once in the
// report: the count of its elements, an element's size (the screen's), and
// the characters of a text (those that can show on the screen's width).
TEST_F(GenericGumpTest, ALayoutBeyondItsBoundsIsCutAndSaysSo) {
    std::string many;
    for (int i = 0; i < CGenericGump::MAX_ELEMENTS + 500; ++i) many += "{gumppic 0 0 1}";
    const struct {
        const char* what;
        std::string layout;
        std::vector<std::string> texts;
        const char* line;  // the report's line, or null
        std::function<void(CGenericGump*)> check;
    } cases[] = {
        {"more elements than the bound",
         many + "{noclose}",
         {},
         "the layout has more than 2048 elements; the rest are left out",
         [](CGenericGump* g) {
             int count = 0;
             for (CGenericGumpElement* e = g->firstElement; e; e = e->next) ++count;
             EXPECT_EQ(count, CGenericGump::MAX_ELEMENTS);
             EXPECT_FALSE(g->closable) << "commands without an element still count";
         }},
        {"groups count as elements",
         "{group 1}" + many,
         {},
         "the layout has more than 2048 elements",
         [](CGenericGump* g) {
             int count = 1;
             for (CGenericGumpElement* e = g->firstElement->firstChild; e; e = e->next) ++count;
             EXPECT_EQ(count, CGenericGump::MAX_ELEMENTS);
         }},
        {"a frame larger than the screen",
         "{resizepic 0 0 300 5000 4000}",
         {},
         "an element 5000 pixels across is larger than the screen (640); it is cut",
         [](CGenericGump* g) {
             EXPECT_EQ(g->firstElement->width, 640);
             EXPECT_EQ(g->firstElement->height, 480);
         }},
        {"an entry larger than the screen",
         "{textentry 0 0 700 20 0 1 0}",
         {""},
         "an element 702 pixels across is larger than the screen (640); it is cut",
         [](CGenericGump* g) { EXPECT_EQ(g->firstElement->width, 640); }},
        {"a text longer than the screen is wide",
         "{text 0 0 0 0}{text 0 20 0 0}",
         {std::string(30000, 'b')},
         nullptr,
         [](CGenericGump* g) {
             // Characters 6 wide: 107 start within 640 pixels.
             for (CGenericGumpElement* e = g->firstElement; e; e = e->next) {
                 EXPECT_EQ(e->text.size(), 108u);
                 EXPECT_EQ(e->width, 644);
             }
             EXPECT_EQ(g->width, 640);
         }},
        {"a text of characters without glyphs",
         "{text 0 0 0 0}",
         {std::string(30000, '\x01')},
         nullptr,
         [](CGenericGump* g) { EXPECT_EQ(g->firstElement->text.size(), 641u); }},
        {"a layout within its bounds",
         "{resizepic 0 0 300 640 480}{textentry 0 0 638 478 0 1 0}",
         {""},
         nullptr,
         [](CGenericGump* g) {
             EXPECT_EQ(g->firstElement->width, 640);
             EXPECT_EQ(g->firstElement->next->width, 640);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = ReportLog().size();
        CGenericGump* g = Make(c.layout, c.texts);
        c.check(g);
        delete g;
        const std::string report = ReportLog().substr(before);
        if (c.line) {
            EXPECT_NE(report.find(c.line), std::string::npos) << report;
            EXPECT_EQ(report.find(c.line), report.rfind(c.line)) << "said once";
        } else {
            EXPECT_EQ(report.find("CGenericGump::Parse"), std::string::npos) << report;
        }
    }
}

// Hundreds of entries as large as the screen laid over each other, as a
// hostile server sends them: a click presses every one, the last keeps the
// focus, and the gump repaints what changed once, each entry at most once
// and only around the glyphs that changed (a paint of every entry's whole
// box took minutes; of all their glyphs for each key, a second under the
// sanitizers).
TEST_F(GenericGumpTest, AClickOnManyLargeEntriesCostsWhatTheyShow) {
    constexpr int kEntries = 800;
    std::string layout;
    std::vector<std::string> texts;
    for (int i = 0; i < kEntries; ++i) {
        layout += "{textentry 0 0 600 400 0 " + std::to_string(i) + " " + std::to_string(i) + "}";
        texts.push_back("Entry number " + std::to_string(1000 + i));
    }
    CGenericGump* g = Make(layout, texts);
    // What a change at the end of a line repaints in one entry: a character
    // and the cursor, with their outline, in the rows of the line.
    const RECT ink = UnicodeLineInkBox(Wide("x_").data(), 0, 0);
    const long long perEntry =
        static_cast<long long>(ink.right - ink.left + 4) * (ink.bottom - ink.top + 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CGenericGump::Work before = g->work();
        Click(g, 20 + 40 * i, 5);
        EXPECT_LE(g->work().elementsDrawn - before.elementsDrawn, kEntries);
        EXPECT_LE(g->work().pixelsDrawn - before.pixelsDrawn, kEntries * perEntry);
        before = g->work();
        g->HandleKey('x');
        EXPECT_LE(g->work().elementsDrawn - before.elementsDrawn, kEntries);
        EXPECT_LE(g->work().pixelsDrawn - before.pixelsDrawn, kEntries * perEntry);
    }
    CGenericGumpElement* last = g->firstElement;
    int editing = 0;
    for (CGenericGumpElement* e = g->firstElement; e; e = e->next) {
        editing += e->state;
        last = e;
    }
    EXPECT_EQ(g->focusedEntry, last);
    EXPECT_EQ(editing, 1);
    EXPECT_EQ(last->text.size(), 21u) << "three characters typed";
    const tw::test::Image16 clicked = Picture(g);
    g->Redraw();
    EXPECT_EQ(Picture(g).pixels, clicked.pixels) << "what a whole redraw shows";
    delete g;
}

// A grid of 2,000 entries beside a button, a check box, radios and 300
// entries lying over each other: each press, key and frame after it draws
// the few elements over what it changed (the frame behind, the element, a
// neighbour it touches, and on the pile the entries under its changed
// characters), not the gump's 2,000 others, which every press and key once
// drew again; a press on the pile, whose entries each take the focus in
// turn and end as they were, repaints only the two whose focus changed;
// and what they leave is what a whole redraw shows.
TEST_F(GenericGumpTest, APressOrAKeyDrawsOnlyTheElementsOverWhatItChanged) {
    constexpr int kPile = 300;
    std::string layout = "{resizepic 0 0 300 620 470}";
    for (int i = 0; i < 2000; ++i)
        layout += "{textentry " + std::to_string(i % 40 * 15) + " " + std::to_string(i / 40 * 9) +
                  " 12 8 30 " + std::to_string(i) + " 0}";
    layout +=
        "{button 600 0 1 2 0 0 1}{checkbox 600 20 3 4 0 2}"
        "{group 1}{radio 600 40 3 4 1 3}{radio 600 60 3 4 0 4}{group 0}";
    for (int i = 0; i < kPile; ++i)
        layout += "{textentry 600 100 12 8 30 " + std::to_string(i) + " 0}";
    CGenericGump* g = Make(layout);
    const struct {
        const char* what;
        std::function<void()> act;
        int drawn;
    } steps[] = {
        {"a press on an entry", [&] { Click(g, 20 * 15 + 3, 25 * 9 + 3); }, 6},
        {"a key", [&] { g->HandleKey('a'); }, 6},
        {"Backspace", [&] { g->HandleKey(8); }, 6},
        {"a press on another entry", [&] { Click(g, 3, 3); }, 6},
        {"a press on the pile", [&] { Click(g, 603, 103); }, kPile + 6},
        {"a button pressed", [&] { g->HandleLButtonDown(605, 5); }, 6},
        {"and let go", [&] { g->HandleLButtonUp(605, 5); }, 6},
        {"a check box", [&] { Click(g, 605, 25); }, 6},
        {"a radio", [&] { Click(g, 605, 65); }, 6},
        {"a press on an entry again", [&] { Click(g, 39 * 15 + 3, 49 * 9 + 3); }, kPile + 6},
        {"Enter", [&] { g->HandleKey(13); }, 6},
        {"the frames after",
         [&] {
             CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
             CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
         },
         6},
    };
    for (const auto& step : steps) {
        const long long before = g->work().elementsDrawn;
        step.act();
        EXPECT_LE(g->work().elementsDrawn - before, step.drawn) << step.what;
    }
    const tw::test::Image16 changed = Picture(g);
    g->Redraw();
    EXPECT_EQ(Picture(g).pixels, changed.pixels) << "what a whole redraw shows";
    delete g;
}

// Elements of every kind laid over each other on pages and in groups,
// clicked and typed into at random: after each press and key, what the
// repaints of what changed left is what a whole redraw shows.  Some
// switches' pressed art is larger than their normal art.
TEST_F(GenericGumpTest, RepaintsOfWhatChangedShowWhatAWholeRedrawShows) {
    unsigned seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    std::string layout = "{resizepic 0 0 300 90 60}";
    for (int i = 0; i < 60; ++i) {
        const std::string at = std::to_string(next(80)) + " " + std::to_string(next(50)) + " ";
        switch (next(8)) {
            case 0:
                layout += "{page " + std::to_string(next(3)) + "}";
                break;
            case 1:
                layout += "{group " + std::to_string(next(3)) + "}";
                break;
            case 2:
                layout += "{text " + at + "20 " + std::to_string(next(2)) + "}";
                break;
            case 3:
                layout += "{button " + at + (next(2) ? "1 2" : "5 6") + " 0 " +
                          std::to_string(next(3)) + " 1}";
                break;
            case 4:
                layout += "{checkbox " + at + (next(2) ? "3 4 " : "5 6 ") +
                          std::to_string(next(2)) + " 1}";
                break;
            case 5:
                layout +=
                    "{radio " + at + (next(2) ? "3 4 " : "5 6 ") + std::to_string(next(2)) + " 1}";
                break;
            default:
                layout += "{textentry " + at + std::to_string(10 + next(40)) + " 12 30 1 " +
                          std::to_string(next(2)) + "}";
                break;
        }
    }
    CGenericGump* g = Make(layout, {"Hi", "A longer line of text"});
    const int keys[] = {'a', 'W', ' ', '_', 8, 8, 0xE02E, 13, 27};
    for (int step = 0; step < 300; ++step) {
        if (next(2))
            Click(g, next(95), next(65));
        else
            g->HandleKey(keys[next(9)]);
        const tw::test::Image16 repainted = Picture(g);
        g->Redraw();
        ASSERT_EQ(Picture(g).pixels, repainted.pixels) << "step " << step << "\n" << layout;
    }
    delete g;
}

TEST_F(GenericGumpTest, AStaticArtPictureShowsAllItsRows) {
    Image art(4, 3, Rgb555(200, 30, 30));
    tw::datafiles::IndexedPair statics;
    statics.add(0x4000 + 7, tw::datafiles::EncodeStaticArt(art));
    CDHDCache::shutdown();
    tw::test::InstallGumpArt(Art(), &statics);
    CGenericGump* g = Make("{tilepic 2 1 7}");
    ASSERT_EQ(g->width, 6);
    ASSERT_EQ(g->height, 4);
    for (int row = 1; row < 4; ++row)
        EXPECT_NE(g->FramePixels(0)[row * g->pitch + 2], 0) << "row " << row;
    delete g;
}

TEST_F(GenericGumpTest, AKeyRedrawsOnlyItsEntryAndLeavesTheSamePicture) {
    CGenericGump* g = Make(
        "{resizepic 0 0 300 180 90}{gumppic 10 10 1}{checkbox 70 10 3 4 0 1}"
        "{textentry 10 50 120 12 30 4 0}{text 10 30 20 1}",
        {"", "Choose"});
    Click(g, 15, 55);
    ASSERT_EQ(g_focusGump, g);
    const M_WORD* frame = g->FramePixels(0);
    for (int code : {int('a'), int('b'), int('c'), 8}) g->HandleKey(code);
    Click(g, 72, 12);
    EXPECT_EQ(g->FramePixels(0), frame) << "the frame was not made anew";
    const tw::test::Image16 partly = Picture(g);
    g->Redraw();
    EXPECT_EQ(Picture(g).pixels, partly.pixels) << "what a whole redraw shows";
    delete g;
}

std::vector<M_BYTE> GumpMessage(const std::string& layout, std::vector<std::string> texts,
                                int layoutLength = -1, int textCount = -1) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0xB0).u16be(0).u32be(0x0A0B0C0D).u32be(0x77).u32be(100).u32be(0xFFFFFFF0);
    w.u16be(static_cast<M_WORD>(layoutLength < 0 ? layout.size() : layoutLength)).raw(layout);
    w.u16be(static_cast<M_WORD>(textCount < 0 ? texts.size() : textCount));
    for (const std::string& t : texts) {
        w.u16be(static_cast<M_WORD>(t.size()));
        for (char c : t) w.u16be(static_cast<M_BYTE>(c));
    }
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    return m;
}

TEST_F(GenericGumpTest, TheServerMessageOpensTheGumpAndHostileOnesAreDropped) {
    RegisterGumpMessageHandlers();
    struct {
        const char* what;
        std::vector<M_BYTE> message;
        bool opens;
    } const cases[] = {
        {"a whole message", GumpMessage("{text 0 0 5 1}", {"a", "bc"}), true},
        {"no texts", GumpMessage("{gumppic 0 0 1}", {}), true},
        {"layout longer than the message", GumpMessage("{gumppic 0 0 1}", {}, 400), false},
        {"more texts than sent", GumpMessage("{gumppic 0 0 1}", {"a"}, -1, 3), false},
        {"a text longer than the message",
         [] {
             auto m = GumpMessage("{gumppic 0 0 1}", {"abc"});
             m[m.size() - 7] = 0x40;  // the text's character count
             return m;
         }(),
         false},
        {"cut in the header", {0xB0, 0x00, 0x09, 0, 0, 0, 1, 0, 0}, false},
    };
    for (const auto& c : cases) {
        while (CGump* head = g_gumpList) delete head;
        PacketManager::Dispatch(PacketIn(c.message.data(), c.message.size()));
        ASSERT_EQ(g_gumpList != nullptr, c.opens) << c.what;
        if (!c.opens) continue;
        ASSERT_TRUE(g_gumpList->IsGenericGump()) << c.what;
        auto* g = static_cast<CGenericGump*>(g_gumpList);
        EXPECT_EQ(g->serial, 0x0A0B0C0Du);
        EXPECT_EQ(g->gumpId, 0x77u);
        EXPECT_EQ(g->x, 100);
        EXPECT_EQ(g->y, 0) << "a place above the screen (-16) is brought within reach";
    }
    EXPECT_NE(ReportLog().find("cut short"), std::string::npos);
}

TEST_F(GenericGumpTest, AtMostSixteenServerGumpsStayOpenTheOldestClosing) {
    RegisterGumpMessageHandlers();
    for (int i = 0; i < window_caps::Limit(WindowKind::ServerGump) + 3; ++i) {
        std::vector<M_BYTE> m = GumpMessage("{gumppic 0 0 1}", {});
        m[10] = static_cast<M_BYTE>(i);  // the gump id's low byte
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }
    EXPECT_EQ(window_caps::Open(WindowKind::ServerGump).size(), 16u);
    std::vector<int> ids;
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsGenericGump())
            ids.push_back(static_cast<int>(static_cast<CGenericGump*>(g)->gumpId));
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids.front(), 18) << "the newest at the front";
    EXPECT_EQ(ids.back(), 3) << "the three oldest closed";
}

// A gump's picture with its children's, in one list of pixels.
std::vector<M_WORD> QueryPixels(CGump* gump) {
    std::vector<M_WORD> pixels;
    if (const M_WORD* frame = gump->FramePixels(0))
        pixels.assign(frame, frame + static_cast<size_t>(gump->pitch) * gump->height);
    for (CGump* child = gump->firstChild; child; child = child->next) {
        const std::vector<M_WORD> more = QueryPixels(child);
        pixels.insert(pixels.end(), more.begin(), more.end());
    }
    return pixels;
}

// The queries open with the server's prompt, description, entry, limit and
// buttons (the same picture as a query made with them) and answer with its
// serial and id; the hue picker shows the item and answers with its serial
// and echo; the names land in the query that asked for them, ending at
// their NUL or at the message's end.

TEST_F(GenericGumpTest, QueriesHuePickersAndNamesReachTheirDialogs) {
    RegisterGumpMessageHandlers();
    InstallQueryArt(Art());
    // The answers go to a server that reads them.
    tw::test::LoopbackServer server;
    ASSERT_TRUE(connection.Connect(tw::test::LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));
    struct {
        std::vector<M_BYTE> message;
        const char* prompt;
        const char* description;
    } const queries[] = {
        {QueryMessage("Name", "Hello"), "Name", "Hello"},
        // A text ends at its NUL.
        {QueryMessage(std::string("Pr\0ompt", 7), "", -1, 0), "Pr", ""},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.prompt);
        PacketManager::Dispatch(PacketIn(q.message.data(), q.message.size()));
        ASSERT_NE(g_gumpList, nullptr);
        ASSERT_TRUE(g_gumpList->IsStringQueryGump());
        auto* query = static_cast<CStringQueryGump*>(g_gumpList);
        CStringQueryGump* same =
            CStringQueryGump::Create(0x01020304, 5, q.prompt, 1, 2, 30, q.description);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(QueryPixels(query), QueryPixels(same));
        delete same;
        ASSERT_NE(query->Entry(), nullptr);
        EXPECT_EQ(query->Entry()->mode, CInputControlGump::NUMBER);
        EXPECT_EQ(query->Entry()->max, 30);
        query->OnAccept();
        const std::vector<tw::test::Bytes> written = tw::test::PollMessages(server, 1);
        ASSERT_EQ(written.size(), 1u);
        ASSERT_GE(written[0].size(), 10u);
        EXPECT_EQ(tw::test::Bytes(written[0].begin(), written[0].begin() + 10),
                  (tw::test::Bytes{0xAC, 0, written[0][2], 0x01, 0x02, 0x03, 0x04, 0, 5, 1}));
        EXPECT_EQ(g_gumpList, nullptr);
    }

    const std::vector<M_BYTE> hue = {0x95, 0x01, 0x02, 0x03, 0x04, 0x00, 0x07, 0x0B, 0xB8};
    PacketManager::Dispatch(PacketIn(hue.data(), hue.size()));
    ASSERT_NE(g_gumpList, nullptr);
    ASSERT_TRUE(g_gumpList->IsHueGump());
    CGump* picker = g_gumpList;
    CHueGump* same = CHueGump::CreateForServer(0x01020304, 7, 3000);
    CHueGump* other = CHueGump::CreateForServer(0x01020304, 7, 3001);
    EXPECT_EQ(QueryPixels(picker), QueryPixels(same)) << "item 3000 shown";
    EXPECT_NE(QueryPixels(picker), QueryPixels(other));
    delete same;
    delete other;
    tw::test::PollMessages(server, 2);  // their own answers
    delete picker;                      // unanswered: hue 3
    EXPECT_EQ(tw::test::PollMessages(server, 1),
              (std::vector<tw::test::Bytes>{{0x95, 0x01, 0x02, 0x03, 0x04, 0x00, 0x07, 0x00, 3}}));

    CStringQueryGump* asking = CStringQueryGump::Create(1, 2, "Who?", 0, 1, 30, "");
    asking->PutInGump(nullptr);
    const std::vector<M_BYTE> names[] = {
        {0x98, 0x00, 0x0A, 0, 0, 0, 0x42, 'B', 'o', 'b'},  // no terminator
        {0x98, 0x00, 0x0C, 0, 0, 0, 0x42, 'A', 'l', 0, 'z', 'z'},
    };
    const char* const expected[] = {"Bob", "Al"};
    for (int i = 0; i < 2; ++i) {
        CStringQueryGump::nameRequest = asking;
        PacketManager::Dispatch(PacketIn(names[i].data(), names[i].size()));
        EXPECT_EQ(CStringQueryGump::nameRequest, nullptr) << "answered";
        EXPECT_STREQ(asking->mobileName, expected[i]);
        EXPECT_STREQ(asking->Entry()->text, expected[i]);
    }
    delete asking;
    connection.Close();
}

TEST_F(GenericGumpTest, ThePromptMessageIsAnsweredByTheNextLine) {
    RegisterGumpMessageHandlers();
    const M_BYTE prompt[] = {0x9A, 0x00, 0x10, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 0, 0};
    PacketManager::Dispatch(PacketIn(prompt, sizeof prompt));
    EXPECT_TRUE(g_serverPrompt.pending);
    EXPECT_EQ(g_serverPrompt.serial, 7u);
    EXPECT_EQ(g_serverPrompt.id, 9u);
    g_serverPrompt = ServerPrompt();
    const M_BYTE shortPrompt[] = {0x9A, 0x00, 0x07, 0, 0, 0, 7};
    PacketManager::Dispatch(PacketIn(shortPrompt, sizeof shortPrompt));
    EXPECT_FALSE(g_serverPrompt.pending);
}

}  // namespace
