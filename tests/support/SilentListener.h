// A port on 127.0.0.1 that never answers a connection attempt: it listens
// with a backlog that its own first connection fills and accepts nothing,
// so the kernel drops every later attempt (SYN) and a blocking connect
// waits for the kernel's timeout, minutes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TWTypes.h"
#include "support/LoopbackListener.h"

namespace tw::test {

class SilentListener {
public:
    SilentListener() {
        listener_ = ListenOnLoopback(0, &port_);
        if (listener_ < 0) return;
        const sockaddr_in at = LoopbackAddress(port_);
        filler_ = socket(AF_INET, SOCK_STREAM, 0);
        if (filler_ < 0 || connect(filler_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)
            port_ = 0;
    }
    ~SilentListener() {
        if (filler_ >= 0) close(filler_);
        if (listener_ >= 0) close(listener_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // 0 when the port could not be made.
    M_WORD port() const { return port_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    M_WORD port_ = 0;
};

}  // namespace tw::test
