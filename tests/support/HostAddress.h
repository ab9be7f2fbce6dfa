// The address the client sends as its own where a message carries it (the
// create-character message, the seed of a first connection): its host
// name's first IPv4 address, looked up as the connection looks it up.  It
// depends on the machine: 127.0.0.1 where the hosts file puts the name
// beside localhost, 127.0.1.1 where a Debian installer wrote it.
#pragma once

#include <cstdint>

namespace tw::test {

// In host order; 0 when the name does not resolve, as the client then sends.
std::uint32_t HostAddress();

}  // namespace tw::test
