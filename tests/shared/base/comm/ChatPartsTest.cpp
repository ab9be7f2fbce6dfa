// The parts of the Unicode windows: the text box's scrolling, recycling,
// editing keys and drawing, and the prompt dialog's geometry, focus and
// outcome, reported to a recording owner.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ChatTestSupport.h"
#include "comm/ChatParts.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"

namespace {

using tw::test::Bytes;

// A window that records what its parts report.
class Owner : public ChatDialogBase {
public:
    Owner() : ChatDialogBase(0, 0, nullptr, 1, 400, 300) {
        NewSizedFrame(0, 400, 300);
        PutInGump(nullptr);
    }
    // Marks the owner as closing before the base destructor runs.
    ~Owner() override { closing = TRUE; }
    void OnScrollTo(int position, int range, int boxId) override {
        scrolls.push_back({position, range, boxId});
    }
    // The returned take decides whether the box keeps the typed line: with FALSE the text stays,
    // as the Enter test checks.
    BOOL HandleEnter(const M_WORD* text, CGump*) override {
        calls.push_back("enter " + tw::test::ChatTest::Narrow(text));
        return take;
    }
    void OnDialogCancel(CGump*) override { calls.push_back("cancel"); }
    void OnDialogAccept(CGump*, const M_WORD* a, const M_WORD* b) override {
        std::string call = "accept ";
        call += tw::test::ChatTest::Narrow(a);
        if (b) {
            call += '|';
            call += tw::test::ChatTest::Narrow(b);
        }
        calls.push_back(call);
    }
    // One entry per OnScrollTo call: position, range and the reporting box's id.
    std::vector<std::array<int, 3>> scrolls;
    std::vector<std::string> calls;
    BOOL take = TRUE;
};

class ChatPartsTest : public tw::test::ChatTest {
protected:
    // Each call makes a new owner. The box's id is 7, which OnScrollTo reports, and limit is the
    // number of lines it keeps.
    ChatTextBox* Box(int limit, int w, int h, BOOL wrap = TRUE) {
        owner = new Owner;
        auto* box = new ChatTextBox(owner, wrap, FALSE, limit, 7, 0);
        box->Resize(10, 10, w, h);
        return box;
    }
    void Add(ChatTextBox* box, const std::string& text) {
        // The line gets no highlighted span (-1, -1) and no language.
        box->AddLine(Wide(text).data(), 0x7FFF, 0x7C00, -1, -1, nullptr);
    }
    static void Type(CGump* target, const std::vector<int>& keys) {
        for (int k : keys) target->HandleKey(k);
    }
    static std::vector<int> Keys(const std::string& text) { return {text.begin(), text.end()}; }
    // Rows of the box's frame that hold anything but its background.
    static std::vector<int> InkRows(ChatTextBox* box) {
        std::vector<int> rows;
        // A row counts once its first non-zero pixel is found; pitch is the frame's row stride,
        // which may exceed width.
        for (int y = 0; y < box->height; ++y)
            for (int x = 0; x < box->width; ++x)
                if (box->FramePixels(0)[y * box->pitch + x] != 0) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    Owner* owner = nullptr;
};

TEST_F(ChatPartsTest, NewLinesKeepTheViewAtTheBottomUnlessScrolledUp) {
    ChatTextBox* box = Box(10, 120, 36);
    // The range is the lines' total height less the box's: no lines in a 36-pixel box give 0 - 36
    // = -36.
    EXPECT_EQ(box->Range(), -36);
    Add(box, "one");
    // One 18-pixel line gives 18 - 36 = -18, and the position follows it there.
    EXPECT_EQ(box->Range(), -18);
    EXPECT_EQ(box->Position(), -18);
    // Text shorter than the box lies against its bottom edge.
    const std::vector<int> rows = InkRows(box);
    // The one line fills the lower half of the 36-pixel box, so its first inked row is 18 or
    // lower.
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 18);
    Add(box, "two");
    Add(box, "three");
    // Three lines give 54 - 36 = 18. At the bottom the view follows, and each change reports
    // {position, range, 7}.
    EXPECT_EQ(box->Range(), 18);
    EXPECT_EQ(box->Position(), 18);
    EXPECT_EQ(owner->scrolls.back(), (std::array<int, 3>{18, 18, 7}));
    // Scrolling up one line moves the position from 18 to 0.
    box->ScrollLine(0);
    EXPECT_EQ(box->Position(), 0);
    // A new line raises the range to 72 - 36 = 36, but a view scrolled off the bottom is not
    // moved.
    Add(box, "four");
    EXPECT_EQ(box->Range(), 36);
    EXPECT_EQ(box->Position(), 0) << "scrolled up, the view stays";
    box->ScrollLine(0);
    box->ScrollLine(0);
    EXPECT_EQ(box->Position(), 0) << "not above the top";
    // Five steps down would reach 90, but the position stops at the range, 36.
    for (int i = 0; i < 5; ++i) box->ScrollLine(1);
    EXPECT_EQ(box->Position(), 36) << "not below the bottom";
}

TEST_F(ChatPartsTest, AFullBoxRecyclesItsOldestLine) {
    ChatTextBox* box = Box(3, 120, 36);
    // With a limit of 3, lines "1" and "2" are recycled, leaving "3", "4" and "5"; GetText reads
    // the newest line.
    for (int i = 1; i <= 5; ++i) Add(box, std::to_string(i));
    EXPECT_EQ(box->Count(), 3);
    EXPECT_EQ(Narrow(box->Line(0).Text()), "3");
    EXPECT_EQ(Narrow(box->GetText()), "5");
    // Three kept lines give 3 * 18 - 36 = 18, and the view stays at the bottom.
    EXPECT_EQ(box->Range(), 3 * 18 - 36);
    EXPECT_EQ(box->Position(), box->Range());
    // Scrolled to the top, a recycled line takes its height from the
    // position, which stays at 0.
    ChatTextBox* low = Box(3, 120, 18);
    // Three lines in an 18-pixel box give a range of 54 - 18 = 36.
    for (int i = 1; i <= 3; ++i) Add(low, std::to_string(i));
    low->SetScrollPos(0);
    // Count stays 3, so the range stays 36, and the position, at its floor of 0, does not go below
    // it.
    Add(low, "4");
    EXPECT_EQ(low->Position(), 0);
    EXPECT_EQ(low->Range(), 36);
    // Clearing drops every line, which brings the range back to -36, but the position settles at 0
    // rather than -36.
    box->Clear();
    EXPECT_EQ(box->Count(), 0);
    EXPECT_EQ(box->Range(), -36);
    EXPECT_EQ(box->Position(), 0);
}

TEST_F(ChatPartsTest, ThePositionFollowsTheThumbInSixtyFourBits) {
    ChatTextBox* box = Box(100, 120, 36);
    for (int i = 0; i < 12; ++i) Add(box, "line");
    // Twelve lines in the 36-pixel box give a range of 216 - 36 = 180, at which the view sits.
    ASSERT_EQ(box->Range(), 12 * 18 - 36);
    box->ScrollToFraction(0, 0);
    EXPECT_EQ(box->Position(), 180) << "a range of 0 changes nothing";
    // The thumb's fraction times the range: 50 / 100 * 180 = 90.
    box->ScrollToFraction(50, 100);
    EXPECT_EQ(box->Position(), 90);
    // 2000000000 * 180 does not fit in 32 bits, so the product is taken in 64 bits: 360000000000 /
    // 2100000000 = 171.4, truncated to 171.
    box->ScrollToFraction(2000000000, 2100000000);
    EXPECT_EQ(box->Position(), 171);
    // A box with no lines has a negative range, so the fraction is ignored and the position stays
    // at -36.
    ChatTextBox* empty = Box(5, 120, 36);
    empty->ScrollToFraction(5, 10);
    EXPECT_EQ(empty->Position(), -36) << "a box without a range changes nothing";
}

TEST_F(ChatPartsTest, TheEditingKeys) {
    using B = ChatTextBox;
    // Each case gives the keys typed into an empty line, then the line's text and the caret's
    // index that should result.
    struct Case {
        std::vector<int> keys;
        const char* text;
        int caret;
    } cases[] = {
        {Keys("abc"), "abc", 3},
        {{'a', 'b', 'c', B::kLeft, B::kLeft, 'X'}, "aXbc", 2},
        {{'a', 'b', B::kHome, 'Z'}, "Zab", 1},
        {{'a', 'b', B::kUp, B::kDown, 'Z'}, "abZ", 3},
        {{'a', 'b', B::kLeft, B::kLeft, B::kLeft, B::kEnd, 'Z'}, "abZ", 3},
        {{'a', B::kRight, B::kRight}, "a", 1},
        {{'a', 'b', B::kLeft, B::kBackspace}, "b", 0},
        {{B::kBackspace, 'a'}, "a", 1},
        {{'a', 'b', B::kHome, B::kDelete}, "b", 0},
        {{'a', B::kDelete}, "a", 1},
        {{'a', B::kTab, 'b'}, "ab", 2},
        {{'a', 0x4E2D, 'b'}, "ab", 2},  // no glyph in the font
    };
    // Each case gets a fresh box holding one empty line, and its owner is deleted at the end, so
    // no case sees another's text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChatTextBox* box = Box(1, 150, 18);
        Add(box, "");
        box->ShowCaret();
        Type(box, c.keys);
        EXPECT_EQ(Narrow(box->GetText()), c.text);
        EXPECT_EQ(box->Caret(), c.caret);
        delete owner;
    }
    ChatTextBox* box = Box(1, 150, 18);
    Add(box, "");
    // 1030 keys are typed, but the line stops growing at kMaxInput characters.
    Type(box, std::vector<int>(1030, 'w'));
    EXPECT_EQ(Narrow(box->GetText()), std::string(ChatTextBox::kMaxInput, 'w'));
    // Escape takes the keys away from the box, leaving no gump focused.
    Type(box, {ChatTextBox::kEscape});
    EXPECT_EQ(g_focusGump, nullptr);
}

