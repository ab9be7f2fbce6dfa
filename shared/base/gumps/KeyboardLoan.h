// The keys a window takes as it opens, given back as it closes.
//
// A message box the player's own act brings up takes the keys from the
// field the player was typing into (Take).  A window a server opens, a
// question or a prompt, takes them only while the player is typing nowhere
// (Offer): otherwise the keys stay where the player put them, and the window
// has them once the player clicks into it.  When a window that took the keys
// closes, they go back to the gump that had them, if it still lives, unless
// the player has given them to another window meanwhile; otherwise they go
// to the speech line as they would without the window.
#pragma once

#include "TWTypes.h"
#include "gumps/GumpHandle.h"

class CGump;

class KeyboardLoan {
public:
    // Notes the gump that has the keys and gives them to taker.
    void Take(CGump* taker);
    // Takes the keys for taker only while the player is typing nowhere
    // (CGumpManager::PlayerIsTyping); TRUE when taker has them.
    BOOL Offer(CGump* taker);
    // From the closing window's destructor: while the keys are still the
    // window's own (it or a part of it has them, or none has), they go back.
    void GiveBack(CGump* window);

private:
    GumpHandle lender_;
};
