// Which program holds the other end of a loopback connection.  A client
// talks to the shard over two connections, the game server's and the
// message service's, and neither says whose it is: the shard pairs them
// by the process that holds both, which the system knows.
#pragma once

#include <sys/types.h>

#include "TWTypes.h"

namespace sampleshard {

// The process that holds the socket on 127.0.0.1:peerPort connected to
// 127.0.0.1:serverPort (found through /proc: the socket's inode in
// /proc/net/tcp, then the process with a descriptor on it), or -1 when
// none can be found (gone, or another user's process).
pid_t LoopbackPeerProcess(M_WORD serverPort, M_WORD peerPort);

}  // namespace sampleshard
