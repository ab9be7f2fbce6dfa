// CEditListGump: a scrolling list of one-line 8-bit input fields edited in
// place.  Typing into the last row adds a row below it; emptying any other
// row removes that row.  The options pages build it from their stored
// entries plus one empty row and read it back row by row.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

class CButtonGump;
class CInputControlGump;

class CEditListGump : public CGump {
public:
    static constexpr int kRowX = 10, kRowWidth = 136, kRowHeight = 17;
    static constexpr int kHue = 902, kSelectedHue = 88;
    static constexpr int kLabelledMaxText = 29;

    // The list over its art (which sizes it) with at most maxRows rows of
    // maxText characters; the labelled form marks the row after the last
    // "(new)" and takes 29 characters unless told otherwise.  Null, with a
    // log line, without the art.  Not yet linked.
    static CEditListGump* Create(int x, int y, int art, int maxRows, int maxText);
    static CEditListGump* CreateLabelled(int x, int y, int art, int maxRows,
                                         int maxText = kLabelledMaxText);
    ~CEditListGump() override;

    // The y of row index (counted from the first visible one): 17 apart
    // from 3, following the lines of the list art (38, 55, 73, ...).
    static int RowY(int index);

    void AddEntry(const char* text, int value);
    void RemoveEntry(CInputControlGump* row);
    int Count() const { return static_cast<int>(rows_.size()); }
    CInputControlGump* Row(int index) const { return rows_[index]; }
    int FirstVisible() const { return firstVisible_; }
    CInputControlGump* Selected() const { return selected_; }
    void ScrollUp();
    void ScrollDown();
    void DrawRows();

    void HandleButton(CGump* child) override;
    int HandleKey(int code) override;
    void OnActivate() override;
    void HandleChildEvent(CGump* child) override;
    void Deactivate() override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    BOOL IsEditListGump() override { return TRUE; }
    // The arrows.
    void RunCallback(DialogCallback which) override;

private:
    CEditListGump(int x, int y, int art, int maxRows, int maxText, BOOL labelled);
    void Place();
    int IndexOf(const CGump* row) const;

    int art_;
    CButtonGump* up_ = nullptr;
    CButtonGump* down_ = nullptr;
    int maxRows_;
    int maxText_;
    BOOL labelled_;
    int firstVisible_ = 0;
    std::vector<CInputControlGump*> rows_;
    CInputControlGump* selected_ = nullptr;
    int savedHue_ = kHue;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
};
