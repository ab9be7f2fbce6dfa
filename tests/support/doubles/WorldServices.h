// Everything the world model reaches above it, for tests and fuzz targets of
// the modules above the gump framework that run the world model without the
// rest of the program: the real gump framework's side of the world (its gump
// lists) and the real client messages, with the world model's other
// recording doubles (those of WorldDoubles.h, the recording weather in
// place of the real particles), recording doubles of the gumps' installed
// services and the text manager's double.  All of it is installed while one lives.
#pragma once

#include "Service.h"
#include "gumps/WorldGumps.h"
#include "net/WorldMessages.h"
#include "support/doubles/RecordingClientMessages.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/RecordingTexts.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "support/doubles/RecordingWorldView.h"

namespace tw::doubles {

struct WorldServices {
    WorldServices() { view.dragGumpMaker = PlainDragGump; }

    RecordingWorldView view;

private:
    // The real framework's side of the world; the recording weather below
    // replaces its particles.
    ::WorldGumps objectGumps_;
    ::ScopedWorldGumps installedGumps_{&objectGumps_};

public:
    RecordingTexts texts;
    RecordingRequests requests;
    RecordingWeather weather;
    RecordingClientMessages messages;
    RecordingGumpFramework gumps;
    RecordingTextManager text;
    DialogLog dialogs;

private:
    GameConnectionMessages messages_;
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
};

}  // namespace tw::doubles
