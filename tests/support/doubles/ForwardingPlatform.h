// A base for doubles of the platform hooks (Platform.h) that replace a few
// of them: every operation goes on to the hooks it is given (the platform's
// own X11 hooks, in a program that links the platform) unless the double
// overrides it, or, given none, to a presenting double (PresentingPlatform.h).
#pragma once

#include "Platform.h"
#include "support/doubles/PresentingPlatform.h"

namespace tw::doubles {

class ForwardingPlatformHooks : public PlatformHooks {
public:
    ForwardingPlatformHooks() = default;
    explicit ForwardingPlatformHooks(PlatformHooks& below) : real_(below) {}

    void AllocateMainBitmap() override { real_.AllocateMainBitmap(); }
    void PresentBackBuffer() override { real_.PresentBackBuffer(); }
    void ResizeMainWindow(int width, int height) override { real_.ResizeMainWindow(width, height); }
    int OpenWebBrowser() override { return real_.OpenWebBrowser(); }
    BOOL ReadWindow(int x, int y, int width, int height, M_WORD* pixels) override {
        return real_.ReadWindow(x, y, width, height, pixels);
    }
    void WriteWindow(int x, int y, int width, int height, const M_WORD* pixels) override {
        real_.WriteWindow(x, y, width, height, pixels);
    }
    BOOL QueryPointer(int* x, int* y) override { return real_.QueryPointer(x, y); }
    M_DWORD KeySymFromName(const char* name) override { return real_.KeySymFromName(name); }
    const char* KeySymName(M_DWORD keysym) override { return real_.KeySymName(keysym); }

private:
    PresentingPlatform below_;
    PlatformHooks& real_ = below_;
};

}  // namespace tw::doubles
