// The server-described gump at work: drawing its tree, the mouse and keys,
// and the reply 0xB1.
//
// 0xB1 (all values big-endian): u8 0xB1, u16 length, u32 serial, u32 gump
// id, u32 button, u32 switch count, u32 per switch that is on, u32 entry
// count, then per entry u16 id, u16 length (at most 239), length x u16.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "FrameBuf.h"
#include "TWReport.h"
#include "gumps/GenericGump.h"
#include "gumps/GumpDraw.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"

namespace {

constexpr M_WORD kGenericGumpUseOutlineColour = 1;
constexpr M_WORD kFallbackColour = 0x7FFF;

// The part two rectangles share (empty when they do not meet).
RECT Meet(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

BOOL Visible(const CGenericGumpElement* e, int page) {
    return e->page == 0 || e->page == page;
}

// An element and every group above it stand on the pages shown.
bool OnShownPages(const CGenericGumpElement* e, int currentPage) {
    for (; e; e = e->parent)
        if (!Visible(e, e->parent ? e->parent->groupPage : currentPage)) return false;
    return true;
}

// Copies the non-zero pixels of a w x h scratch bitmap into the frame at
// the top-left corner of `at` (which lies inside the frame), widened for a
// 5-6-5 screen when asked.
void CopyScratch(const std::vector<M_WORD>& scratch, int w, int h, M_WORD* frame, int framePitch,
                 const RECT& at, bool widen) {
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const M_WORD p = scratch[static_cast<size_t>(row) * w + col];
            if (p)
                frame[static_cast<size_t>(at.top + row) * framePitch + at.left + col] =
                    widen ? To565(p) : p;
        }
}

RECT Grown(const RECT& r, int by) {
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool IsText(const CGenericGumpElement* e) {
    return e->kind == CGenericGumpElement::TEXT || e->kind == CGenericGumpElement::TEXT_ENTRY;
}

// The text an element shows in a state, zero-terminated: a text entry being
// edited ends in its cursor.
void ShownTextIn(const CGenericGumpElement* e, int state, std::vector<M_WORD>* shown) {
    shown->assign(e->text.begin(), std::find(e->text.begin(), e->text.end(), M_WORD{0}));
    if (e->kind == CGenericGumpElement::TEXT_ENTRY && state) shown->push_back('_');
    shown->push_back(0);
}

// The text an element shows now.  Kept from paint to paint, as is the
// scratch below: drawing allocates nothing once they have grown to the
// largest text and area drawn.
const M_WORD* ShownText(const CGenericGumpElement* e) {
    static std::vector<M_WORD> shown;
    if (e->kind != CGenericGumpElement::TEXT_ENTRY || !e->state) return e->text.data();
    ShownTextIn(e, e->state, &shown);
    return shown.data();
}

std::vector<M_WORD>& Scratch(size_t pixels) {
    static std::vector<M_WORD> scratch;
    if (scratch.size() < pixels) scratch.resize(pixels);
    std::fill_n(scratch.begin(), pixels, M_WORD{0});
    return scratch;
}

// Where a text or text entry puts pixels: its glyphs, drawn one line at
// (1, 1) and cut to the element, with their one-pixel outline, which stays
// off the element's outer rows and columns.  Empty when it shows nothing.
RECT TextArea(const CGenericGumpElement* e, const M_WORD* text) {
    const RECT element{e->x, e->y, e->x + e->width, e->y + e->height};
    if (e->width <= 2 || e->height <= 2) return RECT{0, 0, 0, 0};
    const RECT ink = Meet(UnicodeLineInkBox(text, e->x + 1, e->y + 1), element);
    if (RectIsEmpty(ink)) return RECT{0, 0, 0, 0};
    return Meet(Grown(ink, 1), element);
}

// Where the frame changes when the element's text goes from before to after:
// the glyphs past the characters the two share, and the outline around them.
// A key at the end of a line repaints a character and the cursor, not the
// line, which may lie under hundreds of others.
RECT TextChange(const CGenericGumpElement* e, const M_WORD* before, const M_WORD* after) {
    size_t same = 0;
    while (before[same] && before[same] == after[same]) ++same;
    if (!before[same] && !after[same]) return RECT{0, 0, 0, 0};
    RECT ink{0, 0, 0, 0};
    UnionRect(ink, UnicodeLineInkBoxFrom(before, e->x + 1, e->y + 1, same));
    UnionRect(ink, UnicodeLineInkBoxFrom(after, e->x + 1, e->y + 1, same));
    if (RectIsEmpty(ink)) return ink;
    return Meet(Grown(ink, 1), RECT{e->x, e->y, e->x + e->width, e->y + e->height});
}

// Where drawing the element may put pixels: its box, with the art of a
// pressed or checked state, which may be larger, and all the art of a
// picture larger than the largest box.
RECT DrawnBounds(const CGenericGumpElement* e) {
    RECT r{e->x, e->y, e->x + e->width, e->y + e->height};
    switch (e->kind) {
        case CGenericGumpElement::GUMP_PICTURE:
        case CGenericGumpElement::BUTTON:
        case CGenericGumpElement::CHECKBOX:
        case CGenericGumpElement::RADIO: {
            int w = 0, h = 0;
            if (e->state) GetGumpArtSize(e->secondArt, &w, &h);
            if (w > 0 && h > 0) UnionRect(r, RECT{e->x, e->y, e->x + w, e->y + h});
            if (e->width >= CGenericGump::MAX_EXTENT || w >= CGenericGump::MAX_EXTENT)
                r.right = INT_MAX / 2;
            if (e->height >= CGenericGump::MAX_EXTENT || h >= CGenericGump::MAX_EXTENT)
                r.bottom = INT_MAX / 2;
            break;
        }
        default:
            break;
    }
    return r;
}

long long AreaOf(const RECT& r) {
    return RectIsEmpty(r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

// Switches and entries in reply order: the list in order, each node's
// children before the node itself.
void Collect(CGenericGumpElement* list, std::vector<CGenericGumpElement*>* switches,
             std::vector<CGenericGumpElement*>* entries) {
    for (CGenericGumpElement* e = list; e; e = e->next) {
        Collect(e->firstChild, switches, entries);
        if ((e->kind == CGenericGumpElement::CHECKBOX || e->kind == CGenericGumpElement::RADIO) &&
            e->state)
            switches->push_back(e);
        if (e->kind == CGenericGumpElement::TEXT_ENTRY) entries->push_back(e);
    }
}

int EntryLength(const CGenericGumpElement* e) {
    const int n = static_cast<int>(e->text.empty() ? 0 : e->text.size() - 1);
    return std::min(n, CGenericGump::MAX_ENTRY_LENGTH);
}

}  // namespace

int CGenericGump::MaxFrameWidth() {
    return std::clamp(g_displayWidth, 1, 2 * MAX_EXTENT);
}

int CGenericGump::MaxFrameHeight() {
    return std::clamp(g_displayHeight, 1, 2 * MAX_EXTENT);
}

void CGenericGump::GrowFrame(int minWidth, int minHeight) {
    minWidth = std::clamp(minWidth, 1, MaxFrameWidth());
    minHeight = std::clamp(minHeight, 1, MaxFrameHeight());
    if (minWidth <= width && minHeight <= height && FramePixels(0)) return;
    const int oldWidth = width, oldHeight = height, oldPitch = pitch;
    const M_WORD* oldPixels = FramePixels(0);
    std::vector<M_WORD> old;
    if (oldPixels) old.assign(oldPixels, oldPixels + static_cast<size_t>(oldPitch) * oldHeight);
    const int newWidth = std::max(width, minWidth), newHeight = std::max(height, minHeight);
    M_WORD* pixels = NewFrameBlock(0, newWidth, newHeight);
    if (!pixels) return;
    width = newWidth;
    height = newHeight;
    pitch = FramePitch(width);
    for (int row = 0; row < oldHeight && !old.empty(); ++row)
        std::copy_n(old.begin() + static_cast<long>(row) * oldPitch, oldWidth,
                    pixels + static_cast<size_t>(row) * pitch);
}

// What one pass over the tree paints: the area of the frame it repaints, and
// how far the frame reached as each element came to be drawn (an element is
// clipped to the frame as it stood then: the frame grows element by element).
struct CGenericGump::Paint {
    RECT area;
    int reachWidth = 1, reachHeight = 1;
    bool measureOnly = false;
    // The measuring pass: the area the elements drawn so far cover, and
    // how many were left out for going beyond the budget.
    long long drawnArea = 0;
    int leftOut = 0;
};

void CGenericGump::PaintList(CGenericGumpElement* list, int page, Paint& paint) {
    for (CGenericGumpElement* e = list; e; e = e->next)
        if (Visible(e, page)) PaintElement(e, paint);
}

void CGenericGump::Redraw() {
    // The size first, so that the frame is made once: the bounding box of
    // what the current pages show, no larger than the screen.
    Paint measure;
    measure.measureOnly = true;
    PaintList(firstElement, currentPage, measure);
    if (measure.leftOut && !budgetReported_) {
        budgetReported_ = TRUE;
        TWReport::warning(
            "CGenericGump::Redraw: the layout covers the screen more than %d times; %d of its "
            "elements are left out.\n",
            MAX_LAYERS, measure.leftOut);
    }
    width = measure.reachWidth;
    height = measure.reachHeight;
    pitch = FramePitch(width);
    // All is painted anew: what a click had changed so far is in it.
    pendingRepaint_ = RECT{0, 0, 0, 0};
    for (CGenericGumpElement* e : changing_) e->changing = false;
    changing_.clear();
    if (!NewFrameBlock(0, width, height)) return;
    Paint paint;
    paint.area = RECT{0, 0, width, height};
    PaintList(firstElement, currentPage, paint);
}

void CGenericGump::RedrawArea(const RECT& wanted) {
    M_WORD* frame = FramePixels(0);
    if (!frame) return;
    const RECT area = Meet(wanted, RECT{0, 0, width, height});
    if (RectIsEmpty(area)) return;
    for (long row = area.top; row < area.bottom; ++row)
        std::fill_n(frame + row * pitch + area.left, area.right - area.left, M_WORD{0});
    Paint paint;
    paint.area = area;
    PaintList(firstElement, currentPage, paint);
}

void CGenericGump::Repaint(const RECT& area) {
    if (deferRepaint_)
        UnionRect(pendingRepaint_, area);
    else
        RedrawArea(area);
}

void CGenericGump::SetState(CGenericGumpElement* e, int state) {
    if (e->state == state) return;
    if (deferRepaint_) {
        if (!e->changing) {
            e->changing = true;
            e->shownState = e->state;
            changing_.push_back(e);
        }
        e->state = state;
        return;
    }
    const int shown = e->state;
    e->state = state;
    Repaint(ChangeArea(e, shown));
}

RECT CGenericGump::ChangeArea(const CGenericGumpElement* e, int shown) {
    if (e->kind != CGenericGumpElement::TEXT_ENTRY) return StateArea(e);
    std::vector<M_WORD> before, after;
    ShownTextIn(e, shown, &before);
    ShownTextIn(e, e->state, &after);
    return TextChange(e, before.data(), after.data());
}

void CGenericGump::RepaintChanges() {
    deferRepaint_ = FALSE;
    // An element pressed, released and pressed again in one click (every
    // entry under the pointer takes the focus in turn) shows what it showed.
    std::vector<RECT> areas;
    if (!RectIsEmpty(pendingRepaint_)) areas.push_back(pendingRepaint_);
    pendingRepaint_ = RECT{0, 0, 0, 0};
    for (CGenericGumpElement* e : changing_) {
        e->changing = false;
        if (e->state != e->shownState) areas.push_back(ChangeArea(e, e->shownState));
    }
    changing_.clear();
    // A few areas are repainted one by one (the old focus and the new may
    // lie in far corners, with the whole gump between); many as one, since
    // each repaint walks the tree.
    constexpr size_t kApart = 4;
    if (areas.size() > kApart) {
        RECT all{0, 0, 0, 0};
        for (const RECT& r : areas) UnionRect(all, r);
        areas.assign(1, all);
    }
    for (const RECT& r : areas)
        if (!RectIsEmpty(r)) RedrawArea(r);
}

// While it lives, what the gump's elements change is repainted once, when
// it ends: a click may press hundreds of overlapping elements.  The gump
// must still exist when it ends (a reply closes the gump: Dismiss first).
class DeferredRepaint {
public:
    explicit DeferredRepaint(CGenericGump* gump) : gump_(gump) { gump_->deferRepaint_ = TRUE; }
    ~DeferredRepaint() {
        if (gump_) gump_->RepaintChanges();
    }
    DeferredRepaint(const DeferredRepaint&) = delete;
    DeferredRepaint& operator=(const DeferredRepaint&) = delete;
    // The gump is gone.
    void Dismiss() { gump_ = nullptr; }

private:
    CGenericGump* gump_;
};

RECT CGenericGump::StateArea(const CGenericGumpElement* e) {
    RECT area{e->x, e->y, e->x + e->width, e->y + e->height};
    // Art that shows a state may differ in size from the art the element
    // was measured by.
    for (int art : {e->art, e->secondArt}) {
        if (e->kind != CGenericGumpElement::BUTTON && e->kind != CGenericGumpElement::CHECKBOX &&
            e->kind != CGenericGumpElement::RADIO)
            break;
        int w = 0, h = 0;
        GetGumpArtSize(art, &w, &h);
        if (w > 0 && h > 0) UnionRect(area, RECT{e->x, e->y, e->x + w, e->y + h});
    }
    return area;
}

void CGenericGump::PaintElement(CGenericGumpElement* e, Paint& paint) {
    if (e->kind != CGenericGumpElement::GROUP) {
        if (paint.measureOnly) {
            // Drawing costs what it covers: past MAX_LAYERS screens of
            // elements drawn over each other, the rest is left out.
            // A text costs its glyphs, not its box.
            const RECT drawn = IsText(e) ? TextArea(e, ShownText(e))
                                         : RECT{e->x, e->y, e->x + e->width, e->y + e->height};
            const long long w =
                std::min<long long>(drawn.right, MaxFrameWidth()) - std::max(drawn.left, 0);
            const long long h =
                std::min<long long>(drawn.bottom, MaxFrameHeight()) - std::max(drawn.top, 0);
            const long long covered = w > 0 && h > 0 ? w * h : 0;
            const long long budget =
                static_cast<long long>(MAX_LAYERS) * MaxFrameWidth() * MaxFrameHeight();
            e->leftOut = paint.drawnArea + covered > budget;
            if (e->leftOut)
                ++paint.leftOut;
            else
                paint.drawnArea += covered;
        }
        if (!e->leftOut) {
            paint.reachWidth = std::clamp(e->x + e->width, paint.reachWidth, MaxFrameWidth());
            paint.reachHeight = std::clamp(e->y + e->height, paint.reachHeight, MaxFrameHeight());
            // A repaint of an area draws what lies over it, not the gump.
            if (!paint.measureOnly && !RectIsEmpty(Meet(DrawnBounds(e), paint.area)))
                DrawElement(e, paint);
        }
    }
    PaintList(e->firstChild, e->groupPage, paint);
}

void CGenericGump::DrawElement(CGenericGumpElement* e, const Paint& paint) {
    M_WORD* frame = FramePixels(0);
    if (!frame) return;
    ++work_.elementsDrawn;
    const RECT clip = Meet(paint.area, RECT{0, 0, paint.reachWidth, paint.reachHeight});
    if (RectIsEmpty(clip)) return;
    const BlitTarget target = BlitTarget(frame, pitch, width, height).Clipped(clip);
    const bool widen = resource_settings::Display565();
    // The part of the element that is drawn; scratch bitmaps are no larger.
    const RECT shown = Meet(RECT{e->x, e->y, e->x + e->width, e->y + e->height}, target.clip);
    switch (e->kind) {
        case CGenericGumpElement::GUMP_PICTURE:
        case CGenericGumpElement::BUTTON:
        case CGenericGumpElement::CHECKBOX:
        case CGenericGumpElement::RADIO:
            work_.pixelsDrawn += AreaOf(Meet(DrawnBounds(e), target.clip));
            DrawGumpPixels(CopySpanTransparent, e->state ? e->secondArt : e->art, e->x, e->y,
                           target);
            break;
        case CGenericGumpElement::TILE_PICTURE: {
            if (RectIsEmpty(shown)) break;
            const SkipImage image = GraphicManager::GetStaticArt(e->art);
            if (!image) break;
            const int w = shown.right - shown.left, h = shown.bottom - shown.top;
            work_.pixelsDrawn += AreaOf(shown);
            std::vector<M_WORD>& scratch = Scratch(static_cast<size_t>(w) * h);
            SkipDrawNoClip(CopySpanTransparent, image, BlitTarget(scratch.data(), w, w, h),
                           e->x - shown.left, e->y - shown.top);
            CopyScratch(scratch, w, h, frame, pitch, shown, widen);
            break;
        }
        case CGenericGumpElement::RESIZE_FRAME:
            work_.pixelsDrawn += AreaOf(shown);
            DrawTiledFrameTo(target, e->x, e->y, e->width, e->height, e->art, TRUE);
            break;
        case CGenericGumpElement::TEXT:
        case CGenericGumpElement::TEXT_ENTRY: {
            // Only what shows costs anything: the glyphs and their outline
            // within the part of the element drawn, not its whole box.
            const M_WORD* text = ShownText(e);
            const RECT visible = Meet(TextArea(e, text), shown);
            if (RectIsEmpty(visible)) break;
            // The ink around what is visible decides its outline.
            const RECT area =
                Meet(Grown(visible, 1), RECT{e->x, e->y, e->x + e->width, e->y + e->height});
            const int w = area.right - area.left, h = area.bottom - area.top;
            work_.pixelsDrawn += static_cast<long long>(w) * h;
            std::vector<M_WORD>& ink = Scratch(static_cast<size_t>(w) * h);
            const M_WORD* colours = HueColours(e->art);
            UnicodeDrawString(BlitTarget(ink.data(), w, w, h), text, e->x + 1 - area.left,
                              e->y + 1 - area.top, colours ? colours[30] : kFallbackColour);
            auto at = [&](long x, long y) {
                return ink[static_cast<size_t>(y - area.top) * w + (x - area.left)];
            };
            const RECT inner{e->x + 1, e->y + 1, e->x + e->width - 1, e->y + e->height - 1};
            const M_WORD outline =
                widen ? To565(kGenericGumpUseOutlineColour) : kGenericGumpUseOutlineColour;
            for (long y = visible.top; y < visible.bottom; ++y) {
                M_WORD* row = frame + y * pitch;
                for (long x = visible.left; x < visible.right; ++x) {
                    if (const M_WORD p = at(x, y)) {
                        row[x] = widen ? To565(p) : p;
                        continue;
                    }
                    if (x < inner.left || x >= inner.right || y < inner.top || y >= inner.bottom)
                        continue;
                    bool touches = false;
                    for (long dy = -1; dy <= 1 && !touches; ++dy)
                        for (long dx = -1; dx <= 1 && !touches; ++dx)
                            touches = at(x + dx, y + dy) != 0;
                    if (touches) row[x] = outline;
                }
            }
            break;
        }
        default:
            break;
    }
}

BOOL CGenericGump::HitTest(int px, int py) {
    for (CGenericGumpElement* e = firstElement; e; e = e->next)
        if (Visible(e, currentPage) && e->HitTest(px, py)) return TRUE;
    return FALSE;
}

void CGenericGump::Press(CGenericGumpElement* e) {
    switch (e->kind) {
        case CGenericGumpElement::BUTTON:
            pressedElement = e;
            SetState(e, 1);
            break;
        case CGenericGumpElement::CHECKBOX:
        case CGenericGumpElement::RADIO:
            pressedElement = e;
            break;
        case CGenericGumpElement::TEXT_ENTRY:
            CGumpManager::DeactivateGump();
            CGumpManager::SetActiveGump(this);
            focusedEntry = e;
            SetState(e, 1);
            break;
        default:
            break;
    }
}

void CGenericGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 1);
    buttonHeld = TRUE;
    pressX = px;
    pressY = py;
    DeferredRepaint once(this);
    for (CGenericGumpElement* e = firstElement; e; e = e->next)
        if (Visible(e, currentPage))
            if (CGenericGumpElement* hit = e->HitTest(px, py)) Press(hit);
}

BOOL CGenericGump::Release(CGenericGumpElement* e, int px, int py) {
    pressedElement = nullptr;
    const bool inside = px >= e->x && px < e->x + e->width && py >= e->y && py < e->y + e->height;
    switch (e->kind) {
        case CGenericGumpElement::BUTTON:
            if (inside && (e->buttonFlags & REPLY_BUTTON)) {
                SendReply(static_cast<M_DWORD>(e->id));
                delete this;
                return FALSE;
            }
            SetState(e, 0);
            if (inside && (e->buttonFlags & PAGE_BUTTON)) {
                if (e->parent)
                    e->parent->groupPage = e->value;
                else
                    currentPage = e->value;
                // An entry turned away with its page is typed into no more.
                if (focusedEntry && !OnShownPages(focusedEntry, currentPage)) {
                    if (g_focusGump == this)
                        CGumpManager::DeactivateGump();
                    else
                        EndTextEntry();
                }
                Redraw();
            }
            break;
        case CGenericGumpElement::CHECKBOX:
            if (inside) SetState(e, !e->state);
            break;
        case CGenericGumpElement::RADIO:
            if (inside && !e->state) {
                for (CGenericGumpElement* s = e->parent ? e->parent->firstChild : firstElement; s;
                     s = s->next)
                    if (s->kind == CGenericGumpElement::RADIO) SetState(s, 0);
                SetState(e, 1);
            }
            break;
        default:
            break;
    }
    return TRUE;
}

void CGenericGump::HandleLButtonUp(int px, int py) {
    buttonHeld = FALSE;
    // The elements that were shown at the press: a page button released here
    // must not release what its new page shows at the same point.
    const int page = currentPage;
    {
        DeferredRepaint once(this);
        for (CGenericGumpElement* e = firstElement; e; e = e->next) {
            if (!Visible(e, page)) continue;
            CGenericGumpElement* hit = e->HitTest(pressX, pressY);
            if (hit && !Release(hit, px, py)) {
                once.Dismiss();
                MouseManager::SetCapture(nullptr);
                return;  // the gump is gone
            }
        }
    }
    MouseManager::SetCapture(nullptr);
}

void CGenericGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    if (!closable) return;
    AnswerClose();
    delete this;
}

