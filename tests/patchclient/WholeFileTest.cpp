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
    tw::test::ExpectReplacesWholeOrNotAtAll(Replace, 0664, tw::test::TempName::kUnique);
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

// The program refuses to download over its rewrites' temporaries by their
// names: the file's name, a dot and six letters or digits.
TEST_F(WholeFileTest, TemporariesAreKnownByTheirNames) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"verinfo.a1B2c3", true},  {"verinfo.ZZZZZZ", true},  {"verinfo.000000", true},
        {"verinfo.new", false},    {"verinfo.a1B2c", false},  {"verinfo.a1B2c3d", false},
        {"verinfo.a1-2c3", false}, {"verinfoxa1B2c3", false}, {"versioninfo.a1B2c3", false},
        {"erinfo.a1B2c3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholeFileTemp(c.name, "verinfo"), c.temporary) << c.name;
}

}  // namespace
