// The game-master help chat window: its parts and the three service
// commands; the icon, the mouse and the keys are ChatIconWindow's.
#include "comm/GMChatGump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "comm/Chat.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "strings/UnicodeString.h"

namespace {

// The arrow art's width sets how far the title and the history start from the left edge, and its
// height sets the title row's height in Layout.
constexpr int kGMArrowArt = ChatScrollBar::kDownArt;
// Lower bound for the split row PH in Layout: with H=150 and a bottom row of 120, H minus the row
// is 30, so PH stays 90 and the input's height falls to its floor of 1.
constexpr int kGMMinPaneHeight = 90;
// The help chat's bar is this much wider than the track art.
constexpr int kGMBarExtra = 2;

// The request that SetRequest keeps and Open hands to the next window; a later SetRequest
// overwrites it.
int s_gmRequestId = 0;
M_WORD s_gmRequestPeer[GMChatGump::kNameUnits] = {};

// Copies a name into a field of kNameUnits: 255 units and a terminator.
void CopyGMName(M_WORD* field, const M_WORD* name) {
    // Stops at a null name, at its terminator or after 255 units, so the field always ends in 0; a
    // null name leaves an empty string.
    int i = 0;
    for (; name && name[i] && i < GMChatGump::kNameUnits - 1; ++i) field[i] = name[i];
    field[i] = 0;
}

// Built at 0,0 inside the owner; Layout moves it to its place.
CButtonGump* GMButton(CGump* owner, GumpCallback callback, int art, int pressedArt) {
    auto* button = new CButtonGump(0, 0, owner, CButtonGump::PUSH, CButtonGump::UP, callback, art,
                                   pressedArt, 0);
    button->PutInGump(owner);
    return button;
}

}  // namespace

void GMChatGump::SetRequest(int requestId, const M_WORD* peerName) {
    s_gmRequestId = requestId;
    CopyGMName(s_gmRequestPeer, peerName);
}

CGump* GMChatGump::Open(int px, int py, int w, int h) {
    // Only one window at a time: while one is registered, no new one is made and the caller gets
    // nullptr.
    if (CGumpManager::pGMChatGump) return nullptr;
    return new GMChatGump(px, py, w, h, s_gmRequestId, s_gmRequestPeer);
}

GMChatGump::GMChatGump(int xIn, int yIn, int w, int h, int requestId, const M_WORD* peerName)
    : ChatIconWindow(xIn, yIn, w, h), requestId_(requestId) {
    name = "GM chat gump";
    CopyGMName(peer_, peerName);
    CGumpManager::pGMChatGump = this;
    // The global flag is saved and held TRUE while the boxes are built and filled, then restored
    // below, so the caller's own value survives.
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    title_ = new ChatTextBox(this, FALSE, FALSE, 1, 0, ChatColorConferenceMenuBackground);
    input_ = new ChatTextBox(this, TRUE, FALSE, 12, 2, ChatColorInputBackground);
    // The history is made with 1 where the title has 0 and the input 2; OnScrollTo moves the bar
    // only for box id 1.
    history_ = new ChatTextBox(this, TRUE, FALSE, 256, 1, ChatColorTextBackground);
    bar_ = new ChatScrollBar(this, kGMBarExtra);
    for (ChatBorder*& b : borders_) b = new ChatBorder(this);
    minimize_ = GMButton(this, &CGump::Minimize, kMinimizeArt, kMinimizePressedArt);
    resizeGrip_ = GMButton(this, &CGump::ResizeGMChatGump, kGripArt, kGripArt);
    close_ = GMButton(this, &CGump::Close, kCloseArt, kClosePressedArt);

    const std::vector<M_WORD> title = Widen("TARROWMERE GM CHAT");
    const std::vector<M_WORD> welcome = Widen("Welcome to Tarrowmere GM chat!");
    title_->AddLine(title.data(), ChatColorSystemMessage, ChatColorSystemMessage, -1, -1, nullptr);
    history_->AddLine(welcome.data(), ChatColorSystemMessage, ChatColorSystemMessage, -1, -1,
                      nullptr);
    input_->AddLine(kChatEmpty, ChatColorInput, ChatColorInput, -1, -1, nullptr);
    g_chatBoxBuilding = building;
    // Layout reaches every border, box and button, so it can run only after all of them exist.
    SetSize(w, h);
    PutInGump(nullptr);
    // Announces the window to the message service with the kept request id and peer name.
    SendCommand(kOpenCommand, nullptr);
}

void GMChatGump::SaveToDesktop(DesktopWriter& writer) {
    writer.AddKeptPlace(DSK_GMCHAT, CGumpManager::gmChatPlace, *this);
}

GMChatGump::~GMChatGump() {
    // The registry is cleared only if it still points at this window; the service then hears the
    // close command.
    closing = TRUE;
    if (CGumpManager::pGMChatGump == this) CGumpManager::pGMChatGump = nullptr;
    SendCommand(kCloseCommand, nullptr);
}

PacketManager::ServiceSend GMChatGump::SendCommand(int code, const M_WORD* line,
                                                   BOOL connectedOnly) {
    // Widen's last unit, the terminator, is dropped so the blank follows the digits: request 42,
    // peer "Ann" and line "hi" give "42 Ann hi" and a closing 0.
    std::vector<M_WORD> text = Widen(std::to_string(requestId_).c_str());
    text.pop_back();
    text.push_back(' ');
    text.insert(text.end(), peer_, peer_ + UnicodeStrlen(peer_));
    if (line) {
        text.push_back(' ');
        text.insert(text.end(), line, line + UnicodeStrlen(line));
    }
    text.push_back(0);
    // Unless HandleEnter asks for a connected service only, the open and close commands pass FALSE
    // here.
    return PacketManager::SendMessageServiceCommand(code, text.data(), connectedOnly);
}

