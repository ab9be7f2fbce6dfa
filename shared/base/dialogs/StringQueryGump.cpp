/*
 * Shows the server's text query and sends its single answer. Create checks that the art exists,
 * and the constructor draws the prompt and description into frame 0. It then adds an entry for the
 * text or number kinds, an OK button and, when flagged, a Cancel button, and lends the keyboard
 * out. Enter, Escape and both buttons end in Answer, which replies through Reply and then deletes
 * the dialog. Reply's answered_ guard keeps the reply to one message, even after AnswerClose. The
 * static nameRequest links a query to a pending mobile-name answer, and the destructor clears it.
 */
#include "dialogs/StringQueryGump.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"

namespace {

constexpr int kStringQueryGumpFont = 2, kStringQueryGumpEntryFont = 1, kStringQueryGumpHue = 902;
// The entry's art, and its frames while the pointer is over it and while it
// is selected.
constexpr int kStringQueryGumpEntryArt = 1141, kStringQueryGumpEntryHoverArt = 1142,
              kStringQueryGumpEntrySelectedArt = 1143;
constexpr int kStringQueryGumpButtonY = 190;
constexpr int kStringQueryGumpOkArt = 1147, kStringQueryGumpOkPressed = 1148,
              kStringQueryGumpOkHover = 1149;
constexpr int kStringQueryGumpCancelArt = 1144, kStringQueryGumpCancelPressed = 1145,
              kStringQueryGumpCancelHover = 1146;
constexpr int kStringQueryGumpKeyEnter = 13, kStringQueryGumpKeyEscape = 27;

}  // namespace

// Null while no query waits for a name; the destructor resets it when it points at the closing
// query.
CStringQueryGump* CStringQueryGump::nameRequest = nullptr;

CStringQueryGump* CStringQueryGump::Create(M_DWORD dialogId, M_WORD parentId, const char* prompt,
                                           M_BYTE flags, M_BYTE kind, M_DWORD maximum,
                                           const char* description) {
    // A non-positive result counts as missing art, so no half-drawn dialog opens.
    if (GetGumpArtSize(kArt, nullptr, nullptr) <= 0) {
        TWReport::warning(
            "CStringQueryGump::CStringQueryGump: gump art %d is missing; not opened.\n", kArt);
        return nullptr;
    }
    return new CStringQueryGump(dialogId, parentId, prompt, flags, kind, maximum, description);
}

CStringQueryGump::CStringQueryGump(M_DWORD dialogId, M_WORD parentId, const char* prompt,
                                   M_BYTE flags, M_BYTE kind, M_DWORD maximum,
                                   const char* description)
    : CGump(kX, kY, nullptr, nullptr, 1, 0, 0),
      dialogId_(dialogId),
      parentId_(parentId),
      kind_(kind),
      flags_(flags) {
    name = "string query gump";
    GetGumpArtSize(kArt, &width, &height);
    pitch = FramePitch(width);
    // If the frame cannot be allocated, the dialog still opens, but without its art or text.
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        const BlitTarget frame(pixels, pitch, width, height);
        DrawGumpArt(CopySpanTransparent, kArt, 0, 0, frame);
        // A null prompt or description draws as an empty string; the prompt wraps 120 pixels short
        // of the right edge, the description 60.
        FontManager::DrawstringBuf(60, 50, kStringQueryGumpFont, kStringQueryGumpHue,
                                   prompt ? prompt : "", width - 120, frame, 0, 0, FALSE);
        FontManager::DrawstringBuf(60, 125, kStringQueryGumpFont, kStringQueryGumpHue,
                                   description ? description : "", width - 60, frame, 0, 0, FALSE);
    }
    // Other kinds get no entry, and their reply carries empty text.
    if (kind == kTextEntry || kind == kNumberEntry) {
        // The server's maximum is a character count for text and the
        // largest value for a number; each is kept to what the field holds.
        const int max =
            kind == kTextEntry
                ? static_cast<int>(std::min<M_DWORD>(maximum, CInputControlGump::MAX_TEXT))
                : static_cast<int>(std::min<M_DWORD>(maximum, INT_MAX));
        entry_ = new CInputControlGump(
            CInputControlGump::SizedFromArt{}, 60, 130, this, kStringQueryGumpEntryArt, 0,
            kind == kTextEntry ? CInputControlGump::TEXT : CInputControlGump::NUMBER, max,
            kStringQueryGumpEntryFont, kStringQueryGumpHue, TRUE, FALSE, 0);
        entry_->hoverArt = kStringQueryGumpEntryHoverArt;
        entry_->selectedArt = kStringQueryGumpEntrySelectedArt;
        entry_->leftMargin = 12;
        entry_->topMargin = 5;
        entry_->PutInGump(this);
        entry_->RedrawText();
    }
    // With Cancel, OK sits at x 117 and Cancel at 204; without it, OK alone sits at 161.
    const BOOL cancel = (flags & kCancelFlag) != 0;
    auto* ok = new CButtonGump(cancel ? 117 : 161, kStringQueryGumpButtonY, this, CButtonGump::PUSH,
                               CButtonGump::UP, &CGump::StringQueryOkay, kStringQueryGumpOkArt,
                               kStringQueryGumpOkPressed, 0);
    ok->hoverArt = kStringQueryGumpOkHover;
    ok->PutInGump(this);
    if (cancel) {
        auto* no = new CButtonGump(204, kStringQueryGumpButtonY, this, CButtonGump::PUSH,
                                   CButtonGump::UP, &CGump::StringQueryCancel,
                                   kStringQueryGumpCancelArt, kStringQueryGumpCancelPressed, 0);
        no->hoverArt = kStringQueryGumpCancelHover;
        no->PutInGump(this);
    }
    // Without an entry the dialog takes the keys itself, so Enter and Escape still reach
    // HandleKey.
    keys_.Offer(entry_ ? static_cast<CGump*>(entry_) : this);
}

