/*
 * Builds, draws and edits the rows of the options gump, and turns the options layout text into
 * those rows. ParseOptionsLayout reads the lines into tab titles and item entries, MakeOptionItem
 * makes the matching OptionItem for each entry, and each item starts from its saved value. Draw
 * and HandleClick are given the item's top y. A click changes only the item's value and asks the
 * owner to redraw. Apply writes the value to the saved options, and Reset returns it to the
 * default and marks the owner changed. Text is measured and drawn inside an OptionFontScope, so
 * the caller's font settings come back afterwards.
 */
#include "dialogs/OptionItems.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "TWReport.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/SavedOptions.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"

namespace {

// Gump art ids. Hit tests use the off pictures, so each on picture is assumed to fill the same
// rectangle as its off picture.
constexpr int kCheckOffArt = 210, kCheckOnArt = 211, kSwatchArt = 212;
constexpr int kBarLeftArt = 213, kBarMiddleArt = 214, kBarRightArt = 215,
              kOptionItemsThumbArt = 216;
constexpr int kChoiceOffArt = 208, kChoiceOnArt = 209;
// Index into a hue's colour table. It gives the one colour that stands for a whole hue in the
// swatch.
constexpr int kSwatchShade = 16;

// Hit test against the art's rectangle at (left, top), with half-open bounds: an art 20 wide at
// left 10 takes x 10 to 29. Art whose size cannot be read is never hit.
BOOL ItemInArt(int art, int left, int top, int x, int y) {
    int w = 0, h = 0;
    if (GetGumpArtSize(art, &w, &h) <= 0) return FALSE;
    return x >= left && x < left + w && y >= top && y < top + h;
}

void ItemDrawArt(const BlitTarget& frame, int art, int x, int y) {
    DrawGumpArt(CopySpanTransparent, art, x, y, frame);
}

// Letter case of A-Z aside, as the radio choices compare.
bool ItemSameChoice(const USimStr& a, const USimStr& b) {
    return a == b;
}

// Builds the wide string from a narrow saved or default value, so it can be compared with choices
// parsed from the wide keyword.
USimStr ItemWiden(const char* text) {
    return USimStr(text);
}

}  // namespace

// Saves the current font, space width and draw option, then sets font 0, spacing 6 and option 0
// for option text. The destructor restores all three, so the scope must outlive every text call it
// covers.
OptionFontScope::OptionFontScope()
    : font_(UnicodeGetCurrentFont()),
      space_(UnicodeGetSpaceWidth()),
      option_(UnicodeGetDrawOption()) {
    UnicodeSetCurrentFont(0);
    UnicodeSetSpaceWidth(6);
    UnicodeSetDrawOption(0);
}

OptionFontScope::~OptionFontScope() {
    UnicodeSetCurrentFont(font_);
    UnicodeSetSpaceWidth(space_);
    UnicodeSetDrawOption(option_);
}

// ---- The base ----

OptionItem::OptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                       OptionsGump* ownerIn)
    : tab(tabIn), label(labelIn), name(nameIn), owner(ownerIn) {}

// Measures the label wrapped at kLabelWrap under the option font and keeps only the height; the
// width and baseline are discarded.
int OptionItem::LabelHeight() const {
    OptionFontScope font;
    int w = 0, h = 0, base = 0;
    UnicodeCalcInfo(label.c_str(), kLabelWrap, &w, &h, &base);
    return h;
}

void OptionItem::DrawLabel(const BlitTarget& frame, int x, int y, int wrap) const {
    OptionFontScope font;
    UnicodeDrawStringBuf(frame, wrap, label.c_str(), x, y, kTextColour, FALSE);
}

// Used only by Reset. Without an owner, the change is simply not reported.
void OptionItem::MarkChanged() {
    if (owner) owner->changed = 1;
}

void OptionItem::RedrawOwner() {
    if (owner) owner->Redraw();
}

// ---- Check box ----

CheckboxOptionItem::CheckboxOptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                                       OptionsGump* ownerIn)
    : OptionItem(tabIn, labelIn, nameIn, ownerIn), value(GetSavedCheckboxConfigOption(name)) {}

void CheckboxOptionItem::Draw(const BlitTarget& frame, int y) {
    ItemDrawArt(frame, value ? kCheckOnArt : kCheckOffArt, kX, y);
    DrawLabel(frame, kLabelX, y, kLabelWrap);
}

