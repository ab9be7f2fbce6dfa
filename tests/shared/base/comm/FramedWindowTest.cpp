// The framed window of the HTML and mail windows (placing of its standard
// buttons by class, its boxes under the header rows, its minimum size, its
// icon and its clicks) and the HTML window built on it (the loading page,
// the title from the page, Back through the page history, the goodbye to
// the service).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "comm/ButtonFrameGump.h"
#include "comm/HTMLBox.h"
#include "comm/HTMLGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "support/GoldenImage.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/ChatData.h"
#include "support/doubles/RecordingSound.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;

class RecordingFrame : public CButtonFrameGump {
public:
    std::vector<int> presses;
    void HandleButtonPress(int id) override { presses.push_back(id); }
};

// A solid picture with a darker one-pixel rim, so pieces show where they
// meet.
Image Piece(int w, int h, M_WORD fill) {
    Image image(w, h, fill);
    const M_WORD rim = static_cast<M_WORD>((fill & 0x7BDE) >> 1);
    for (int x = 0; x < w; ++x) image.set(x, 0, rim), image.set(x, h - 1, rim);
    for (int y = 0; y < h; ++y) image.set(0, y, rim), image.set(w - 1, y, rim);
    return image;
}

class FramedWindowTest : public tw::test::ChatTest {
protected:
    tw::doubles::RecordingSound sound;
    tw::ScopedService<SoundManager> installedSound_{&sound};

    std::vector<std::pair<int, Image>> Art() override {
        std::vector<std::pair<int, Image>> art;
        auto add = [&](int id, Image image) {
            for (auto& a : art)
                if (a.first == id) {
                    a.second = std::move(image);
                    return;
                }
            art.emplace_back(id, std::move(image));
        };
        for (auto& a : tw::datafiles::chat::ChatGumpArt()) add(a.first, a.second);
        const M_WORD stone = Rgb555(96, 88, 72), light = Rgb555(160, 150, 120);
        // The top row is 30 high: room for the title above the boxes.
        for (int id = 2600; id <= 2605; ++id)
            add(id, Piece(10, id <= 2602 ? 30 : 10, id == 2604 ? stone : light));
        for (int id = 4002; id <= 4031; ++id)
            add(id, Piece(20, 10, Rgb555(40 + (id - 4002) * 6, 120, 60)));
        add(4000, Piece(16, 16, Rgb555(240, 200, 40)));
        add(4001, Piece(16, 16, Rgb555(120, 120, 120)));
        add(2703, Piece(10, 10, Rgb555(200, 200, 200)));
        for (int id = 2708; id <= 2711; ++id) add(id, Piece(12, 12, Rgb555(200, 60, 60)));
        add(210, Piece(10, 10, Rgb555(250, 250, 250)));
        add(211, Piece(10, 10, Rgb555(60, 60, 60)));
        for (int id = 3500; id <= 3508; ++id)
            add(id, id == 3504 ? Image(4, 4, Rgb555(235, 225, 200))
                               : Piece(4, 4, Rgb555(120, 100, 70)));
        return art;
    }
};

TEST_F(FramedWindowTest, StandardButtonsStandByTheirClass) {
    auto* frame = new RecordingFrame;
    const int order[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1},  {4, 2},  {6, 3},
                            {7, 4}, {8, 5}, {9, 6}, {10, 7}, {11, 8}, {12, 9}};
    for (const auto& b : order) frame->AddFrameButton(b[0], b[1]);
    frame->Resize(400, 300);
    // m = 10 and b = 30 (art 2602), buttons 20 wide: the free width of
    // classes 3 and 4 divides in thirds, that of classes 6-9 in fifths.
    const struct {
        int n, x, y;
    } expected[] = {{0, 390, 290}, {1, 366, 12},   {2, 378, 12},   {3, 15, 270},
                    {4, 190, 270}, {6, 131, 270},  {7, 249, 270},  {8, 365, 270},
                    {9, 85, 270},  {10, 155, 270}, {11, 225, 270}, {12, 295, 270}};
    for (const auto& e : expected) {
        ASSERT_NE(frame->Button(e.n), nullptr) << e.n;
        EXPECT_EQ(frame->Button(e.n)->x, e.x) << "button " << e.n;
        EXPECT_EQ(frame->Button(e.n)->y, e.y) << "button " << e.n;
    }
    // A press of a numbered button reaches the window with its number.
    CButtonGump* reply = frame->Button(7);
    reply->HandleLButtonDown(1, 1);
    reply->HandleLButtonUp(1, 1);
    EXPECT_EQ(frame->presses, std::vector<int>{7});
    delete frame;
}