TEST_F(ChatPartsTest, EnterHandsTheLineToTheOwnerAndStartsAnEmptyOne) {
    ChatTextBox* box = Box(1, 150, 18);
    // The line gets a colour, a highlighted span of 2 to 3 and a language, to see what the fresh
    // line keeps.
    box->AddLine(Wide("").data(), 0x1234, 0x0321, 2, 3, "DEU");
    Type(box, Keys("hi"));
    // Enter hands "hi" to the owner and, because the owner takes it, replaces the line with an
    // empty one.
    Type(box, {ChatTextBox::kEnter});
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"enter hi"}));
    EXPECT_EQ(box->Count(), 1);
    EXPECT_EQ(Narrow(box->GetText()), "");
    EXPECT_EQ(box->Caret(), 0);
    // The new line keeps the old line's colour and span start, but its language is empty.
    EXPECT_EQ(box->Line(0).colour, 0x1234);
    EXPECT_EQ(box->Line(0).first, 2);
    EXPECT_STREQ(box->Line(0).language, "");
    // An owner that does not take it leaves the line.
    owner->take = FALSE;
    Type(box, Keys("no"));
    Type(box, {ChatTextBox::kEnter});
    EXPECT_EQ(Narrow(box->GetText()), "no");
    // A text set with a final "$" goes at once, without the "$".
    owner->take = TRUE;
    // The trailing "$" sends the text to HandleEnter at once with the "$" dropped, and the line is
    // emptied as after a typed Enter.
    box->SetLastText(Wide("/join x$").data());
    EXPECT_EQ(owner->calls.back(), "enter /join x");
    EXPECT_EQ(Narrow(box->GetText()), "");
    // Each call adds to the end of the newest line, so "ab" then "c" gives "abc".
    box->AppendToLast(Wide("ab").data());
    box->AppendToLast(Wide("c").data());
    EXPECT_EQ(Narrow(box->GetText()), "abc");
}

