// What the world view asks of the application.
//
// The view draws the frame and turns the mouse over the play area into
// actions; three things it needs lie above it: the application's target
// cursor (the play area answers it with what was picked), the speech input
// line that the screen update redraws over the gumps (the application holds
// its hue and font), and the gumps the screen code puts up that belong to the
// modules above the view (the "You are dead." text of the death fade, a bark
// of the communication dialogs, and the main menu of the login screens).  The
// application implements it and main installs it at start-up; tests install
// recording doubles.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CDrawItem;
class CGump;
class CMainMenuGump;

class ViewApp {
public:
    static constexpr const char* kServiceName = "ViewApp";
    // The installed implementation.
    static ViewApp& Get() { return tw::Service<ViewApp>::Get(); }
    virtual ~ViewApp() = default;

    // ---- The target cursor ------------------------------------------------
    // A target cursor is up and its answer routine waits for a pick.
    virtual BOOL IsTargeting() = 0;
    // The kind of the target asked for: 1 a location (land counts), else an
    // object.
    virtual int TargetKind() = 0;
    // Hands the pick (or null) to the answer routine.
    virtual void AnswerTarget(CDrawItem* picked) = 0;
    // Ends the target cursor without an answer.
    virtual void EndTarget() = 0;

    // ---- The screen update ------------------------------------------------
    virtual void RedrawInputLine() = 0;
    // A free text (over no object) in that hue and font; it puts itself on
    // screen and the gump manager owns it.
    virtual CGump* MakeFreeText(const char* text, int hue, int font) = 0;
    // The main menu gump, made and put in the top-level list.
    virtual CMainMenuGump* OpenMainMenuGump() = 0;
};
