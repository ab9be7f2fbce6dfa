// The chat window, the game-master help chat and the scrolling text popup:
// layout at any size, the drop-down lists and what choosing in them sends,
// the user list, closing, the minimized icon and the picture; the help
// chat's service commands; the drag and the icon both windows share; the
// popup's layout and remembered place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ChatTestSupport.h"
#include "Clock.h"
#include "comm/Chat.h"
#include "comm/ChatGump.h"
#include "comm/GMChatGump.h"
#include "comm/MailGumps.h"
#include "comm/ScrollTextGump.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/datafiles/MailArt.h"

namespace {

using tw::test::Bytes;

class ChatGumpTest : public tw::test::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        RegisterChatHandlers();
    }
    ChatGump* OpenChat() {
        Receive(ControlMessage(1005, "Me", ""));
        EXPECT_TRUE(CGumpManager::pChatGump && CGumpManager::pChatGump->IsChatGump());
        return static_cast<ChatGump*>(CGumpManager::pChatGump);
    }
    static void Receive(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    static void Click(int x, int y) {
        MouseManager::OnLButtonDown(static_cast<short>(x), static_cast<short>(y));
        MouseManager::OnLButtonUp(static_cast<short>(x), static_cast<short>(y));
    }
    // The commands of the 0xB3 messages sent since the last call.
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const Bytes& m : Sent()) {
            if (m.empty() || m[0] != 0xB3 || m.size() < 9) {
                commands.push_back("other");
                continue;
            }
            std::string text;
            for (size_t i = 7; i + 1 < m.size(); i += 2)
                if (m[i] || m[i + 1]) text.push_back(static_cast<char>(m[i + 1]));
            commands.push_back(text);
        }
        return commands;
    }
    static void Type(CGump* target, const std::string& keys) {
        for (char c : keys) target->HandleKey(c);
    }
};

TEST_F(ChatGumpTest, ThePanesKeepTheirLeastSizeAtAnySplit) {
    ChatGump* chat = OpenChat();
    struct Case {
        int width, height, rightColumn, bottomRow;
        int paneWidth, paneHeight;
    } cases[] = {
        {640, 480, 200, 120, 440, 360},
        {200, 200, 190, 150, 34, 90},
        {93, 98, 200, 120, 34, 90},
        {640, 480, 640, 480, 34, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.rightColumn);
        chat->SetSplit(c.rightColumn, c.bottomRow);
        chat->SetSize(c.width, c.height);
        EXPECT_EQ(chat->PaneWidth(), c.paneWidth);
        EXPECT_EQ(chat->PaneHeight(), c.paneHeight);
        EXPECT_EQ(chat->History()->x + chat->History()->width, std::max(c.paneWidth, 19));
        EXPECT_EQ(chat->Input()->y, c.paneHeight + 4);
    }
    // Even smaller than its fixed parts, every part keeps a size.
    chat->SetSize(8, 8);
    for (CGump* part = chat->firstChild; part; part = part->next) {
        EXPECT_GE(part->width, 1);
        EXPECT_GE(part->height, 1);
    }
    // The default window: h = v = 4 (the edges), the arrow 14 x 14.
    chat->SetSplit(ChatGump::kRightColumn, ChatGump::kBottomRow);
    chat->SetSize(640, 480);
    EXPECT_EQ(chat->Title()->x, 18);
    EXPECT_EQ(chat->Title()->width, 422);
    EXPECT_EQ(chat->HistoryBar()->y, 22);
    EXPECT_EQ(chat->HistoryBar()->height, 338);
    EXPECT_EQ(chat->Input()->height, 112);
    EXPECT_EQ(chat->Users()->x, 458);
    EXPECT_EQ(chat->Users()->width, 178);
    EXPECT_EQ(chat->Button(2)->x, 640 - 4 - 14);
    // The splitter moves the panes; the window keeps its size.
    chat->Resize(300, 200, TRUE);
    EXPECT_EQ(chat->RightColumn(), 340);
    EXPECT_EQ(chat->BottomRow(), 280);
    EXPECT_EQ(chat->width, 640);
    EXPECT_EQ(chat->PaneWidth(), 300);
    EXPECT_EQ(chat->Users()->x, 300 + 4 + 14);
}

