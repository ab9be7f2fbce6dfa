// Barks: placing a text over its owner or at the foot of the game window,
// stacking the barks of one owner, following the owner, and the bark's own
// mouse handling.
#include "comm/BarkGump.h"
#include "comm/CommServices.h"

#include <algorithm>
#include <cstring>

#include "Clock.h"
#include "FrameBuf.h"
#include "ProcessFlags.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TextManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "view/MapGump.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/SpeakerRecord.h"

ObjectText* CBarkGump::systemHead = nullptr;
BOOL CBarkGump::suppressRelayout = FALSE;

namespace {

constexpr int kHoverHue = 53;
constexpr int kLineHeight = 15;
constexpr int kSystemFootGap = 45;

// Unchecked downcast: every chain walked in this file is treated as holding barks only.
CBarkGump* AsBark(ObjectText* text) {
    return static_cast<CBarkGump*>(text);
}

// Hover tint, double-click use and target answering apply only to barks whose owner is a mobile or
// a corpse; an ownerless bark answers FALSE.
BOOL OwnerIsMobileOrCorpseObject(CObj* owner) {
    return owner && (owner->IsMobile() || owner->IsCorpse());
}

// The container whose gump shows the owner, when the owner lies in a
// container rather than in the world or on a mobile.
CContainerObj* HoldingContainer(CObj* owner) {
    // A holder that is a wearer gives null, so an item worn by a mobile is placed like an object
    // in the world.
    if (!owner || !owner->IsDynamic()) return nullptr;
    CContainerObj* holder = static_cast<CDynamicObj*>(owner)->containedBy;
    return holder && !holder->AsWearer() ? holder : nullptr;
}

}  // namespace

// The speaker record is one-shot. A bark over an object gets "name: " (speaker Guard gives "Guard:
// Hello"), a bark over an object in a gump gets "You see: " and the label flag, and any other kind
// gets no prefix.
void CBarkGump::JournalPrefix(std::string* prefix, BOOL* label) {
    prefix->clear();
    *label = FALSE;
    if (g_speechKind == SPEECH_KIND_OVER_OBJECT) {
        // One byte longer than the name field and zero-filled, so the copy ends in a terminator
        // even when the name fills the whole field.
        char name[SPEAKER_NAME_SIZE + 1] = {};
        memcpy(name, g_speakerName, SPEAKER_NAME_SIZE);
        *prefix = std::string(name) + ": ";
    } else if (g_speechKind == SPEECH_KIND_OVER_OBJECT_IN_GUMP) {
        *prefix = "You see: ";
        *label = TRUE;
    }
    // Reset here, so a later bark without a fresh speaker record writes its journal line with no
    // prefix.
    g_speechKind = SPEECH_KIND_SYSTEM;
    g_speakerName[0] = 0;
}

CBarkGump::CBarkGump(CObj* object, int hueIn, int fontIn, CGump* parentGump, int kind, int value2In)
    : CGump(0, 0, nullptr, object, 1, 0, 0), kind_(kind) {
    name = "bark gump";
    hue = static_cast<M_WORD>(hueIn);
    font = static_cast<M_WORD>(fontIn);
    // The kind goes both to kind_ and to value1.
    value1 = kind;
    value2 = value2In;
    ownerGump.set(parentGump);
}

CBarkGump::CBarkGump(CObj* object, const char* text, int hueIn, int fontIn, CGump* parentGump,
                     int kind, int value2In)
    : CBarkGump(object, hueIn, fontIn, parentGump, kind, value2In) {
    // A null text becomes empty; Measure and RenderText then hand the font a single space, so the
    // font is never given an empty string.
    text_ = text ? text : "";
    std::string prefix;
    // Must run before Place, which reads label_ to choose where the bark stands.
    JournalPrefix(&prefix, &label_);
    TextManager::AddJournalText((prefix + text_).c_str(), hue);
    // Wraps at 200 pixels with an owner and 320 without.
    Place(Measure(WrapWidth()), kSystemFootGap);
}

CBarkGump* CBarkGump::Create(CObj* object, const char* text, int hue, int font, CGump* ownerGump,
                             int kind, int value2) {
    // Place has already linked the bark at the front of its chain. Deleting a dead bark runs the
    // destructor, which unlinks it again.
    auto* bark = new CBarkGump(object, text, hue, font, ownerGump, kind, value2);
    if (!bark->Dead()) return bark;
    delete bark;
    return nullptr;
}

ObjectText*& CBarkGump::ChainHead() {
    // A reference, so Place and the destructor can rewrite the head in place.
    return owner ? owner->textGumps : systemHead;
}

