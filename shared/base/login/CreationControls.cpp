// The controls of character creation (CreationControls.h).
#include "login/CreationControls.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "gumps/MouseManager.h"
#include "login/SkillList.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

// Implements the creation controls: a three-art push button, sliders grouped in threes, the
// skill-slot label and the skill list, each reporting a code through NotifyTarget. A slider is
// moved by dragging its thumb. The thumb clamps its own x and passes it to SliderGump::OnNotify,
// which turns it into a value and tells its SliderGroup. The group rebalances the two other
// sliders so the sum returns to total, places every thumb from its value, then reports its own
// code to its target. Buttons report on release and the skill list on a row click.
BlitTarget FrameTarget(CGump& g) {
    M_WORD* pixels = g.FramePixels(0);
    return pixels ? BlitTarget(pixels, g.pitch, g.FrameWidth(0), g.FrameHeight(0)) : BlitTarget();
}

// Capture is released only when this gump holds it, so another gump's capture is left alone.
void ReleaseCapture(CGump* g) {
    if (MouseManager::GetCapture() == g) MouseManager::SetCapture(nullptr);
}

constexpr int kTrackArts[] = {213, 214, 214, 214, 215};

int TrackWidth() {
    int w = 0;
    // The track is drawn from these pieces side by side, so its width is the sum of their widths;
    // the middle piece appears three times.
    for (int art : kTrackArts) w += GumpArtWidth(art);
    return w;
}

}  // namespace

// ---- CSimpleButtonGump ----------------------------------------------------------

CSimpleButtonGump::CSimpleButtonGump(int xIn, int yIn, CGump* owner, int normal, int highlight,
                                     int pressedIn, NotifyTarget* targetIn, int codeIn)
    : CGump(xIn, yIn, owner, nullptr, 1, GumpArtWidth(normal), GumpArtHeight(normal)),
      normalArt(normal),
      highlightArt(highlight),
      pressedArt(pressedIn),
      target(targetIn),
      code(codeIn) {
    name = "Simple button";
    // The frame size comes from the normal art, so the highlighted and pressed arts are drawn into
    // a frame of that size.
    NewFrameBlock(0, width, height);
    Render();
}

CSimpleButtonGump::CSimpleButtonGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
    name = "Simple button";
}

void CSimpleButtonGump::Render() {
    const BlitTarget target0 = FrameTarget(*this);
    if (target0.Empty()) return;
    // The frame is cleared first because the arts are drawn with transparency and would otherwise
    // show over the previous state.
    std::fill_n(target0.pixels, static_cast<size_t>(pitch) * height, 0);
    // Pressed wins over highlighted, which wins over normal.
    const int art = pressed ? pressedArt : highlighted ? highlightArt : normalArt;
    DrawGumpArt(CopySpanTransparent, art, 10, 7, target0);
}

BOOL CSimpleButtonGump::HitTest(int px, int py) {
    return visible && px >= 1 && px < width && py >= 1 && py < height;
}

void CSimpleButtonGump::HandleLButtonDown(int, int) {
    pressed = TRUE;
    Render();
}

void CSimpleButtonGump::HandleLButtonUp(int, int) {
    pressed = FALSE;
    ReleaseCapture(this);
    Render();
    // The target may close this button's owner: nothing after this call.
    if (target) target->OnNotify(code);
}

void CSimpleButtonGump::HandleMouseMove(int, int) {
    // The button renders only on the first move inside it; HandleMouseMoveAway clears the flag.
    if (highlighted) return;
    highlighted = TRUE;
    Render();
}

void CSimpleButtonGump::HandleMouseMoveAway() {
    CGump::HandleMouseMoveAway();
    highlighted = FALSE;
    Render();
}

// ---- Sliders ------------------------------------------------------------------------

SliderThumbGump::SliderThumbGump(SliderGump* sliderIn)
    : CGump(0, 0, sliderIn, nullptr, 1, GumpArtWidth(kArt), GumpArtHeight(kArt)), slider(sliderIn) {
    name = "slidergump";
    if (NewFrameBlock(0, width, height))
        DrawGumpArt(CopySpanTransparent, kArt, 0, 0, FrameTarget(*this));
}

