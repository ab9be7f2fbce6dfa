// Lifetimes of the client's state, and the resets that end them.
//
// Every global and static member lives for one of three spans:
//
// - the process: from start-up to exit (the data files, the configuration,
//   the fonts, the macro list);
// - the connection: from leaving the main menu to the return to it (the
//   reconnection countdown, the box that tells of a lost connection);
// - the world: from the login confirmation to the logout (the objects, the
//   walk, the targets, what the player left pending).
//
// A manager whose state lives for the connection or the world registers,
// beside that state, the function that forgets it:
//
//     namespace {
//     M_DWORD s_pendingSerial = 0;  // world
//     void ForgetPending() { s_pendingSerial = 0; }
//     const bool kForgetsPending = tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetPending);
//     }
//
// and whoever ends a lifetime runs them all with tw::EndLifetime: the world
// ends at the logout and again at the login confirmation (the world of the
// last login must not reach the next), the connection at every return to
// the main menu (and to the login box, when a connection is lost there).
// Where both end, the world ends first.  Process state stays with its
// manager's startup, shutdown and test-only reset.
//
// Order: the resets registered Early run first, then the others.  The world
// model lets go of its objects early, so that no other reset meets an object
// of the ended world; every other reset forgets only its own state, and they
// run in registration order, which, registrars being static objects of many
// files, no reset may rely on.  Main thread only.
#pragma once

namespace tw {

enum class Lifetime { Connection, World };

enum class ResetOrder { Early, Any };

using LifetimeReset = void (*)();

// Registers a reset to run when the lifetime ends; registering the same one
// again changes nothing.  Returns true, for a static registrar to hold.
bool OnLifetimeEnd(Lifetime lifetime, LifetimeReset reset, ResetOrder order = ResetOrder::Any);

// Runs every reset registered for the lifetime.
void EndLifetime(Lifetime lifetime);

// For tests that watch a lifetime end: registers a reset while it lives and
// takes it out again, so that no later test runs it.  A reset that was
// registered already stays as it was.
class ScopedLifetimeReset {
public:
    ScopedLifetimeReset(Lifetime lifetime, LifetimeReset reset);
    ~ScopedLifetimeReset();
    ScopedLifetimeReset(const ScopedLifetimeReset&) = delete;
    ScopedLifetimeReset& operator=(const ScopedLifetimeReset&) = delete;

private:
    Lifetime lifetime_;
    LifetimeReset reset_;
    bool added_;
};

}  // namespace tw
