/*
 * Resolves this machine's host name with gethostbyname and returns its first IPv4 address in host
 * order. Returns 0 when the name is unavailable, does not resolve, or is not IPv4.
 */
#include "support/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace tw::test {

std::uint32_t HostAddress() {
    char name[256];
    if (gethostname(name, sizeof name) != 0) return 0;
    name[sizeof name - 1] = 0;
    const hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list[0]) return 0;
    in_addr a;
    memcpy(&a, host->h_addr_list[0], sizeof a);
    return ntohl(a.s_addr);
}

}  // namespace tw::test
