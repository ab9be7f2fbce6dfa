// Everything the world model reaches above it, as recording doubles, for
// tests that run the world model without the modules above: the world view,
// the gumps that show its objects, the system messages, the texts over
// objects, the application's target cursor, the weather and the client
// messages; the version patches of the tile data go to the real object
// manager.  All of it is installed while one lives.
#pragma once

#include "support/doubles/RecordingClientMessages.h"
#include "support/doubles/RecordingObjectGumps.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/RecordingTexts.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "support/doubles/RecordingWorldView.h"

namespace tw::doubles {

struct WorldDoubles {
    RecordingWorldView view;
    RecordingObjectGumps objectGumps;
    RecordingTextManager text;
    RecordingTexts texts;
    RecordingRequests requests;
    RecordingWeather weather;
    RecordingClientMessages messages;
};

}  // namespace tw::doubles
