// What the mail store's tests share: a message
// service whose records the test reads back, and the store emptied between
// tests with the clock's zone fixed to universal time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TWTypes.h"
#include "net/GMSSock.h"
#include "support/WideText.h"

namespace tw::test {

// A message-service socket writing into /dev/null: its output buffer keeps
// every record the code under test sent.
class ServiceRecorder {
public:
    ServiceRecorder();
    ~ServiceRecorder();
    // The records written since the last call, narrowed ('?' above 127).
    std::vector<std::string> Take();

private:
    CGMSSock sock_;
    size_t seen_ = 0;
};

class MailStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace tw::test
