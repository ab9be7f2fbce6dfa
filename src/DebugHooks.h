// Hooks where a development build attached its editing and debugging tools.
// In this client every hook is empty and DebugMode answers false, so the
// code behind them never runs.  Callers still call the hooks at their
// places; each takes the caller's arguments and ignores them.
#pragma once

#include "TWTypes.h"

inline BOOL DebugMode(...) {
    return FALSE;
}

inline void DataFileChangedHook(...) {}
inline void BrowserLaunchHook(...) {}

inline void EditServerHook(...) {}
inline void EditServerHook3E(...) {}

inline void VersionStartupHook(...) {}
inline void VersionEditServerHook(...) {}
inline void VersionHookA(...) {}
inline void VersionHookB(...) {}

inline void MultiTargetCreateHook(...) {}
inline void MultiTargetDestroyHook(...) {}
inline void AnimDataProgressHook(...) {}