TEST_F(ChatGumpTest, DropDownsFitInsideTheWindow) {
    ChatGump* chat = OpenChat();
    for (int i = 0; i < 20; ++i)
        chat->AddConference(Wide("Conference number " + std::to_string(i)).data(), FALSE);
    chat->HandleButtonPress(0);
    ChatPopupList* drop = chat->ConferenceDrop();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->x, 0);
    EXPECT_EQ(drop->y, 18);
    EXPECT_EQ(drop->height, 8 + 18 * 11);
    EXPECT_EQ(drop->List()->Count(), 21);
    chat->Resize(200, 150, FALSE);
    EXPECT_LE(drop->width, 200);
    EXPECT_EQ(drop->height, 150 - 4 - 14);
    chat->Resize(60, 30, FALSE);
    EXPECT_GE(drop->height, 1);
    EXPECT_LE(drop->width, 60);
    // A second press on its button closes it; the menu opens at the pane.
    chat->Resize(640, 480, FALSE);
    chat->HandleButtonPress(0);
    EXPECT_EQ(chat->ConferenceDrop(), nullptr);
    chat->HandleButtonPress(1);
    ASSERT_NE(chat->MenuDrop(), nullptr);
    EXPECT_EQ(chat->MenuDrop()->x, chat->PaneWidth());
    EXPECT_EQ(chat->MenuDrop()->List()->Count(), ChatGump::kMenuEntries);
    chat->MenuDrop()->HandleRButtonUp(1, 1);
    EXPECT_EQ(chat->MenuDrop(), nullptr);
}