// A click outside the box still redraws but leaves the value alone. Unlike the radio, font and
// slider items, this returns FALSE.
BOOL CheckboxOptionItem::HandleClick(int x, int y, int top) {
    if (ItemInArt(kCheckOffArt, kX, top, x, y)) value = !value;
    RedrawOwner();
    return FALSE;
}

void CheckboxOptionItem::Apply() {
    TWReport::print("CheckboxOptionItem::Apply: begin.\n");
    SetSavedCheckboxConfigOption(name, value);
}

// Compares with the default first, so a Reset that changes nothing leaves the owner's changed flag
// as it was.
void CheckboxOptionItem::Reset() {
    const M_BYTE fallback = GetDefaultCheckboxConfigOption(name);
    if (fallback == value) return;
    value = fallback;
    MarkChanged();
}

// ---- Colour and hue swatch ----

ColorOptionItem::ColorOptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                                 const USimStr& keyword, OptionsGump* ownerIn)
    : OptionItem(tabIn, labelIn, nameIn, ownerIn),
      value(GetSavedColorConfigOption(name)),
      isHue(keyword.startsWith("#HUE")) {}

// A colour item stores the colour itself, and only its low 15 bits are shown. A hue item stores a
// hue number, shown by that hue's kSwatchShade colour, or 0 when there is no such hue.
M_WORD ColorOptionItem::SwatchColour() const {
    if (!isHue) return static_cast<M_WORD>(value & 0x7FFF);
    const Hue* hue = HueManager::GetHue(static_cast<int>(value));
    return hue ? hue->colors[kSwatchShade] : 0;
}

// The swatch fills what the art leaves empty.
void ColorOptionItem::Draw(const BlitTarget& frame, int y) {
    int w = 0, h = 0;
    // The swatch art is drawn into a zeroed scratch buffer of its own size, so every pixel it
    // leaves at 0 can be told apart and filled.
    if (GetGumpArtSize(kSwatchArt, &w, &h) > 0 && w > 0 && h > 0) {
        std::vector<M_WORD> scratch(static_cast<size_t>(w) * h, 0);
        ItemDrawArt(BlitTarget(scratch.data(), w, w, h), kSwatchArt, 0, 0);
        M_WORD colour = SwatchColour();
        // Converted only after the lookup, so the stored value keeps the swatch colour's own
        // format whatever the display uses.
        if (resource_settings::Display565()) colour = To565(colour);
        // Never the transparent 0, even for black.
        colour |= 1;
        for (M_WORD& p : scratch)
            if (!p) p = colour;
        // Blitted with the transparent copy. That is why the fill had to be nonzero: a 0 pixel
        // would show the background through the swatch.
        BlitClipped(CopySpanTransparent, scratch.data(), w, h, kX, y, frame);
    }
    DrawLabel(frame, kLabelX, y, kLabelWrap);
}

BOOL ColorOptionItem::HandleClick(int x, int y, int top) {
    if (ItemInArt(kSwatchArt, kX, top, x, y) && owner) owner->OpenHuePicker(this);
    return FALSE;
}

// Negative numbers and 0xFFFF are ignored, so that case leaves the value and the view unchanged.
void ColorOptionItem::HueChosen(int hue) {
    if (hue < 0 || hue == 0xFFFF) return;
    M_DWORD chosen = static_cast<M_DWORD>(hue);
    // A colour item stores the chosen hue's kSwatchShade colour, not the hue number; a hue number
    // without a record changes nothing.
    if (!isHue) {
        const Hue* record = HueManager::GetHue(hue);
        if (!record) return;
        chosen = record->colors[kSwatchShade];
    }
    // An unchanged value skips the redraw. No path here calls MarkChanged.
    if (chosen == value) return;
    value = chosen;
    RedrawOwner();
}

void ColorOptionItem::Apply() {
    TWReport::print("ColorOptionItem::Apply: begin.\n");
    SetSavedColorConfigOption(name, value);
}

void ColorOptionItem::Reset() {
    const M_DWORD fallback = GetDefaultColorConfigOption(name);
    if (fallback == value) return;
    value = fallback;
    MarkChanged();
}

// ---- Radio choices ----

