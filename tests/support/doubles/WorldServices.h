// Everything the world model reaches above it, for tests and fuzz targets of
// the modules above the gump framework that run the world model without the
// rest of the program: the real gump framework's side of the world (its gump
// lists) and the real client messages, installed over the world model's
// recording doubles (WorldDoubles.h), with recording doubles of the gumps'
// installed services.  All of it is installed while one lives.
#pragma once

#include "Service.h"
#include "gumps/WorldGumps.h"
#include "net/WorldMessages.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/WorldDoubles.h"

namespace tw::doubles {

struct WorldServices : WorldDoubles {
    RecordingGumpFramework gumps;
    DialogLog dialogs;

private:
    ::WorldGumps objectGumps_;
    GameConnectionMessages messages_;
    tw::ScopedService<ObjectGumps> installedGumps_{&objectGumps_};
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
};

}  // namespace tw::doubles
