// The patch program's routine that rewrites a file whole keeps the contract
// of the client's own (tests/src/FileReplaceTest.cpp), checked by the same
// tables; a new file is made 0664 less the umask.
#include <string>

#include "WholeFile.h"
#include "support/TwTest.h"
#include "support/WholeFileChecks.h"

namespace {

using tw::test::WholeFileOutcome;

class WholeFileTest : public tw::test::TwTest {};

WholeFileOutcome Replace(const char* target, const std::string& data) {
    WholeFileReport r;
    const int error = ReplaceWholeFile(target, data.data(), data.size(), &r);
    return {error, r.created, r.inPlace};
}

TEST_F(WholeFileTest, ReplacesWholeOrNotAtAll) {
    tw::test::ExpectReplacesWholeOrNotAtAll(Replace, 0664);
}

TEST_F(WholeFileTest, WritesThroughLinksToTheirFile) {
    tw::test::ExpectWritesThroughLinksToTheirFile(Replace);
}

TEST_F(WholeFileTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    tw::test::ExpectWritesInPlaceWhereTheFolderTakesNoNewFile(Replace);
}

TEST_F(WholeFileTest, TheNewBytesAreOnDiskBeforeTheRename) {
    tw::test::ExpectSyncedBeforeTheRename(Replace);
}

}  // namespace
