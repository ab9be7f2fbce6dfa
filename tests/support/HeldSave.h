// Two processes saving in one folder, raced the same way every run: one
// save is held in a child process at the moment it has looked at its file
// under the folder's turn and is about to put its bytes in place
// (SaveSteps::BeforeReplacing), while this process makes its own save.
// A save that takes the folder's turn waits for the held one and lets it
// go on; a save that does not (or a turn that two can hold at once) reaches
// its own replacement while the other is still held, which is told, and
// only then lets the held one go on and end, so that the lost save shows in
// the files as well.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace tw::test {

class HeldSave {
public:
    // Starts save() in a child process and returns once it is held before
    // replacing a file whose name ends in `file` (or has ended without
    // getting there).  The child's exit status is 0 when save() returned
    // true.
    HeldSave(const std::string& file, const std::function<bool()>& save);
    ~HeldSave();
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    // The child reached its replacement and waits there.
    bool held() const { return held_; }
    // Lets the held save go on (once).
    void Release();
    // Releases it and waits for its end: its exit status, -1 when it did
    // not exit.
    int Wait();

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool held_ = false;
    bool released_ = false;
    int status_ = -1;
};

// What this process's save met while the other was held.
struct BesideHeld {
    bool waited = false;            // it waited for the folder's turn
    bool reachedWhileHeld = false;  // it came to its own replacement first
};

// Runs save() here while `held` holds the other process's save.
BesideHeld SaveBesideHeld(HeldSave& held, const std::string& file,
                          const std::function<void()>& save);

}  // namespace tw::test
