// What the world model asks of the world view's light module: the screen
// areas an object's light reaches and the player's personal light.
// The view implements it (ViewForWorld, view/ViewServices.h) and
// InstallView installs it; tests install recording doubles.  The
// operations keep the names of the view's own functions.
#pragma once

#include "Service.h"

class CMobile;
class CObj;

class ViewLight {
public:
    static constexpr const char* kServiceName = "ViewLight";
    // The installed implementation.
    static ViewLight& Get() { return tw::Service<ViewLight>::Get(); }
    virtual ~ViewLight() = default;

    // Marks dirty the screen area lit by an object's light, or by a mobile's
    // equipped light sources.
    virtual void InvalidateObjectLight(CObj* object) = 0;
    virtual void InvalidateEquipmentLights(CMobile* mobile) = 0;
    // The player's personal light enters (a positive change) or leaves the
    // sum of personal light the light module keeps.
    virtual void AddPersonalLight(int change) = 0;
};
