// What the resources ask of the world view for the screen.
//
// The per-frame screen update (GraphicManager::UpdateScreen) paints the play
// area and draws every gump: the view's work, which the frame tick and the
// network's lost-connection loop reach through the graphic manager.  The
// view implements this interface (view/ViewServices.h) and InstallView
// installs it; tests install recording doubles.
#pragma once

#include "Service.h"

class ScreenUpdate {
public:
    static constexpr const char* kServiceName = "ScreenUpdate";
    // The installed implementation.
    static ScreenUpdate& Get() { return tw::Service<ScreenUpdate>::Get(); }
    virtual ~ScreenUpdate() = default;

    virtual void UpdateScreen() = 0;
};
