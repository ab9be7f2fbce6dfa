// The chat window: its parts and their layout, and what a release on its
// panes opens; the icon, the mouse and the keys are ChatIconWindow's.
#include "comm/ChatGump.h"

#include <algorithm>

#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "net/ClientSock.h"
#include "resources/GumpArt.h"
#include "strings/UnicodeString.h"

namespace {

// The chat window's two vertical strips beside the drop buttons use the scroll bar's track art, so
// they match the bars below them.
constexpr int kChatTrackArt = ChatScrollBar::kTrackArt;

// Every chat button starts at 0,0 and is placed by LayoutChildren; the id stored as owner value is
// what HandleButtonPress receives, so the conference button gives 0 and the menu button 1, both
// passed on to ToggleDrop.
CButtonGump* ChatButton(CGump* owner, GumpCallback callback, int art, int pressedArt, int id) {
    auto* button = new CButtonGump(0, 0, owner, CButtonGump::PUSH, CButtonGump::UP, callback, art,
                                   pressedArt, 0);
    button->ownerValue = id;
    button->setOwnerValue = TRUE;
    // Putting the button into the owner after the boxes makes it a later child, drawn in front of
    // them.
    button->PutInGump(owner);
    return button;
}

// The quit command is written only when the app service exists, the player is in the world and the
// game connection is open; otherwise the close sends nothing.
BOOL ChatInWorldAndConnected() {
    return tw::Service<GumpsToApp>::IsInstalled() && GumpsToApp::Get().IsInWorld() &&
           GameConnectionOpen();
}

}  // namespace

// ---- The window ----