TEST_F(ChatGumpTest, ChoosingAConferenceJoinsItOrWaitsForItsPassword) {
    ChatGump* chat = OpenChat();
    Receive(ControlMessage(1000, "General", "0"));
    Receive(ControlMessage(1000, "Secret", "1"));
    Receive(ControlMessage(1000, "General", "1"));
    Receive(ControlMessage(1000, "General", "0"));
    Receive(ControlMessage(1001, Narrow(ChatString(0)), ""));
    ASSERT_EQ(chat->Conferences().size(), 3u) << "entry 0 stays; a known name is not added";
    // A server that lists conference after conference fills the list only
    // to its limit.
    for (int i = 0; i < ChatGump::kMaxConferences + 20; ++i)
        Receive(ControlMessage(1000, "Room " + std::to_string(i), "0"));
    EXPECT_EQ(chat->Conferences().size(), static_cast<size_t>(ChatGump::kMaxConferences));
    EXPECT_NE(ReportLog().find("200 conferences are listed; no more are"), std::string::npos);
    for (int i = 0; i < ChatGump::kMaxConferences + 20; ++i)
        Receive(ControlMessage(1001, "Room " + std::to_string(i), ""));
    ASSERT_EQ(chat->Conferences().size(), 3u);
    EXPECT_EQ(Narrow(chat->Conferences()[1].second.data()), "/join \"General\"$");
    EXPECT_EQ(Narrow(chat->Conferences()[2].second.data()), "/join \"Secret\" ");
    Sent();
    // The list's lines, from its top: entry 0, General, Secret.
    auto choose = [&](int line) {
        chat->HandleButtonPress(0);
        Click(18 + 5, 18 + 4 + 18 * line + 5);
        EXPECT_EQ(chat->ConferenceDrop(), nullptr);
    };
    choose(1);
    EXPECT_EQ(Commands(), std::vector<std::string>{"b\"General\""});
    choose(2);
    EXPECT_EQ(Commands(), std::vector<std::string>{});
    EXPECT_EQ(Narrow(chat->Input()->GetText()), "/join \"Secret\" ");
    EXPECT_EQ(g_focusGump, chat);
    Type(chat, "pw\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{"b\"Secret\" pw"});

    // Entry 0 asks for a name and a password: "c", the name, "{pw}".
    choose(0);
    ASSERT_TRUE(g_focusGump && g_focusGump->parent == chat);
    auto* dialog = static_cast<ChatDialog*>(g_focusGump);
    Type(dialog, "Mine");
    dialog->HandleLButtonUp(10, dialog->height - 30);
    Type(dialog, "pw\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{"cMine{pw}"});
    EXPECT_EQ(g_focusGump, chat);
    choose(0);
    Type(g_focusGump, "Open\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{"cOpen"});
}

// A conference's name is the server's own text: joining it gives it back
// whole inside one command message, a line end in it one more unit there.
TEST_F(ChatGumpTest, AConferenceNamesLineEndsStayInsideItsJoinCommand) {
    ChatGump* chat = OpenChat();
    Receive(ControlMessage(1000, "Gen\r\neral", "0"));
    Sent();
    chat->HandleButtonPress(0);
    Click(18 + 5, 18 + 4 + 18 + 5);
    EXPECT_EQ(Commands(), std::vector<std::string>{"b\"Gen\r\neral\""});
}

TEST_F(ChatGumpTest, TheMenuSendsOrAsksForTheArgument) {
    ChatGump* chat = OpenChat();
    Sent();
    auto choose = [&](const char* label) {
        chat->HandleButtonPress(1);
        chat->NotifyParent(Wide(label).data(), chat->MenuDrop());
        EXPECT_EQ(chat->MenuDrop(), nullptr);
    };
    choose("Who is here");
    EXPECT_EQ(Commands(), std::vector<std::string>{"v"});
    // Entry 1 needs an argument; one entry before it does too.
    choose("Ignore user");
    ASSERT_TRUE(g_focusGump && g_focusGump->parent == chat);
    auto* dialog = static_cast<ChatDialog*>(g_focusGump);
    EXPECT_EQ(dialog->Kind(), 3);
    EXPECT_EQ(Narrow(dialog->Message()->GetText()), Narrow(ChatString(97)));
    Type(dialog, "Bob\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{"hBob"});
    // The private message waits for its text.
    choose("Private message");
    Type(g_focusGump, "Ann\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{});
    EXPECT_EQ(Narrow(chat->Input()->GetText()), "/msg Ann ");
    Type(chat, "hello\r");
    EXPECT_EQ(Commands(), std::vector<std::string>{"eAnn hello"});
    // A prompt of a kind that names no menu entry changes nothing.
    for (int kind : {0, 20, 40, -7}) {
        auto* stray = new ChatDialog(chat, kind, Wide("?").data(), Wide("").data(), nullptr);
        Type(stray, "x\r");
        EXPECT_EQ(Commands(), std::vector<std::string>{}) << kind;
        EXPECT_EQ(Narrow(chat->Input()->GetText()), "") << kind;
    }
}

TEST_F(ChatGumpTest, AClickOnAUserStartsAPrivateMessage) {
    ChatGump* chat = OpenChat();
    Receive(ControlMessage(1006, "1Ann", ""));
    Receive(ControlMessage(1006, "2Bob", ""));
    Receive(ControlMessage(1006, "1Ann", ""));
    ASSERT_EQ(chat->Users()->Count(), 2);
    EXPECT_EQ(chat->Users()->Line(0).colour, ChatColorOpsName);
    EXPECT_EQ(chat->Users()->Line(1).colour, ChatColorMutedName);
    // The line under the pointer is shown inverted, the others not.
    ChatTextBox* users = chat->Users();
    auto pixel = [users](int x, int y) { return users->FramePixels(0)[y * users->pitch + x]; };
    MouseManager::SetPos(458 + 5, 22 + 5);
    users->HandleMouseMove(5, 5);
    EXPECT_EQ(pixel(120, 1), 0x7FFF);
    EXPECT_EQ(pixel(120, 19), 0);
    users->HandleMouseMoveAway();
    EXPECT_EQ(pixel(120, 1), 0);
    Click(458 + 5, 22 + 5);
    EXPECT_EQ(Narrow(chat->Input()->GetText()), "/msg Ann ");
    Click(458 + 5, 22 + 18 + 5);
    EXPECT_EQ(Narrow(chat->Input()->GetText()), "/msg Ann Bob");
    Receive(ControlMessage(1007, "Ann", ""));
    EXPECT_EQ(chat->Users()->Count(), 1);
    Receive(ControlMessage(1008, "", ""));
    EXPECT_EQ(chat->Users()->Count(), 0);
    EXPECT_EQ(Narrow(chat->Title()->GetText()), Narrow(ChatString(1)));
}

// Both windows keep the keys in their input through a press on their
// scroll bars' arrows and tracks, and the chat window through a wheel
// step: a line typed across them goes out whole.
TEST_F(ChatGumpTest, BothWindowsKeepTheKeysThroughTheirScrollBars) {
    // A press at (px, py) of a part, on the screen.
    auto press = [](CGump* part, int px, int py) {
        CGump::GumpToScreenCoords(part, &px, &py);
        Click(px, py);
    };
    auto parts = [](ChatScrollBar* bar) {
        return std::vector<std::pair<CGump*, int>>{{bar->Button(0), 2},
                                                   {bar->Button(1), 2},
                                                   {bar, bar->height - bar->Button(1)->height - 2}};
    };

    ChatGump* chat = OpenChat();
    press(chat->Input(), 5, 5);
    ASSERT_EQ(g_focusGump, chat);
    Sent();
    std::string typed;
    for (const auto& [part, y] : parts(chat->HistoryBar())) {
        press(part, 3, y);
        EXPECT_EQ(g_focusGump, chat);
        ASSERT_TRUE(CGumpManager::TypeKey('a'));
        typed += 'a';
    }
    // A wheel step (a press and a release of another button) over the
    // history leaves the keys too.
    int wx = 5, wy = 5;
    CGump::GumpToScreenCoords(chat->History(), &wx, &wy);
    MouseManager::OnRButtonDown(static_cast<short>(wx), static_cast<short>(wy));
    MouseManager::OnRButtonUp(static_cast<short>(wx), static_cast<short>(wy));
    EXPECT_EQ(g_focusGump, chat);
    EXPECT_EQ(Narrow(chat->Input()->GetText()), typed);

    GMChatGump::SetRequest(7, Wide("Helper").data());
    auto* gm = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
    ASSERT_NE(gm, nullptr);
    ServiceRecords();
    press(gm->Input(), 5, 5);
    ASSERT_EQ(g_focusGump, gm);
    for (const auto& [part, y] : parts(gm->Bar())) {
        press(part, 3, y);
        EXPECT_EQ(g_focusGump, gm);
        ASSERT_TRUE(CGumpManager::TypeKey('b'));
    }
    ASSERT_TRUE(CGumpManager::TypeKey('\r'));
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/m 7 Helper bbb\r\n"});
    delete gm;
    ServiceRecords();
}

// A server may name any number of users: the list keeps 3,000 names, the
// bound its costs were measured at.
TEST_F(ChatGumpTest, TheUserListKeepsAtMostThreeThousandNames) {
    ChatGump* chat = OpenChat();
    for (int i = 0; i < 3100; ++i) Receive(ControlMessage(1006, "1u" + std::to_string(i), ""));
    EXPECT_EQ(chat->Users()->Count(), 3000);
}

TEST_F(ChatGumpTest, LinesTakeTheColoursOfTheirKind) {
    ChatGump* chat = OpenChat();
    struct Case {
        Bytes message;
        int colour, second;
    } cases[] = {
        {LineMessage(0, "plain"), ChatColorText, ChatColorName},
        {LineMessage(77, "unknown"), ChatColorText, ChatColorName},
        {LineMessage(3, "op"), ChatColorOpsText, ChatColorOpsName},
        {LineMessage(2, "muted"), ChatColorMutedText, ChatColorMutedName},
        {ControlMessage(37, "0Me", "mine"), ChatColorSelfText, ChatColorSelfName},
        {ControlMessage(24, "Ann", ""), ChatColorSystemMessage, ChatColorSystemMessage},
    };
    for (const Case& c : cases) {
        Receive(c.message);
        const ChatTextBox* history = chat->History();
        const ChatLine& line = history->Line(history->Count() - 1);
        EXPECT_EQ(line.colour, c.colour) << Narrow(line.Text());
        EXPECT_EQ(line.secondColour, c.second) << Narrow(line.Text());
    }
    // The sender's name is the highlighted part of a user's line.
    Receive(ControlMessage(37, "1Ann", "hi"));
    const ChatLine& line = chat->History()->Line(chat->History()->Count() - 1);
    EXPECT_EQ(Narrow(line.Text()), "<Ann>: hi");
    EXPECT_EQ(line.first, 1);
    EXPECT_EQ(line.last, 3);
    EXPECT_STREQ(line.language, "ENU");
}

TEST_F(ChatGumpTest, TheIconLightsWhileMinimizedUntilRestored) {
    ChatGump* chat = OpenChat();
    Receive(ControlMessage(39, "1Ann", "psst"));
    EXPECT_FALSE(chat->IconLit()) << "only a minimized window lights";
    CGump::Minimize(chat);
    Receive(ControlMessage(39, "1Ann", "psst"));
    EXPECT_TRUE(chat->IconLit());
    EXPECT_EQ(chat->GetGumpAt(3, 3, nullptr, 0), chat);
    chat->HandleLButtonDown(3, 3);
    chat->HandleLButtonUp(3, 3);
    EXPECT_TRUE(chat->minimized) << "a single click leaves it minimized";
    chat->HandleLButtonDown(3, 3);
    chat->HandleLButtonUp(3, 3);
    EXPECT_FALSE(chat->minimized);
    EXPECT_FALSE(chat->IconLit());
}

TEST_F(ChatGumpTest, AWindowSavedWithTheDesktopOpensAtItsPlaceAndSplit) {
    SavedChatPlace& place = CGumpManager::chatPlace;
    place.x = 40;
    place.y = 30;
    place.width = 500;
    place.height = 380;
    place.rightColumn = 150;
    place.bottomRow = 100;
    place.minimized = TRUE;
    ChatGump* chat = OpenChat();
    EXPECT_EQ(chat->width, 500);
    EXPECT_EQ(chat->height, 380);
    EXPECT_EQ(chat->RightColumn(), 150);
    EXPECT_EQ(chat->BottomRow(), 100);
    EXPECT_TRUE(chat->minimized);
    EXPECT_EQ(chat->restoreX, 40);
    EXPECT_EQ(chat->restoreY, 30);
    // The name it opened under is the one a restored desktop asks with.
    EXPECT_EQ(Wide("Me"), std::vector<M_WORD>(LastChatName(), LastChatName() + 3));
}

TEST_F(ChatGumpTest, ClosingInTheWorldSaysGoodbye) {
    ChatGump* chat = OpenChat();
    Sent();
    chat->Button(2)->HandleLButtonDown(1, 1);
    chat->Button(2)->HandleLButtonUp(1, 1);
    EXPECT_EQ(CGumpManager::pChatGump, nullptr);
    EXPECT_EQ(Commands(), std::vector<std::string>{"X"});
    // Outside the world, and with a prompt and a drop-down open, nothing.
    doubles.inWorld = FALSE;
    chat = OpenChat();
    chat->HandleButtonPress(0);
    new ChatDialog(chat, -1, Wide("q").data(), Wide("a").data(), Wide("b").data());
    delete chat;
    EXPECT_EQ(Commands(), std::vector<std::string>{});
}

// A line typed and not yet sent is not dropped unasked, in either window:
// the close button asks inside the window; OK closes it, saying goodbye as
// the close always did, once; Cancel keeps the line and the keys in it.
// The question's buttons need their art to be pressed.
class ChatDiscardTest : public ChatGumpTest {
protected:
    std::vector<std::pair<int, tw::datafiles::Image>> Art() override {
        auto art = ChatGumpTest::Art();
        std::set<int> ids;
        for (const auto& [id, image] : art) ids.insert(id);
        for (auto pieces :
             {tw::datafiles::mail::MailFrameArt(), tw::datafiles::mail::MailButtonArt()})
            for (auto& piece : pieces)
                if (!ids.count(piece.first)) art.push_back(std::move(piece));
        return art;
    }
};

TEST_F(ChatDiscardTest, BothWindowsAskBeforeDroppingATypedLine) {
    struct Window {
        CGump* gump;
        ChatTextBox* input;
        CButtonGump* close;
    };
    auto openWindow = [this](bool help) {
        if (!help) {
            ChatGump* chat = OpenChat();
            return Window{chat, chat->Input(), chat->Button(2)};
        }
        GMChatGump::SetRequest(7, Wide("Helper").data());
        auto* gm = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
        EXPECT_NE(gm, nullptr);
        return Window{gm, gm->Input(), gm->CloseButton()};
    };
    auto press = [](CGump* part) {
        int px = part->width / 2, py = part->height / 2;
        CGump::GumpToScreenCoords(part, &px, &py);
        Click(px, py);
    };
    auto question = [](CGump* window) -> MailPromptGump* {
        MailPromptGump* found = nullptr;
        for (CGump* child = window->firstChild; child; child = child->next)
            if (child->IsHTMLGump() &&
                static_cast<MailDialog*>(child)->Kind() == mail_prompt::kDiscard) {
                EXPECT_EQ(found, nullptr) << "one question";
                found = static_cast<MailPromptGump*>(child);
            }
        return found;
    };
    auto isOpen = [](CGump* window) {
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g == window) return true;
        return false;
    };
    // What each window says on closing: the chat command "X", the help
    // chat's command 11.
    auto goodbyes = [this](bool help) {
        if (help) return ServiceRecords();
        std::vector<std::string> said;
        for (const std::string& c : Commands()) said.push_back(c == "X" ? c : "line " + c);
        return said;
    };
    const struct {
        const char* name;
        bool help;
        const char* typed;
        bool ok;
    } cases[] = {
        {"chat, nothing typed", false, "", true},
        {"chat, a line typed, OK", false, "hello", true},
        {"chat, a line typed, Cancel", false, "hello", false},
        {"help chat, nothing typed", true, "", true},
        {"help chat, a line typed, OK", true, "hello", true},
        {"help chat, a line typed, Cancel", true, "hello", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Window w = openWindow(c.help);
        ASSERT_NE(w.gump, nullptr);
        const std::vector<std::string> goodbye{c.help ? "/e 7 Helper\r\n" : "X"};
        press(w.input);
        ASSERT_EQ(g_focusGump, w.gump);
        for (const char* k = c.typed; *k; ++k) ASSERT_TRUE(CGumpManager::TypeKey(*k));
        Sent();
        ServiceRecords();
        press(w.close);
        if (!*c.typed) {
            EXPECT_FALSE(isOpen(w.gump));
            EXPECT_EQ(goodbyes(c.help), goodbye);
            continue;
        }
        // Each window's own failure shows: a case that did not ask goes on
        // to the next.
        if (!isOpen(w.gump)) {
            ADD_FAILURE() << "closed without asking";
            continue;
        }
        EXPECT_TRUE(goodbyes(c.help).empty()) << "nothing said while it asks";
        MailPromptGump* asked = question(w.gump);
        ASSERT_NE(asked, nullptr);
        EXPECT_GE(asked->x, 0);
        EXPECT_GE(asked->y, 0);
        EXPECT_LE(asked->x + asked->width, w.gump->width) << "inside the window";
        EXPECT_LE(asked->y + asked->height, w.gump->height);
        // Asked again, the one question stays.
        press(w.close);
        EXPECT_EQ(question(w.gump), asked);
        if (c.ok) {
            press(asked->Button(3));
            EXPECT_FALSE(isOpen(w.gump));
            EXPECT_EQ(goodbyes(c.help), goodbye) << "the goodbye, once, and not the line";
            continue;
        }
        // Minimized, the window is its icon: the question is neither seen
        // nor pressed, and it is there again when the window is restored.
        int bx = asked->Button(4)->width / 2, by = asked->Button(4)->height / 2;
        CGump::GumpToScreenCoords(asked->Button(4), &bx, &by);
        CGump::Minimize(w.gump);
        EXPECT_NE(CGumpManager::GetGumpAt(bx, by, nullptr, 1), asked->Button(4));
        CGump::Restore(w.gump);
        ASSERT_EQ(question(w.gump), asked);
        press(asked->Button(4));
        ASSERT_TRUE(isOpen(w.gump));
        EXPECT_EQ(question(w.gump), nullptr);
        EXPECT_EQ(Narrow(w.input->GetText()), c.typed);
        EXPECT_EQ(g_focusGump, w.gump) << "the keys where they were";
        ASSERT_TRUE(CGumpManager::TypeKey('!'));
        ASSERT_TRUE(CGumpManager::TypeKey('\r'));
        EXPECT_EQ(goodbyes(c.help),
                  std::vector<std::string>{c.help ? "/m 7 Helper hello!\r\n" : "line ahello!"});
        // Sent, nothing is left to ask about.
        press(w.close);
        EXPECT_FALSE(isOpen(w.gump));
        EXPECT_EQ(goodbyes(c.help), goodbye);
    }
}

// A window made smaller than the question can be read in, in either
// direction or both, grows to hold it, on the screen, even in the screen's
// corner; its Cancel keeps the line.
TEST_F(ChatDiscardTest, ASmallWindowGrowsToHoldTheQuestion) {
    UseScreen(640, 480);
    const struct { int w, h; } sizes[] = {{93, 98}, {93, 300}, {400, 98}};
    for (const bool help : {false, true}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(help ? "help chat " : "chat ") + std::to_string(size.w) +
                         " x " + std::to_string(size.h));
            ChatIconWindow* window = nullptr;
            if (help) {
                GMChatGump::SetRequest(7, Wide("Helper").data());
                window = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
            } else {
                window = OpenChat();
            }
            ASSERT_NE(window, nullptr);
            window->Resize(size.w, size.h, FALSE);
            window->x = 640 - size.w;
            window->y = 480 - size.h;
            window->HandleLButtonUp(10, size.h - 3);
            ASSERT_TRUE(CGumpManager::TypeKey('a'));
            window->CloseByPlayer();
            const int w = std::max(size.w, kDiscardQuestionLeastWidth);
            const int h = std::max(size.h, kDiscardQuestionLeastHeight);
            EXPECT_EQ(window->width, w);
            EXPECT_EQ(window->height, h);
            EXPECT_EQ(window->x, 640 - w);
            EXPECT_EQ(window->y, 480 - h);
            MailPromptGump* asked = nullptr;
            for (CGump* child = window->firstChild; child; child = child->next)
                if (child->IsHTMLGump()) asked = static_cast<MailPromptGump*>(child);
            ASSERT_NE(asked, nullptr);
            EXPECT_GE(asked->width, kDiscardQuestionLeastWidth);
            EXPECT_GE(asked->height, kDiscardQuestionLeastHeight);
            EXPECT_GE(asked->x, 0);
            EXPECT_GE(asked->y, 0);
            EXPECT_LE(asked->x + asked->width, window->width) << "inside the window";
            EXPECT_LE(asked->y + asked->height, window->height);
            if (size.w == 93 && size.h == 98) {
                EXPECT_EQ(std::vector<int>({asked->x, asked->y, asked->width, asked->height}),
                          std::vector<int>({0, 0, window->width, window->height}));
                if (!help) {
                    EXPECT_TRUE(tw::test::MatchesGolden(
                        Picture(window),
                        "shared/base/comm/golden/chat_small_discard_question.png"));
                }
            }
            asked->HandleButtonPress(4);
            EXPECT_EQ(Narrow(window->Input()->GetText()), "a");
            delete window;
        }
    }
    Sent();
    ServiceRecords();
}

TEST_F(ChatGumpTest, TheChatWindowLooksAsItShould) {
    UseScreen(640, 480);
    ChatGump* chat = OpenChat();
    chat->SetSize(420, 300);
    Receive(ControlMessage(1009, "General", ""));
    Receive(ControlMessage(1006, "1Ann", ""));
    Receive(ControlMessage(1006, "0Me", ""));
    Receive(ControlMessage(1006, "2Bob", ""));
    Receive(ControlMessage(4, "Ann", ""));
    Receive(ControlMessage(37, "1Ann", "Hello there"));
    Receive(ControlMessage(37, "0Me", "Hi Ann"));
    Receive(LineMessage(0, "A plain line from the server that is long enough to wrap."));
    Type(chat, "typing");
    chat->HandleLButtonUp(100, 280);
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(chat), "shared/base/comm/golden/chat_window.png"));
    CGump::Minimize(chat);
    Receive(ControlMessage(39, "1Ann", "psst"));
    EXPECT_TRUE(
        tw::test::MatchesGolden(Picture(chat), "shared/base/comm/golden/chat_icon_lit.png"));
}