CBarkGump* CBarkGump::Newer() {
    CBarkGump* newer = nullptr;
    // The chain runs newest first, so the last bark visited before this one is the next newer one;
    // the head gets null.
    for (ObjectText* t = ChainHead(); t && t != this; t = t->nextText) newer = AsBark(t);
    return newer;
}

CBarkGump::Size CBarkGump::Measure(int wrapWidth) {
    int w = 0, h = 0, baseline = 0;
    FontManager::CalcInfoWrap(font, text_.empty() ? " " : text_.c_str(), wrapWidth, &w, &h,
                              &baseline, 0);
    return {w, h};
}

void CBarkGump::NewFrame() {
    if (NewFrameBlock(0, width, height)) RenderText(hue);
}

// Horizontal centre and top edge of the owner's rectangle in view coordinates, 4 pixels down: left
// 100, right 140, view offset 20 gives x (240>>1)-20 = 100.
void CBarkGump::Anchor(int* ax, int* ay) const {
    *ax = ((owner->rect.left + owner->rect.right) >> 1) - g_viewOffsetX;
    *ay = owner->rect.top - g_viewOffsetY + 4;
}

void CBarkGump::Bounds(int* maxX, int* maxY) const {
    // Inclusive maximum coordinates: the play area for barks in the world, the whole display for
    // barks shown on a container gump.
    if (inGameArea_) {
        *maxX = GraphicManager::getGameplayWindowPixelWidth() - 1;
        *maxY = GraphicManager::getGameplayWindowPixelHeight() - 1;
    } else {
        *maxX = g_displayWidth - 1;
        *maxY = g_displayHeight - 1;
    }
}

// Right and bottom are clamped before left and top, so a bark larger than the window ends at 0.
// Width 300 with maxX 199 gives 199-300 = -101, then 0.
void CBarkGump::ClampPosition() {
    int maxX = 0, maxY = 0;
    Bounds(&maxX, &maxY);
    x = unclampedX;
    if (x + width > maxX) x = maxX - width;
    if (x < 0) x = 0;
    y = unclampedY;
    if (y + height > maxY) y = maxY - height;
    if (y < 0) y = 0;
}

void CBarkGump::Place(Size size, int systemFootGap) {
    // Linked at the head before anything else, so the older barks can be pushed from nextText, and
    // ArrangeStack sees the new bark as newest.
    ObjectText*& head = ChainHead();
    nextText = head;
    head = this;

    int px = 0, py = 0;
    if (owner) {
        if (CContainerObj* holder = HoldingContainer(owner)) {
            CGump* shown = holder->containerGump;
            if (!shown) {
                // No open gump shows the container. The bark stays linked and is marked dead, and
                // Create then deletes it.
                dead_ = TRUE;
                return;
            }
            inGameArea_ = FALSE;
            int sx = 0, sy = 0;
            CGump::GumpToScreenCoords(shown, &sx, &sy);
            px = anchorX = sx + shown->grabX;
            py = anchorY = sy + shown->grabY;
        } else {
            Anchor(&anchorX, &anchorY);
            // Over a mobile the text keeps clear of what its rectangle grew
            // by for the effects it carries.
            if (owner->IsMobile()) anchorY += static_cast<CMobile*>(owner)->effectMarginY;
            px = anchorX;
            py = anchorY;
            // A label over a plain object stands at the map gump's grab point. anchorX/anchorY
            // still hold the object's own point, so FollowOwner moves the label by the object's
            // later displacement.
            if (!owner->IsMobile() && label_ && !owner->IsCorpse() && GraphicManager::pMapGump) {
                px = GraphicManager::pMapGump->grabX;
                py = GraphicManager::pMapGump->grabY;
            }
        }
    } else {
        px = 0;
        py = std::min(g_displayHeight, GraphicManager::getGameplayWindowPixelHeight()) -
             systemFootGap;
    }

    width = std::max(size.width, 0);
    height = std::max(size.height, 0);
    pitch = FramePitch(width);
    // Owned barks are centred on px; system barks start at x 0.
    if (owner) px -= width / 2;
    unclampedX = px;
    // The bark's bottom edge rests on py.
    unclampedY = py - height;
    ClampPosition();

    if (width > 0 && height > 0) NewFrame();

    int maxX = 0, maxY = 0;
    Bounds(&maxX, &maxY);
    // Every older bark in the chain moves up by the new height; an older bark at unclampedY 100
    // under a new 30-pixel bark goes to 70. Each is held between 0 and the window foot.
    for (ObjectText* t = nextText; t; t = t->nextText) {
        CBarkGump* older = AsBark(t);
        older->unclampedY -= height;
        older->y = std::max(older->unclampedY, 0);
        if (older->y + older->height > maxY + 1) older->y = maxY + 1 - older->height;
    }
    ArrangeStack(this);

    // Lines are the height in 15-pixel steps, at least one. With height 45, a modifier of 100 and
    // ScaleBarkTimes set, that is 3 × 4000 = 12000 ms; without scaling it is 4000. The result is
    // clamped to fit the unsigned field.
    startTime = GetTimeMs();
    // A text in a font under one line's height still counts as one line:
    // it would otherwise get no time at all and go before it was drawn.
    const long long lines = std::max(1, height / kLineHeight);
    const long long perLine = 40LL * BarkTimeModifier;
    const long long ms = ScaleBarkTimes ? lines * perLine : perLine;
    duration = static_cast<M_DWORD>(std::clamp(ms, 0LL, 0x7FFFFFFFLL));
    // Null parent: every bark is a top-level gump.
    PutInGump(nullptr);
}