int RadioOptionItem::ParseChoices(const M_WORD* keyword, USimStr* out, int max) {
    // Splits the text between the first '[' and the next ']' on '|'. For example, "[Low|High]"
    // gives "Low" and "High" with a count of 2. A keyword without '[' gives 0.
    if (!keyword) return 0;
    const M_WORD* p = keyword;
    while (*p && *p != '[') ++p;
    if (!*p) return 0;
    ++p;
    int count = 0;
    std::vector<M_WORD> run;
    for (;;) {
        // The end of the string also closes the last choice, so an unclosed "[A|B" still gives two
        // choices.
        if (!*p || *p == '|' || *p == ']') {
            // Choices past max are still scanned but dropped, so the count never exceeds max.
            if (count < max) {
                run.push_back(0);
                out[count++] = run.data();
            }
            run.clear();
            // Only a '|' goes on to another choice; ']' or the end of the string stops the parse.
            if (*p != '|') break;
        } else {
            run.push_back(*p);
        }
        ++p;
    }
    // "[]" names no choice at all.
    if (count == 1 && out[0].isEmpty() && p > keyword && p[-1] == '[') return 0;
    return count;
}

RadioOptionItem::RadioOptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                                 const USimStr& keyword, OptionsGump* ownerIn)
    : OptionItem(tabIn, labelIn, nameIn, ownerIn) {
    // The choices come from the keyword, so the saved value is checked against them rather than
    // trusted as it is.
    count = ParseChoices(keyword.c_str(), choices, kMaxChoices);
    value = ItemWiden(GetSavedRadioConfigOption(name));
    if (count == 0) {
        value.Empty();
        return;
    }
    // A saved value that names none of the choices falls back to the first choice.
    for (int i = 0; i < count; ++i)
        if (ItemSameChoice(choices[i], value)) return;
    value = choices[0];
}

void RadioOptionItem::Draw(const BlitTarget& frame, int y) {
    DrawLabel(frame, kX, y, kWideWrap);
    // The choices are stacked kRow apart at the bottom of the item, ending one pixel above its
    // bottom edge. With 3 choices, the first row starts 3*kRow above that line, and the label sits
    // above them.
    const int first = y + GetHeight() - 1 - kRow * count;
    const int textX = GumpArtWidth(kChoiceOffArt) + 76;
    OptionFontScope font;
    for (int i = 0; i < count; ++i) {
        const int rowY = first + kRow * i;
        ItemDrawArt(frame, ItemSameChoice(choices[i], value) ? kChoiceOnArt : kChoiceOffArt, kX,
                    rowY);
        UnicodeDrawString(frame, choices[i].c_str(), textX, rowY, kTextColour);
    }
}

BOOL RadioOptionItem::HandleClick(int x, int y, int top) {
    (void)x;
    if (count <= 0) return TRUE;
    // This reverses Draw's row placement, measured from the item's top. Clicks on the label above
    // the rows land on row 0, and clicks below land on the last row after the clamp.
    int row = (y - top + kRow * count - (GetHeight() - 1)) / kRow;
    row = std::clamp(row, 0, count - 1);
    if (!ItemSameChoice(choices[row], value)) {
        value = choices[row];
        RedrawOwner();
    }
    return TRUE;
}

void RadioOptionItem::Apply() {
    TWReport::print("RadioOptionItem::Apply: begin.\n");
    SetSavedRadioConfigOption(name, value.c_str());
}

void RadioOptionItem::Reset() {
    const USimStr fallback = ItemWiden(GetDefaultRadioConfigOption(name));
    if (ItemSameChoice(fallback, value)) return;
    value = fallback;
    MarkChanged();
}

// ---- Unicode font ----

UnifontOptionItem::UnifontOptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                                     OptionsGump* ownerIn)
    : OptionItem(tabIn, labelIn, nameIn, ownerIn), value(GetSavedUnifontConfigOption(name)) {}

void UnifontOptionItem::Draw(const BlitTarget& frame, int y) {
    DrawLabel(frame, kX, y, kWideWrap);
    // The three font rows start 76 pixels above the item's bottom.
    const int first = y + GetHeight() - 76;
    const int textX = GumpArtWidth(kChoiceOffArt) + 76;
    static const USimStr kSample("This Font");
    OptionFontScope font;
    for (int i = 0; i < 3; ++i) {
        ItemDrawArt(frame, i == value ? kChoiceOnArt : kChoiceOffArt, kX, first + kRow * i);
        // Each sample is drawn in its own font, 0 to 2. The scope puts the font back when Draw
        // returns.
        UnicodeSetCurrentFont(i);
        UnicodeDrawString(frame, kSample.c_str(), textX, first + kRow * i, kTextColour);
    }
}