TEST_F(ChatPartsTest, ThePromptsGeometry) {
    struct Case {
        const char* message;
        bool twoInputs;
        bool parent;
        int height, x, y;
    } cases[] = {
        // h = v = 4 (the edge art), B = 16 (the OK art), one 18-pixel row
        // per input and per line of the message.
        {"Short", false, false, 18 + 16 + 16 + 18, 220, 240 - 34},
        {"Short", true, false, 18 + 16 + 16 + 18 + 4 + 18, 220, 240 - 45},
        {"Short", true, true, 90, 200 - 100, 150 - 45},
        // A wrapped message: the height grows by its rows (checked below).
        {"A message long enough to need more than one row of the prompt's width, which is two "
         "hundred pixels less its edges.",
         false, false, 0, 220, 0},
    };
    // Without a parent the prompt centres on the 640 by 480 screen; with an Owner it centres on
    // the owner's 400 by 300 frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        owner = c.parent ? new Owner : nullptr;
        auto* dialog = new ChatDialog(owner, 3, Wide(c.message).data(), Wide("Name:").data(),
                                      c.twoInputs ? Wide("Pass:").data() : nullptr);
        EXPECT_EQ(dialog->width, 200);
        if (c.height == 0) {
            const int rows = dialog->Message()->GetLastHeight();
            EXPECT_GT(rows, 18);
            EXPECT_EQ(rows % 18, 0);
            // The height is the message rows plus 50, which is the one-row case's 68 less its
            // 18-pixel row.
            EXPECT_EQ(dialog->height, rows + 50);
            // The prompt's middle sits at y 240, half the screen's 480 height.
            EXPECT_EQ(dialog->y, 240 - dialog->height / 2);
        } else {
            EXPECT_EQ(dialog->height, c.height);
            EXPECT_EQ(dialog->y, c.y);
        }
        EXPECT_EQ(dialog->x, c.x);
        // m is the height of everything above the inputs' block: 50 for one input and 72 for two,
        // that is 50 plus the 4-pixel gap and the second 18-pixel row.
        const int m = dialog->height - (c.twoInputs ? 72 : 50);
        ChatTextBox* input = dialog->Input(0);
        // The first input starts 8 pixels below that block's top, which is 8 + 18 + 4 + 18 = 48
        // pixels above the OK art's bottom for two inputs.
        EXPECT_EQ(input->y, m + 8);
        EXPECT_EQ(input->height, 18);
        // The inputs end 4 pixels, one edge, before the prompt's 200-pixel width.
        EXPECT_EQ(input->x + input->width, 196);
        if (c.twoInputs) {
            EXPECT_EQ(dialog->Input(1)->y, dialog->height - 8 - 16 - 18);
        }
        // A new prompt takes the keys and gives them to its first input, with the caret at the
        // start.
        EXPECT_EQ(g_focusGump, dialog);
        EXPECT_EQ(dialog->Focused(), input);
        EXPECT_EQ(input->Caret(), 0);
        // An owner is deleted together with its prompt; a parentless prompt is deleted on its own.
        delete (owner ? static_cast<CGump*>(owner) : dialog);
    }
}

