// What the gump framework asks of the communication dialogs above it.
//
// One thing the framework names but does not hold lives with the
// communication module: the speech input line (the CInputWindow facade of
// InputWindow.h, which sends what is typed).  The communication module
// implements it (CommGumpServices, comm/CommServices.h), each operation
// beside its work; main installs it at start-up and tests install recording
// doubles.  The framework reaches it only through GumpsToComm::Get().  The
// text manager, which the layers below the framework ask as well, has its
// own interface (world/TextManagerService.h); the dialogs' own buttons run
// in their gumps (CGump::RunCallback).
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CInputWindow;

class GumpsToComm {
public:
    static constexpr const char* kServiceName = "GumpsToComm";
    // The installed implementation.
    static GumpsToComm& Get() { return tw::Service<GumpsToComm>::Get(); }
    virtual ~GumpsToComm() = default;

    // ---- The speech input line ----------------------------------------------
    virtual CInputWindow* MakeInputWindow() = 0;
    virtual int HandleSpecialKey(int code, M_DWORD extendedKeySym) = 0;
    virtual void HandleKey(CInputWindow* line, int code) = 0;
    virtual void RedrawText(CInputWindow* line, int hue, int font) = 0;
    virtual BOOL IsPromptPending() = 0;
    virtual void SendPromptReply(CInputWindow* line, int replyType, const char* text) = 0;
    virtual void SetMode(CInputWindow* line, int mode) = 0;
    virtual void UpdatePrompt(CInputWindow* line) = 0;
    // Whether the line holds text the player typed and has not sent.
    virtual BOOL HoldsTypedText(CInputWindow* line) = 0;
};
