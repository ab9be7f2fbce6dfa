// The chat window: its parts and their layout, the conference and command
// lists, what the numbered messages do to it, the mouse and the minimized
// icon.
#include "comm/ChatGump.h"

#include <algorithm>

#include "Clock.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHooks.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "resources/GumpArt.h"
#include "strings/UnicodeString.h"

namespace {

constexpr int kBorderH = 2700, kBorderV = 2701, kTrack = ChatScrollBar::kTrackArt;
constexpr M_WORD kEmpty[1] = {0};

std::vector<M_WORD> Copy(const M_WORD* text) {
    const int n = text ? UnicodeStrlen(text) : 0;
    std::vector<M_WORD> copy(text, text + n);
    copy.push_back(0);
    return copy;
}

void Append(std::vector<M_WORD>& to, const M_WORD* text) {
    to.pop_back();
    for (; text && *text; ++text) to.push_back(*text);
    to.push_back(0);
}

CButtonGump* Button(CGump* owner, GumpCallback callback, int art, int pressedArt, int id) {
    auto* button = new CButtonGump(0, 0, owner, CButtonGump::PUSH, CButtonGump::UP, callback, art,
                                   pressedArt, 0);
    button->ownerValue = id;
    button->setOwnerValue = TRUE;
    button->PutInGump(owner);
    return button;
}

BOOL InWorldAndConnected() {
    return tw::Service<GumpSession>::IsInstalled() && tw::Service<GumpSession>::Get().IsInWorld() &&
           GameConnectionOpen();
}

}  // namespace

// ---- The drop-down list ----

