// A peer on 127.0.0.1 that takes connections and reads nothing from them:
// what a client sends piles up in the kernel's buffers, kept small on both
// sides, until the connection takes no more.  For the tests of what the
// client does when its server or message service stops reading.
//
//   DeafPeer deaf;
//   client.Connect(DeafPeer::kAddress, deaf.port());
//   ASSERT_TRUE(deaf.Accept());
//   DeafPeer::ShrinkSendBuffer(client.Descriptor());
//   ... write until the output stays ...
//   deaf.HangUp();  // the connection is reset: the client's next send fails
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "TWTypes.h"
#include "support/LoopbackListener.h"

namespace tw::test {

class DeafPeer {
public:
    static constexpr M_DWORD kAddress = 0x7F000001;

    DeafPeer() { listener_ = ListenOnLoopback(4, &port_, 4096); }
    ~DeafPeer() {
        HangUp();
        if (listener_ >= 0) close(listener_);
    }
    DeafPeer(const DeafPeer&) = delete;
    DeafPeer& operator=(const DeafPeer&) = delete;

    // 0 when the port could not be made.
    M_WORD port() const { return port_; }

    // Takes the connection that came (waiting for it up to timeoutMs).
    bool Accept(int timeoutMs = 5000) {
        pollfd entry{listener_, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) <= 0) return false;
        HangUp();
        accepted_ = accept(listener_, nullptr, nullptr);
        return accepted_ >= 0;
    }
    // Closes the accepted connection with what it left unread: the kernel
    // resets it, and the client's next send fails.
    void HangUp() {
        if (accepted_ >= 0) close(accepted_);
        accepted_ = -1;
    }

    // Runs call and hangs up the accepted connection if call has not
    // returned within seconds, so that a call the peer holds ends all the
    // same.  True when call returned by itself.
    bool EndsBeforeHangUp(const std::function<void()>& call, int seconds = 20) {
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false, hungUp = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!done.wait_for(lock, std::chrono::seconds(seconds), [&] { return ended; })) {
                hungUp = true;
                HangUp();
            }
        });
        call();
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        done.notify_all();
        watchdog.join();
        return !hungUp;
    }

    // The client's side of a connection keeps little in the kernel, so that
    // its own output soon holds what the peer does not read.
    static void ShrinkSendBuffer(int fd) {
        const int small = 4096;
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    }

private:
    int listener_ = -1;
    int accepted_ = -1;
    M_WORD port_ = 0;
};

}  // namespace tw::test