TEST_F(ChatPartsTest, AReleaseBelowTheFirstRowFocusesTheSecondInput) {
    owner = new Owner;
    auto* dialog =
        new ChatDialog(owner, 3, Wide("Join").data(), Wide("Name:").data(), Wide("Pass:").data());
    // A release at this y still counts as the first input's row; one pixel lower focuses the
    // second.
    const int below = dialog->Input(0)->y + dialog->Input(0)->height;
    struct Case {
        int y;
        int input;
    } cases[] = {{below + 1, 1}, {below, 0}, {2, 0}, {dialog->height - 2, 1}};
    // Each release focuses one input and gives its caret 0, while the other's caret goes to -1,
    // hidden.
    for (const Case& c : cases) {
        // Releases at y 2 and near the bottom show that the split is by that one line, not by the
        // inputs' own rectangles.
        dialog->HandleLButtonUp(50, c.y);
        EXPECT_EQ(dialog->Focused(), dialog->Input(c.input)) << c.y;
        EXPECT_EQ(dialog->Input(c.input)->Caret(), 0);
        EXPECT_EQ(dialog->Input(1 - c.input)->Caret(), -1);
    }
    auto* single = new ChatDialog(owner, 3, Wide("One").data(), Wide("Name:").data(), nullptr);
    // With one input, a release below its row still focuses that input.
    single->HandleLButtonUp(50, single->height - 3);
    EXPECT_EQ(single->Focused(), single->Input(0));
}

