// The gumps of one frame of the world view, drawn and shown only where the
// picture changed.
//
// Before it draws, the frame records what every top-level gump would draw
// (GumpDrawOp: the frame copies and the art copies of the gump and its
// children, with the pixel stamps and the art data that decide their
// pixels) without drawing anything.  A gump whose record equals the frame
// before's, in the same place among the others, shows the same picture:
// the window, which keeps what was shown, needs nothing from it.  The
// frame draws and presents only the damaged rectangles: where the world was
// repainted, where a gump's record changed (its old and its new place),
// and where the software cursor is and was.  A gump that draws straight
// onto the screen (it asks the target whether it is active while
// recording) cannot be compared and is drawn again every frame.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "FrameBuf.h"
#include "Platform.h"
#include "X11Lock.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToView.h"

std::vector<GumpDrawOp>* g_gumpDrawRecord = nullptr;
bool g_gumpDrawsOnItsOwn = false;
std::vector<RECT> CGumpManager::presentPieces;

namespace {

// What one top-level gump drew in a frame: its saved area on the screen and
// its operations (a range of the frame's list).
struct DrawnGump {
    const CGump* gump;
    RECT rect;
    bool ownDrawing;
    size_t firstOp, endOp;
};

struct DrawnFrame {
    bool valid = false;
    M_DWORD present = 0;  // g_presentCount after its present
    std::vector<DrawnGump> gumps;
    std::vector<GumpDrawOp> ops;
    RECT cursor{0, 0, 0, 0};
};

// The frame last shown and the one being drawn (swapped each frame).
DrawnFrame g_shown;
DrawnFrame g_drawing;

// a cut to b; empty where they do not meet.
RECT CutFrameRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool SameFrameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Disjoint rectangles: one drawn twice would blend the translucent gumps
// over themselves.  Past kMaxDamage pieces they become their bounding box.
class FrameDamage {
public:
    static constexpr size_t kMaxDamage = 48;

    void Add(const RECT& r) {
        if (RectIsEmpty(r)) return;
        if (whole_) return;
        AddDisjoint(r);
        if (rects_.size() > kMaxDamage) {
            RECT box = rects_[0];
            for (const RECT& e : rects_) UnionRect(box, e);
            rects_.assign(1, box);
        }
    }
    void Whole(const RECT& screen) {
        whole_ = true;
        rects_.assign(1, screen);
    }
    const std::vector<RECT>& Rects() const { return rects_; }

private:
    // Only the parts outside every rectangle held are added.
    void AddDisjoint(const RECT& r) {
        for (size_t i = 0; i < rects_.size(); ++i) {
            const RECT e = rects_[i];
            if (!RectsIntersect(r, e)) continue;
            const int top = std::max(r.top, e.top), bottom = std::min(r.bottom, e.bottom);
            if (e.left > r.left) AddDisjoint(RECT{r.left, top, e.left, bottom});
            if (e.right < r.right) AddDisjoint(RECT{e.right, top, r.right, bottom});
            if (e.top > r.top) AddDisjoint(RECT{r.left, r.top, r.right, e.top});
            if (e.bottom < r.bottom) AddDisjoint(RECT{r.left, e.bottom, r.right, r.bottom});
            return;
        }
        rects_.push_back(r);
    }

