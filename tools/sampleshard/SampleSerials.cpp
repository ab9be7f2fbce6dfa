#include "SampleSerials.h"

#include <atomic>

namespace sampleshard {

M_DWORD TakeMadeSerial() {
    // The shard serves one client at a time, on the servers' threads.
    static std::atomic<M_DWORD> next{kSerials.firstMade};
    return next++;
}

}  // namespace sampleshard