CBarkGump::~CBarkGump() {
    // The world's own text rules unlink a text before deleting it; anything
    // else leaves its chain here.
    ObjectText*& head = ChainHead();
    for (ObjectText** link = &head; *link; link = &(*link)->nextText)
        if (*link == this) {
            *link = nextText;
            break;
        }
    nextText = nullptr;
    // Relayout is skipped while a chain is trimmed, while an object deletes its texts, during
    // teardown or quit, and when the chain is left empty. Otherwise the survivors re-follow their
    // owner and the chain is refitted.
    if (!suppressRelayout && !g_objectDeletingTexts && !g_gumpTeardown && !g_quitFlag && head) {
        for (ObjectText* t = head; t; t = t->nextText) t->FollowOwner();
        ArrangeStack(AsBark(head));
    }
}

int CBarkGump::GetKind() {
    return kind_;
}

const char* CBarkGump::GetText() {
    return text_.c_str();
}

void CBarkGump::FollowOwner() {
    // Barks of the player and barks shown on a container gump stay put.
    if (!owner || owner->IsPlayer() || !inGameArea_) return;
    int nx = 0, ny = 0;
    Anchor(&nx, &ny);
    // Moves by the anchor's change rather than to the anchor, so the stacking offsets and label
    // placement survive the move.
    unclampedX += nx - anchorX;
    unclampedY += ny - anchorY;
    anchorX = nx;
    anchorY = ny;
    ClampPosition();
}

void CBarkGump::ArrangeStack(CBarkGump* bark) {
    if (!bark) return;
    ObjectText* head = bark->ChainHead();
    if (!head) return;
    int maxX = 0, maxY = 0;
    bark->Bounds(&maxX, &maxY);
    // Walks to the end of the chain each time, because the oldest bark changes with every delete.
    auto oldestOf = [&] {
        ObjectText* last = head;
        while (last->nextText) last = last->nextText;
        return AsBark(last);
    };
    long long sum = 0;
    for (ObjectText* t = head; t; t = t->nextText) sum += AsBark(t)->height;
    CBarkGump* oldest = oldestOf();
    // Deletes oldest barks while the stacked heights exceed maxY, never the given bark. With maxY
    // 479 and three 200-pixel barks, the sum of 600 drops to 400 after one delete.
    // suppressRelayout is saved and restored so the destructor does not relayout inside this loop.
    while (sum > maxY && oldest != bark) {
        sum -= oldest->height;
        const BOOL saved = suppressRelayout;
        suppressRelayout = TRUE;
        delete oldest;
        suppressRelayout = saved;
        head = bark->ChainHead();
        oldest = oldestOf();
    }
    CBarkGump* newest = AsBark(head);
    // If the oldest bark would stand above the window, it is pinned at 0 and each newer bark is
    // laid directly beneath the one before.
    if (oldest->unclampedY < 0) {
        oldest->y = 0;
        for (CBarkGump* b = oldest; b != newest;) {
            CBarkGump* newer = b->Newer();
            newer->y = b->y + b->height;
            b = newer;
        }
    } else if (newest->unclampedY + newest->height > maxY + 1) {
        newest->y = maxY + 1 - newest->height;
        for (ObjectText* t = newest; t->nextText; t = t->nextText)
            AsBark(t->nextText)->y = AsBark(t)->y - AsBark(t->nextText)->height;
    }
}

void CBarkGump::RenderText(int textHue) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    // Clears the frame to 0 first; DrawContents treats zero pixels as transparent.
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    FontManager::DrawstringBuf(0, 0, font, textHue, text_.empty() ? " " : text_.c_str(), width,
                               BlitTarget(pixels, pitch, width, height), 0, 0, FALSE);
}

