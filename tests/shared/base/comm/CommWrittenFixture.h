// The written matter's fixture (dialogs/WrittenTestSupport.h) as
// communication's program runs it: communication's services over the
// dialogs', the handlers of the written matter's messages, which are
// communication's, and the bulletin board's state forgotten around every
// test.
#pragma once

#include "comm/BBGump.h"
#include "comm/CommServices.h"
#include "comm/WrittenMessages.h"
#include "shared/base/dialogs/WrittenTestSupport.h"

namespace tw::test {

class CommWrittenTest : public WrittenTest {
protected:
    void InstallServices() override {
        WrittenTest::InstallServices();
        InstallComm();
    }
    void SetUp() override {
        WrittenTest::SetUp();
        RegisterWrittenMessageHandlers();
        ResetBoardState();
    }
    void TearDown() override {
        ResetBoardState();
        WrittenTest::TearDown();
    }
};

}  // namespace tw::test