BOOL UnifontOptionItem::HandleClick(int x, int y, int top) {
    (void)x;
    // This reverses Draw's rows. The clamp keeps the result a valid font, 0 to 2, wherever the
    // click falls.
    const int row = std::clamp((y - top - (GetHeight() - 76)) / kRow, 0, 2);
    if (row != value) {
        value = row;
        RedrawOwner();
    }
    return TRUE;
}

void UnifontOptionItem::Apply() {
    TWReport::print("UnifontOptionItem::Apply: begin.\n");
    SetSavedUnifontConfigOption(name, value);
}

void UnifontOptionItem::Reset() {
    const int fallback = GetDefaultUnifontConfigOption(name);
    if (fallback == value) return;
    value = fallback;
    MarkChanged();
}

// ---- Slider ----

SliderOptionItem::SliderOptionItem(int tabIn, const USimStr& labelIn, const USimStr& nameIn,
                                   const USimStr& keyword, OptionsGump* ownerIn)
    : OptionItem(tabIn, labelIn, nameIn, ownerIn), value(GetSavedSliderConfigOption(name)) {
    // The range comes from the keyword. The saved value is neither clamped nor checked against it
    // here.
    keyword.parseRange(minimum, maximum);
    if (maximum <= minimum)
        TWReport::warning("SliderOptionItem: empty range [%d-%d]; the slider keeps its minimum.\n",
                          minimum, maximum);
}

// The bar is the left end, three middle pieces and the right end, drawn in that order by Draw.
int SliderOptionItem::BarLength() {
    return GumpArtWidth(kBarLeftArt) + 3 * GumpArtWidth(kBarMiddleArt) + GumpArtWidth(kBarRightArt);
}

// Maps a position linearly onto the range. With minimum 0, maximum 100 and a bar 100 long, a click
// 50 pixels right of kX gives 50*100/100+0 = 50.
int SliderOptionItem::ValueAt(int x, int length, int minimum, int maximum) {
    // An empty range or bar has one value only.
    if (maximum <= minimum || length <= 0) return minimum;
    // Clicks at or left of the bar's first pixel give the minimum; those at or past its end give
    // the maximum.
    if (x < kX + 1) return minimum;
    // In 64 bits: the bounds come from the options section, and their span
    // times the position overflows an int.
    if (x < kX + length)
        return static_cast<int>(static_cast<std::int64_t>(x - kX) *
                                    (static_cast<std::int64_t>(maximum) - minimum) / length +
                                minimum);
    return maximum;
}

void SliderOptionItem::Draw(const BlitTarget& frame, int y) {
    DrawLabel(frame, kX, y, kWideWrap);
    // The bar sits 21 pixels above the item's bottom, with the label above it.
    const int barY = y + GetHeight() - 21;
    int x = kX;
    ItemDrawArt(frame, kBarLeftArt, x, barY);
    x += GumpArtWidth(kBarLeftArt);
    for (int i = 0; i < 3; ++i, x += GumpArtWidth(kBarMiddleArt))
        ItemDrawArt(frame, kBarMiddleArt, x, barY);
    ItemDrawArt(frame, kBarRightArt, x, barY);
    const int length = BarLength();
    char digits[16];
    snprintf(digits, sizeof digits, "%d", value);
    {
        OptionFontScope font;
        UnicodeDrawString(frame, USimStr(digits).c_str(), kX + length + 6, barY, kTextColour);
    }
    int thumbX = kX;
    // The thumb travels the bar's length less its own width, so at the maximum it ends flush with
    // the bar. With range 0-100, value 50, bar 100 and thumb 10, it sits 45 pixels right of kX. An
    // empty range leaves it at kX.
    if (maximum > minimum) {
        const int clamped = std::clamp(value, minimum, maximum);
        thumbX +=
            static_cast<int>(static_cast<long long>(clamped - minimum) *
                             (length - GumpArtWidth(kOptionItemsThumbArt)) / (maximum - minimum));
    }
    ItemDrawArt(frame, kOptionItemsThumbArt, thumbX, barY);
}

BOOL SliderOptionItem::HandleClick(int x, int y, int top) {
    (void)y, (void)top;
    const int chosen = ValueAt(x, BarLength(), minimum, maximum);
    if (chosen != value) {
        value = chosen;
        RedrawOwner();
    }
    return TRUE;
}

void SliderOptionItem::Apply() {
    TWReport::print("SliderOptionItem::Apply: begin.\n");
    SetSavedSliderConfigOption(name, value);
}

