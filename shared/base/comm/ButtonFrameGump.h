// The common base of the HTML window and of every mail window and mail
// dialog: a resizable, minimisable window with a nine-piece border, a title,
// an optional message line, up to four header rows, up to five HTML text
// boxes and up to 15 standard buttons from one fixed catalogue, placed along
// the bottom edge by placement class.  A subclass fills the fields, adds its
// buttons and boxes, then draws and lays out; it answers button presses
// (HandleButtonPress with the button's number) and prompt results
// (OnPromptResult).
//
// The standard buttons: 0 resize grip, 1 minimise, 2 close, 3 OK, 4 Cancel,
// 5 back, 6 send / write to, 7 reply, 8 delete, 9 delete card, 10 forward,
// 11 edit description, 12 new message, 13 address book, 14 the check box
// that includes the quoted message.
#pragma once

#include "TWTypes.h"
#include "comm/ChatDialogBase.h"

class CButtonGump;
class HTMLBox;

class CButtonFrameGump : public ChatDialogBase {
public:
    static constexpr int kButtons = 15;
    static constexpr int kTextUnits = 256;
    static constexpr int kHeaderRows = 4;  // TO, FROM, DATE, SUBJECT
    static constexpr int kHeaderStep = 23;
    static constexpr int kIconArt = 4001, kUnreadIconArt = 4000;
    static constexpr int kRestoreSound = 81;
    static constexpr int kLabelColour = 0x7BDE;

    enum HeaderRow { kTo = 0, kFrom = 1, kDate = 2, kSubject = 3 };

    CButtonFrameGump();
    ~CButtonFrameGump() override;

    // Creates standard button n in its slot with its placement class (0-9);
    // a filled slot keeps its button, n >= 15 is ignored.
    CButtonGump* AddFrameButton(int n, int placement);
    CButtonGump* Button(int n) const { return n >= 0 && n < kButtons ? buttons_[n] : nullptr; }

    // The window bitmap rebuilt from the art and the texts.
    void DrawFrame();
    // Buttons and boxes placed for the current size.
    void Layout();
    // Raised to the minimum size, then drawn and laid out.
    void Resize(int width, int height);
    void Resize(int width, int height, int flag) override;

    CGump* GetGumpAt(int x, int y, CGump* excluded, int flag) override;
    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    BOOL UsesPixelHitTest() override { return TRUE; }
    // The HTML window, the mail window and the mail dialogs.
    BOOL IsHTMLGump() override { return TRUE; }
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    int HandleKey(int code) override;
    void HandleButtonPress(int) override {}
    // A prompt this window opened was answered; the frame takes it.
    BOOL OnPromptResult(int kind, const M_WORD* text, int index) override;
    // Enables and disables the buttons before each draw.
    virtual void UpdateButtons() {}

    // Texts (copied, at most 255 units).
    void SetTitle(const M_WORD* text);
    void SetTitle(const char* text);
    void SetMessage(const M_WORD* text);
    void SetHeader(int row, BOOL shown, const M_WORD* value);
    void SetCheckLabel(const M_WORD* text);
    const M_WORD* Title() const { return title_; }
    const M_WORD* Message() const { return message_; }

    // The number of unread messages in the mail store, which picks the
    // minimised icon; installed by the store (none: no unread messages).
    static int (*CountUnreadMail)();

    int placement[kButtons] = {};
    BOOL titleCentred = FALSE;
    BOOL editMain = FALSE;
    BOOL headerShown[kHeaderRows] = {};
    HTMLBox* listBox = nullptr;
    HTMLBox* mailListBox = nullptr;
    HTMLBox* recipientBox = nullptr;
    HTMLBox* subjectBox = nullptr;
    HTMLBox* mainBox = nullptr;
    int minWidth = 320;
    int minHeight = 160;

protected:
    // Draws the minimised icon's art into frame 1.
    void DrawIcon(int art);

private:
    CButtonGump* buttons_[kButtons] = {};
    M_WORD title_[kTextUnits] = {};
    M_WORD message_[kTextUnits] = {};
    M_WORD headers_[kHeaderRows][kTextUnits] = {};
    M_WORD checkLabel_[kTextUnits] = {};
    BOOL buttonDown_ = FALSE;
    int clickState_ = 0;
    M_DWORD firstClick_ = 0;
    BOOL iconDrawn_ = FALSE;
    int iconArt_ = 0;
};
