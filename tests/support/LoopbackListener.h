// A listening socket on 127.0.0.1 at a port the system picks, for the test
// peers that stand where a server would.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TWTypes.h"

namespace tw::test {

inline sockaddr_in LoopbackAddress(M_WORD port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(port);
    return at;
}

// The listening socket, with room for backlog connections not yet
// accepted, and its port in *port; receiveBuffer, when not 0, is the
// kernel's buffer of each connection it accepts.  -1 (and *port 0) when
// it cannot be made.
inline int ListenOnLoopback(int backlog, M_WORD* port, int receiveBuffer = 0) {
    *port = 0;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    // Set before listen: the connections accepted take it.
    if (receiveBuffer) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in at = LoopbackAddress(0);
    socklen_t length = sizeof at;
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(at.sin_port);
    return fd;
}

}  // namespace tw::test
