// The gump manager's lists and links: start-up and shutdown with the main
// back buffer, the references it keeps and the one step that forgets a
// closing gump everywhere, closing gumps in groups, the questions other
// modules ask about the open gumps, and the per-frame update.
#include <algorithm>
#include <initializer_list>

#include "Clock.h"
#include "FrameBuf.h"
#include "Lifetime.h"
#include "TWReport.h"
#include "gumps/DesktopFile.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/GumpsToApp.h"
#include "gumps/GumpsToView.h"
#include "gumps/MinimizedPositions.h"
#include "gumps/MouseManager.h"
#include "gumps/Sequence.h"
#include "gumps/WindowCaps.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/ObjectQueries.h"

// The gump manager's start-up and shutdown, the main back buffer and the save
// buffer that is sized with it.
CGump* CGumpManager::radarGump = nullptr;
CGump* CGumpManager::wornContainerGump = nullptr;
int CGumpManager::containerStaggerX = CGumpManager::CONTAINER_STAGGER;
int CGumpManager::containerStaggerY = CGumpManager::CONTAINER_STAGGER;
BOOL CGumpManager::mainBitmapReleased = TRUE;
SavedChatPlace CGumpManager::chatPlace;
SavedWindowPlace CGumpManager::gmChatPlace;
SavedWindowPlace CGumpManager::htmlPlace;
SavedWindowPlace CGumpManager::mailPlace;
SavedPixels CGumpManager::saveBuffer;
RECT CGumpManager::presentRect = {0, 0, 0, 0};

namespace {

void clearReferences() {
    g_gumpList = nullptr;
    g_focusGump = nullptr;
    for (CGump** slot : {&CGumpManager::tail,
                         &CGumpManager::mouseonGump,
                         &CGumpManager::modalGump,
                         &CGumpManager::helpTextGump,
                         &CGumpManager::toolTipGump,
                         &CGumpManager::pWaitingGump,
                         &CGumpManager::configGump,
                         &CGumpManager::radarGump,
                         &CGumpManager::skillGump,
                         &CGumpManager::fightingGump,
                         &CGumpManager::arrowGump,
                         &CGumpManager::pChatGump,
                         &CGumpManager::pGMChatGump,
                         &CGumpManager::pHTMLGump,
                         &CGumpManager::pMailGump,
                         &CGumpManager::pMailReadGump,
                         &CGumpManager::pMailComposeGump,
                         &CGumpManager::pMailChooserGump,
                         &CGumpManager::pMailAddressBookGump,
                         &CGumpManager::wornContainerGump,
                         &CGumpManager::toolTipCandidate})
        *slot = nullptr;
    CGumpManager::popupHelpGump.set(nullptr);
    CGumpManager::mailPendingAction = -1;
    CGumpManager::mailFromMailWindow = 0;
    CGumpManager::mailFromReadWindow = 0;
    CGumpManager::toolTipCandidateSince = 0;
    CGumpManager::containerStaggerX = CGumpManager::CONTAINER_STAGGER;
    CGumpManager::containerStaggerY = CGumpManager::CONTAINER_STAGGER;
}

}  // namespace

void CGumpManager::SizeSaveBuffer(int width, int height) {
    const size_t pixels = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    if (saveBuffer.size() == pixels) return;
    // Records of the old size would restore pixels this buffer never saved.
    saveRecords.clear();
    SavedPixels().swap(saveBuffer);
    saveBuffer.resize(pixels);
}

void CGumpManager::startup() {
    TWReport::message("CGumpManager::startup(): begin.\n");
    SizeSaveBuffer(g_displayWidth, g_displayHeight);
    mainBitmapReleased = TRUE;
    clearReferences();
    saveRecords.clear();
    saveRecords.reserve(MAX_SAVE_RECORDS);
    if (tw::Service<GumpsToApp>::IsInstalled()) GumpsToApp::Get().LoadSkillGroups();
}

void CGumpManager::shutdown() {
    TWReport::message("CGumpManager::shutdown(): begin.\n");
    // The windows close with everything else: none of them leads on to
    // another (a shard list left open would build the main menu again over
    // services already stopped).
    const BOOL savedTeardown = g_gumpTeardown;
    g_gumpTeardown = TRUE;
    while (CGump* head = g_gumpList) {
        delete head;
        if (g_gumpList == head) {
            // Only a gump that failed to unlink could stay at the head.
            TWReport::error("CGumpManager::shutdown: a closed gump stayed linked.\n");
            g_gumpList = head->next;
        }
    }
    g_gumpTeardown = savedTeardown;
    delete toolTipGump;
    toolTipGump = nullptr;
    ResetBackBufferPointer();
    mainBitmapReleased = TRUE;
    SavedPixels().swap(saveBuffer);
}

void CGumpManager::RecreateMainBitmap() {
    if (!mainBitmapReleased) ResetBackBufferPointer();
    AllocateMainBitmap();
    mainBitmapReleased = FALSE;
    // Screen pixels and their saved copies use the same ring indexes.
    SizeSaveBuffer(g_displayWidth, g_displayHeight);
    if (g_backBuffer != nullptr)
        std::fill_n(g_backBuffer, static_cast<size_t>(g_displayWidth) * g_displayHeight, 0);
}