ChatGump::ChatGump(int xIn, int yIn, int w, int h, const M_WORD* chatName)
    : ChatIconWindow(xIn, yIn, w, h), chatName_(ChatCopy(chatName)) {
    name = "chat gump";
    // Registering before any part exists lets the chat messages find this window as soon as it is
    // built.
    ChatWindow::Register(this, this);
    // The previous value of the building flag is kept and put back at the end, so a window built
    // while another build is under way does not clear its flag.
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    // The fifth argument matches the box ids that OnScrollTo tests: 2 for the history and 4 for
    // the user list.
    title_ = new ChatTextBox(this, FALSE, FALSE, 1, 0, ChatColorConferenceMenuBackground);
    label_ = new ChatTextBox(this, FALSE, FALSE, 1, 1, ChatColorCommandMenuBackground);
    input_ = new ChatTextBox(this, TRUE, FALSE, 12, 3, ChatColorInputBackground);
    users_ = new ChatTextBox(this, FALSE, TRUE, 3000, 4, ChatColorUserListBackground);
    history_ = new ChatTextBox(this, TRUE, FALSE, 256, 2, ChatColorTextBackground);
    historyBar_ = new ChatScrollBar(this);
    usersBar_ = new ChatScrollBar(this);
    for (ChatBorder*& b : borders_) b = new ChatBorder(this);
    // The buttons come last, in front of the boxes they overlap.
    minimize_ = ChatButton(this, &CGump::Minimize, kMinimizeArt, kMinimizePressedArt, 0);
    resizeGrip_ = ChatButton(this, &CGump::ResizeChatWindow, kGripArt, kGripArt, 0);
    splitterGrip_ = ChatButton(this, &CGump::ResizeChatPane, kGripArt, kGripArt, 0);
    close_ = ChatButton(this, &CGump::Close, kCloseArt, kClosePressedArt, 0);
    conferenceButton_ = ChatButton(this, &CGump::ForwardButtonPress, kDropArt, kDropPressedArt, 0);
    menuButton_ = ChatButton(this, &CGump::ForwardButtonPress, kDropArt, kDropPressedArt, 1);

    // Each box gets a first line at once; the title's line is replaced in view by later conference
    // names, since LayoutChildren scrolls the title to its last line.
    title_->AddLine(ChatString(1), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
    label_->AddLine(ChatString(2), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
    input_->AddLine(kChatEmpty, ChatColorInput, ChatColorInput, -1, -1, nullptr);
    history_->AddLine(ChatString(94), ChatColorSystemMessage, ChatColorSystemMessage, -1, -1,
                      nullptr);
    // Entry 0 of the conference list has an empty command: NotifyParent opens the new-conference
    // prompt for it instead of copying a command, and RemoveConference never removes it.
    conferences_.emplace_back(ChatCopy(ChatString(0)), ChatCopy(kChatEmpty));
    for (const auto& entry : kMenu)
        menu_.emplace_back(ChatCopy(ChatString(entry[0])), ChatCopy(ChatString(entry[1])));
    g_chatBoxBuilding = building;
    // The size is set only once every part exists, because SetSize lays out all borders and
    // children.
    SetSize(w, h);
    // A null parent makes the chat window a top-level gump.
    PutInGump(nullptr);
}

void ChatGump::SaveToDesktop(DesktopWriter& writer) {
    // Only the manager's own chat window writes its place, with the pane split, to the desktop.
    if (this == CGumpManager::pChatGump) writer.KeepChatPlace(*this, RightColumn(), BottomRow());
}

ChatGump::~ChatGump() {
    // The flag goes up first so that parts deleted after this point do not report into a window
    // being torn down.
    closing = TRUE;
    ChatWindow::Unregister(this);
    if (ChatInWorldAndConnected()) {
        const M_WORD quit[2] = {'X', 0};
        WriteChatCommand(quit);
    }
}

// Any value other than 0, 1 or 2 returns the minimize button.
CButtonGump* ChatGump::Button(int which) const {
    switch (which) {
        case 0:
            return conferenceButton_;
        case 1:
            return menuButton_;
        case 2:
            return close_;
        default:
            return minimize_;
    }
}

// ---- Size and layout ----

int ChatGump::PaneWidth() const {
    // The left panes take what the right column leaves, never less than 34 pixels: width 640 with
    // column 200 gives 440, width 200 gives 34.
    return std::max(width - rightColumn_, kMinPaneWidth);
}

// Likewise, height 480 with bottom row 120 gives 360 for the history pane, never less than 90.
int ChatGump::PaneHeight() const {
    return std::max(height - bottomRow_, kMinPaneHeight);
}

// The size is clamped to at least 1 and the frame pitch recomputed for the new width before
// anything is laid out.
void ChatGump::SetSize(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    pitch = FramePitch(width);
    LayoutBorders();
    LayoutChildren();
}

// The split is stored as given; PaneWidth and PaneHeight apply the minimums when it is used.
void ChatGump::SetSplit(int rightColumn, int bottomRow) {
    rightColumn_ = rightColumn;
    bottomRow_ = bottomRow;
    LayoutBorders();
    LayoutChildren();
}

void ChatGump::LayoutBorders() {
    // h is the thickness of a horizontal edge, v of a vertical edge, ah the height of the drop
    // buttons' row.
    const int h = GumpArtHeight(kChatEdgeArtH), v = GumpArtWidth(kChatEdgeArtV);
    const int ah = GumpArtHeight(kDropArt);
    const int W = width, H = height, PW = PaneWidth(), PH = PaneHeight();
    // A window smaller than its fixed parts still gives every part a size.
    auto len = [](int n) { return std::max(n, 1); };
    // Borders 0 and 1 are the top and bottom edges, 2 runs under the button row, and 3 separates
    // the history from the input at the pane height.
    borders_[0]->Resize(FALSE, kChatEdgeArtH, 0, 0, len(W));
    borders_[1]->Resize(FALSE, kChatEdgeArtH, 0, H - h, len(W));
    borders_[2]->Resize(FALSE, kChatEdgeArtH, v, ah + h, len(W - 2 * v));
    borders_[3]->Resize(FALSE, kChatEdgeArtH, v, PH, len(PW - v));
    // Borders 4 and 5 are the outer left and right edges, and 6 is the splitter line at the pane
    // width.
    borders_[4]->Resize(TRUE, kChatEdgeArtV, 0, h, len(H - 2 * h));
    borders_[5]->Resize(TRUE, kChatEdgeArtV, W - v, h, len(H - 2 * h));
    borders_[6]->Resize(TRUE, kChatEdgeArtV, PW, h, len(H - 2 * h));
    // Borders 7 and 8 lie under the conference and menu buttons, which were created later and so
    // cover them.
    borders_[7]->Resize(TRUE, kChatTrackArt, v, h, len(ah));
    borders_[8]->Resize(TRUE, kChatTrackArt, PW + v, h, len(ah));
}

void ChatGump::LayoutChildren() {
    const int h = GumpArtHeight(kChatEdgeArtH), v = GumpArtWidth(kChatEdgeArtV);
    const int aw = GumpArtWidth(kDropArt), ah = GumpArtHeight(kDropArt);
    const int W = width, H = height, PW = PaneWidth(), PH = PaneHeight();
    auto len = [](int n) { return std::max(n, 1); };

    // Both grips sit in the lower right corner of their area: the resize grip inside the outer
    // edges, the splitter grip where the splitter meets the history/input separator.
    resizeGrip_->x = W - v - resizeGrip_->width;
    resizeGrip_->y = H - h - resizeGrip_->height;
    splitterGrip_->x = PW - splitterGrip_->width;
    splitterGrip_->y = PH - splitterGrip_->height;
    // Close sits at the top right inside the edge and minimize just left of it; the label box then
    // stretches up to minimize.
    close_->x = W - v - close_->width;
    close_->y = h;
    minimize_->x = close_->x - minimize_->width;
    minimize_->y = h;
    conferenceButton_->x = v;
    conferenceButton_->y = h;
    menuButton_->x = PW + v;
    menuButton_->y = h;

    title_->Resize(v + aw, h, len(PW - v - aw), len(ah));
    // Scrolling to the full range keeps the title's last added line, the current conference, in
    // view after any resize.
    title_->SetScrollPos(title_->Range());
    label_->Resize(PW + v + aw, h, len(minimize_->x - (PW + v + aw)), len(ah));
    // The history bar and box start below the button row and its edge (2h + ah) and end at the
    // pane height; the input fills the space between that separator and the bottom edge.
    historyBar_->Place(v, 2 * h + ah, len(PH - 2 * h - ah));
    history_->Resize(v + historyBar_->width, 2 * h + ah, len(PW - v - historyBar_->width),
                     len(PH - 2 * h - ah));
    input_->Resize(v, PH + h, len(PW - v), len(H - PH - 2 * h));
    // The user list and its bar take the right column down to the bottom edge, and the list
    // returns to its top on every layout.
    usersBar_->Place(PW + v, 2 * h + ah, len(H - 3 * h - ah));
    users_->Resize(PW + v + usersBar_->width, 2 * h + ah, len(W - v - (PW + v + usersBar_->width)),
                   len(H - 3 * h - ah));
    users_->SetScrollPos(0);
    // An open menu drop-down follows the splitter, as ToggleDrop placed it at the pane width.
    if (menuDrop_) menuDrop_->x = PW;
}

void ChatGump::Resize(int w, int h, int splitter) {
    // With the splitter, w and h are where the splitter grip was taken, so the right column and
    // bottom row become what remains: width 640 and w 400 give a right column of 240.
    if (splitter) {
        rightColumn_ = width - w;
        bottomRow_ = height - h;
    } else {
        width = std::max(w, 1);
        height = std::max(h, 1);
        pitch = FramePitch(width);
    }
    LayoutBorders();
    LayoutChildren();
    // Open drop-downs are refitted, since their size is limited by the owner's size.
    if (conferenceDrop_) conferenceDrop_->Fit();
    if (menuDrop_) menuDrop_->Fit();
}

// ---- Mouse ----

void ChatGump::HandleLButtonUp(int px, int py) {
    // The base ends any drag and handles the icon's double click first; nothing else happens while
    // the window is still minimized.
    ChatIconWindow::HandleLButtonUp(px, py);
    if (minimized) return;
    // Part positions are in the window's coordinates, the same as px and py.
    auto inside = [px, py](CGump* g) {
        return px >= g->x && py >= g->y && px < g->x + g->width && py < g->y + g->height;
    };
    if (inside(title_)) {
        ToggleDrop(0);
    } else if (inside(label_)) {
        ToggleDrop(1);
    } else {
        Activate();
    }
}

void ChatGump::HandleButtonPress(int id) {
    ToggleDrop(id);
}

void ChatGump::ToggleDrop(int which) {
    const int h = GumpArtHeight(kChatEdgeArtH), ah = GumpArtHeight(kDropArt);
    // A reference to the member, so that assigning the new list below fills the right pointer.
    ChatPopupList*& drop = which == 0 ? conferenceDrop_ : menuDrop_;
    if (drop) {
        delete drop;  // its destructor clears the pointer
        return;
    }
    std::vector<std::vector<M_WORD>> texts;
    // Only the names go into the list; the command texts stay in the window and are looked up
    // again by name when a line is chosen.
    for (const auto& entry : which == 0 ? conferences_ : menu_) texts.push_back(entry.first);
    auto* list = new ChatPopupList(
        this, texts,
        which == 0 ? ChatColorConferenceMenuBackground : ChatColorCommandMenuBackground);
    // The conference list opens at the left edge, the menu at the splitter, both just below the
    // button row.
    list->x = which == 0 ? 0 : PaneWidth();
    list->y = ah + h;
    drop = list;
}
