#include "SamplePeers.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sampleshard {

namespace {

constexpr unsigned long kLoopbackHex = 0x0100007FUL;  // 127.0.0.1 as /proc/net/tcp writes it

// The inode of the socket whose local end is 127.0.0.1:local and whose
// remote end is 127.0.0.1:remote; 0 when there is none.
unsigned long SocketInode(M_WORD local, M_WORD remote) {
    FILE* table = fopen("/proc/net/tcp", "r");
    if (table == nullptr) return 0;
    char line[512];
    unsigned long found = 0;
    // The heading first; then "sl: local rem st tx:rx tr:when retrnsmt uid
    // timeout inode ...", the addresses as HEX:PORT.
    if (fgets(line, sizeof line, table) != nullptr) {
        while (found == 0 && fgets(line, sizeof line, table) != nullptr) {
            unsigned long localAddress = 0, remoteAddress = 0, inode = 0;
            unsigned localPort = 0, remotePort = 0;
            if (sscanf(line, " %*d: %lx:%x %lx:%x %*x %*x:%*x %*x:%*x %*x %*u %*u %lu",
                       &localAddress, &localPort, &remoteAddress, &remotePort, &inode) != 5)
                continue;
            if (localAddress == kLoopbackHex && remoteAddress == kLoopbackHex &&
                localPort == local && remotePort == remote)
                found = inode;
        }
    }
    fclose(table);
    return found;
}

// The process with a descriptor on the socket of that inode, or -1.
pid_t HolderOf(unsigned long inode) {
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return -1;
    pid_t holder = -1;
    while (holder == -1) {
        const dirent* process = readdir(proc);
        if (process == nullptr) break;
        char* end = nullptr;
        const long pid = strtol(process->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const std::string fds = std::string("/proc/") + process->d_name + "/fd";
        DIR* descriptors = opendir(fds.c_str());
        if (descriptors == nullptr) continue;  // gone, or not ours to read
        while (const dirent* fd = readdir(descriptors)) {
            if (fd->d_name[0] == '.') continue;
            char target[64];
            const ssize_t length =
                readlink((fds + "/" + fd->d_name).c_str(), target, sizeof target - 1);
            if (length <= 0) continue;
            target[length] = '\0';
            if (wanted == target) {
                holder = static_cast<pid_t>(pid);
                break;
            }
        }
        closedir(descriptors);
    }
    closedir(proc);
    return holder;
}

}  // namespace

pid_t LoopbackPeerProcess(M_WORD serverPort, M_WORD peerPort) {
    if (serverPort == 0 || peerPort == 0) return -1;
    const unsigned long inode = SocketInode(peerPort, serverPort);
    return inode == 0 ? -1 : HolderOf(inode);
}

}  // namespace sampleshard
