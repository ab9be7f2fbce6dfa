// Opening gumps: finding the open gump of an object, opening gumps by gump
// id with the container windows' art and item places, the message box, the
// message-service windows and the pointing arrow, and the button callbacks
// the framework serves itself.
#include <algorithm>

#include "ErrorMessage.h"
#include "FrameBuf.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "gumps/MouseManager.h"
#include "gumps/WaitingGump.h"
#include "gumps/WindowCaps.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"

// Finding the open gump of an object, and opening gumps by gump id.
namespace {

bool matches(CGump* g, CObj* object, BOOL wantPaperdoll, BOOL wantShop) {
    if (g->owner != object) return false;
    if (g->IsCourseGump() || g->IsStackGump()) return true;
    if (object->IsContainer() && !wantPaperdoll && !wantShop && g->IsContainerGump()) return true;
    if (!object->IsMobile()) return false;
    if (wantPaperdoll) return g->IsPaperdollGump();
    if (wantShop) return g->IsShopGump();
    return !g->IsPaperdollGump() && !g->IsShopGump();
}

// Raises a gump that is open already, restoring it when minimized.  The
// server asks for it as often as it likes: the keys stay in the field the
// player is typing into.
CGump* raise(CGump* gump) {
    CGump::BringToFront(gump, 1);
    if (gump->minimized) CGump::Restore(gump);
    return gump;
}

// Ids whose gump shows an object are refused without one.
CGump* refuseWithoutObject(int id, const char* construction) {
    TWReport::warning(
        "CGumpManager::OpenGump, case '%d': Prevented client crash by not calling '%s' when "
        "pObj==NULL. Return value will also be NULL.\n",
        id, construction);
    return nullptr;
}

// The next staggered container place: 16 pixels on from the last, back to 16
// on an axis where the window would come within 16 pixels of the edge.
void nextStaggeredPlace(int width, int height, int* x, int* y) {
    const int step = CGumpManager::CONTAINER_STAGGER;
    int nx = CGumpManager::containerStaggerX + step;
    int ny = CGumpManager::containerStaggerY + step;
    if (nx + width >= g_displayWidth - step) nx = step;
    if (ny + height >= g_displayHeight - step) ny = step;
    CGumpManager::containerStaggerX = *x = nx;
    CGumpManager::containerStaggerY = *y = ny;
}

// A picture the server shows (0x24 with any other gump art): nothing but
// its art, and capped as every window a server opens.
class CArtWindowGump final : public CGump {
public:
    CArtWindowGump(int x, int y, CGump* parent, CObj* object, int width, int height)
        : CGump(x, y, parent, object, 1, width, height) {}
    WindowKind CapKind() override { return WindowKind::ArtWindow; }
};

// A plain gump of the art's size, its one frame showing the art.
CGump* plainGump(int id, CGump* parent, CObj* object, int width, int height) {
    auto* gump = new CArtWindowGump(g_displayWidth - width, 0, parent, object, width, height);
    if (M_WORD* pixels = width > 0 && height > 0 ? gump->NewFrameBlock(0, width, height) : nullptr)
        DrawGumpPixels(CopySpanTransparent, id, 0, 0,
                       BlitTarget(pixels, FramePitch(width), width, height));
    return gump;
}

}  // namespace

CGump* CGumpManager::FindGump(CObj* object, BOOL wantPaperdoll, BOOL wantShop, CGump* head) {
    if (!object) return nullptr;
    for (CGump* g = head; g; g = g->next) {
        if (matches(g, object, wantPaperdoll, wantShop)) return g;
        if (CGump* found = FindGump(object, wantPaperdoll, wantShop, g->firstChild)) return found;
    }
    return nullptr;
}

