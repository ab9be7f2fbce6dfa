/*
 * Proxies a freshly claimed display number's Unix socket to the real display's socket, on one
 * thread that polls a stop pipe, the listener and both ends of every link. The constructor claims
 * a number by creating its lock file exclusively, binds the socket and only then starts Serve.
 * Serve passes bytes both ways, drops links with a lost end, turns resetting_ on when it drops the
 * last link, and hangs up the next connection while resetting. After construction, resetting_ and
 * deafensTheFirst_ are touched only by that thread; hungUp_ is atomic because hungUp() reads it
 * from others.
 */
#include "support/ResettingDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace tw::test {

namespace {

// Writes all of bytes to a socket; false when the peer has gone.
bool SendAll(int fd, const char* bytes, size_t size) {
    // send may take fewer bytes than asked, hence the loop; MSG_NOSIGNAL turns a write to a closed
    // peer into an error return instead of SIGPIPE.
    while (size > 0) {
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Passes on what from holds; false once from or to has gone.
bool Pass(int from, int to) {
    // Drains from without blocking. The result is true only when the drain stopped because nothing
    // more was waiting; end of stream (recv 0) or a failed send gives false. Example: the client
    // writes 100 bytes and closes, so recv gives 100, they are sent, the next recv gives 0, and
    // the link is dropped.
    char bytes[65536];
    for (;;) {
        const ssize_t got = recv(from, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0 && SendAll(to, bytes, static_cast<size_t>(got))) continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
}

struct Link {
    int client;
    int server;
    // The client's end is heard no more: neither read nor closed.
    bool deaf = false;
};

}  // namespace

ResettingDisplay::ResettingDisplay(const std::string& real, Start start)
    : resetting_(start == kResetting), deafensTheFirst_(start == kDeafensTheFirst) {
    // real is ":N", and substr(1) drops the colon: ":0" gives /tmp/.X11-unix/X0.
    realPath_ = "/tmp/.X11-unix/X" + real.substr(1);
    // A free display number, held as an X server holds its own.
    for (int i = 0; i < 1000 && number_ < 0; ++i) {
        // The candidates are 5000 to 5999, starting at a point set by the pid and wrapping: pid
        // 12345 with i 0 tries 5345 first.
        const int n = 5000 + (getpid() + i) % 1000;
        lockPath_ = "/tmp/.X" + std::to_string(n) + "-lock";
        // O_EXCL makes the open fail when the lock exists, so a number already held is skipped.
        const int lock = open(lockPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (lock < 0) continue;
        char pid[16];
        const int length = snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
        [[maybe_unused]] const ssize_t written = write(lock, pid, static_cast<size_t>(length));
        close(lock);
        holdsLock_ = true;
        number_ = n;
    }
    if (number_ < 0) return;
    socketPath_ = "/tmp/.X11-unix/X" + std::to_string(number_);
    // A leftover socket file at the path would make bind fail, so it is removed first.
    unlink(socketPath_.c_str());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath_.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Any failure sets number_ back to -1 so that ok() is false; the thread is never started.
    if (pipe2(stop_, O_CLOEXEC) != 0 || listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        number_ = -1;
        return;
    }
    thread_ = std::thread([this] { Serve(); });
}

ResettingDisplay::~ResettingDisplay() {
    if (thread_.joinable()) {
        // The byte makes the stop pipe readable, which is how Serve leaves its loop.
        [[maybe_unused]] const ssize_t written = write(stop_[1], "x", 1);
        thread_.join();
    }
    for (int fd : {listener_, stop_[0], stop_[1]})
        if (fd >= 0) close(fd);
    if (!socketPath_.empty()) unlink(socketPath_.c_str());
    if (holdsLock_) unlink(lockPath_.c_str());
}

int ResettingDisplay::ConnectToReal() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", realPath_.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) close(fd);
    return -1;
}

void ResettingDisplay::Serve() {
    std::vector<Link> links;
    for (;;) {
        // Rebuilt each pass since links change: entries 0 and 1 are fixed, and link i sits at 2+2i
        // (client) and 3+2i (server).
        std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Link& link : links) {
            // poll ignores a negative descriptor, so a deaf client end is never read again while
            // its server end still is.
            fds.push_back({link.deaf ? -1 : link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents != 0) break;
        // A client that left before the next one came is gone by then: its
        // end is taken before the new connection.
        std::vector<Link> open;
        for (size_t i = 0; i < links.size(); ++i) {
            // Any revents, hang-up and error included, leads to a drain; Pass then reports the
            // lost end.
            const bool clientOk =
                fds[2 + 2 * i].revents == 0 || Pass(links[i].client, links[i].server);
            const bool serverOk =
                fds[3 + 2 * i].revents == 0 || Pass(links[i].server, links[i].client);
            if (clientOk && serverOk) {
                open.push_back(links[i]);
            } else {
                close(links[i].client);
                close(links[i].server);
            }
        }
        // A reset begins only when this pass closed the last link, not when there were none to
        // start with; a deaf link stays in open, so it blocks a reset.
        if (open.empty() && !links.empty()) resetting_ = true;
        links = open;
        if ((fds[1].revents & POLLIN) == 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // While resetting, the real server is not contacted. This connection is closed and
        // counted, and the reset ends, so each reset hangs up exactly one connection.
        const int real = resetting_ ? -1 : ConnectToReal();
        if (real < 0) {
            close(client);
            ++hungUp_;
            resetting_ = false;
            continue;
        }
        // Done once, and only when a link already exists; the new connection itself still goes
        // through.
        if (deafensTheFirst_ && !links.empty()) {
            // The client's writes on it fail from now on; what the server
            // sends still goes through.
            shutdown(links.front().client, SHUT_RD);
            links.front().deaf = true;
            deafensTheFirst_ = false;
            ++hungUp_;
        }
        links.push_back({client, real});
    }
    for (const Link& link : links) {
        close(link.client);
        close(link.server);
    }
}

}  // namespace tw::test