void SliderOptionItem::Reset() {
    const int fallback = GetDefaultSliderConfigOption(name);
    if (fallback == value) return;
    value = fallback;
    MarkChanged();
}

// ---- The layout ----

OptionsLayout ParseOptionsLayout(const std::vector<USimStr>& lines) {
    OptionsLayout layout;
    // The first line is always the notice, even when nothing follows it.
    if (lines.empty()) return layout;
    layout.notice = lines[0];
    size_t next = 1;
    auto read = [&](USimStr& out) {
        if (next >= lines.size()) return false;
        out = lines[next++];
        return true;
    };
    static const struct {
        const char* keyword;
        OptionsLayoutItem::Kind kind;
    } kKeywords[] = {
        {"#CHECKBOX", OptionsLayoutItem::Checkbox}, {"#COLOR", OptionsLayoutItem::Color},
        {"#HUE", OptionsLayoutItem::Color},         {"#RADIO", OptionsLayoutItem::Radio},
        {"#UNIFONT", OptionsLayoutItem::Unifont},   {"#SLIDER", OptionsLayoutItem::Slider},
        {"#DUMMY", OptionsLayoutItem::Dummy},
    };
    // -1 until the first tab header. An item line before any tab stops the parse.
    int tab = -1;
    for (;;) {
        USimStr line;
        if (!read(line)) break;
        if (line == USimStr("#END")) break;
        // A "##" line starts a tab. It must be followed by "#TAB" and a digit, then a title line
        // and a description line; any other shape ends the whole parse and keeps what was read.
        if (line.length() == 2 && line[0] == '#' && line[1] == '#') {
            USimStr tabLine, title, description;
            if (!read(tabLine) || !tabLine.startsWith("#TAB")) break;
            const M_WORD digit = tabLine[4];
            if (digit < '0' || digit > '9') break;
            if (!read(title) || !read(description)) break;
            tab = digit - '0';
            // A repeated tab digit overwrites the earlier title and description; items already
            // read keep that tab.
            layout.titles[tab] = title;
            layout.descriptions[tab] = description;
            continue;
        }
        OptionsLayoutItem entry;
        // Any other line is an item's label, and the next line is its keyword.
        if (tab < 0 || !read(entry.keyword)) break;
        bool known = false;
        // Matched by prefix, in table order. Both "#COLOR" and "#HUE" make a Color entry; the item
        // tells them apart by its keyword.
        for (const auto& k : kKeywords)
            if (entry.keyword.startsWith(k.keyword)) {
                entry.kind = k.kind;
                known = true;
                break;
            }
        // An unknown keyword ends the parse instead of skipping the item.
        if (!known) break;
        entry.tab = tab;
        entry.label = line;
        // The option's name is the part of the keyword after '%'.
        entry.keyword.getAfter(entry.name, '%');
        // Checkbox and colour entries whose name is not a known saved option are dropped, and
        // parsing goes on.
        if (entry.kind == OptionsLayoutItem::Checkbox && !IsSavedCheckboxConfigOption(entry.name))
            continue;
        if (entry.kind == OptionsLayoutItem::Color && !IsSavedColorConfigOption(entry.name))
            continue;
        layout.items.push_back(std::move(entry));
    }
    return layout;
}

std::unique_ptr<OptionItem> MakeOptionItem(const OptionsLayoutItem& e, OptionsGump* owner) {
    switch (e.kind) {
        case OptionsLayoutItem::Checkbox:
            return std::make_unique<CheckboxOptionItem>(e.tab, e.label, e.name, owner);
        case OptionsLayoutItem::Color:
            return std::make_unique<ColorOptionItem>(e.tab, e.label, e.name, e.keyword, owner);
        case OptionsLayoutItem::Radio:
            return std::make_unique<RadioOptionItem>(e.tab, e.label, e.name, e.keyword, owner);
        case OptionsLayoutItem::Unifont:
            return std::make_unique<UnifontOptionItem>(e.tab, e.label, e.name, owner);
        case OptionsLayoutItem::Slider:
            return std::make_unique<SliderOptionItem>(e.tab, e.label, e.name, e.keyword, owner);
        case OptionsLayoutItem::Dummy:
            break;
    }
    // Dummy, and any kind the switch does not name, makes a DummyOptionItem.
    return std::make_unique<DummyOptionItem>(e.tab, e.label, e.name, owner);
}