CGump* CGumpManager::OpenGump(CObj* object, int id, CGump* parent, int container) {
    if (object) {
        if (CGump* open = FindGump(object, id == 10, id == 48, g_gumpList)) return raise(open);
    }
    if (id == 5000 && configGump) return raise(configGump);
    if ((id == 5010 || id == 5011) && radarGump) {
        delete radarGump;  // forgetting it clears radarGump
        id = 5011;
    }
    if (id == 7) {
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->IsTextGump()) return raise(g);
    }
    if (id == 48) {
        GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
        while (CGump* g = walk.get()) {
            walk.set(g->next);
            if (g->IsShopGump()) delete g;
        }
    }

    // The art of the id gives the size of the windows drawn from it; the
    // other ids name a window only, and their art is not asked for.
    int width = 0, height = 0;
    GumpsToApp& factory = GumpsToApp::Get();
    CGump* gump = nullptr;
    switch (id) {
        case 7:
            gump = factory.CreateTextGump(0, 0);
            break;
        case 8:
            if (!object) return refuseWithoutObject(id, "NEW CStatusGump(pObj, flag);");
            gump = factory.CreateStatusGump(object, object->IsPlayer() ? 0 : 1);
            break;
        case 10:
            if (!object) return refuseWithoutObject(id, "NEW CPaperdollGump(...);");
            GetGumpArtSize(id, &width, &height);
            gump = factory.CreatePaperdollGump(g_displayWidth - width, 0, parent, object, 1, width,
                                               height, "", 0);
            break;
        case 48:
            if (!object) return refuseWithoutObject(id, "NEW CShopGump(150, 5, pObj);");
            gump = factory.CreateShopGump(150, 5, object);
            break;
        case 49: {
            if (!object) return refuseWithoutObject(id, "NEW CStackGump(x, y, pObj);");
            int mouseX = 0, mouseY = 0;
            MouseManager::GetMousePos(&mouseX, &mouseY);
            gump = factory.CreateStackGump(mouseX - 50, mouseY - 37, object);
            break;
        }
        case 5000: {
            GetGumpArtSize(id, &width, &height);
            int artWidth = 0;
            GetGumpArtSize(5001, &artWidth, nullptr);
            if (width == 0 || artWidth == 0) {
                ErrorMessage("Missing ClientCfg GUMP art!", "Error", FALSE);
                return nullptr;
            }
            gump = configGump = factory.CreateOptionsGump();
            break;
        }
        case 5010:
        case 5011:
            gump = radarGump = factory.CreateRadarGump(0, 0, id);
            break;
        default:
            GetGumpArtSize(id, &width, &height);
            if (!container) {
                gump = plainGump(id, parent, object, width, height);
            } else {
                if (!object) return refuseWithoutObject(id, "NEW CContainerGump(...);");
                int x = g_displayWidth - width - 10, y = 10;
                if (OffsetGumps) nextStaggeredPlace(width, height, &x, &y);
                gump = factory.CreateContainerGump(x, y, parent, object, 1, width, height, id);
            }
            break;
    }
    if (!gump) return nullptr;
    gump->PutInGump(parent);
    return gump;
}

