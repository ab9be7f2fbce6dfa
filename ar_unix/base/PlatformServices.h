// The platform layer's side of the seam: what main calls to create the
// frame buffer and start the cursor thread, and the implementations of the
// seam's services that InstallPlatform installs (tw::Service, Service.h).
// The sound manager is an OssSound (OssSound.h).  Nothing here
// needs a window-system header.
#pragma once

#include <string>

#include "FrameBuf.h"
#include "Platform.h"

// Allocates an X_FrameBuf with its display closed; null on failure.
CFrameBuf* CreateFrameBuf();

// Opens g_frameBuf's display at width x height and depth, else at the other
// depth (31 - depth), closing the display it has first.  Each attempt
// closes its connection when it fails, and re-creating the window closes
// the old one: an X server left without clients resets (Xvfb and Xephyr do
// unless started with -noreset) and hangs up a connection made meanwhile.
// So a second connection is held across the attempts; it is itself tried a
// few times, since the server may still be resetting from a client that
// left just before; a reset may also hang it up once made, which ends
// nothing.  False when neither depth opened; *tried then says what
// each depth met ("depth 15: ...; depth 16: ...").
bool OpenDisplayAtEitherDepth(int width, int height, int depth, std::string* tried);

// The cursor thread's body: polls the pointer every 25 ms and redraws the
// software cursor when it moved, until the quit flag is set.
void* MousePollThread(void* unused);

// The X11 window's back-buffer re-creation and present, its resize, the
// web-browser hook, the software cursor's window work and the keysym names.
PlatformHooks& X11PlatformHooks();

// The platform's installation, the last of main's: the platform hooks
// above and the OSS sound device as the SoundManager.
void InstallPlatform();