TEST_F(ChatPartsTest, EnterAcceptsWithBothTextsAfterTheKeyIsHandled) {
    owner = new Owner;
    auto* dialog =
        new ChatDialog(owner, 3, Wide("Join").data(), Wide("Name:").data(), Wide("Pass:").data());
    // The keys go to whichever gump has focus, which is the first input at first.
    Type(g_focusGump, Keys("Gen"));
    // This release lands below the first row, so "pw" goes to the second input.
    dialog->HandleLButtonUp(50, dialog->height - 30);
    Type(g_focusGump, Keys("pw"));
    // The key goes where the event pump sends it; the dialog closes once
    // its input has handled it.
    g_focusGump->HandleKey(ChatTextBox::kEnter);
    // The accept call carries both texts, the second after '|', and the dialog leaves its owner's
    // children.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"accept Gen|pw"}));
    EXPECT_EQ(owner->firstChild, nullptr);
}

TEST_F(ChatPartsTest, CancelRightButtonAndOk) {
    struct Case {
        const char* what;
        void (*close)(ChatDialog*);
        const char* call;
    } cases[] = {
        {"right button", [](ChatDialog* d) { d->HandleRButtonUp(5, 5); }, "cancel"},
        {"cancel button", [](ChatDialog* d) { d->HandleButtonPress(0); }, "cancel"},
        {"ok button", [](ChatDialog* d) { d->HandleButtonPress(1); }, "accept x"},
        {"deleted", [](ChatDialog* d) { delete d; }, "cancel"},
    };
    // Each case types one 'x' into the single input and closes the dialog one way; only OK reports
    // it, and deleting counts as a cancel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner = new Owner;
        auto* dialog = new ChatDialog(owner, 3, Wide("Q").data(), Wide("A:").data(), nullptr);
        Type(g_focusGump, {'x'});
        c.close(dialog);
        EXPECT_EQ(owner->calls, std::vector<std::string>{c.call});
        delete owner;
    }
    // No way of closing a prompt with an Owner sends anything to the server.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatPartsTest, ATopLevelPromptSendsTheNameOnlyWhenAccepted) {
    auto* dialog = new ChatDialog(nullptr, -1, Wide("Name?").data(), Wide("Name:").data(), nullptr);
    Type(g_focusGump, Keys("Ann"));
    // A top-level prompt cancelled with the right button sends nothing.
    dialog->HandleRButtonUp(1, 1);
    EXPECT_TRUE(Sent().empty());
    // The second prompt is not kept: Enter closes it and the gump list ends up empty.
    new ChatDialog(nullptr, -1, Wide("Name?").data(), Wide("Name:").data(), nullptr);
    Type(g_focusGump, Keys("Ann"));
    g_focusGump->HandleKey(ChatTextBox::kEnter);
    EXPECT_EQ(g_gumpList, nullptr);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The name message is 64 bytes: 0xB5 and 0, then the name as big-endian 16-bit units with zero
    // padding.
    ASSERT_EQ(sent[0].size(), 64u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 10),
              (Bytes{0xB5, 0, 0, 'A', 0, 'n', 0, 'n', 0, 0}));
}

