// The platform layer's side of the seam: what main calls to create the
// frame buffer and start the cursor thread, and the implementations of the
// seam's services that InstallPlatform installs (tw::Service, Service.h).
// The sound manager is an OssSound (OssSound.h).  Nothing here
// needs a window-system header.
#pragma once

#include "FrameBuf.h"
#include "Platform.h"

// Allocates an X_FrameBuf with its display closed; null on failure.
CFrameBuf* CreateFrameBuf();

// The cursor thread's body: polls the pointer every 25 ms and redraws the
// software cursor when it moved, until the quit flag is set.
void* MousePollThread(void* unused);

// The X11 window's back-buffer re-creation and present, its resize, the
// web-browser hook, the software cursor's window work and the keysym names.
PlatformHooks& X11PlatformHooks();

// The platform's installation, the last of main's: the platform hooks
// above and the OSS sound device as the SoundManager.
void InstallPlatform();