    bool whole_ = false;
    std::vector<RECT> rects_;
};

bool SameFrameOps(const DrawnFrame& a, const DrawnGump& x, const DrawnFrame& b,
                  const DrawnGump& y) {
    return x.endOp - x.firstOp == y.endOp - y.firstOp &&
           std::equal(a.ops.begin() + static_cast<long>(x.firstOp),
                      a.ops.begin() + static_cast<long>(x.endOp),
                      b.ops.begin() + static_cast<long>(y.firstOp));
}

// Records what every top-level gump would draw, back to front, over the
// whole screen.  The walk steps past a gump that closes meanwhile.
void RecordFrame(DrawnFrame& frame, int width, int height) {
    frame.gumps.clear();
    frame.ops.clear();
    const RECT screen{0, 0, width, height};
    CGumpManager::drawTarget = GumpDrawTarget{nullptr, nullptr, width, height, 0};
    g_gumpDrawRecord = &frame.ops;
    GumpHandle walk(CGumpManager::tail, GumpHandle::OnClose::StepPrevious);
    while (CGump* gump = walk.get()) {
        if (!TW_VALIDATE_OBJECT(gump)) break;
        walk.set(gump->prev);
        DrawnGump drawn{gump, RECT{0, 0, 0, 0}, false, frame.ops.size(), 0};
        if (gump->visible) drawn.rect = CutFrameRect(gump->ScreenRect(), screen);
        if (RectIsEmpty(drawn.rect)) drawn.rect = RECT{0, 0, 0, 0};
        g_gumpDrawsOnItsOwn = false;
        gump->DrawContents(screen);
        drawn.ownDrawing = g_gumpDrawsOnItsOwn;
        drawn.endOp = frame.ops.size();
        frame.gumps.push_back(drawn);
    }
    g_gumpDrawRecord = nullptr;
    g_gumpDrawsOnItsOwn = false;
    CGumpManager::drawTarget = GumpDrawTarget{};
}

// Marks the entries of a sequence that lie on one longest increasing run
// through it (not necessarily adjacent).  Two entries both so marked keep
// their order; of any two whose order is reversed at least one is not.
std::vector<bool> OnLongestIncreasing(const std::vector<size_t>& seq) {
    std::vector<size_t> tails;  // per length, the index of its smallest last entry
    std::vector<long> previous(seq.size(), -1);
    for (size_t i = 0; i < seq.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                         [&](size_t t, size_t v) { return seq[t] < v; });
        if (at != tails.begin()) previous[i] = static_cast<long>(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> on(seq.size(), false);
    for (long i = tails.empty() ? -1 : static_cast<long>(tails.back()); i >= 0; i = previous[i])
        on[static_cast<size_t>(i)] = true;
    return on;
}

// The rectangles where the picture of the gumps differs from the frame
// shown before: every gump whose record changed, that appeared or went, or
// whose place among the others changed (the gumps kept in their order are
// those of a longest increasing run of their old places).
void AddGumpDamage(const DrawnFrame& now, const DrawnFrame& before, FrameDamage& damage) {
    std::unordered_map<const CGump*, size_t> was;
    for (size_t i = 0; i < before.gumps.size(); ++i) was.emplace(before.gumps[i].gump, i);
    std::vector<size_t> order;  // old places of the gumps still there, in the new order
    for (const DrawnGump& g : now.gumps) {
        const auto it = was.find(g.gump);
        if (it != was.end()) order.push_back(it->second);
    }
    const std::vector<bool> inPlace = OnLongestIncreasing(order);
    std::vector<bool> kept(before.gumps.size(), false);
    size_t k = 0;
    for (const DrawnGump& g : now.gumps) {
        const auto it = was.find(g.gump);
        if (it == was.end()) {
            damage.Add(g.rect);
            continue;
        }
        const DrawnGump& old = before.gumps[it->second];
        kept[it->second] = true;
        if (!inPlace[k++] || g.ownDrawing || old.ownDrawing || !SameFrameRect(g.rect, old.rect) ||
            !SameFrameOps(now, g, before, old)) {
            damage.Add(old.rect);
            damage.Add(g.rect);
        }
    }
    for (size_t i = 0; i < before.gumps.size(); ++i)
        if (!kept[i]) damage.Add(before.gumps[i].rect);
}

}  // namespace

void CGumpManager::ForgetShownFrame() {
    g_shown.valid = false;
}

void CGumpManager::DrawFrame(const RECT* worldRects, int worldCount, BOOL whole) {
    if (!PrepareDrawing()) {
        ForgetShownFrame();
        PresentDrawnGumps(RECT{0, 0, 0, 0});
        return;
    }
    const RECT screen{0, 0, g_displayWidth, g_displayHeight};
    // The cursor thread waits while the frame is drawn and shown: the
    // cursor stays where the frame draws it.
    X11Lock lock;
    DrawnFrame& now = g_drawing;
    now.cursor = mainBitmapReleased ? RECT{0, 0, 0, 0} : GumpsToView::Get().TakeCursorForFrame();
    UpdateToolTip();
    RecordFrame(now, screen.right, screen.bottom);

    FrameDamage damage;
    // Another present since (the credits roll's, say) left the window
    // showing something else.
    if (whole || !g_shown.valid || g_shown.present != g_presentCount) {
        damage.Whole(screen);
    } else {
        for (int i = 0; i < worldCount; ++i) damage.Add(CutFrameRect(worldRects[i], screen));
        AddGumpDamage(now, g_shown, damage);
        damage.Add(g_shown.cursor);
        damage.Add(CutFrameRect(now.cursor, screen));
    }
    // A frame in which nothing changed still shows the window system a
    // frame (one pixel, drawn as it stands), as every tick does.
    if (damage.Rects().empty()) damage.Add(RECT{0, 0, 1, 1});
    for (const RECT& r : damage.Rects()) DrawGumpsIn(r);
    delete toolTipGump;  // closing it clears toolTipGump
    // The tool-tip lives within the frame: the next frame finds it gone.
    presentPieces = damage.Rects();
    RECT box{0, 0, 0, 0};
    for (const RECT& r : presentPieces) UnionRect(box, r);
    const BOOL shown = PresentDrawnGumps(box);
    now.valid = shown != FALSE;
    now.present = g_presentCount;
    std::swap(g_shown, g_drawing);
}