// The gump art of a container item's window, and where the items lie in it.
namespace {

struct GraphicRange {
    int first;
    int last;
    int gumpArt;
};

// Container graphics (single graphics and ranges) and their window art.
constexpr GraphicRange kContainerArt[] = {
    {2480, 2480, 60},   {2482, 2482, 60},   {3701, 3701, 60},   {3705, 3705, 60},
    {3702, 3702, 61},   {3703, 3704, 62},   {3707, 3707, 62},   {3711, 3711, 62},
    {3715, 3715, 62},   {4011, 4011, 62},   {4014, 4014, 62},   {4104, 4104, 62},
    {5453, 5453, 62},   {6464, 6464, 62},   {6870, 6871, 62},   {3706, 3706, 63},
    {2448, 2448, 65},   {2476, 2476, 65},   {2481, 2481, 65},   {3648, 3649, 66},
    {2474, 2474, 67},   {3709, 3709, 67},   {2473, 2473, 68},   {3644, 3647, 68},
    {3710, 3710, 68},   {11000, 11000, 71}, {2608, 2611, 72},   {2616, 2619, 72},
    {3650, 3651, 73},   {2475, 2475, 74},   {3708, 3708, 74},   {2472, 2472, 75},
    {3712, 3712, 75},   {15973, 15973, 76}, {16019, 16019, 76}, {16046, 16046, 76},
    {16057, 16057, 76}, {2711, 2718, 77},   {2636, 2637, 78},   {2640, 2641, 78},
    {2638, 2639, 79},   {2642, 2643, 79},   {2604, 2607, 81},   {2612, 2615, 81},
    {2620, 2635, 81},   {7774, 7774, 82},   {4006, 4006, 2330}, {3612, 3612, 2350},
    {4013, 4013, 2350},
};
constexpr int kDefaultContainerArt = 9;

struct Bounds {
    int gumpArt;
    RECT rect;
};

constexpr Bounds kContainerBounds[] = {
    {7, {30, 30, 270, 170}},  {9, {20, 85, 124, 196}},   {60, {44, 65, 186, 159}},
    {61, {29, 34, 137, 128}}, {62, {33, 36, 142, 148}},  {63, {19, 47, 182, 123}},
    {64, {16, 38, 152, 125}}, {65, {35, 38, 145, 116}},  {66, {18, 105, 162, 178}},
    {67, {16, 51, 184, 124}}, {68, {20, 10, 170, 100}},  {71, {16, 10, 148, 138}},
    {72, {16, 10, 154, 94}},  {73, {18, 105, 162, 178}}, {74, {18, 105, 162, 178}},
    {75, {16, 51, 184, 124}}, {76, {46, 74, 196, 184}},  {77, {76, 12, 140, 68}},
    {78, {24, 96, 196, 152}}, {79, {24, 96, 196, 152}},  {81, {16, 10, 154, 94}},
    {82, {0, 0, 110, 62}},    {2330, {0, 0, 282, 230}},  {2350, {0, 0, 282, 210}},
};
constexpr RECT kDefaultBounds = {0, 0, 200, 200};

}  // namespace

int CGumpManager::GetContainerGumpId(int graphic) {
    for (const GraphicRange& r : kContainerArt)
        if (graphic >= r.first && graphic <= r.last) return r.gumpArt;
    return kDefaultContainerArt;
}

void CGumpManager::GetContainerBounds(int gumpArtId, RECT* rect) {
    if (!rect) return;
    *rect = kDefaultBounds;
    for (const Bounds& b : kContainerBounds)
        if (b.gumpArt == gumpArtId) *rect = b.rect;
}

// The message box, the message-service windows and the pointing arrow.
namespace {

constexpr int kAccountPageCommand = 1;
constexpr int kMailCommand = 9;

// A default place moved, where it must, so that a window of the default
// size ends inside the screen: the mail window's (120, 90) with its 400 x
// 400 reached line 490 of a 480-line screen, and its button row, along its
// foot, could not be clicked.  A place the player chose is kept as it is.
int fitOnScreen(int at, int size, int screen) {
    return std::max(0, std::min(at, screen - size));
}

// Makes a message-service window at its saved place, or at the default one
// when it was never placed, and links it at the top.
template <typename Make>
CGump* openAtPlace(const SavedWindowPlace& place, int x, int y, int width, int height, Make make) {
    const bool placed = place.x != -1;
    CGump* gump = placed ? make(place.x, place.y, place.width, place.height)
                         : make(fitOnScreen(x, width, g_displayWidth),
                                fitOnScreen(y, height, g_displayHeight), width, height);
    if (!gump) return nullptr;
    // A window may have linked itself already.
    if (g_gumpList != gump && !gump->prev) gump->PutInGump(nullptr);
    if (placed && place.minimized) CGump::Minimize(gump);
    return gump;
}

}  // namespace

