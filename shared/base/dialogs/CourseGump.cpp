// The course gump's window: opening it for a map item, its buttons, the
// map-plot messages both ways, and the mouse that adds, inserts, moves and
// removes pins.
#include "dialogs/CourseGump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FrameBuf.h"
#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/MouseManager.h"
#include "gumps/TextManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"

namespace {

// Frame 1, the minimized icon, is a 40 by 20 block filled with this single pixel value.
constexpr int kCourseIconWidth = 40;
constexpr int kCourseIconHeight = 20;
constexpr M_WORD kCourseIconPixel = 0x1414;  // every byte 20
// The border round the density map: the map lies 24 from the left and 31
// from the top, in a frame 44 wider and 61 taller than the map.
constexpr int kBorderWidth = 44;
constexpr int kBorderHeight = 61;
// FindSegment reports a segment only when the point lies closer to it than this distance. While
// hovering, it also skips any segment whose bounding box, grown by kHoverMargin, does not hold the
// point.
constexpr int kNearSegment = 10;
constexpr int kHoverMargin = 9;

// Floor of the square root. The double sqrt can be off by one for large values, so the two loops
// correct r until r*r <= v < (r+1)*(r+1). For example, 50 gives 7.
long long CourseIntegerRoot(long long v) {
    long long r = static_cast<long long>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

}  // namespace

CCourseGump* CCourseGump::Open(CItemObj* item, int art, const M_WORD words[6]) {
    // A null item opens nothing. The density art skips the art check because its picture is drawn
    // from the map size; words holds x1, y1, x2, y2, w and h in that order.
    if (!item) return nullptr;
    if (art != kDensityArt && GetGumpArtSize(art, nullptr, nullptr) <= 0) {
        TWReport::warning("CCourseGump: gump art %d is missing; not opened.\n", art);
        return nullptr;
    }
    // One gump per item: a second 0x90 replaces the first.
    delete item->pinGump;
    auto* gump = new CCourseGump(0, 0, art, item, words[0], words[1], words[2], words[3], words[4],
                                 words[5]);
    gump->PutInGump(nullptr);
    return gump;
}

CCourseGump::CCourseGump(int xIn, int yIn, int art, CItemObj* item, M_WORD x1, M_WORD y1, M_WORD x2,
                         M_WORD y2, M_WORD w, M_WORD h)
    : CGump(xIn, yIn, nullptr, item, 2, 0, 0),
      item_(item),
      art_(art),
      x1_(x1),
      y1_(y1),
      x2_(x2),
      y2_(y2),
      mapWidth_(w),
      mapHeight_(h) {
    name = "course gump";
    if (item_) item_->pinGump = this;
    // An art at or below kDensityArt takes its size from the server's map size plus the border.
    // Any other art takes the art's own size. For example, on an 800-wide display a map 1000 wide
    // is clamped to 756, and the window becomes 800 wide.
    if (art_ < kDensityArt + 1) {
        // The server's map size is capped so that the window fits the
        // screen: w + 44 by h + 61 could reach gigabytes.
        mapWidth_ = std::clamp(mapWidth_, 0, std::max(0, g_displayWidth - kBorderWidth));
        mapHeight_ = std::clamp(mapHeight_, 0, std::max(0, g_displayHeight - kBorderHeight));
        width = mapWidth_ + kBorderWidth;
        height = mapHeight_ + kBorderHeight;
    } else {
        GetGumpArtSize(art_, &width, &height);
    }
    // The pitch is set before the frame blocks are made, because it depends on the width just
    // computed.
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    minimizedWidth = kCourseIconWidth;
    minimizedHeight = kCourseIconHeight;
    if (M_WORD* icon = NewFrameBlock(1, kCourseIconWidth, kCourseIconHeight))
        std::fill_n(icon, static_cast<size_t>(FramePitch(kCourseIconWidth)) * kCourseIconHeight,
                    kCourseIconPixel);
    // Built at once: the gump opens showing it.
    Render();

    // Both buttons are placed from the final width and height, so they are built only after the
    // size is known. The clear button stays hidden until editing starts.
    clearButton_ = new CButtonGump(width / 2 - 55, height - 24, this, CButtonGump::PUSH,
                                   CButtonGump::UP, &CGump::CourseEdit, kClearArt, kClearArt, 0);
    clearButton_->visible = FALSE;
    clearButton_->PutInGump(this);
    editButton_ = new CButtonGump(width / 2 - 70, 5, this, CButtonGump::TOGGLE, CButtonGump::UP,
                                  &CGump::CoursePlot, kEditArt, kEditOnArt, 0);
    editButton_->PutInGump(this);
}

CCourseGump::~CCourseGump() {
    // Editing is given up unless the gump closes with its parent.
    if (editing_ && !g_gumpTeardown) Send(kEdit, 0, 0, 0);
    // The link is cleared only while it still names this gump.
    if (item_ && item_->pinGump == this) item_->pinGump = nullptr;
}

// Returns the item's pins in list order, or empty when there is no item.
std::vector<CCourseGump::Point> CCourseGump::Pins() const {
    std::vector<Point> pins;
    for (const MapPin* p = item_ ? item_->pins : nullptr; p; p = p->next)
        pins.push_back({static_cast<short>(p->x), static_cast<short>(p->y)});
    return pins;
}

// d is the point's distance from the line (cross product over length). a and b are the projections
// measured from each end, so the point counts only when it lies between the ends. For example,
// pins (0,0) and (20,0) with point (10,3) give length 20, d 3, a 10 and b 10, so segment 0 is
// returned. The nearest segment wins; ties keep the earlier one.
int CCourseGump::FindSegment(const std::vector<Point>& pins, int px, int py, BOOL hover) {
    int found = -1;
    long long best = kNearSegment;
    for (size_t i = 0; i + 1 < pins.size(); ++i) {
        const Point p = pins[i], q = pins[i + 1];
        if (hover &&
            (px < std::min(p.x, q.x) - kHoverMargin || px > std::max(p.x, q.x) + kHoverMargin ||
             py < std::min(p.y, q.y) - kHoverMargin || py > std::max(p.y, q.y) + kHoverMargin))
            continue;
        const long long dx = q.x - p.x, dy = q.y - p.y;
        const long long length = CourseIntegerRoot(dx * dx + dy * dy);
        // Two pins at the same spot make no segment.
        if (length == 0) continue;
        const long long d = std::llabs((p.y - py) * dx - (p.x - px) * dy) / length;
        const long long a = std::llabs((p.y - py) * (p.y - q.y) - (p.x - px) * dx) / length;
        const long long b = std::llabs((q.y - py) * dy - (q.x - px) * (p.x - q.x)) / length;
        if (a < length && b < length && d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// ---- Messages ----------------------------------------------------------------

void CCourseGump::Send(int command, int index, int px, int py) {
    // Nothing is sent without a game socket or an item.
    if (!g_pGameSocket || !item_) return;
    PDSTRUCT packet;
    PacketManager::BuildMapPlot(&packet, item_->GetSerial(), static_cast<M_BYTE>(command),
                                static_cast<M_BYTE>(index), WireX(px), WireY(py));
    g_pGameSocket->Write(&packet);
}

void CCourseGump::Apply(int command, int index, int px, int py) {
    // Mirrors the same edit locally in the item's pin list, so the map changes without waiting for
    // the server.
    if (item_) item_->EditPins(command, index, px, py);
}

void CCourseGump::SetPinEditState(BOOL on) {
    // Leaving edit mode cancels any drag first. The edit button is then re-centred for the width
    // of its new art.
    if (!on) CancelDrag();
    editing_ = on;
    markerOn_ = FALSE;
    if (editButton_) {
        editButton_->SetState(on ? CButtonGump::PRESSED : CButtonGump::UP);
        editButton_->x = (width - GumpArtWidth(on ? kEditOnArt : kEditArt)) / 2;
    }
    if (clearButton_) clearButton_->visible = on;
    RenderMap();
}

void CCourseGump::ClearPins() {
    CancelDrag();
    // The clear is sent, applied locally, and then drawn.
    Send(kClear, 0, 0, 0);
    Apply(kClear, 0, 0, 0);
    RenderMap();
}

// The button's own state flips; editing waits for the server's answer.
void CCourseGump::ToggleEdit() {
    Send(kEdit, 0, 0, 0);
}

void CCourseGump::RunCallback(DialogCallback which) {
    // The clear button's callback clears the pins, and the edit button's callback asks the server
    // to toggle editing.
    if (which == DialogCallback::CourseEdit)
        ClearPins();
    else if (which == DialogCallback::CoursePlot)
        ToggleEdit();
}

// ---- Drawing -----------------------------------------------------------------

void CCourseGump::DrawContents(const RECT& dirty) {
    // The picture is built before drawing; frame 1 is the minimized icon.
    EnsureRendered();
    currentFrame = minimized ? 1 : 0;
    CGump::DrawContents(dirty);
}

BOOL CCourseGump::IsPlayersOwn() {
    return ObjectIsPlayersOwn(owner);
}

BOOL CCourseGump::HitTest(int px, int py) {
    EnsureRendered();
    currentFrame = minimized ? 1 : 0;
    return CGump::HitTest(px, py);
}

// ---- Mouse -------------------------------------------------------------------

int CCourseGump::PinUnder(int px, int py) const {
    // A pin is under the point when the point lies within half the pin art's size of it. When
    // several match, the last index in the list wins.
    const int halfWidth = GumpArtWidth(kPinArt) / 2, halfHeight = GumpArtHeight(kPinArt) / 2;
    int under = -1, index = 0;
    for (const MapPin* p = item_ ? item_->pins : nullptr; p; p = p->next, ++index)
        if (std::abs(static_cast<short>(p->x) - px) <= halfWidth &&
            std::abs(static_cast<short>(p->y) - py) <= halfHeight)
            under = index;
    return under;
}

BOOL CCourseGump::InsidePicture(int px, int py) const {
    return px >= 0 && py >= 0 && px < width && py < height;
}

// A press becomes a drag candidate only on a pin while editing and not minimized. The pins are
// copied so StartDrag can tell whether the server changed them meanwhile.
void CCourseGump::HandleLButtonDown(int px, int py) {
    click_.Press(px, py);
    BringToFront(this, 0);
    dragCancelled_ = FALSE;
    dragIndex_ = editing_ && !minimized ? PinUnder(px, py) : -1;
    if (dragIndex_ >= 0) dragPins_ = Pins();
}

// Once the click time runs out, a held press on a pin starts its drag in place, and a released
// single press adds or inserts a pin.
void CCourseGump::Tick() {
    if (!click_.Expired()) return;
    if (click_.held) {
        if (dragIndex_ >= 0 && !dragStarted_) {
            StartDrag();
            DrawBand(click_.pressX, click_.pressY);
        }
    } else {
        AddOrInsertPin(click_.pressX, click_.pressY);
    }
}

// A full list takes nothing. A click near a segment inserts a pin at its midpoint after the
// segment's start; for example, pins (0,0) and (20,0) with a click at (10,3) insert index 1 at
// (10,0). Any other click appends a pin at the click point.
void CCourseGump::AddOrInsertPin(int px, int py) {
    if (!editing_ || !item_ || item_->pinCount >= kMaxPins) return;
    const std::vector<Point> pins = Pins();
    const int segment = FindSegment(pins, px, py, FALSE);
    if (segment >= 0) {
        const Point p = pins[segment], q = pins[segment + 1];
        const int mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
        Send(kInsert, segment + 1, mx, my);
        Apply(kInsert, segment + 1, mx, my);
    } else {
        Send(kAdd, 0, px, py);
        Apply(kAdd, 0, px, py);
    }
    RenderMap();
}

// The dragged pin stays in the item's list, left out of the drawing, so
// that the server's pin indexes keep naming the pins they meant while the
// player drags.
void CCourseGump::StartDrag() {
    const std::vector<Point> pins = Pins();
    // An edit of the server's between the press and now may have moved
    // another pin to the pressed index: the press ends as a drag it ended.
    if (dragIndex_ < 0 || dragIndex_ >= static_cast<int>(pins.size()) || pins != dragPins_) {
        CancelDrag(FALSE);
        return;
    }
    dragStarted_ = TRUE;
    // The anchors, numbered as in the list without the dragged pin.
    anchorCount_ = 0;
    // The drawn band runs from the dragged pin's list neighbours, one at either end, to the
    // pointer. With two neighbours, the segment between them is hidden while the pointer is
    // inside.
    if (dragIndex_ > 0)
        anchors_[anchorCount_++] = {pins[dragIndex_ - 1].x, pins[dragIndex_ - 1].y, dragIndex_};
    if (dragIndex_ + 1 < static_cast<int>(pins.size()))
        anchors_[anchorCount_++] = {pins[dragIndex_ + 1].x, pins[dragIndex_ + 1].y, dragIndex_ + 1};
    hideLine_ = anchorCount_ == 2;
    hiddenFrom_ = dragIndex_ - 1;
    markerOn_ = FALSE;
    RenderMap();
}

void CCourseGump::CancelDrag(BOOL render) {
    const BOOL wasDragging = dragStarted_;
    // Marks the press as spent, so HandleMouseDrag ignores it until the button-up resets the mark.
    dragCancelled_ = dragStarted_ || dragIndex_ >= 0;
    dragStarted_ = FALSE;
    dragIndex_ = -1;
    anchorCount_ = 0;
    hideLine_ = FALSE;
    bandDrawn_ = FALSE;
    dragPins_.clear();
    if (wasDragging && render) RenderMap();
}

void CCourseGump::HandleMouseDrag(int px, int py) {
    if (!click_.held || dragCancelled_) return;
    // A press not on a pin moves the window instead.
    if (dragIndex_ < 0) {
        DragMove(px, py, click_.pressX, click_.pressY);
        return;
    }
    if (!dragStarted_) {
        // A pin drag begins only once the pointer leaves the press point during a pending single
        // click.
        if (click_.state == 0 || !click_.MovedFrom(px, py)) return;
        click_.state = 0;
        StartDrag();
        if (!dragStarted_) return;
    }
    EraseBand();
    // Inside the picture, a band follows the pointer. Outside it, the course is drawn without the
    // pin, because releasing there removes it.
    if (InsidePicture(px, py)) {
        if (anchorCount_ == 2 && !hideLine_) {
            hideLine_ = TRUE;
            RenderMap();
        }
        DrawBand(px, py);
    } else if (hideLine_) {
        // The course as it will be once the pin is gone.
        hideLine_ = FALSE;
        RenderMap();
    }
}

void CCourseGump::HandleMouseMove(int px, int py) {
    // The midpoint marker shows where a click would insert a pin. It is not shown while the list
    // is full or a button is held, and the map is redrawn only when the marker changes.
    if (!editing_ || !item_ || item_->pinCount > kMaxPins - 1 || click_.held) return;
    BOOL on = FALSE;
    Point at{0, 0};
    if (PinUnder(px, py) < 0) {
        const std::vector<Point> pins = Pins();
        const int segment = FindSegment(pins, px, py, TRUE);
        if (segment >= 0) {
            on = TRUE;
            at = {(pins[segment].x + pins[segment + 1].x) / 2,
                  (pins[segment].y + pins[segment + 1].y) / 2};
        }
    }
    if (on == markerOn_ && (!on || (at.x == marker_.x && at.y == marker_.y))) return;
    markerOn_ = on;
    marker_ = at;
    RenderMap();
}

void CCourseGump::HandleLButtonUp(int px, int py) {
    click_.held = FALSE;
    if (dragStarted_) {
        const int index = dragIndex_;
        // Releasing inside the picture moves the pin there; releasing outside removes it. Either
        // way the edit is sent and then applied locally.
        if (InsidePicture(px, py)) {
            Send(kMove, index, px, py);
            Apply(kMove, index, px, py);
        } else {
            Send(kRemove, index, 0, 0);
            Apply(kRemove, index, 0, 0);
        }
        dragStarted_ = FALSE;
        dragPins_.clear();
        dragIndex_ = -1;
        anchorCount_ = 0;
        hideLine_ = FALSE;
        RenderMap();
    } else if (click_.state == 2) {
        click_.state = 0;
        dragIndex_ = -1;
    }
    dragCancelled_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CCourseGump::HandleRButtonUp(int, int) {
    // Right-click closes the gump.
    MouseManager::SetCapture(nullptr);
    delete this;
}