TEST_F(FramedWindowTest, SizeSnapsToTheMinimumAndAFilledSlotKeepsItsButton) {
    auto* frame = new RecordingFrame;
    CButtonGump* first = frame->AddFrameButton(3, 1);
    EXPECT_EQ(frame->AddFrameButton(3, 5), first);
    EXPECT_EQ(frame->placement[3], 1);
    EXPECT_EQ(frame->AddFrameButton(15, 1), nullptr);
    frame->Resize(100, 50);
    EXPECT_EQ(frame->width, 320);
    EXPECT_EQ(frame->height, 160);
    frame->minWidth = 200;
    frame->Resize(150, 400);
    EXPECT_EQ(frame->width, 200);
    EXPECT_EQ(frame->height, 400);
    delete frame;
}

TEST_F(FramedWindowTest, BoxesStandUnderTheHeaderRows) {
    auto* frame = new RecordingFrame;
    frame->recipientBox = new HTMLBox(frame, 1, HTMLBOX_SINGLE_LINE, FALSE);
    frame->subjectBox = new HTMLBox(frame, 2, HTMLBOX_SINGLE_LINE, FALSE);
    frame->mainBox = new HTMLBox(frame, 3, 0, FALSE);
    frame->SetHeader(CButtonFrameGump::kTo, TRUE, nullptr);
    frame->SetHeader(CButtonFrameGump::kSubject, TRUE, nullptr);
    frame->Resize(400, 300);
    auto place = [](CGump* g) {
        return std::to_string(g->x) + "," + std::to_string(g->y) + " " + std::to_string(g->width) +
               "x" + std::to_string(g->height);
    };
    // Each header box fills its row and no more.
    EXPECT_EQ(place(frame->recipientBox), "120,35 275x23");
    EXPECT_EQ(place(frame->subjectBox), "120,58 275x23");
    EXPECT_EQ(place(frame->mainBox), "5,85 390x180");
    frame->editMain = TRUE;
    frame->SetHeader(CButtonFrameGump::kDate, TRUE, nullptr);
    frame->Resize(400, 300);
    EXPECT_EQ(place(frame->subjectBox), "120,81 275x23");
    EXPECT_EQ(place(frame->mainBox), "5,135 390x54");
    delete frame;
}

int OneUnread() {
    return 1;
}

