// The frame buffer's process-wide state and the back-buffer pointer.
#include "FrameBuf.h"

#include "Lifetime.h"
#include "Platform.h"

CFrameBuf* g_frameBuf = nullptr;
int g_displayWidth = 640;
int g_displayHeight = 480;
int g_ringStart = 0;
int g_viewX = 0;
int g_viewY = 0;
M_WORD* g_backBuffer = nullptr;

namespace {
// The repaint ring's start and the play window's offset are the world's.
void ForgetWorldFrame() {
    g_ringStart = 0;
    g_viewX = 0;
    g_viewY = 0;
}
[[maybe_unused]] const bool kForgetsWorldFrame =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetWorldFrame);
}  // namespace

M_DWORD g_lastCapturedKey = 0;
M_DWORD g_lastCapturedKeySym = 0;
int g_keyControl = 0;
int g_keyAlt = 0;
int g_keyShift = 0;
int g_altModNum = -1;

void ClampViewOffset() {
    if (g_viewX + 640 > g_displayWidth) g_viewX = g_displayWidth - 640;
    if (g_viewY + 480 > g_displayHeight) g_viewY = g_displayHeight - 480;
}

void ResetBackBufferPointer() {
    g_backBuffer = nullptr;
}

void AllocateMainBitmap() {
    PlatformHooks::Get().AllocateMainBitmap();
}
