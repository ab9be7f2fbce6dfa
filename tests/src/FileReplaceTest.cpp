#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "FileManager.h"
#include "support/TwTest.h"
#include "support/WholeFileChecks.h"

namespace {

using tw::test::ReadFile;
using tw::test::WholeFileOutcome;
using tw::test::WriteFile;

class FileReplaceTest : public tw::test::TwTest {};

mode_t Mode(const char* name) {
    struct stat st {};
    return stat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

WholeFileOutcome ReplaceWhole(const char* target, const std::string& data) {
    FileManager::Replacement r;
    const int error = FileManager::replaceWhole(target, data.data(), data.size(), "test", 0, &r);
    return {error, r.created, r.inPlace};
}

// The contract the patch program's own routine keeps too.
TEST_F(FileReplaceTest, ReplacesWholeOrNotAtAll) {
    tw::test::ExpectReplacesWholeOrNotAtAll(ReplaceWhole, 0666);
}

TEST_F(FileReplaceTest, WritesThroughLinksToTheirFile) {
    tw::test::ExpectWritesThroughLinksToTheirFile(ReplaceWhole);
}

TEST_F(FileReplaceTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    tw::test::ExpectWritesInPlaceWhereTheFolderTakesNoNewFile(ReplaceWhole);
}

TEST_F(FileReplaceTest, TheNewBytesAreOnDiskBeforeTheRename) {
    tw::test::ExpectSyncedBeforeTheRename(ReplaceWhole);
}

// The client's options: the owner may always read and write the file
// again; a unique temporary name is made beside the usual one and never
// takes a file that lies there.
TEST_F(FileReplaceTest, OwnerReadWriteAndUniqueTemporaryName) {
    struct Case {
        const char* what;
        mode_t oldMode;
        int options;
        mode_t mode;  // the target's afterwards
    };
    const Case cases[] = {
        {"owner may read and write", 0404, FileManager::REPLACE_OWNER_READ_WRITE, 0604},
        {"unique name beside the usual one", 0640, FileManager::REPLACE_UNIQUE_TEMP, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("target");
        WriteFile("target", "old");
        ASSERT_EQ(chmod("target", c.oldMode), 0);
        WriteFile("target.new", "stale");

        FileManager::Replacement r;
        EXPECT_EQ(FileManager::replaceWhole("target", "new", 3, "test", c.options, &r), 0);

        EXPECT_TRUE(r.created);
        EXPECT_EQ(ReadFile("target"), "new");
        EXPECT_EQ(Mode("target"), c.mode);
        const bool unique = c.options & FileManager::REPLACE_UNIQUE_TEMP;
        const std::set<std::string> left = unique ? std::set<std::string>{"target", "target.new"}
                                                  : std::set<std::string>{"target"};
        EXPECT_EQ(tw::test::WorkingFiles(), left);
        if (unique) {
            EXPECT_EQ(ReadFile("target.new"), "stale");
        }
    }
}

}  // namespace