void CGumpManager::reset() {
    clearReferences();
    ResetMinimizedPositions();
    MouseManager::pCapture = nullptr;
    CGumpManager::highlightedPaperdoll = nullptr;
    mainBitmapReleased = TRUE;
    chatPlace = SavedChatPlace{};
    gmChatPlace = htmlPlace = mailPlace = SavedWindowPlace{};
    PendingPlacements::reset();
    window_caps::reset();
    SavedPixels().swap(saveBuffer);
    saveRecords.clear();
    saveRecordsOverflowed = FALSE;
    saveRecordLimit = MAX_SAVE_RECORDS;
    drawTarget = GumpDrawTarget{};
    presentRect = RECT{0, 0, 0, 0};
    presentPieces.clear();
    ForgetShownFrame();
    ForgetToolTipSections();
}

// The manager's references and the one step that clears every kept pointer
// to a gump that is closing.
CGump* CGumpManager::tail = nullptr;
CGump* CGumpManager::highlightedPaperdoll = nullptr;
CGump* CGumpManager::mouseonGump = nullptr;
CGump* CGumpManager::modalGump = nullptr;
CGump* CGumpManager::helpTextGump = nullptr;
GumpHandle CGumpManager::popupHelpGump;
CGump* CGumpManager::toolTipGump = nullptr;
CGump* CGumpManager::pWaitingGump = nullptr;
CGump* CGumpManager::configGump = nullptr;
CGump* CGumpManager::skillGump = nullptr;
CGump* CGumpManager::fightingGump = nullptr;
CGump* CGumpManager::arrowGump = nullptr;
CGump* CGumpManager::pChatGump = nullptr;
CGump* CGumpManager::pGMChatGump = nullptr;
CGump* CGumpManager::pHTMLGump = nullptr;
CGump* CGumpManager::pMailGump = nullptr;
CGump* CGumpManager::pMailReadGump = nullptr;
CGump* CGumpManager::pMailComposeGump = nullptr;
CGump* CGumpManager::pMailChooserGump = nullptr;
CGump* CGumpManager::pMailAddressBookGump = nullptr;
int CGumpManager::mailPendingAction = -1;
M_BYTE CGumpManager::mailFromMailWindow = 0;
M_BYTE CGumpManager::mailFromReadWindow = 0;
CGump* CGumpManager::toolTipCandidate = nullptr;
M_DWORD CGumpManager::toolTipCandidateSince = 0;

namespace {

void clearIf(CGump*& slot, const CGump* gump) {
    if (slot == gump) slot = nullptr;
}

}  // namespace

void CGumpManager::ForgetGump(CGump* gump) {
    // The modules above see the manager's references as they were.
    if (tw::Service<GumpsToApp>::IsInstalled()) GumpsToApp::Get().ForgetGump(gump);
    if (g_focusGump == gump) DeactivateGump();
    clearIf(g_focusGump, gump);
    for (CGump** slot : {&mouseonGump,          &modalGump,        &helpTextGump,
                         &toolTipGump,          &toolTipCandidate, &pWaitingGump,
                         &configGump,           &radarGump,        &skillGump,
                         &fightingGump,         &arrowGump,        &pChatGump,
                         &pGMChatGump,          &pHTMLGump,        &pMailGump,
                         &pMailReadGump,        &pMailComposeGump, &pMailChooserGump,
                         &pMailAddressBookGump, &wornContainerGump})
        clearIf(*slot, gump);
    clearIf(MouseManager::pCapture, gump);
    clearIf(CGumpManager::highlightedPaperdoll, gump);
    ForgetGumpInOwner(gump);
    window_caps::Closing(gump);
}

// Closing gumps in groups.  Each walk holds the next gump in a handle, so a
// gump that closes its neighbour while it closes (a gump that owns another
// top-level gump) does not break the walk.
namespace {

template <typename Pick>
void closeTopLevel(Pick pick) {
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        walk.set(gump->next);
        if (pick(gump)) delete gump;
    }
}

// Closes the windows picked as the player's close would, though the player
// chose none of them: each answers the server first (a server gump sends
// what was typed into it, a query its cancel, a menu its "no choice"), so
// that the server never waits on a window that is gone.  A window that
// holds what the player is writing stays: its close would ask the player.
template <typename Pick>
void closeUnasked(Pick pick) {
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        walk.set(gump->next);
        if (!pick(gump) || gump->HoldsUnsentText()) continue;
        GumpHandle closing(gump);
        gump->AnswerClose();
        delete closing.get();
    }
}

}  // namespace

void CGumpManager::CloseFlaggedGumps() {
    closeUnasked([](CGump* g) { return g->IsDisposable(); });
}

void CGumpManager::CloseAllMissiles() {
    closeTopLevel([](CGump* g) { return g->IsMissileGump(); });
}