CStringQueryGump::~CStringQueryGump() {
    if (nameRequest == this) nameRequest = nullptr;
    keys_.GiveBack(this);
}

void CStringQueryGump::Answer(M_BYTE response) {
    // Reply runs before the delete because it reads the entry and the ids.
    Reply(response);
    delete this;
}

void CStringQueryGump::AnswerClose() {
    // Unlike Answer this does not delete; it only sends the cancel.
    Reply(0);
}

void CStringQueryGump::Reply(M_BYTE response) {
    // A second Answer, or an Answer after AnswerClose, sends nothing more.
    if (answered_) return;
    answered_ = TRUE;
    // The zeroed buffer makes the text empty when there is no entry.
    char text[CInputControlGump::TEXT_SIZE] = {};
    if (entry_) {
        // A number entry holding 42 sends "42"; text longer than the buffer is cut by snprintf.
        if (entry_->mode == CInputControlGump::NUMBER)
            snprintf(text, sizeof text, "%d", entry_->value);
        else
            snprintf(text, sizeof text, "%s", entry_->text);
    }
    PDSTRUCT packet;
    PacketManager::BuildStringQueryReply(&packet, dialogId_, parentId_, response, text);
    WriteToOpenGame(&packet, "CGump::StringQueryOkay");
}

void CStringQueryGump::OnAccept() {
    Answer(1);
}

void CStringQueryGump::OnCancel() {
    // Without a Cancel button, Escape does nothing and the query stays open.
    if (flags_ & kCancelFlag) Answer(0);
}

int CStringQueryGump::HandleKey(int code) {
    if (code == kStringQueryGumpKeyEnter) {
        OnAccept();
        return 1;
    }
    if (code == kStringQueryGumpKeyEscape) {
        OnCancel();
        return 1;
    }
    // Zero tells the caller the key was not used.
    return 0;
}

BOOL CStringQueryGump::HitTest(int px, int py) {
    // Points outside the art's box are rejected before the art's own pixel test.
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    return GumpArtHitTest(kArt, px, py) != 0;
}

void CStringQueryGump::HandleLButtonDown(int, int) {
    BringToFront(this, 0);
    held_ = TRUE;
}

void CStringQueryGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

// The right button only releases capture, so the query cannot be right-clicked away.
void CStringQueryGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

BOOL CStringQueryGump::AnswerNameRequest(const char* name) {
    CStringQueryGump* query = nameRequest;
    if (!query) return FALSE;
    // Cleared before filling, so a second name message finds no query and returns FALSE.
    nameRequest = nullptr;
    // The name is cut to 29 characters to fit the field.
    snprintf(query->mobileName, sizeof query->mobileName, "%s", name ? name : "");
    if (CInputControlGump* entry = query->Entry()) {
        entry->SetText(query->mobileName);
        entry->RedrawText();
    }
    return TRUE;
}

// Any other callback is ignored.
void CStringQueryGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::StringQueryOkay)
        Answer(1);
    else if (which == DialogCallback::StringQueryCancel)
        Answer(0);
}
