/*
 * Lends the keyboard focus to an opening window and returns it when that window closes; Take
 * records the focused gump as lender unless it lies within the taker, and GiveBack restores that
 * lender or drops the focus.
 */
#include "gumps/KeyboardLoan.h"

#include "gumps/Gump.h"
#include "gumps/GumpManager.h"

namespace {

bool IsPartOf(const CGump* gump, const CGump* window) {
    for (; gump; gump = gump->parent)
        if (gump == window) return true;
    return false;
}

}  // namespace

void KeyboardLoan::Take(CGump* taker) {
    if (!IsPartOf(g_focusGump, taker)) lender_.set(g_focusGump);
    if (g_focusGump != taker) CGumpManager::SetActiveGump(taker);
}

BOOL KeyboardLoan::Offer(CGump* taker) {
    if (CGumpManager::PlayerIsTyping()) return FALSE;
    Take(taker);
    return TRUE;
}

void KeyboardLoan::GiveBack(CGump* window) {
    CGump* lender = lender_.get();
    lender_.set(nullptr);
    // The focus now rests on a gump outside this window, so it stays there.
    if (g_focusGump && !IsPartOf(g_focusGump, window)) return;
    if (lender && !IsPartOf(lender, window))
        CGumpManager::SetActiveGump(lender);
    else if (g_focusGump)
        CGumpManager::DeactivateGump();
}
