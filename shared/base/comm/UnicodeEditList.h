// CUnicodeEditListGump: a scrolling list of one-line Unicode fields edited
// in place.  Typing into the last row adds a row below it; emptying any
// other row removes that row and moves the focus on.  The word-filter page
// builds it from the stored words plus one empty row and reads the rows
// back, all but the last, when it applies.
//
// Rows are CUnicodeInputControlGump children 29 pixels apart from y 7; a
// row is shown only while it lies wholly between 7 and the list's height.
// A row emptied by a key is taken out of the list at once but deleted only
// at the list's next operation, since the row's own key handling is still
// running when the list hears of the change.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

class CButtonGump;
class CUnicodeInputControlGump;

class CUnicodeEditListGump : public CGump {
public:
    static constexpr int kRowX = 10, kRowTop = 7, kRowWidth = 136, kRowHeight = 29;
    static constexpr int kHue = 902, kSelectedHue = 88;
    static constexpr int kLabelledMaxText = 29;

    // The list over its art (which sizes it) with at most maxRows rows of
    // maxText units; the labelled form marks the row after the last "(new)"
    // and takes 29 units.  Null, with a log line, when the art is missing.
    // Not yet linked.
    static CUnicodeEditListGump* Create(int x, int y, int art, int maxRows, int maxText);
    static CUnicodeEditListGump* CreateLabelled(int x, int y, int art, int maxRows);
    ~CUnicodeEditListGump() override;

    // Adds a row at the end; nothing at maxRows.  The 8-bit form widens.
    void AddEntry(const M_WORD* text, int value);
    void AddEntry(const char* text, int value);
    // Removes the row and tells the parent.
    void RemoveEntry(CUnicodeInputControlGump* row);

    int Count();
    CUnicodeInputControlGump* Row(int index);
    int FirstVisible() const { return firstVisible_; }
    CUnicodeInputControlGump* Selected() const { return selected_; }
    void ScrollUp();
    void ScrollDown();
    void DrawRows();

    void HandleButton(CGump* child) override;
    // The arrows: 0 scrolls up, 1 down.
    void HandleButtonPress(int id) override;
    int HandleKey(int code) override;
    void OnActivate() override;
    void HandleChildEvent(CGump* child) override;
    void Deactivate() override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL IsUnicodeEditListGump() override { return TRUE; }

private:
    CUnicodeEditListGump(int x, int y, int art, int maxRows, int maxText);
    void Place();
    int IndexOf(const CGump* row) const;
    // Takes the row out of the list; deleteNow FALSE leaves it hidden for
    // DeleteRemoved.
    void Unlink(CUnicodeInputControlGump* row, BOOL deleteNow);
    void DeleteRemoved();

    int art_;
    CButtonGump* up_ = nullptr;
    CButtonGump* down_ = nullptr;
    int maxRows_;
    int maxText_;
    BOOL labelled_ = FALSE;
    int firstVisible_ = 0;
    std::vector<CUnicodeInputControlGump*> rows_;
    std::vector<CUnicodeInputControlGump*> removed_;
    CUnicodeInputControlGump* selected_ = nullptr;
    int savedHue_ = kHue;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
    int clickState_ = 0;
    M_DWORD pressTime_ = 0;
};