void CGumpManager::AnswerEveryWindow() {
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        walk.set(gump->next);
        GumpHandle answering(gump);
        gump->SendWhatWasWritten();
        if (CGump* still = answering.get()) still->AnswerClose();
    }
}

void CGumpManager::CloseAllGumps() {
    closeUnasked([](CGump* g) { return !g->OutlivesCloseAll(); });
    GumpsToView::Get().ResetScroll();
}

void CGumpManager::CloseConnectionWindows() {
    closeUnasked([](CGump* g) { return g->CapKind() != WindowKind::Uncapped; });
}

namespace {
[[maybe_unused]] const bool kClosesConnectionWindows =
    tw::OnLifetimeEnd(tw::Lifetime::Connection, &CGumpManager::CloseConnectionWindows);
}  // namespace

void CGumpManager::SetModalGump(CGump* gump) {
    modalGump = gump;
    if (gump && !gump->parent && (gump->prev || g_gumpList == gump)) CGump::BringToFront(gump, 1);
}

void CGumpManager::CloseDragGump() {
    // Closing it clears CObjectManager::dragGump.
    delete CObjectManager::dragGump;
}

void CGumpManager::CloseDeathMenuGumps(BOOL everything) {
    // Closing the waiting gump forgets it (ForgetGump clears pWaitingGump).
    delete pWaitingGump;
    if (!everything) return;
    CloseDragGump();
    closeTopLevel([](CGump* g) { return g->IsBarkGump(); });
}

// Questions about the open gumps that other modules ask.
namespace {

constexpr int kBackpackLayer = 21;

bool isWindow(CGump* g, int window) {
    CObj* player = pPlayerObject;
    switch (window) {
        case 0:
            return g->IsOptionsGump() || g->IsClientCfgGump();
        case 1:
            return g->IsPaperdollGump() && player && g->owner == player;
        case 2:
            return g->IsStatusGump() && player && g->owner == player;
        case 3:
            return g->IsTextGump();
        case 4:
            return g->IsSkillGump();
        case 5:
            return g->IsSpellBookGump();
        case 6:
            return g == CGumpManager::pChatGump || g->IsChatGump();
        case 7:
            return g->IsContainerGump() && player &&
                   g->owner == GetEquippedItem(player, kBackpackLayer);
        case 8:
            return g->IsRadarGump();
        case 9:
            return g == CGumpManager::pMailGump;
        default:
            return false;
    }
}

}  // namespace

BOOL CGumpManager::IsGumpOpen(const void* gump) {
    // Compared by address only: the pointer may name a gump long closed.
    for (const CGump* g = g_gumpList; g; g = g->next)
        if (static_cast<const void*>(g) == gump) return TRUE;
    return FALSE;
}

CGump* CGumpManager::FindWindowGump(int window) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (isWindow(g, window)) return g;
    return nullptr;
}

// The manager's per-frame work: the speech gumps' lifetimes, the radar and
// every top-level gump's update, and following a scroll of the view.
namespace {

bool valid(CGump* gump, const char* caller) {
    if (TW_VALIDATE_OBJECT(gump)) return true;
    TWReport::error(
        "%s: either pointer 'pGump' is not valid, or the data it points to is not valid. "
        "breaking out of loop.\n",
        caller);
    return false;
}

}  // namespace

void CGumpManager::Update() {
    CSequence::RunPending();
    UpdateBarks();
    if (radarGump) {
        // The radar's update may close it; the blink needs it still open.
        GumpHandle radar(radarGump);
        radarGump->Update();
        if (radar) radar.get()->Animate();
    }
    // The walk holds the next gump in a handle: a gump may close itself or
    // its next sibling in UpdateState.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        if (!valid(gump, "CGumpManager::Update")) break;
        walk.set(gump->next);
        gump->UpdateState();
    }
    // An effect that ended in this walk lets its sequence go on in the same
    // frame, as soon as the walk is over.
    CSequence::RunPending();
}

void CGumpManager::UpdateBarks() {
    const M_DWORD now = GetTimeMs();
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        if (!valid(gump, "CGumpManager::UpdateBarks")) break;
        walk.set(gump->next);
        if (gump->IsBarkGump() && gump->LifetimeOver(now)) delete gump;
    }
}

void CGumpManager::UpdateBarkPositions() {
    // First every speech gump follows its speaker, then the heads of the
    // chains arrange their stacks.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* gump = walk.get()) {
        walk.set(gump->next);
        if (gump->IsBarkGump()) gump->FollowOwner();
    }
    walk.set(g_gumpList);
    while (CGump* gump = walk.get()) {
        walk.set(gump->next);
        if (gump->IsBarkGump()) gump->ArrangeStack();
    }
}

void CGumpManager::ScrollMissiles(int dx, int dy) {
    for (CGump* gump = g_gumpList; gump; gump = gump->next) {
        if (!gump->IsMissileGump()) continue;
        gump->x += dx;
        gump->y += dy;
        gump->ScrollBy(dx, dy);
    }
}
