// The prompt of the Unicode windows: a message, one or two labelled inputs,
// Cancel and OK.  Without a parent it asks for the chat name and sends it
// when accepted; with one it reports its outcome to the parent.
#include <algorithm>

#include "ProcessFlags.h"
#include "comm/Chat.h"
#include "comm/ChatParts.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "resources/GumpArt.h"

namespace {

ChatTextBox* DialogLine(CGump* owner, const M_WORD* text, int colour) {
    auto* box = new ChatTextBox(owner, TRUE, FALSE, 1, 0, ChatColorDialogBackground);
    box->AddLine(text ? text : kChatEmpty, colour, colour, -1, -1, nullptr);
    return box;
}

}  // namespace

ChatDialog::ChatDialog(CGump* parentGump, int kind, const M_WORD* message, const M_WORD* label1,
                       const M_WORD* label2)
    : ChatDialogBase(0, 0, nullptr, 1, kWidth, 1), kind_(kind) {
    name = "chat dialog";
    pitch = FramePitch(kWidth);
    const int h = GumpArtHeight(kBorderArtH);
    const int v = GumpArtWidth(kBorderArtV);
    const int borderCount = label2 ? 7 : 6;
    const BOOL building = g_chatBoxBuilding;
    g_chatBoxBuilding = TRUE;
    for (int i = 0; i < borderCount; ++i) borders_[i] = new ChatBorder(this);
    cancel_ = new CButtonGump(0, 0, this, CButtonGump::PUSH, CButtonGump::UP,
                              &CGump::ForwardButtonPress, kCancelArt, kCancelPressedArt, 0);
    cancel_->ownerValue = 0;
    cancel_->setOwnerValue = TRUE;
    cancel_->PutInGump(this);
    ok_ = new CButtonGump(0, 0, this, CButtonGump::PUSH, CButtonGump::UP,
                          &CGump::ForwardButtonPress, kOkArt, kOkPressedArt, 0);
    ok_->ownerValue = 1;
    ok_->setOwnerValue = TRUE;
    ok_->PutInGump(this);
    message_ = DialogLine(this, message, kMessageColour);
    label1_ = DialogLine(this, label1, kLabelColour);
    input1_ = DialogLine(this, kChatEmpty, kInputColour);
    if (label2) {
        label2_ = DialogLine(this, label2, kLabelColour);
        input2_ = DialogLine(this, kChatEmpty, kInputColour);
    }
    message_->Resize(v, h, kWidth - 2 * v, 480);
    messageHeight_ = message_->GetLastHeight();
    int total = messageHeight_ + 4 * h + ok_->height + kRowHeight;
    if (label2) total += h + kRowHeight;
    SetHeight(total);
    Layout();
    g_chatBoxBuilding = building;
    for (ChatTextBox* box : {message_, label1_, input1_, label2_, input2_})
        if (box) box->Redraw();

    if (parentGump) {
        x = parentGump->width / 2 - width / 2;
        y = parentGump->height / 2 - height / 2;
    } else {
        x = 320 - width / 2;
        y = 240 - height / 2;
    }
    PutInGump(parentGump);
    // Keys reach the input through the dialog, so that Enter can close it
    // once the input's handling of the key has returned.  A question of the
    // chat window answers the player's own choice there; one the server
    // sends on its own (a top-level prompt) waits for the player to type
    // nowhere else, or to click into it.
    BOOL keys = TRUE;
    if (parentGump)
        keys_.Take(this);
    else
        keys = keys_.Offer(this);
    // The caret shows where the keys go.
    if (keys) Focus(input1_);
}

ChatDialog::~ChatDialog() {
    closing = TRUE;
    const M_WORD* text1 = input1_->GetText();
    const M_WORD* text2 = input2_ ? input2_->GetText() : nullptr;
    if (parent) {
        ChatDialogBase* owner = ChatOwner(parent);
        if (owner && !owner->closing) {
            if (cancelled_)
                owner->OnDialogCancel(this);
            else
                owner->OnDialogAccept(this, text1, text2);
        }
    } else if (!cancelled_ && !g_quitFlag && GameConnectionOpen()) {
        PDSTRUCT packet;
        SendChatOpen(&packet, text1);
        g_pGameSocket->Write(&packet);
    }
    keys_.GiveBack(this);
}

void ChatDialog::SetHeight(int newHeight) {
    NewSizedFrame(0, kWidth, newHeight);
}

void ChatDialog::Layout() {
    const int h = GumpArtHeight(kBorderArtH);
    const int v = GumpArtWidth(kBorderArtV);
    const int W = width, H = height, M = messageHeight_, B = ok_->height;
    int n = 0;
    borders_[n++]->Resize(FALSE, kBorderArtH, 0, 0, W);
    borders_[n++]->Resize(FALSE, kBorderArtH, 0, H - h, W);
    borders_[n++]->Resize(FALSE, kBorderArtH, 0, M + h, W);
    borders_[n++]->Resize(FALSE, kBorderArtH, 0, M + 2 * h + kRowHeight, W);
    if (input2_) borders_[n++]->Resize(FALSE, kBorderArtH, 0, H - 2 * h - B, W);
    borders_[n++]->Resize(TRUE, kBorderArtV, 0, h, H - 2 * h);
    borders_[n++]->Resize(TRUE, kBorderArtV, W - v, h, H - 2 * h);

    message_->Resize(v, h, W - 2 * v, M);
    message_->SetScrollPos(0);
    const int label1Width = label1_->GetTextWidth() + 4;
    label1_->Resize(v, M + 2 * h, label1Width, kRowHeight);
    input1_->Resize(v + label1Width, M + 2 * h, W - v - (v + label1Width), kRowHeight);
    if (input2_) {
        const int row = H - 2 * h - B - kRowHeight;
        const int label2Width = label2_->GetTextWidth() + 4;
        label2_->Resize(v, row, label2Width, kRowHeight);
        input2_->Resize(v + label2Width, row, W - v - (v + label2Width), kRowHeight);
    }
    cancel_->x = W - v - cancel_->width;
    cancel_->y = H - h - B;
    ok_->x = cancel_->x - ok_->width;
    ok_->y = cancel_->y;
}

void ChatDialog::Focus(ChatTextBox* input) {
    if (focused_ && focused_ != input) focused_->KillFocus();
    focused_ = input;
    if (focused_) focused_->ShowCaret();
}

void ChatDialog::HandleLButtonDown(int px, int py) {
    BringToFront(this, g_focusGump == this);
    grabX = px;
    grabY = py;
}

void ChatDialog::HandleLButtonUp(int, int py) {
    CGumpManager::DeactivateGump();
    CGumpManager::SetActiveGump(this);
    const BOOL second = input2_ && py > input1_->y + input1_->height;
    Focus(second ? input2_ : input1_);
    MouseManager::SetCapture(nullptr);
}

void ChatDialog::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

int ChatDialog::HandleKey(int code) {
    if (!focused_) return 0;
    focused_->HandleKey(code);
    if (closeAfterKey_) delete this;
    return 1;
}

void ChatDialog::HandleButtonPress(int id) {
    if (id == 1) cancelled_ = FALSE;
    delete this;
}

BOOL ChatDialog::HandleEnter(const M_WORD*, CGump*) {
    cancelled_ = FALSE;
    // Deleting the dialog here would delete the input whose key handling
    // called this; HandleKey closes it when that handling is done.
    closeAfterKey_ = TRUE;
    return FALSE;
}

void ChatDialog::KillFocus() {
    if (focused_) focused_->KillFocus();
    focused_ = nullptr;
}
