// The gump manager's start-up and shutdown, the main back buffer and the save
// buffer that is sized with it.
#include <algorithm>

#include "FrameBuf.h"
#include "TWReport.h"
#include "gumps/DragGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpHooks.h"
#include "gumps/GumpManager.h"
#include "gumps/MinimizedPositions.h"
#include "gumps/MouseManager.h"

CGump* CGumpManager::radarGump = nullptr;
CGump* CGumpManager::wornContainerGump = nullptr;
// Staggering starts one step in from the corner; clearReferences puts both back to this same
// value.
int CGumpManager::containerStaggerX = CGumpManager::CONTAINER_STAGGER;
int CGumpManager::containerStaggerY = CGumpManager::CONTAINER_STAGGER;
// TRUE at start, so the first RecreateMainBitmap does not release a back buffer that was never
// allocated.
BOOL CGumpManager::mainBitmapReleased = TRUE;
SavedWindowPlace CGumpManager::gmChatPlace;
SavedWindowPlace CGumpManager::htmlPlace;
SavedWindowPlace CGumpManager::mailPlace;
SavedPixels CGumpManager::saveBuffer;
RECT CGumpManager::presentRect = {0, 0, 0, 0};

namespace {

// Only forgets: no gump is deleted, and the list head, the focus gump and each slot listed are
// simply nulled.
void clearReferences() {
    g_gumpList = nullptr;
    g_focusGump = nullptr;
    for (CGump** slot :
         {&CGumpManager::tail, &CGumpManager::mouseonGump, &CGumpManager::modalGump,
          &CGumpManager::helpTextGump, &CGumpManager::toolTipGump, &CGumpManager::pWaitingGump,
          &CGumpManager::configGump, &CGumpManager::radarGump, &CGumpManager::skillGump,
          &CGumpManager::fightingGump, &CGumpManager::arrowGump, &CGumpManager::pChatGump,
          &CGumpManager::pGMChatGump, &CGumpManager::pHTMLGump, &CGumpManager::pMailGump,
          &CGumpManager::wornContainerGump, &CGumpManager::toolTipCandidate})
        *slot = nullptr;
    CGumpManager::toolTipCandidateSince = 0;
    CGumpManager::containerStaggerX = CGumpManager::CONTAINER_STAGGER;
    CGumpManager::containerStaggerY = CGumpManager::CONTAINER_STAGGER;
}

}  // namespace

void CGumpManager::SizeSaveBuffer(int width, int height) {
    // Multiplied in size_t, so 1920 x 1080 gives 2073600 without int overflow; a zero or negative
    // side gives an empty buffer.
    const size_t pixels = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    if (saveBuffer.size() == pixels) return;
    // Records of the old size would restore pixels this buffer never saved.
    saveRecords.clear();
    // Swapping with an empty vector frees the old storage before the new one is taken, and resize
    // leaves the new pixels unset.
    SavedPixels().swap(saveBuffer);
    saveBuffer.resize(pixels);
}

void CGumpManager::startup() {
    TWReport::message("CGumpManager::startup(): begin.\n");
    SizeSaveBuffer(g_displayWidth, g_displayHeight);
    mainBitmapReleased = TRUE;
    clearReferences();
    saveRecords.clear();
    // Reserving the full limit lets records be appended while drawing without reallocating.
    saveRecords.reserve(MAX_SAVE_RECORDS);
    if (tw::Service<GumpFactory>::IsInstalled()) tw::Service<GumpFactory>::Get().LoadSkillGroups();
}

void CGumpManager::shutdown() {
    TWReport::message("CGumpManager::shutdown(): begin.\n");
    // Deleting the head unlinks it from g_gumpList, so each pass reads the new head.
    while (CGump* head = g_gumpList) {
        delete head;
        if (g_gumpList == head) {
            // Only a gump that failed to unlink could stay at the head.
            TWReport::error("CGumpManager::shutdown: a closed gump stayed linked.\n");
            // Stepping past it by hand keeps the loop from deleting the same gump again.
            g_gumpList = head->next;
        }
    }
    delete toolTipGump;
    toolTipGump = nullptr;
    // The flag records the release, so a later RecreateMainBitmap does not release the buffer
    // twice.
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
    // A new back buffer starts with every display-size pixel at 0, but only when allocation
    // produced one.
    if (g_backBuffer != nullptr)
        std::fill_n(g_backBuffer, static_cast<size_t>(g_displayWidth) * g_displayHeight, 0);
}

void CGumpManager::reset() {
    // Open gumps are forgotten, not deleted; drawing, tool-tip, capture and highlight state return
    // to their start values.
    clearReferences();
    ResetMinimizedPositions();
    MouseManager::pCapture = nullptr;
    CDragGump::highlightedPaperdoll = nullptr;
    mainBitmapReleased = TRUE;
    gmChatPlace = htmlPlace = mailPlace = SavedWindowPlace{};
    SavedPixels().swap(saveBuffer);
    saveRecords.clear();
    saveRecordsOverflowed = FALSE;
    // Restores the limit that tests may lower.
    saveRecordLimit = MAX_SAVE_RECORDS;
    drawTarget = GumpDrawTarget{};
    presentRect = RECT{0, 0, 0, 0};
    ForgetToolTipSections();
}