ChatPopupList::ChatPopupList(CGump* owner, const std::vector<std::vector<M_WORD>>& texts,
                             int background)
    : ChatDialogBase(0, 0, nullptr, 1, 1, 1), count_(static_cast<int>(texts.size())) {
    name = "chat drop-down";
    for (ChatBorder*& b : borders_) b = new ChatBorder(this);
    bar_ = new ChatScrollBar(this);
    list_ = new ChatTextBox(this, FALSE, TRUE, 2048, 0, background);
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    for (const std::vector<M_WORD>& text : texts) {
        list_->AddLine(text.data(), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
        widest_ = std::max(widest_, list_->GetTextWidth() - 4);
    }
    g_chatBoxBuilding = building;
    PutInGump(owner);
    Fit();
}

ChatPopupList::~ChatPopupList() {
    closing = TRUE;
    ChatDialogBase* owner = ChatOwner(parent);
    if (owner && !owner->closing) owner->NotifyParent(nullptr, this);
}

void ChatPopupList::Fit() {
    const int h = ChatArtHeight(kBorderH), v = ChatArtWidth(kBorderV);
    const int aw = ChatArtWidth(ChatScrollBar::kDownArt);
    const int ah = ChatArtHeight(ChatScrollBar::kDownArt);
    int w = widest_ + 2 * v + 4 + aw;
    int hgt = 2 * h + ChatTextBox::kStep * std::min(count_, kVisibleRows);
    hgt = std::max(hgt, 2 * ah + ChatArtHeight(ChatScrollBar::kThumbArt) + 2 * h);
    if (parent) {
        w = std::min(w, parent->width);
        hgt = std::min(hgt, parent->height - h - ah);
    }
    w = std::max(w, 1);
    hgt = std::max(hgt, 1);
    width = w;
    height = hgt;
    pitch = FramePitch(w);
    borders_[0]->Resize(FALSE, kBorderH, 0, 0, w);
    borders_[1]->Resize(FALSE, kBorderH, 0, hgt - h, w);
    borders_[2]->Resize(TRUE, kBorderV, 0, h, std::max(hgt - 2 * h, 1));
    borders_[3]->Resize(TRUE, kBorderV, w - v, h, std::max(hgt - 2 * h, 1));
    bar_->Resize(v, h, std::max(hgt - 2 * h, 1));
    list_->Resize(v + bar_->width, h, std::max(w - 2 * v - bar_->width, 1),
                  std::max(hgt - 2 * h, 1));
    list_->SetScrollPos(0);
}

BOOL ChatPopupList::HitTest(int px, int py) {
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

void ChatPopupList::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

void ChatPopupList::OnScrollTo(int position, int range, int) {
    bar_->SetPosition(position, range);
}

void ChatPopupList::OnScrollBarMoved(int position, int range, CGump*) {
    list_->ScrollToFraction(position, range);
}

void ChatPopupList::OnScrollBarStep(int direction, CGump*) {
    list_->ScrollLine(direction);
}

// ---- The window ----

ChatGump::ChatGump(int xIn, int yIn, int w, int h, const M_WORD* chatName)
    : ChatDialogBase(xIn, yIn, nullptr, 2, w, h), chatName_(Copy(chatName)) {
    name = "chat gump";
    ChatWindow::Register(this, this);
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    title_ = new ChatTextBox(this, FALSE, FALSE, 1, 0, ChatColorConferenceMenuBackground);
    label_ = new ChatTextBox(this, FALSE, FALSE, 1, 1, ChatColorCommandMenuBackground);
    input_ = new ChatTextBox(this, TRUE, FALSE, 12, 3, ChatColorInputBackground);
    users_ = new ChatTextBox(this, FALSE, TRUE, 3000, 4, ChatColorUserListBackground);
    history_ = new ChatTextBox(this, TRUE, FALSE, 256, 2, ChatColorTextBackground);
    historyBar_ = new ChatScrollBar(this);
    usersBar_ = new ChatScrollBar(this);
    for (ChatBorder*& b : borders_) b = new ChatBorder(this);
    // The buttons come last, in front of the boxes they overlap.
    minimize_ = ::Button(this, &CGump::Minimize, kMinimizeArt, kMinimizePressedArt, 0);
    resizeGrip_ = ::Button(this, &CGump::ResizeChatWindow, kGripArt, kGripArt, 0);
    splitterGrip_ = ::Button(this, &CGump::ResizeChatPane, kGripArt, kGripArt, 0);
    close_ = ::Button(this, &CGump::Close, kCloseArt, kClosePressedArt, 0);
    conferenceButton_ = ::Button(this, &CGump::ForwardButtonPress, kDropArt, kDropPressedArt, 0);
    menuButton_ = ::Button(this, &CGump::ForwardButtonPress, kDropArt, kDropPressedArt, 1);

    title_->AddLine(ChatString(1), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
    label_->AddLine(ChatString(2), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
    input_->AddLine(kEmpty, ChatColorInput, ChatColorInput, -1, -1, nullptr);
    history_->AddLine(ChatString(94), ChatColorSystemMessage, ChatColorSystemMessage, -1, -1,
                      nullptr);
    conferences_.emplace_back(Copy(ChatString(0)), Copy(kEmpty));
    for (const auto& entry : kMenu)
        menu_.emplace_back(Copy(ChatString(entry[0])), Copy(ChatString(entry[1])));

    int iconWidth = 0, iconHeight = 0;
    GetGumpArtSize(kIconArt, &iconWidth, &iconHeight);
    if (iconWidth > 0 && iconHeight > 0) {
        NewFrameBlock(1, iconWidth, iconHeight);
        DrawIcon(kIconArt);
    }
    minimizedWidth = std::max(iconWidth, 1);
    minimizedHeight = std::max(iconHeight, 1);
    g_chatBoxBuilding = building;
    SetSize(w, h);
    PutInGump(nullptr);
}

ChatGump::~ChatGump() {
    closing = TRUE;
    ChatWindow::Unregister(this);
    if (InWorldAndConnected()) {
        const M_WORD quit[2] = {'X', 0};
        WriteChatCommand(quit);
    }
}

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

void ChatGump::DrawIcon(int art) {
    M_WORD* pixels = FramePixels(1);
    if (!pixels) return;
    const int w = FrameWidth(1), h = FrameHeight(1);
    std::fill_n(pixels, static_cast<size_t>(FramePitch(w)) * h, M_WORD{0});
    DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, FramePitch(w), w, h));
}

// ---- Size and layout ----

int ChatGump::PaneWidth() const {
    return std::max(width - rightColumn_, kMinPaneWidth);
}

int ChatGump::PaneHeight() const {
    return std::max(height - bottomRow_, kMinPaneHeight);
}

void ChatGump::SetSize(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    pitch = FramePitch(width);
    LayoutBorders();
    LayoutChildren();
}

void ChatGump::SetSplit(int rightColumn, int bottomRow) {
    rightColumn_ = rightColumn;
    bottomRow_ = bottomRow;
    LayoutBorders();
    LayoutChildren();
}

void ChatGump::LayoutBorders() {
    const int h = ChatArtHeight(kBorderH), v = ChatArtWidth(kBorderV);
    const int ah = ChatArtHeight(kDropArt);
    const int W = width, H = height, PW = PaneWidth(), PH = PaneHeight();
    // A window smaller than its fixed parts still gives every part a size.
    auto len = [](int n) { return std::max(n, 1); };
    borders_[0]->Resize(FALSE, kBorderH, 0, 0, len(W));
    borders_[1]->Resize(FALSE, kBorderH, 0, H - h, len(W));
    borders_[2]->Resize(FALSE, kBorderH, v, ah + h, len(W - 2 * v));
    borders_[3]->Resize(FALSE, kBorderH, v, PH, len(PW - v));
    borders_[4]->Resize(TRUE, kBorderV, 0, h, len(H - 2 * h));
    borders_[5]->Resize(TRUE, kBorderV, W - v, h, len(H - 2 * h));
    borders_[6]->Resize(TRUE, kBorderV, PW, h, len(H - 2 * h));
    borders_[7]->Resize(TRUE, kTrack, v, h, len(ah));
    borders_[8]->Resize(TRUE, kTrack, PW + v, h, len(ah));
}

void ChatGump::LayoutChildren() {
    const int h = ChatArtHeight(kBorderH), v = ChatArtWidth(kBorderV);
    const int aw = ChatArtWidth(kDropArt), ah = ChatArtHeight(kDropArt);
    const int W = width, H = height, PW = PaneWidth(), PH = PaneHeight();
    auto len = [](int n) { return std::max(n, 1); };

    resizeGrip_->x = W - v - resizeGrip_->width;
    resizeGrip_->y = H - h - resizeGrip_->height;
    splitterGrip_->x = PW - splitterGrip_->width;
    splitterGrip_->y = PH - splitterGrip_->height;
    close_->x = W - v - close_->width;
    close_->y = h;
    minimize_->x = close_->x - minimize_->width;
    minimize_->y = h;
    conferenceButton_->x = v;
    conferenceButton_->y = h;
    menuButton_->x = PW + v;
    menuButton_->y = h;

    title_->Resize(v + aw, h, len(PW - v - aw), len(ah));
    title_->SetScrollPos(title_->Range());
    label_->Resize(PW + v + aw, h, len(minimize_->x - (PW + v + aw)), len(ah));
    historyBar_->Resize(v, 2 * h + ah, len(PH - 2 * h - ah));
    history_->Resize(v + historyBar_->width, 2 * h + ah, len(PW - v - historyBar_->width),
                     len(PH - 2 * h - ah));
    input_->Resize(v, PH + h, len(PW - v), len(H - PH - 2 * h));
    usersBar_->Resize(PW + v, 2 * h + ah, len(H - 3 * h - ah));
    users_->Resize(PW + v + usersBar_->width, 2 * h + ah, len(W - v - (PW + v + usersBar_->width)),
                   len(H - 3 * h - ah));
    users_->SetScrollPos(0);
    if (menuDrop_) menuDrop_->x = PW;
}

void ChatGump::Resize(int w, int h, int splitter) {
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
    if (conferenceDrop_) conferenceDrop_->Fit();
    if (menuDrop_) menuDrop_->Fit();
}

// ---- Drawing and hits ----

CGump* ChatGump::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    if (!HitTest(px, py)) return nullptr;
    if (minimized) return this;
    return CGump::GetGumpAt(px, py, excluded, flag);
}

void ChatGump::DrawContents(const RECT& dirty) {
    if (minimized) {
        DrawFrameOnScreen(1, dirty);
        return;
    }
    CGump::DrawContents(dirty);
}

BOOL ChatGump::HitTest(int px, int py) {
    if (minimized) {
        const M_WORD* icon = FramePixels(1);
        const int w = FrameWidth(1);
        if (!icon || px < 0 || py < 0 || px >= w || py >= FrameHeight(1)) return FALSE;
        return icon[static_cast<size_t>(py) * FramePitch(w) + px] != 0;
    }
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

// ---- Mouse and keys ----

void ChatGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    dragging_ = TRUE;
    grabX = px;
    grabY = py;
    if (minimized) {
        if (clickState_ == 0) {
            clickState_ = 1;
            firstClick_ = GetTimeMs();
        } else {
            clickState_ = 2;
        }
    }
}

void ChatGump::HandleMouseDrag(int px, int py) {
    if (!dragging_) return;
    RECT moved{0, 0, 0, 0};
    MoveBy(px - grabX, py - grabY, TRUE, moved, TRUE);
}

void ChatGump::Tick() {
    if (clickState_ == 1 &&
        GetTimeMs() - firstClick_ > static_cast<M_DWORD>(GetDoubleClickTime())) {
        clickState_ = 0;
        if (dragging_) pendingClick_ = TRUE;
    }
}

void ChatGump::HandleLButtonUp(int px, int py) {
    dragging_ = FALSE;
    pendingClick_ = FALSE;
    MouseManager::SetCapture(nullptr);
    if (clickState_ == 2) {
        clickState_ = 0;
        if (minimized) {
            Restore(this);
            iconLit_ = FALSE;
            DrawIcon(kIconArt);
        }
    }
    if (minimized) return;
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

int ChatGump::HandleKey(int code) {
    return input_->HandleKey(code);
}

void ChatGump::KillFocus() {
    input_->KillFocus();
}

void ChatGump::Activate() {
    CGumpManager::SetActiveGump(this);
    input_->ShowCaret();
}

void ChatGump::HandleButtonPress(int id) {
    ToggleDrop(id);
}

void ChatGump::ToggleDrop(int which) {
    const int h = ChatArtHeight(kBorderH), ah = ChatArtHeight(kDropArt);
    ChatPopupList*& drop = which == 0 ? conferenceDrop_ : menuDrop_;
    if (drop) {
        delete drop;  // its destructor clears the pointer
        return;
    }
    std::vector<std::vector<M_WORD>> texts;
    for (const auto& entry : which == 0 ? conferences_ : menu_) texts.push_back(entry.first);
    auto* list = new ChatPopupList(
        this, texts,
        which == 0 ? ChatColorConferenceMenuBackground : ChatColorCommandMenuBackground);
    list->x = which == 0 ? 0 : PaneWidth();
    list->y = ah + h;
    drop = list;
}

// ---- What the parts report ----

void ChatGump::NotifyParent(const void* value, CGump* sender) {
    if (!value) {
        if (sender == conferenceDrop_) conferenceDrop_ = nullptr;
        if (sender == menuDrop_) menuDrop_ = nullptr;
        return;
    }
    const auto* text = static_cast<const M_WORD*>(value);
    BOOL dialog = FALSE;
    if (sender == conferenceDrop_) {
        for (size_t i = 0; i < conferences_.size(); ++i) {
            if (UnicodeStrcmp(conferences_[i].first.data(), text) != 0) continue;
            if (i == 0) {
                new ChatDialog(this, -1, ChatString(18), ChatString(19), ChatString(20));
                dialog = TRUE;
            } else {
                input_->SetLastText(conferences_[i].second.data());
            }
            break;
        }
        if (conferenceDrop_) delete conferenceDrop_;
    } else if (sender == menuDrop_) {
        int needArgument = 0;
        for (size_t i = 0; i < menu_.size(); ++i) {
            const std::vector<M_WORD>& command = menu_[i].second;
            const BOOL immediate = command.size() >= 2 && command[command.size() - 2] == '$';
            if (UnicodeStrcmp(menu_[i].first.data(), text) == 0) {
                if (immediate) {
                    input_->SetLastText(command.data());
                } else {
                    new ChatDialog(this, static_cast<int>(2 * i + 1), ChatString(96 + needArgument),
                                   kEmpty, nullptr);
                    dialog = TRUE;
                }
                break;
            }
            if (!immediate) ++needArgument;
        }
        if (menuDrop_) delete menuDrop_;
    } else if (sender == users_) {
        if (input_->GetText()[0] == 0) {
            std::vector<M_WORD> line = Copy(ChatString(68));
            Append(line, text);
            const M_WORD blank[2] = {' ', 0};
            Append(line, blank);
            input_->SetLastText(line.data());
        } else {
            input_->AppendToLast(text);
        }
    }
    if (!dialog) Activate();
}

void ChatGump::OnScrollTo(int position, int range, int boxId) {
    if (boxId == 2) historyBar_->SetPosition(position, range);
    if (boxId == 4) usersBar_->SetPosition(position, range);
}

BOOL ChatGump::HandleEnter(const M_WORD* text, CGump* sender) {
    return SendChatLine(this, text, sender);
}

void ChatGump::OnScrollBarMoved(int position, int range, CGump* bar) {
    if (bar == historyBar_) history_->ScrollToFraction(position, range);
    if (bar == usersBar_) users_->ScrollToFraction(position, range);
}

void ChatGump::OnScrollBarStep(int direction, CGump* bar) {
    if (bar == historyBar_) history_->ScrollLine(direction);
    if (bar == usersBar_) users_->ScrollLine(direction);
}

void ChatGump::OnDialogAccept(CGump* dialog, const M_WORD* text1, const M_WORD* text2) {
    const int kind = static_cast<ChatDialog*>(dialog)->Kind();
    if (kind == -1) {
        std::vector<M_WORD> command{'c', 0};
        Append(command, text1);
        if (text2 && text2[0]) {
            const M_WORD open[2] = {'{', 0}, close[2] = {'}', 0};
            Append(command, open);
            Append(command, text2);
            Append(command, close);
        }
        WriteChatCommand(command.data());
    } else if (kind >= 1 && kind < 2 * static_cast<int>(menu_.size())) {
        std::vector<M_WORD> line = menu_[static_cast<size_t>(kind / 2)].second;
        Append(line, text1);
        const M_WORD blank[2] = {' ', 0}, send[2] = {'$', 0};
        Append(line, kind == 1 ? blank : send);
        input_->SetLastText(line.data());
    }
    Activate();
}

// ---- The numbered messages ----

void ChatGump::AddText(const M_WORD* text, int kind, int first, int last, const char* language) {
    const ChatColours colours = ChatKindColours(kind);
    history_->AddLine(text, colours.text, colours.name, first, last, language);
}

void ChatGump::AddConference(const M_WORD* conference, BOOL needsPassword) {
    const M_WORD ending = needsPassword ? ' ' : '$';
    for (auto& entry : conferences_) {
        if (UnicodeStrcmp(entry.first.data(), conference) != 0) continue;
        if (entry.second.size() >= 2) entry.second[entry.second.size() - 2] = ending;
        return;
    }
    std::vector<M_WORD> command = Copy(ChatString(65));
    const M_WORD quote[2] = {'"', 0}, end[2] = {ending, 0};
    Append(command, quote);
    Append(command, conference);
    Append(command, quote);
    Append(command, end);
    conferences_.emplace_back(Copy(conference), std::move(command));
}

void ChatGump::RemoveConference(const M_WORD* conference) {
    for (size_t i = 1; i < conferences_.size(); ++i) {
        if (UnicodeStrcmp(conferences_[i].first.data(), conference) != 0) continue;
        conferences_.erase(conferences_.begin() + static_cast<long>(i));
        return;
    }
}

void ChatGump::SetUser(const M_WORD* user, int kind) {
    const int colour = kind == 1 || kind == 3 ? ChatColorOpsName
                       : kind == 2            ? ChatColorMutedName
                                              : ChatColorName;
    users_->SetOrAddLine(user, colour, colour, -1, -1, nullptr);
}

void ChatGump::RemoveUser(const M_WORD* user) {
    users_->RemoveLine(user);
}

void ChatGump::ClearUsers() {
    users_->Clear();
    title_->AddLine(ChatString(1), ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
}

void ChatGump::SetConference(const M_WORD* conference) {
    title_->AddLine(conference, ChatColorMenuOption, ChatColorMenuOption, -1, -1, nullptr);
}

void ChatGump::AddUserLine(const char* language, int kind, int number, const M_WORD* user,
                           const M_WORD* message) {
    int first = -1, last = -1;
    const std::vector<M_WORD> text =
        FormatChatText(ChatString(number + 20), user, message, &first, &last);
    AddText(text.data(), kind, first, last, language);
}

void ChatGump::LightIcon() {
    if (!minimized || iconLit_) return;
    iconLit_ = TRUE;
    DrawIcon(kLitIconArt);
}

// ---- Opening ----

void OpenChatWindow(const M_WORD* chatName) {
    if (CGump* open = CGumpManager::pChatGump) {
        CGump::BringToFront(open, 0);
        return;
    }
    new ChatGump(0, 0, 640, 480, chatName);
}