// ---- The help chat ----

TEST_F(ChatGumpTest, TheHelpChatSpeaksInServiceCommands) {
    GMChatGump::SetRequest(7, Wide("Helper").data());
    auto* gm = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(CGumpManager::pGMChatGump, gm);
    EXPECT_EQ(GMChatGump::Open(0, 0, 640, 480), nullptr) << "one at a time";
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/i 7 Helper\r\n"});
    EXPECT_EQ(Narrow(gm->Title()->GetText()), "TARROWMERE GM CHAT");
    EXPECT_EQ(Narrow(gm->History()->GetText()), "Welcome to Tarrowmere GM chat!");
    gm->HandleLButtonUp(100, 400);
    EXPECT_EQ(g_focusGump, gm);
    Type(gm, "my horse is stuck\r");
    // An empty line: the id, the name and the two blanks between them.
    Type(gm, "\r");
    EXPECT_EQ(ServiceRecords(),
              (std::vector<std::string>{"/m 7 Helper my horse is stuck\r\n", "/m 7 Helper \r\n"}));
    EXPECT_EQ(gm->Input()->Count(), 3);
    // Another gump becoming active leaves the input its caret.
    CGumpManager::SetActiveGump(Open(0, 0, 5, 5));
    EXPECT_GE(gm->Input()->Caret(), 0);
    gm->NotifyParent(Wide("more").data(), gm->History());
    EXPECT_EQ(Narrow(gm->Input()->GetText()), "more");
    EXPECT_EQ(g_focusGump, gm);
    // The game master's lines, at most 256 kept.
    for (int i = 0; i < 300; ++i)
        gm->AddMessage(Wide("line " + std::to_string(i)).data(), 0, -1, -1, nullptr);
    EXPECT_EQ(gm->History()->Count(), 256);
    EXPECT_EQ(Narrow(gm->History()->Line(0).Text()), "line 44");
    EXPECT_EQ(gm->History()->Line(0).colour, ChatColorText);
    delete gm;
    EXPECT_EQ(CGumpManager::pGMChatGump, nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/e 7 Helper\r\n"});
}

// A line the service did not take stays in the input to be sent again,
// and the history says why: with no connection, and while the connection
// is still being made (a line given to it then is lost if the attempt
// fails).
TEST_F(ChatGumpTest, TheHelpChatKeepsALineTheServiceDidNotTake) {
    GMChatGump::SetRequest(7, Wide("Helper").data());
    auto* gm = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
    ASSERT_NE(gm, nullptr);
    ServiceRecords();
    gm->HandleLButtonUp(100, 400);
    Type(gm, "my horse is stuck");
    auto connecting = std::make_unique<tw::test::ConnectingService>();
    ASSERT_TRUE(connecting->sock.IsConnecting());
    for (CGMSSock* notTaking : {static_cast<CGMSSock*>(nullptr), &connecting->sock}) {
        SCOPED_TRACE(notTaking ? "still connecting" : "no connection");
        g_pGMSSock = notTaking;
        Type(gm, "\r");
        g_pGMSSock = &service;
        EXPECT_EQ(connecting->sock.OutputLength(), 0u);
        EXPECT_EQ(Narrow(gm->Input()->GetText()), "my horse is stuck");
        const int last = gm->History()->Count() - 1;
        ASSERT_GE(last, 0);
        EXPECT_EQ(Narrow(gm->History()->Line(last).Text()),
                  "Not sent: the message service is not connected.");
    }
    Type(gm, "\r");
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/m 7 Helper my horse is stuck\r\n"});
    EXPECT_EQ(Narrow(gm->Input()->GetText()), "");
    delete gm;
}

// The title row holds a piece of the scroll track at its left, as the chat
// window's does: the title stands right of it, whole, at every size.
TEST_F(ChatGumpTest, TheHelpChatTitleIsCoveredByNothing) {
    GMChatGump::SetRequest(7, Wide("Helper").data());
    auto* gm = static_cast<GMChatGump*>(GMChatGump::Open(0, 0, 640, 480));
    ASSERT_NE(gm, nullptr);
    for (int w : {640, 300, 93}) {
        gm->Resize(w, 200, 0);
        const ChatTextBox* title = gm->Title();
        ASSERT_GT(title->width, 0);
        for (CGump* c = gm->firstChild; c; c = c->next) {
            if (c == title) continue;
            const bool apart = c->x >= title->x + title->width || c->x + c->width <= title->x ||
                               c->y >= title->y + title->height || c->y + c->height <= title->y;
            EXPECT_TRUE(apart) << c->name << " at (" << c->x << ", " << c->y
                               << ") over the title at (" << title->x << ", " << title->y
                               << "), window width " << w;
        }
    }
    delete gm;
}

TEST_F(ChatGumpTest, TheHelpChatKeepsAtMost255UnitsOfTheName) {
    auto* gm = new GMChatGump(0, 0, 200, 200, 12, Wide(std::string(300, 'n')).data());
    EXPECT_EQ(Narrow(gm->PeerName()), std::string(255, 'n'));
    gm->Resize(93, 98, 0);
    EXPECT_EQ(gm->width, 93);
    EXPECT_GE(gm->History()->height, 1);
    delete gm;
    EXPECT_EQ(ServiceRecords(),
              (std::vector<std::string>{"/i 12 " + std::string(255, 'n') + "\r\n",
                                        "/e 12 " + std::string(255, 'n') + "\r\n"}));
}

// ---- What both windows share ----

M_DWORD s_chatNow = 0;

TEST_F(ChatGumpTest, BothWindowsFollowTheirDragAndRestoreOnADoubleClickOfTheIcon) {
    SetTimeSourceForTests([] { return s_chatNow; });
    s_chatNow = 5000;
    GMChatGump::SetRequest(7, Wide("Helper").data());
    ChatIconWindow* windows[] = {OpenChat(),
                                 static_cast<GMChatGump*>(GMChatGump::Open(100, 100, 300, 200))};
    for (ChatIconWindow* w : windows) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->name);
        const int x = w->x, y = w->y;
        w->HandleLButtonDown(50, 60);
        w->HandleMouseDrag(70, 50);
        w->HandleLButtonUp(70, 50);
        w->HandleMouseDrag(90, 90);
        EXPECT_EQ(w->x, x + 20) << "moved while held, and only then";
        EXPECT_EQ(w->y, y - 10);

        CGump::Minimize(w);
        w->LightIcon();
        EXPECT_TRUE(w->IconLit());
        w->HandleLButtonDown(3, 3);
        w->HandleLButtonUp(3, 3);
        s_chatNow += 251;
        w->Tick();
        w->HandleLButtonDown(3, 3);
        w->HandleLButtonUp(3, 3);
        EXPECT_TRUE(w->minimized) << "two clicks further apart than the double-click time";
        s_chatNow += 250;
        w->Tick();
        w->HandleLButtonDown(3, 3);
        w->HandleLButtonUp(3, 3);
        EXPECT_FALSE(w->minimized);
        EXPECT_FALSE(w->IconLit());
    }
}