void CGenericGump::AnswerClose() {
    if (!replied) SendReply(0);
}

void CGenericGump::HandleMouseDrag(int px, int py) {
    if (!movable || !buttonHeld || pressedElement) return;
    DragMove(px, py, pressX, pressY);
}

void CGenericGump::EndTextEntry() {
    CGenericGumpElement* entry = focusedEntry;
    if (!entry) return;
    focusedEntry = nullptr;
    SetState(entry, 0);
}

int CGenericGump::HandleKey(int code) {
    CGenericGumpElement* e = focusedEntry;
    if (!e) return 0;
    if (code == 27 || code == 13) {
        CGumpManager::DeactivateGump();
        return 1;
    }
    if (code == 9 || (code >= 0xE023 && code <= 0xE028)) return 1;
    // A key repaints the characters it changed, with the cursor.
    auto edit = [&](auto change) {
        std::vector<M_WORD> before, after;
        ShownTextIn(e, e->state, &before);
        change();
        ShownTextIn(e, e->state, &after);
        Repaint(TextChange(e, before.data(), after.data()));
    };
    if (code == 8 || code == 0xE02E) {
        if (e->text.size() > 1) edit([&] { e->text.erase(e->text.end() - 2); });
        return 1;
    }
    if (code <= 0 || code > 0xFFFF || !UnicodeGetGlyphInfo(static_cast<M_WORD>(code))) return 1;
    if (static_cast<int>(e->text.size()) - 1 >= MAX_ENTRY_LENGTH) return 1;
    edit([&] { e->text.insert(e->text.end() - 1, static_cast<M_WORD>(code)); });
    return 1;
}