TEST_F(FramedWindowTest, TheIconShowsUnreadMailAndADoubleClickRestores) {
    auto* frame = new RecordingFrame;
    frame->AddFrameButton(1, 0);
    frame->Resize(320, 160);
    frame->PutInGump(nullptr);
    CGump::Minimize(frame);
    Picture(frame);
    EXPECT_EQ(frame->DrawWidth(), 16);
    const M_WORD grey = ScreenPixel(frame->x + 8, frame->y + 8);
    CButtonFrameGump::CountUnreadMail = &OneUnread;
    Picture(frame);
    EXPECT_NE(ScreenPixel(frame->x + 8, frame->y + 8), grey);
    CButtonFrameGump::CountUnreadMail = nullptr;
    frame->HandleLButtonDown(2, 2);
    frame->HandleLButtonUp(2, 2);
    frame->HandleLButtonDown(2, 2);
    frame->HandleLButtonUp(2, 2);
    EXPECT_FALSE(frame->minimized);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].id, 81);
    // A right click closes the window.
    GumpHandle handle(frame);
    frame->HandleRButtonUp(5, 5);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(FramedWindowTest, HTMLWindowShowsLoadingThenThePageAndItsTitle) {
    VisitedLinks.Reset();
    auto* window = new HTMLGump(10, 20, 100, 100);
    EXPECT_EQ(CGumpManager::pHTMLGump, window);
    EXPECT_EQ(Narrow(window->Title()), "LOADING");
    ASSERT_NE(window->mainBox, nullptr);
    EXPECT_EQ(Narrow(window->mainBox->Document()->runs[0].Text()), "Loading page, please wait...");
    EXPECT_EQ(window->width, 320);
    EXPECT_EQ(window->height, 160);
    EXPECT_EQ(VisitedLinks.count, 1);
    EXPECT_EQ(Narrow(VisitedLinks.slots[0].data()), HTMLGump::kAccountPage);

    window->SetText(
        "<TITLE>Isle News</TITLE><BODY><H1>News</H1><BR>The <B>ferry</B> sails at "
        "<I>dawn</I>.<BQ>Bring a lantern.</BQ><A INT HREF=\"/news/2\">Older news</A></BODY>");
    EXPECT_EQ(Narrow(window->Title()), "Isle News");
    window->Resize(360, 220);
    EXPECT_TRUE(
        tw::test::MatchesGolden(Picture(window), "shared/base/comm/golden/html_window.png"));

    // An internal link asks the service for its page.
    ServiceRecords();
    const HTMLLink& older = window->mainBox->Document()->links[0];
    ASSERT_FALSE(older.rects.empty());
    window->mainBox->HandleLButtonUp(older.rects[0].left + 1, older.rects[0].top + 1);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/g /news/2\r\n"});
    delete window;
    EXPECT_EQ(CGumpManager::pHTMLGump, nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"ECHO: leaving\r\n"});
}

// A link's address comes from the service's page: a line end in it goes
// into the page request, and into the history Back walks, as a blank, so
// that the page adds no command line of its own.
TEST_F(FramedWindowTest, ALinksLineEndsAddNoCommandToItsPageRequest) {
    VisitedLinks.Reset();
    auto* window = new HTMLGump(10, 20, 100, 100);
    window->SetText("<BODY><A INT HREF=\"/news\r\n/d 5\n\">Older news</A></BODY>");
    window->Resize(360, 220);
    ServiceRecords();
    const HTMLLink& older = window->mainBox->Document()->links[0];
    ASSERT_FALSE(older.rects.empty());
    window->mainBox->HandleLButtonUp(older.rects[0].left + 1, older.rects[0].top + 1);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/g /news  /d 5 \r\n"});
    VisitedLinks.Add(ChatTest::Wide("later").data());
    window->HandleButtonPress(HTMLGump::kBackButton);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/g /news  /d 5 \r\n"});
    delete window;
}

TEST_F(FramedWindowTest, BackWalksTheHistoryAndIsDisabledWithoutOne) {
    VisitedLinks.Reset();
    auto* window = new HTMLGump(0, 0, 320, 160);
    ServiceRecords();
    window->UpdateButtons();
    EXPECT_FALSE(window->Button(HTMLGump::kBackButton)->disabled);
    window->HandleButtonPress(HTMLGump::kBackButton);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{std::string("/g ") + HTMLGump::kAccountPage + "\r\n"});
    EXPECT_EQ(VisitedLinks.last, -1);
    window->UpdateButtons();
    EXPECT_TRUE(window->Button(HTMLGump::kBackButton)->disabled);
    window->HandleButtonPress(HTMLGump::kBackButton);
    EXPECT_TRUE(ServiceRecords().empty());
    // Two more pages: Back goes to the one before the newest, then forth.
    VisitedLinks.Add(ChatTest::Wide("b").data());
    VisitedLinks.Add(ChatTest::Wide("c").data());
    window->HandleButtonPress(HTMLGump::kBackButton);
    window->HandleButtonPress(HTMLGump::kBackButton);
    window->HandleButtonPress(HTMLGump::kBackButton);
    EXPECT_EQ(ServiceRecords(), (std::vector<std::string>{"/g b\r\n", "/g c\r\n", "/g b\r\n"}));
    g_pGMSSock = nullptr;
    delete window;
}

}  // namespace