// A question of the chat window takes the keys from the box being typed
// into and gives them back as it closes, however it closes.  The server's
// own prompt (one without a parent) leaves them in the box, and takes them
// only when nothing has them, to let them go as it closes.
TEST_F(ChatPartsTest, APromptGivesTheKeysBackAsItCloses) {
    owner = new Owner;
    // The typing box has id 2 and a 100 by 20 area, so focus can be handed to it and back.
    auto* typing = new ChatTextBox(owner, TRUE, FALSE, 1, 2, 0);
    typing->Resize(0, 0, 100, 20);
    const std::vector<std::pair<const char*, std::function<void(ChatDialog*)>>> closings = {
        {"Enter", [](ChatDialog* d) { d->HandleKey(ChatTextBox::kEnter); }},
        {"Cancel", [](ChatDialog* d) { d->HandleButtonPress(0); }},
        {"right button", [](ChatDialog* d) { d->HandleRButtonUp(5, 5); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        // Every round starts with the typing box focused, as the owner's prompt expects.
        CGumpManager::SetActiveGump(typing);
        auto* dialog = new ChatDialog(owner, 3, Wide("Q").data(), Wide("A:").data(), nullptr);
        EXPECT_EQ(g_focusGump, dialog);
        close(dialog);
        EXPECT_EQ(g_focusGump, typing);

        // With nothing focused, a parentless prompt takes the keys itself and leaves nothing
        // focused when it closes.
        CGumpManager::DeactivateGump();
        dialog = new ChatDialog(nullptr, 3, Wide("Q").data(), Wide("A:").data(), nullptr);
        EXPECT_EQ(g_focusGump, dialog);
        close(dialog);
        EXPECT_EQ(g_focusGump, nullptr);
    }
    CGumpManager::SetActiveGump(typing);
    // Here the typing box already has the keys, so the parentless prompt leaves them where they
    // are.
    auto* prompt = new ChatDialog(nullptr, 3, Wide("Q").data(), Wide("A:").data(), nullptr);
    EXPECT_EQ(g_focusGump, typing) << "the server's prompt took the keys";
    prompt->HandleButtonPress(0);
    EXPECT_EQ(g_focusGump, typing);
    Sent();
}

TEST_F(ChatPartsTest, TheScrollBarStepsAndReportsItsThumb) {
    owner = new Owner;
    auto* bar = new ChatScrollBar(owner);
    bar->Place(0, 0, 100);
    // The bar is 14 pixels wide, and its lower button sits at 100 - 14 = 86.
    EXPECT_EQ(bar->width, 14);
    EXPECT_EQ(bar->Button(1)->y, 86);
    // Halfway through a range of 100 puts the thumb below the 14-pixel upper button.
    bar->SetPosition(50, 100);
    const int middle = bar->Thumb()->y;
    EXPECT_GT(middle, 14);
    // A range of 0 with a position past it puts the thumb at its lowest place, maxY.
    bar->SetPosition(500, 0);
    EXPECT_EQ(bar->Thumb()->y, bar->Thumb()->maxY) << "clamped to the range";
    bar->SetPosition(-5, 100);
    // A negative position puts the thumb at its highest place, just below the upper button at 14.
    EXPECT_EQ(bar->Thumb()->y, 14);
    // A thumb that holds the mouse when the bar is rebuilt lets it go.
    MouseManager::SetCapture(bar->Thumb());
    // Rebuilding the bar to a height of 60 releases the mouse held by its thumb.
    bar->Place(0, 0, 60);
    EXPECT_EQ(MouseManager::GetCapture(), nullptr);
}

}  // namespace
