// The items of the options window: one editable setting each (check box,
// colour or hue swatch, radio choices, Unicode font, slider) or a dummy that
// only carries a label.  An item is made from a label line and a keyword
// line of the options layout, binds to a saved option by its name
// (SavedOptions.h), shows the option's value when the window opens, changes
// it with the mouse and writes it back when the window applies.  The window
// owns its items, decides where each stands and draws it into its frame.
#pragma once

#include <memory>
#include <vector>

#include "TWTypes.h"
#include "resources/BlitTarget.h"
#include "strings/USimStr.h"

class OptionsGump;

// Text of the items: Unicode font 0, space width 6, draw option 0, with the
// font state before restored when the scope ends.
class OptionFontScope {
public:
    OptionFontScope();
    ~OptionFontScope();
    OptionFontScope(const OptionFontScope&) = delete;
    OptionFontScope& operator=(const OptionFontScope&) = delete;

private:
    int font_, space_;
    M_BYTE option_;
};

class OptionItem {
public:
    static constexpr int kX = 70;           // the control's left edge
    static constexpr int kLabelX = 96;      // a check box's or swatch's label
    static constexpr int kLabelWrap = 434;  // width labels are measured at
    static constexpr int kWideWrap = 460;   // width the column labels wrap at
    static constexpr M_WORD kTextColour = 0x0842;
    static constexpr int kRow = 25;  // a choice row

    OptionItem(int tab, const USimStr& label, const USimStr& name, OptionsGump* owner);
    virtual ~OptionItem() = default;
    OptionItem(const OptionItem&) = delete;
    OptionItem& operator=(const OptionItem&) = delete;

    virtual int GetHeight() { return 0; }
    virtual void Draw(const BlitTarget& frame, int y) { (void)frame, (void)y; }
    virtual void Apply() {}
    // TRUE when the item wants the drags that follow.
    virtual BOOL HandleClick(int x, int y, int top) {
        (void)x, (void)y, (void)top;
        return FALSE;
    }
    virtual void Reset() {}

    int tab;
    USimStr label;
    USimStr name;
    OptionsGump* owner;

protected:
    // The label's height wrapped at kLabelWrap.
    int LabelHeight() const;
    void DrawLabel(const BlitTarget& frame, int x, int y, int wrap) const;
    // Tells the owner that a Reset changed the value.
    void MarkChanged();
    void RedrawOwner();
};

class CheckboxOptionItem : public OptionItem {
public:
    CheckboxOptionItem(int tab, const USimStr& label, const USimStr& name, OptionsGump* owner);
    int GetHeight() override { return LabelHeight() + 1; }
    void Draw(const BlitTarget& frame, int y) override;
    void Apply() override;
    BOOL HandleClick(int x, int y, int top) override;
    void Reset() override;
    M_BYTE value;
};

class ColorOptionItem : public OptionItem {
public:
    ColorOptionItem(int tab, const USimStr& label, const USimStr& name, const USimStr& keyword,
                    OptionsGump* owner);
    int GetHeight() override { return LabelHeight() + 1; }
    void Draw(const BlitTarget& frame, int y) override;
    void Apply() override;
    BOOL HandleClick(int x, int y, int top) override;
    void Reset() override;
    // The picker closed on a hue (-1 or all ones: cancelled).
    void HueChosen(int hue);
    // The 5-5-5 colour the swatch shows for a value.
    M_WORD SwatchColour() const;
    M_DWORD value;
    BOOL isHue;
};

class RadioOptionItem : public OptionItem {
public:
    static constexpr int kMaxChoices = 12;
    RadioOptionItem(int tab, const USimStr& label, const USimStr& name, const USimStr& keyword,
                    OptionsGump* owner);
    int GetHeight() override { return LabelHeight() + 1 + kRow * count; }
    void Draw(const BlitTarget& frame, int y) override;
    void Apply() override;
    BOOL HandleClick(int x, int y, int top) override;
    void Reset() override;
    // The choices in "[a|b|...]" of a keyword line, at most 12.
    static int ParseChoices(const M_WORD* keyword, USimStr* choices, int max);
    USimStr value;
    USimStr choices[kMaxChoices];
    int count = 0;
};

class UnifontOptionItem : public OptionItem {
public:
    UnifontOptionItem(int tab, const USimStr& label, const USimStr& name, OptionsGump* owner);
    int GetHeight() override { return LabelHeight() + 76; }
    void Draw(const BlitTarget& frame, int y) override;
    void Apply() override;
    BOOL HandleClick(int x, int y, int top) override;
    void Reset() override;
    int value;
};

class SliderOptionItem : public OptionItem {
public:
    SliderOptionItem(int tab, const USimStr& label, const USimStr& name, const USimStr& keyword,
                     OptionsGump* owner);
    int GetHeight() override { return LabelHeight() + 21; }
    void Draw(const BlitTarget& frame, int y) override;
    void Apply() override;
    BOOL HandleClick(int x, int y, int top) override;
    void Reset() override;
    // The bar's length: art 213, three of art 214, art 215.
    static int BarLength();
    // The value at a gump x over a bar of that length.
    static int ValueAt(int x, int length, int minimum, int maximum);
    int value;
    int minimum = 0;
    int maximum = 0;
};

class DummyOptionItem : public OptionItem {
public:
    using OptionItem::OptionItem;
};

// The options layout as read, before any item is made.
struct OptionsLayoutItem {
    enum Kind { Checkbox, Color, Radio, Unifont, Slider, Dummy };
    int tab = 0;
    Kind kind = Dummy;
    USimStr label;
    USimStr name;     // after the keyword line's first "%"
    USimStr keyword;  // the whole keyword line
};
struct OptionsLayout {
    static constexpr int kTabs = 10;
    USimStr notice;
    USimStr titles[kTabs];
    USimStr descriptions[kTabs];
    std::vector<OptionsLayoutItem> items;
};
// Reads the lines of an "options" section; a line that fits nothing ends
// the reading, what came before stays.  Check boxes and swatches whose name
// is no saved option are left out.
OptionsLayout ParseOptionsLayout(const std::vector<USimStr>& lines);
// The item a layout entry describes, reading its option's value.
std::unique_ptr<OptionItem> MakeOptionItem(const OptionsLayoutItem& entry, OptionsGump* owner);