void GMChatGump::AddMessage(const M_WORD* text, int kind, int first, int last,
                            const char* language) {
    // The kind chooses both the text colour and the name colour of the history line.
    const ChatColours colours = ChatKindColours(kind);
    history_->AddLine(text, colours.text, colours.name, first, last, language);
}

// ---- Size and layout ----

void GMChatGump::SetSize(int w, int h) {
    // A size of 0 or less becomes 1; the pitch is worked out from the clamped width.
    width = std::max(w, 1);
    height = std::max(h, 1);
    pitch = FramePitch(width);
    Layout();
}

void GMChatGump::Resize(int w, int h, int) {
    SetSize(w, h);
}

void GMChatGump::Layout() {
    // h is the horizontal edge art's height, v the vertical edge art's width; the borders, boxes
    // and buttons sit inside them.
    const int h = GumpArtHeight(kChatEdgeArtH), v = GumpArtWidth(kChatEdgeArtV);
    const int aw = GumpArtWidth(kGMArrowArt), ah = GumpArtHeight(kGMArrowArt);
    // With W=400, H=300, h=4, v=4 and ah=16, PH=180: the history runs from y=24 for 148 rows and
    // the input from y=184 for 112 rows.
    const int W = width, H = height, PH = std::max(H - bottomRow_, kGMMinPaneHeight);
    // Keeps every length at least 1 when the window is too small for its parts.
    auto len = [](int n) { return std::max(n, 1); };
    borders_[0]->Resize(FALSE, kChatEdgeArtH, 0, 0, len(W));
    borders_[1]->Resize(FALSE, kChatEdgeArtH, 0, H - h, len(W));
    borders_[2]->Resize(FALSE, kChatEdgeArtH, v, ah + h, len(W - 2 * v));
    borders_[3]->Resize(FALSE, kChatEdgeArtH, v, PH, len(W - 2 * v));
    borders_[4]->Resize(TRUE, kChatEdgeArtV, 0, h, len(H - 2 * h));
    borders_[5]->Resize(TRUE, kChatEdgeArtV, W - v, h, len(H - 2 * h));
    borders_[6]->Resize(TRUE, ChatScrollBar::kTrackArt, v, h, len(ah));

    // The grip and the close button sit against the right edge, the minimize button just left of
    // the close button.
    resizeGrip_->x = W - v - resizeGrip_->width;
    resizeGrip_->y = H - h - resizeGrip_->height;
    close_->x = W - v - close_->width;
    close_->y = h;
    minimize_->x = close_->x - minimize_->width;
    minimize_->y = h;

    // The track piece stands at the title row's left edge: the title
    // starts right of it, as the chat window's does, or the piece hides
    // the title's first letters.
    title_->Resize(v + aw, h, len(W - 2 * v - aw - close_->width - minimize_->width), len(ah));
    // Scrolls the title to the end of its range.
    title_->SetScrollPos(title_->Range());
    bar_->Place(v, 2 * h + ah, len(PH - 2 * h - ah));
    history_->Resize(v + aw + 2, 2 * h + ah, len(W - 2 * v - aw - 2), len(PH - 2 * h - ah));
    input_->Resize(v, PH + h, len(W - 2 * v), len(H - PH - 2 * h));
}

// ---- Mouse ----

void GMChatGump::HandleLButtonUp(int px, int py) {
    ChatIconWindow::HandleLButtonUp(px, py);
    // A minimized window takes only the base handling.
    if (minimized) return;
    const BOOL onTitle = px >= title_->x && py >= title_->y && px < title_->x + title_->width &&
                         py < title_->y + title_->height;
    if (!onTitle) Activate();
}

// ---- What the parts report ----

void GMChatGump::NotifyParent(const void* value, CGump*) {
    // A null value is ignored; any text is added to the input's last line and the input is
    // activated.
    if (!value) return;
    input_->AppendToLast(static_cast<const M_WORD*>(value));
    Activate();
}

void GMChatGump::OnScrollTo(int position, int range, int boxId) {
    // The title and the input report too; the bar follows the history.
    if (boxId == 1) bar_->SetPosition(position, range);
}

BOOL GMChatGump::HandleEnter(const M_WORD* text, CGump*) {
    const PacketManager::ServiceSend sent =
        SendCommand(kLineCommand, text ? text : kChatEmpty, TRUE);
    if (sent == PacketManager::ServiceSend::Written) return TRUE;
    // The line stays in the input to be sent again; the history says why.
    const std::vector<M_WORD> why =
        Widen(sent == PacketManager::ServiceSend::NotConnected
                  ? "Not sent: the message service is not connected."
              : sent == PacketManager::ServiceSend::TooLong
                  ? "Not sent: the line is too long."
                  : "Not sent: the message service is busy; press Enter again in a moment.");
    history_->AddLine(why.data(), ChatColorSystemMessage, ChatColorSystemMessage, -1, -1, nullptr);
    return FALSE;
}

void GMChatGump::OnScrollBarMoved(int position, int range, CGump*) {
    // The bar's position within its range picks the history's scroll fraction.
    history_->ScrollToFraction(position, range);
}

void GMChatGump::OnScrollBarStep(int direction, CGump*) {
    history_->ScrollLine(direction);
}