CWaitingGump* CGumpManager::OpenWaitingGump(const void* text, CGump* owner, int okButton, int large,
                                            int logout, int wideText) {
    // A box that waits on no window and says what an open one says is that
    // one again: a server that repeats itself must not stack boxes.
    if (!owner) {
        for (CGump* g = g_gumpList; g; g = g->next) {
            if (!g->IsWaitingGump() || g->ownerGump) continue;
            auto* open = static_cast<CWaitingGump*>(g);
            if (!open->Shows(text, wideText != 0, large, logout)) continue;
            SetModalGump(open);
            return open;
        }
    }
    auto* gump = new CWaitingGump(-1, -1, text, owner, okButton, large, logout, wideText != 0);
    gump->PutInGump(nullptr);
    SetModalGump(gump);
    return gump;
}

void CGumpManager::OpenGMChatGump() {
    if (pGMChatGump) {
        CGump::BringToFront(pGMChatGump, 0);
        return;
    }
    if (!g_pGMSSock || !g_pGMSSock->IsConnected()) return;
    // The window announces itself to the service when it is made.
    openAtPlace(gmChatPlace, 0, 0, 640, 480, [](int x, int y, int w, int h) {
        return GumpsToApp::Get().CreateGMChatGump(x, y, w, h);
    });
}

void CGumpManager::OpenHTMLGump() {
    if (pHTMLGump) {
        CGump::BringToFront(pHTMLGump, 0);
        return;
    }
    openAtPlace(htmlPlace, 0, 0, 640, 480, [](int x, int y, int w, int h) {
        return GumpsToApp::Get().CreateHTMLGump(x, y, w, h);
    });
    PacketManager::SendMessageServiceCommand(kAccountPageCommand,
                                             GumpsToApp::Get().AccountPageAddress().c_str());
}

void CGumpManager::OpenMailGump() {
    PacketManager::SendMessageServiceCommand(kMailCommand, "");
    if (pMailGump) {
        if (pMailGump->minimized) CGump::Restore(pMailGump);
        CGump::BringToFront(pMailGump, 0);
        return;
    }
    openAtPlace(mailPlace, 120, 90, 400, 400, [](int x, int y, int w, int h) {
        return GumpsToApp::Get().CreateMailGump(x, y, w, h);
    });
}

void CGumpManager::SetArrow(int x, int y, BOOL show) {
    if (!arrowGump) {
        arrowGump = GumpsToApp::Get().CreatePointGump(x, y, show);
        if (!arrowGump) return;
        arrowGump->PutInGump(nullptr);
        arrowGump->visible = show ? TRUE : FALSE;
        return;
    }
    if (show) {
        arrowGump->SetTarget(x, y);
        arrowGump->visible = TRUE;
    } else {
        arrowGump->visible = FALSE;
    }
}

// The button callbacks that the framework serves itself: opening the journal
// and the options window by their gump ids, the options window's cancel,
// and the hand-over of the dialogs' own callbacks to the kind of window that
// holds the button (CGump::RunCallback).
namespace {

// The gump ids of CGumpManager::OpenGump.
constexpr int kJournalId = 7;
constexpr int kOptionsId = 5000;

}  // namespace

#define TW_DEFINE_DIALOG_CALLBACK(name)    \
    void CGump::name() {                   \
        RunCallback(DialogCallback::name); \
    }
TW_DIALOG_CALLBACKS(TW_DEFINE_DIALOG_CALLBACK)
#undef TW_DEFINE_DIALOG_CALLBACK

void CGump::OpenOptions() {
    CGumpManager::OpenGump(nullptr, kOptionsId, nullptr, 0);
}

void CGump::OpenTextGump() {
    CGumpManager::OpenGump(nullptr, kJournalId, nullptr, 0);
}

// The options window closes on its right button; its cancel button does the
// same.
void CGump::OptionsCancel() {
    HandleRButtonUp(0, 0);
}
