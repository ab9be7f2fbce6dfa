// A display in front of a test's Xvfb that behaves as an X server started
// without -noreset: once its last client has left it resets, and hangs up a
// connection made meanwhile.  Here a reset lasts exactly until the next
// connection, which it hangs up, so that a test meets it every time rather
// than in some runs.  It may be resetting as it starts, as a server is right
// after the last run's client left.  Or it may hang up the first connection
// once a second one comes, as a reset does to a client it had just let in:
// it stops hearing that connection, so that the client's next write on it
// fails (one hung up outright is seen by Xlib before any write, which would
// leave the write untried), and counts it as one still open, so that no
// reset follows.  Every other connection goes through to the real server
// unchanged.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tw::test {

class ResettingDisplay {
public:
    enum Start {
        kRunning,          // resets only once its last client has left
        kResetting,        // resetting as it starts
        kDeafensTheFirst,  // stops hearing the first connection as the next comes
    };

    // real: the display name of the server behind (":N").
    ResettingDisplay(const std::string& real, Start start);
    ~ResettingDisplay();
    ResettingDisplay(const ResettingDisplay&) = delete;
    ResettingDisplay& operator=(const ResettingDisplay&) = delete;

    // False when no display number could be had.
    bool ok() const { return number_ >= 0; }
    // The display name a client is given (":M").
    std::string name() const { return ":" + std::to_string(number_); }
    // The connections hung up so far.
    int hungUp() const { return hungUp_.load(); }

private:
    int ConnectToReal() const;
    void Serve();

    int number_ = -1;
    bool holdsLock_ = false;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::string realPath_, lockPath_, socketPath_;
    bool resetting_;
    bool deafensTheFirst_;
    std::atomic<int> hungUp_{0};
    std::thread thread_;
};

}  // namespace tw::test