// Every switch and every entry's id and length fit a message whatever the
// layout: only the entries' texts can make a reply too large.
static_assert(3 + 4 * 4 + 4 + 8 * static_cast<size_t>(CGenericGump::MAX_ELEMENTS) <=
                  PDSTRUCT::kCapacity,
              "a reply's fixed part fits a message");

BOOL CGenericGump::BuildReply(PDSTRUCT* packet, M_DWORD button) {
    std::vector<CGenericGumpElement*> switches, entries;
    Collect(firstElement, &switches, &entries);
    const size_t fixed = 3 + 4 + 4 + 4 + 4 + 4 * switches.size() + 4 + 4 * entries.size();
    // The texts that fit go whole, in tree order; an entry whose text no
    // longer fits goes empty, never cut to a text the player did not write,
    // and the server still hears every entry of its layout.
    size_t room = PDSTRUCT::kCapacity - fixed;
    std::vector<int> lengths;
    std::vector<int> emptied;
    size_t left = 0;
    for (const CGenericGumpElement* e : entries) {
        const int n = EntryLength(e);
        const size_t bytes = 2 * static_cast<size_t>(n);
        if (bytes <= room) {
            room -= bytes;
            lengths.push_back(n);
            continue;
        }
        lengths.push_back(0);
        emptied.push_back(e->id);
        left += static_cast<size_t>(n);
    }
    if (!emptied.empty()) {
        std::string ids;
        for (size_t i = 0; i < emptied.size() && i < 8; ++i)
            ids += (i ? ", " : "") + std::to_string(emptied[i]);
        if (emptied.size() > 8) ids += ", ...";
        TWReport::warning(
            "CGenericGump::BuildReply: the reply of gump %u does not fit a message: %zu of its %zu "
            "entries go empty (ids %s), %zu characters left out.\n",
            static_cast<unsigned>(gumpId), emptied.size(), entries.size(), ids.c_str(), left);
    }
    PacketManager::BeginPacket(packet, 0xB1);
    PacketManager::WriteU32(packet, serial);
    PacketManager::WriteU32(packet, gumpId);
    PacketManager::WriteU32(packet, button);
    PacketManager::WriteU32(packet, static_cast<M_DWORD>(switches.size()));
    for (const CGenericGumpElement* e : switches)
        PacketManager::WriteU32(packet, static_cast<M_DWORD>(e->id));
    PacketManager::WriteU32(packet, static_cast<M_DWORD>(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k) {
        const CGenericGumpElement* e = entries[k];
        const int n = lengths[k];
        PacketManager::WriteU16(packet, static_cast<unsigned>(e->id) & 0xFFFF);
        PacketManager::WriteU16(packet, static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i)
            PacketManager::WriteU16(packet, e->text[static_cast<size_t>(i)]);
    }
    return packet->ok();
}

void CGenericGump::SendReply(M_DWORD button) {
    if (serial == 0 || !g_pGameSocket) return;
    PDSTRUCT packet;
    if (!BuildReply(&packet, button)) {
        TWReport::error("CGenericGump::SendReply: the reply of gump %u could not be built.\n",
                        static_cast<unsigned>(gumpId));
        return;
    }
    // A reply may be nearly as large as the connection's output, and the
    // replies of gumps closed one after another (the cap closes the oldest
    // for each new one) come before the loop sends any: what waits goes
    // first, or the second would overflow the output and drop the
    // connection.
    CClientSock* const connection = g_pGameSocket;
    if (connection->OutputLength() + packet.size() > CClientSock::kBufferSize &&
        connection->Descriptor() != -1) {
        connection->Flush();
        // A send that failed loses the connection, and the loss may replace
        // it with one to another server: the reply is not that server's.
        if (g_pGameSocket != connection) {
            TWReport::warning(
                "CGenericGump::SendReply: the connection of gump %u went before its reply; "
                "nothing is sent.\n",
                static_cast<unsigned>(gumpId));
            return;
        }
    }
    // Replied only once the answer is on its way: a gump whose reply did
    // not go (the output full, the connection dropped or gone) answers
    // again as it closes.
    if (connection->Write(&packet)) replied = TRUE;
}
