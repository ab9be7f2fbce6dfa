// The Unicode windows of the communication dialogs and the parts they are
// built from (ChatParts.h) share one base, ChatDialogBase: eight further
// virtual operations through which a part reports to the window that owns
// it, and mouse defaults that hand presses, releases and drags up to the
// owner so that passive parts act as part of their window.
//
// A part never names its owner's class: it calls these operations on its
// parent, found through ChatOwner().  A window that is closing raises its
// closing flag first, so that the parts it deletes do not report into a
// window half torn down.
//
// ChatDialog is the small prompt built on it: a wrapped message, one or two
// labelled single-line inputs and the buttons Cancel and OK.
//
// ChatIconWindow (ChatIconWindow.h), the base of the chat window and the
// help chat, is built on it too.
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "gumps/KeyboardLoan.h"

class ChatTextBox;
class ChatBorder;
class CButtonGump;

class ChatDialogBase : public CGump {
public:
    ChatDialogBase(int x, int y, CGump* parent, int frameCount, int width, int height);
    ~ChatDialogBase() override;

    // Passed up to the parent in its coordinates; nothing without a parent.
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL UsesPixelHitTest() override { return FALSE; }
    BOOL IsChatControl() override { return TRUE; }
    // The gump manager's deactivation ends keyboard input in a part that
    // answers IsChatDialog.
    void Deactivate() override;
    virtual BOOL IsChatDialog() { return TRUE; }

    // The operations a part calls on its owner, with their defaults.
    // value: the sender's own meaning (a list box sends the clicked line's
    // text, as a const M_WORD*).
    virtual void NotifyParent(const void* value, CGump* sender);
    virtual void OnScrollTo(int position, int range, int boxId);
    // TRUE: the text was taken and the box starts a new empty line.
    virtual BOOL HandleEnter(const M_WORD* text, CGump* sender);
    virtual void OnScrollBarMoved(int position, int range, CGump* bar);
    // direction 0 up, 1 down.
    virtual void OnScrollBarStep(int direction, CGump* bar);
    virtual void OnDialogCancel(CGump* dialog);
    // text2 is null for a one-input dialog.
    virtual void OnDialogAccept(CGump* dialog, const M_WORD* text1, const M_WORD* text2);
    virtual void KillFocus() {}
    // A prompt this window opened was answered (kind, text, chosen index);
    // TRUE when it was taken.  A window that opens only the discard question
    // takes every answer as it comes.
    virtual BOOL OnPromptResult(int kind, const M_WORD* text, int index) {
        (void)kind;
        (void)text;
        (void)index;
        return TRUE;
    }

    // The gump as a Unicode window, or null when it is not one (or is no
    // longer one: a gump inside CGump's own destructor answers as a CGump).
    static ChatDialogBase* ChatOwner(CGump* gump);

    // Raised by a window's destructor before it deletes its parts.
    BOOL closing = FALSE;

protected:
    // Moves the window back onto the play screen when it reaches past an
    // edge (a window larger than the screen keeps its top left corner on it).
    void KeepOnScreen();
    // Copies the frame's pixels to the screen inside dirty, pixel 0
    // transparent (the minimized icons).
    void DrawFrameOnScreen(int frame, const RECT& dirty);
    // A whole new frame block of width x height, the gump's size with it.
    void NewSizedFrame(int index, int width, int height);
};

class ChatDialog : public ChatDialogBase {
public:
    static constexpr int kWidth = 200;
    static constexpr int kRowHeight = 18;
    static constexpr int kBorderArtH = 2700, kBorderArtV = 2701;
    static constexpr int kCancelArt = 2708, kCancelPressedArt = 2709;
    static constexpr int kOkArt = 2714, kOkPressedArt = 2715;
    static constexpr int kMessageColour = 0x7C1F, kLabelColour = 0x7FE0, kInputColour = 0x7FFF;

    // parent null: a top-level prompt centred on a 640 x 480 screen; label2
    // null: one input.
    ChatDialog(CGump* parent, int kind, const M_WORD* message, const M_WORD* label1,
               const M_WORD* label2);
    ~ChatDialog() override;

    void SetHeight(int height);
    void Layout();

    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int, int) override {}
    int HandleKey(int code) override;
    void HandleButtonPress(int id) override;
    BOOL HandleEnter(const M_WORD* text, CGump* sender) override;
    void KillFocus() override;

    // Only a prompt without a parent stands at the top level, where windows
    // are counted: the chat's question for a name (0xB2 1003), which a
    // server may send again and again.  Its close sends nothing.
    WindowKind CapKind() override { return WindowKind::ChatNamePrompt; }

    int Kind() const { return kind_; }
    ChatTextBox* Input(int i) const { return i == 0 ? input1_ : input2_; }
    ChatTextBox* Focused() const { return focused_; }
    ChatTextBox* Message() const { return message_; }

private:
    void Focus(ChatTextBox* input);

    int kind_;
    BOOL cancelled_ = TRUE;
    // Enter accepted the dialog inside an input's key handling: the dialog
    // is deleted once that handling has returned.
    BOOL closeAfterKey_ = FALSE;
    ChatTextBox* message_ = nullptr;
    ChatTextBox* label1_ = nullptr;
    ChatTextBox* input1_ = nullptr;
    ChatTextBox* label2_ = nullptr;
    ChatTextBox* input2_ = nullptr;
    ChatTextBox* focused_ = nullptr;
    ChatBorder* borders_[7] = {};
    CButtonGump* cancel_ = nullptr;
    CButtonGump* ok_ = nullptr;
    int messageHeight_ = 0;
    // Taken from the field typed into as the dialog opens, given back as it
    // closes.
    KeyboardLoan keys_;
};