BOOL SliderThumbGump::HitTest(int px, int py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void SliderThumbGump::HandleLButtonDown(int px, int) {
    dragging = TRUE;
    // The press point inside the thumb is kept, so a drag moves the thumb by the pointer's offset
    // from it.
    pressX = px;
    MouseManager::SetCapture(this);
}

void SliderThumbGump::HandleLButtonUp(int, int) {
    dragging = FALSE;
    ReleaseCapture(this);
}

void SliderThumbGump::HandleMouseDrag(int px, int) {
    if (!dragging || MouseManager::GetCapture() != this) return;
    const int old = x;
    // Example: a slider 110 wide with Span 96 gives a range of 0..min(105, 96) = 0..96, so a thumb
    // at 40 dragged by +70 stops at 96. Only a changed x is reported to the slider.
    x = std::clamp(x + px - pressX, 0, std::max(0, std::min(slider->width - 5, slider->Span())));
    y = std::clamp(y, 0, std::max(0, slider->height));
    if (x != old) slider->OnNotify(x);
}

SliderGump::SliderGump() : CGump(0, 0, nullptr, nullptr, 1, TrackWidth(), GumpArtHeight(214)) {
    name = "slidergump";
    if (NewFrameBlock(0, width, height)) {
        const BlitTarget t = FrameTarget(*this);
        int px = 0;
        for (int art : kTrackArts) {
            DrawGumpArt(CopySpanTransparent, art, px, 0, t);
            px += GumpArtWidth(art);
        }
    }
    thumb = new SliderThumbGump(this);
    thumb->PutInGump(this);
}

void SliderGump::SetValue(int v) {
    // When max is below min the value is pinned at min: min 10 and max 5 give 10 for any v.
    value = std::clamp(v, min, std::max(min, max));
}

int SliderGump::Span() const {
    // The thumb stands on the track at both ends: a thumb wider than the
    // track leaves room for runs over a shorter span (the fixed span put a
    // wide thumb at the maximum past the track's end, where nothing showed).
    const int room = width - (thumb ? thumb->width : 0);
    // Example: a 110-pixel track with a 20-pixel thumb leaves 90, so the span is 90; with a
    // 10-pixel thumb the room is 100 and the span stays 96. It is never below 1, since OnNotify
    // divides by it.
    return std::max(1, std::min(kTrackSpan, room));
}

void SliderGump::UpdateThumb() {
    // A slider whose range is empty keeps its thumb at the left end.
    thumb->x = max > min ? ((value - min) * Span()) / (max - min) : 0;
}

void SliderGump::OnNotify(int thumbX) {
    // This is the inverse of UpdateThumb: thumb x 48 over a span of 96 on 0..100 gives 50.
    // SetValue clamps the result, and the group is told only after the value is stored.
    SetValue(min + ((max - min) * thumbX) / Span());
    if (group) group->OnNotify(id);
}

BOOL SliderGump::HitTest(int px, int py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void SliderGump::HandleLButtonDown(int, int) {
    ReleaseCapture(this);
}

void SliderGump::HandleLButtonUp(int, int) {
    ReleaseCapture(this);
}

SliderGroup::SliderGroup(NotifyTarget* targetIn, int codeIn, int totalIn)
    : target(targetIn), code(codeIn), total(totalIn), fillTotal(totalIn) {}

void SliderGroup::AddSlider(SliderGump* slider) {
    slider->group = this;
    sliders.push_back(slider);
}

SliderGump* SliderGroup::GetSlider(int sliderId) const {
    for (SliderGump* s : sliders)
        if (s->id == sliderId) return s;
    return nullptr;
}

int SliderGroup::Sum() const {
    int sum = 0;
    for (const SliderGump* s : sliders) sum += s->value;
    return sum;
}

void SliderGroup::OnNotify(int sliderId) {
    if (SliderGump* s = GetSlider(sliderId)) Balance(s);
    if (target) target->OnNotify(code);
    // lastMoved is stored after the target has been told, so during the target's OnNotify it still
    // holds the previous slider's id.
    lastMoved = sliderId;
}

void SliderGroup::Balance(SliderGump* moved) {
    // Only the first two other sliders take part; with fewer than two, nothing is balanced.
    SliderGump* others[2] = {};
    int n = 0;
    for (SliderGump* s : sliders)
        if (s != moved && n < 2) others[n++] = s;
    if (n < 2) return;
    SliderGump& a = *others[0];
    SliderGump& b = *others[1];
    // Each pass splits the surplus d between the two others, half to a and the rest to b, and
    // shifts a share to the other slider when one would leave the range. Example with total 80 and
    // min 0: the moved slider goes from 58 to 68 with a at 20 and b at 2. d is 10 and h and r are
    // 5, but b would reach -3, so h becomes 8 and r 2, giving a 12 and b 0. The second pass
    // catches what clamping left over.
    for (int pass = 0; pass < 2; ++pass) {
        const int d = Sum() - total;
        if (d == 0) continue;
        int h = d / 2;
        int r = d - h;
        const int lo = a.min, hi = a.max;
        if (a.value - h < lo) r += lo - (a.value - h), h = a.value - lo;
        if (b.value - r < lo) h += lo - (b.value - r), r = b.value - lo;
        if (a.value - h > hi) r -= (a.value - h) - hi, h = a.value - hi;
        if (b.value - r > hi) h -= (b.value - r) - hi, r = b.value - hi;
        a.SetValue(a.value - h);
        a.UpdateThumb();
        b.SetValue(b.value - r);
        b.UpdateThumb();
    }
    const int sum = Sum();
    // If the sum is still short of fillTotal, the whole shortfall goes to the first of a and b
    // that can take it; when neither can, the sum stays short.
    if (sum < fillTotal) {
        int rest = fillTotal - sum;
        for (SliderGump* s : {&a, &b}) {
            if (s->value < s->max && s->max - s->value >= rest) {
                s->SetValue(s->value + rest);
                rest = 0;
            }
        }
    }
    // Every thumb, the moved one's included, is placed from its value.
    for (SliderGump* s : sliders) s->UpdateThumb();
}

// ---- Skill buttons and the skill list -----------------------------------------------

SkillButtonGump::SkillButtonGump(int xIn, int yIn, CGump* owner)
    : CInputLineGump(xIn, yIn, owner, 105, 25, CInputControlGump::TEXT, 30, 1, 902, FALSE, FALSE,
                     0) {
    hoverHue = 696;
    selectedHue = 35;
    SetText("Click here");
    RedrawText();
}

// Pressing does nothing; only the release reports.
void SkillButtonGump::HandleLButtonDown(int, int) {}

void SkillButtonGump::HandleLButtonUp(int, int) {
    ReleaseCapture(this);
    if (target) target->OnNotify(code);
}

BOOL IsSkillOffered(const char* name) {
    if (!name) return FALSE;
    for (const char* refused : {"stealth", "remove trap", "necromancy"})
        if (!strcasecmp(name, refused)) return FALSE;
    return TRUE;
}

CProfScrollChoiceGump::CProfScrollChoiceGump(int xIn, int yIn, CGump* owner)
    : CScrollChoiceGump(owner, 3000, xIn, yIn, 224, 214, nullptr, FALSE, FALSE) {
    // Rows are listed inside a margin of 20 pixels at the sides, 10 at the top and 25 at the
    // bottom.
    listRect = RECT{20, 10, width - 20, height - 25};
    listFont = 9;
    mappingFont = 9;
    // The list starts hidden, and DrawContents draws nothing while it is hidden.
    visible = FALSE;
}

void CProfScrollChoiceGump::FillSkills() {
    ClearChoices();
    count = 0;
    for (int k = 0; k < g_skillList.count; ++k) {
        // order gives the display order; each row's id is the skill's index in names, not its
        // position in order.
        const int index = g_skillList.order[k];
        if (IsSkillOffered(g_skillList.names[index])) AddChoice(index, g_skillList.names[index], 0);
    }
    RenderChoices();
}

void CProfScrollChoiceGump::DrawContents(const RECT& dirty) {
    if (visible) CScrollChoiceGump::DrawContents(dirty);
}

void CProfScrollChoiceGump::HandleLButtonDown(int px, int py) {
    const int row = RowAt(px, py);
    // A click outside the rows, or below the last row, keeps the list open.
    if (row < 0 || row >= count) return;
    visible = FALSE;
    // The row is stored before the target is told, so the target can read it through GetSelection;
    // it holds the row position, not the skill index.
    selection = row;
    if (target) target->OnNotify(code);
}

void CProfScrollChoiceGump::HandleLButtonUp(int, int) {
    ReleaseCapture(this);
}
