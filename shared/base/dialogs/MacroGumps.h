// The macro editor's parts, used by the macro page of the options gump: the
// list of one macro's actions (CMacroListGump), each row (CMacroCmdGump) a
// choice field with the action's name and, for the actions that take one,
// an argument field (a choice or a text).  KeyName names a macro's key.
//
// Rows are children of the list, 26 pixels apart from y 14; the list tells
// its parent (HandleButton) after every change of a row.  The choice lists
// are top-level list boxes bound to their field (gumps/ListBoxGump.h).
#pragma once

#include <cstddef>
#include <string>

#include "TWTypes.h"
#include "gumps/Gump.h"

class CButtonGump;
class CInputControlGump;
class CMacroCmdGump;

// The window system's name of keysym into buffer (size bytes, always
// terminated); its length, or 0 with an empty buffer when it has none.
int KeyName(int keysym, char* buffer, size_t size);

// The action numbers of the rows (0 none, 1 "Say" ... 31 "CloseGumps") and
// the id of the "(NONE)" choice.
constexpr int kMacroActionCount = 31;
constexpr int kMacroNoneChoice = 99;

class CMacroListGump : public CGump {
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kRowX = 10, kFirstRowY = 14, kRowStep = 26;

    CMacroListGump(int x, int y, int width, int height, int art, int maxRows);
    ~CMacroListGump() override;

    // A row below the lowest one (text may be null).
    CMacroCmdGump* AddRow(int action, int argument, const char* text);
    // Destroys the row; the rows below move up, and an empty row takes the
    // place of a removed lowest row (or of a full list's last action).
    void RemoveRow(CMacroCmdGump* row);
    // Every row closed.
    void ClearRows();
    int RowCount() const { return rowCount_; }
    // The list's art, 0 for none.
    int Art() const { return art_; }
    // The rows in the order they were added; null past the count.
    CMacroCmdGump* Row(int index) const;
    void ScrollRows(int direction);

    void HandleButton(CGump* child) override;
    // The arrows: -1 scrolls up a row, 1 down.
    void HandleButtonPress(int id) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;

private:
    void UpdateArrows();
    CMacroCmdGump* Lowest() const;

    int art_;  // 0: none
    int maxRows_;
    CButtonGump* up_ = nullptr;
    CButtonGump* down_ = nullptr;
    CMacroCmdGump* rows_[kMaxRows] = {};
    int rowCount_ = 0;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
};

class CMacroCmdGump : public CGump {
public:
    static constexpr int kWidth = 270, kHeight = 26;
    static constexpr int kHue = 902;

    CMacroCmdGump(int x, int y, int width, int height, int action, int argument, const char* text);
    ~CMacroCmdGump() override;

    int Action() const;
    // The argument choice's id (0 without a choice field) and the text field's
    // text (null without one).  A row made from a line the client could not
    // read (an unknown action, or an argument that names nothing, -1) gives
    // back that line's text, which is what is saved while the row's action
    // and argument name nothing else; so does a text longer than its field
    // holds, while the row keeps its action.
    int Argument() const;
    const char* Text() const;
    CInputControlGump* ActionField() const { return actionField_; }
    CInputControlGump* ArgumentField() const { return argumentField_; }

    void OpenListBox(CGump* field) override;
    void HandleButton(CGump* field) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    BOOL IsMacroCmdGump() override { return TRUE; }

private:
    // Makes the argument field of the action anew, showing argument.
    void BuildArgument(int action, int argument, const char* text);

    friend class CMacroListGump;
    CMacroListGump* list_ = nullptr;  // the list that holds the row, set by AddRow
    CInputControlGump* actionField_ = nullptr;
    CInputControlGump* argumentField_ = nullptr;
    // The action the argument field was made for: choosing it again keeps
    // the field and what it holds.
    int argumentFor_ = 0;
    // The text of a line kept as the player wrote it.
    std::string kept_;
    bool hasKept_ = false;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
};