BOOL IsCovered(CBarkGump* bark) {
    if (!bark) {
        TWReport::fatal("IsCovered: pBark == NULL\n");
        return FALSE;
    }
    const RECT mine = bark->ScreenRect();
    // g_gumpList runs front to back, so only gumps in front of the bark are checked, and only
    // visible barks count.
    for (CGump* g = g_gumpList; g && g != bark; g = g->next)
        if (g->IsBarkGump() && g->visible && RectsIntersect(g->ScreenRect(), mine)) return TRUE;
    return FALSE;
}

void CBarkGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    // An uncovered bark draws normally; a covered one is blended with the pixels behind it.
    if (!IsCovered(this)) return CGump::DrawContents(dirty);
    GumpDrawTarget& target = CGumpManager::drawTarget;
    const M_WORD* pixels = FramePixels(0);
    if (!target.active() || !pixels) return;
    const RECT screen = ScreenRect();
    // The frame may hold only a band of the bark's rows (frameTop).
    const int blockTop = screen.top + frameTop;
    // The bark's frame band, the dirty rectangle and the target, intersected.
    const RECT r{std::max({screen.left, dirty.left, 0}), std::max({blockTop, dirty.top, 0}),
                 std::min({screen.right, dirty.right, target.width}),
                 std::min({blockTop + FrameHeight(0), dirty.bottom, target.height})};
    if (RectIsEmpty(r)) return;
    // Half and half with what lies behind: each channel loses its low bit
    // before the halves are added.
    const M_WORD mask = use565 ? 0xF7DE : 0x7BDE;
    const long total = static_cast<long>(target.width) * target.height;
    for (int row = r.top; row < r.bottom; ++row) {
        const long index = target.Index(r.left, row);
        // Stops at the first row that would run outside the target buffer.
        if (index < 0 || index + (r.right - r.left) > total) break;
        M_WORD* dst = target.pixels + index;
        const M_WORD* src =
            pixels + static_cast<long>(row - blockTop) * pitch + (r.left - screen.left);
        for (int i = 0; i < r.right - r.left; ++i) {
            if (!src[i]) continue;
            M_WORD sum = static_cast<M_WORD>(((src[i] & mask) >> 1) + ((dst[i] & mask) >> 1));
            // In 565 mode bit 0 is forced on, so a blended pixel is never 0.
            if (use565) sum |= 1;
            dst[i] = sum;
        }
    }
}

void CBarkGump::HandleMouseMove(int, int) {
    // Hovering brings the bark to the front and, over a mobile or corpse, redraws it in the hover
    // hue.
    if (g_gumpList != this) BringToFront(this, 1);
    if (OwnerIsMobileOrCorpseObject(owner)) RenderText(kHoverHue);
}

void CBarkGump::HandleMouseMoveAway() {
    CGump::HandleMouseMoveAway();
    if (OwnerIsMobileOrCorpseObject(owner)) RenderText(hue);
}

void CBarkGump::HandleLButtonDown(int px, int py) {
    grabX = px;
    grabY = py;
    // Starts or advances the click timing; grabX/grabY keep the pressed point.
    click_.Press(px, py);
}

void CBarkGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    // A press already found expired while held ends here without an action; a second press within
    // the timing ends as a double click.
    if (singleClickPending_) {
        singleClickPending_ = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        OnDoubleClick();
    }
    MouseManager::SetCapture(nullptr);
}

void CBarkGump::Tick() {
    // A press that runs out while the button is still held is only marked pending; otherwise the
    // expiry counts as a single click.
    if (!click_.Expired()) return;
    if (click_.held)
        singleClickPending_ = TRUE;
    else
        OnSingleClick();
}

void CBarkGump::HandleRButtonUp(int, int) {
    // The destructor unlinks and relays out the chain; nothing may touch the bark after this.
    delete this;
}

void CBarkGump::OnDoubleClick() {
    if (OwnerIsMobileOrCorpseObject(owner))
        CObjectManager::UseObject(static_cast<CDynamicObj*>(owner));
}

void CBarkGump::OnSingleClick() {
    // A text over a creature or corpse stands for its owner: a target cursor
    // is answered with the owner by the play area's click rule.
    if (OwnerIsMobileOrCorpseObject(owner)) CMapGump::AnswerTargetWith(owner);
}

namespace {

// Adapts the barks to the world model's text interface: creation goes through Create, so a dead
// bark comes back as null.
class BarkTexts final : public ObjectTexts {
public:
    ObjectText* MakeText(CObj* object, const char* text, int hue, int font, CGump* ownerGump,
                         int value1, int value2) override {
        return CBarkGump::Create(object, text, hue, font, ownerGump, value1, value2);
    }
    void ArrangeStack(ObjectText* first) override {
        CBarkGump::ArrangeStack(static_cast<CBarkGump*>(first));
    }
};

}  // namespace

ObjectTexts& CommBarkTexts() {
    // One instance, built on first call.
    static BarkTexts texts;
    return texts;
}
