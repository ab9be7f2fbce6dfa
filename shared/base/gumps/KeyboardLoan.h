// The keys a window takes as it opens, given back as it closes.
//
// A message box, a server's question and a prompt take the keys from the
// field the player was typing into.  When such a window closes, the keys go
// back to the gump that had them, if it still lives, unless the player has
// given them to another window meanwhile; otherwise they go to the speech
// line as they would without the window.
#pragma once

#include "gumps/GumpHandle.h"

class CGump;

class KeyboardLoan {
public:
    // Notes the gump that has the keys and gives them to taker.
    void Take(CGump* taker);
    // From the closing window's destructor: while the keys are still the
    // window's own (it or a part of it has them, or none has), they go back.
    void GiveBack(CGump* window);

private:
    GumpHandle lender_;
};