// ---- The scrolling text popup ----

TEST_F(ChatGumpTest, ThePopupLaysOutItsTextAndRemembersItsPlace) {
    PopupHelpSticky = FALSE;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "word" + std::to_string(i) + " ";
    auto* popup = new CScrollTextGump(100, 120, 160, 100, Wide(text).data());
    EXPECT_EQ(popup->x, 100);
    EXPECT_EQ(popup->Bar()->x, 4);
    EXPECT_EQ(popup->Bar()->height, 92);
    EXPECT_EQ(popup->Box()->x, 18);
    EXPECT_EQ(popup->Box()->width, 160 - 8 - 14);
    EXPECT_EQ(popup->Box()->height, 92);
    EXPECT_EQ(popup->Box()->Position(), 0) << "the text starts at its top";
    ASSERT_GT(popup->Box()->Range(), 0);
    popup->OnScrollBarStep(1, popup->Bar());
    EXPECT_EQ(popup->Box()->Position(), 18);
    EXPECT_EQ(g_gumpList, popup);
    // Moving it and opening the next with the option on: the moved place.
    popup->HandleLButtonDown(10, 10);
    popup->HandleMouseDrag(40, 30);
    popup->HandleLButtonUp(40, 30);
    EXPECT_EQ(popup->x, 130);
    EXPECT_EQ(popup->y, 140);
    delete popup;
    PopupHelpSticky = TRUE;
    popup = new CScrollTextGump(300, 300, 160, 100, Wide("again").data());
    EXPECT_EQ(popup->x, 130);
    EXPECT_EQ(popup->y, 140);
    popup->SetText(Wide("other").data());
    EXPECT_EQ(popup->Box()->Count(), 1);
    EXPECT_EQ(Narrow(popup->Box()->GetText()), "other");
    delete popup;
    PopupHelpSticky = FALSE;
}

}  // namespace
