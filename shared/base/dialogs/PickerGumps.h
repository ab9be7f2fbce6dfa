// The server's menus (message 0x7C), answered with message 0x7D:
// CObjPickerGump, a strip of item pictures that scrolls smoothly sideways,
// chosen by a double click; CStringPickerGump, a list of texts with one
// radio box each and OK and Cancel.  The object picker answers when it
// closes, however it closes (0 when nothing was chosen); the string picker
// from its buttons, its right click and its cap, with 0 but for OK.
#pragma once

#include <string>
#include <vector>

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"
#include "gumps/KeyboardLoan.h"

class CInputControlGump;
class CToggleControlGump;

// The smooth scroll of the picture strip by one picture of `width` pixels
// (0: a choice without a picture, which counts 44).  Each Step moves the
// offset at least one pixel toward its end and answers TRUE once the
// scroll is over (it reached or passed its end).
struct PickerScroll {
    static constexpr int kNoArtWidth = 44;
    BOOL right = TRUE;
    int width = 0;
    int offset = 0;
    int speed = 0;

    // Rightward: from offset 1 to width - 1; leftward: from width - 1 to 0.
    static PickerScroll Right(int width);
    static PickerScroll Left(int width);
    BOOL Step();
};

class CObjPickerGump : public CGump {
public:
    static constexpr int kArt = 2320;
    static constexpr RECT kStrip{40, 47, 257, 91};
    static constexpr int kTitleSize = 80;
    static constexpr int kMaxChoices = 256;

    // Null, with a log line, without choices or without its art.  Not yet
    // linked.
    static CObjPickerGump* Create(int x, int y, const char* title, M_DWORD dialogId, M_WORD menuId,
                                  int count, const M_WORD* arts, const M_WORD* hues,
                                  const char* const* texts);
    ~CObjPickerGump() override;

    int Count() const { return static_cast<int>(arts_.size()); }
    int FirstVisible() const { return firstVisible_; }
    BOOL Scrolling() const { return scrolling_; }
    const PickerScroll& Scroll() const { return scroll_; }
    int Hovered() const { return hovered_; }
    int Chosen() const { return chosen_; }
    const char* ChoiceName(int index) const;
    const char* Title() const { return title_; }
    // A choice's width in the strip.
    int ChoiceWidth(int index) const;
    // The choice under a gump point of the strip, or -1.
    int ChoiceAt(int x, int y) const;
    // Where the first visible choice is drawn (left of the strip by the
    // scroll offset while the strip scrolls).
    int StripStart() const;
    void ScrollRight();
    void ScrollLeft();
    void RedrawStrip();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void UpdateState() override;
    BOOL IsObjPickerGump() override { return TRUE; }
    // The arrows.
    void RunCallback(DialogCallback which) override;
    WindowKind CapKind() override { return WindowKind::PictureMenu; }
    // The chosen choice, or 0; the destructor answers through it too.
    void AnswerClose() override;

private:
    CObjPickerGump(int x, int y, const char* title, M_DWORD dialogId, M_WORD menuId, int count,
                   const M_WORD* arts, const M_WORD* hues, const char* const* texts);
    // The art drawn for a choice (its own, or art 0 for a missing one), or
    // -1 for none.
    int DrawnArt(int index) const;

    M_DWORD dialogId_;
    char title_[kTitleSize] = {};
    int firstVisible_ = 0;
    BOOL scrolling_ = FALSE;
    PickerScroll scroll_;
    int hovered_ = -1;
    int chosen_ = 0;
    M_WORD menuId_;
    std::vector<M_WORD> arts_;
    std::vector<M_WORD> hues_;
    std::vector<std::string> names_;
    CInputControlGump* label_ = nullptr;
    ClickTiming click_;
    BOOL answered_ = FALSE;
};

class CStringPickerGump : public CGump {
public:
    static constexpr int kWidth = 400;
    static constexpr int kFrameArt = 5100;
    static constexpr int kMaxChoices = 255;

    // Null, with a log line, without choices.  Not yet linked; it takes the
    // keyboard (TakeKeyboard) when it is.
    static CStringPickerGump* Create(const char* title, M_DWORD dialogId, M_WORD menuId, int count,
                                     const M_WORD* arts, const char* const* texts);
    ~CStringPickerGump() override;
    // Takes the keys while the player is typing nowhere, to give them back
    // as it closes (KeyboardLoan::Offer).
    void TakeKeyboard() { keys_.Offer(this); }

    int Count() const { return static_cast<int>(toggles_.size()); }
    CToggleControlGump* Toggle(int index) const { return toggles_[index]; }
    // OK: the first box that is on answers; none keeps the menu open with a
    // message box.  Cancel: answers 0.
    void Okay();
    void Cancel();

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void Tick() override;
    void HandleButton(CGump* child) override;
    BOOL IsStringPickerGump() override { return TRUE; }
    // Okay and cancel.
    void RunCallback(DialogCallback which) override;
    WindowKind CapKind() override { return WindowKind::WordMenu; }
    // As Cancel, without closing.
    void AnswerClose() override;

private:
    CStringPickerGump(const char* title, M_DWORD dialogId, M_WORD menuId, int count,
                      const M_WORD* arts, const char* const* texts, int height);
    // Sends 0x7D once; Answer also closes.
    void Reply(M_WORD number, M_WORD art);
    void Answer(M_WORD number, M_WORD art);

    std::vector<M_WORD> arts_;
    std::vector<CToggleControlGump*> toggles_;
    M_DWORD dialogId_;
    M_WORD menuId_;
    ClickTiming click_;
    BOOL answered_ = FALSE;
    KeyboardLoan keys_;
};
