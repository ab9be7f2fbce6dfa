// A double of the platform hooks (Platform.h) for programs that run without
// the platform layer: a present shows the back buffer through the frame
// buffer a test sets (g_frameBuf) as the window would, the pixel at the view
// offset at the window's top-left corner, with the software cursor drawn
// into it and taken out again; the other hooks do nothing, and there is no
// window to read pixels from and no pointer on it.  A test installs it with
// tw::ScopedService<PlatformHooks>.
#pragma once

#include "FrameBuf.h"
#include "Platform.h"
#include "gumps/MouseManager.h"

namespace tw::doubles {

class PresentingPlatform : public PlatformHooks {
public:
    // How many presents were asked for, with or without a frame buffer.
    int presents = 0;

    void AllocateMainBitmap() override {}
    void PresentBackBuffer() override {
        ++presents;
        if (g_backBuffer == nullptr || g_frameBuf == nullptr) return;
        MouseManager::DrawCursor();
        const long width = g_frameBuf->GetWidth();
        const long total = width * g_frameBuf->GetHeight();
        if (total > 0) {
            long offset =
                (static_cast<long>(g_ringStart) - (static_cast<long>(g_viewY) * width + g_viewX)) %
                total;
            if (offset < 0) offset += total;
            g_frameBuf->PresentWrapped(static_cast<int>(offset % width),
                                       static_cast<int>(offset / width));
        }
        MouseManager::EraseCursor();
    }
    void ResizeMainWindow(int, int) override {}
    int OpenWebBrowser() override { return 0; }
    BOOL ReadWindow(int, int, int, int, M_WORD*) override { return FALSE; }
    void WriteWindow(int, int, int, int, const M_WORD*) override {}
    BOOL QueryPointer(int*, int*) override { return FALSE; }
    M_DWORD KeySymFromName(const char*) override { return 0; }
    const char* KeySymName(M_DWORD) override { return nullptr; }
};

}  // namespace tw::doubles
