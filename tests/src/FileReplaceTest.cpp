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

// A file that someone changed since the program last read or wrote it is
// kept beside it before it is replaced; the program's own bytes are not.
TEST_F(FileReplaceTest, AFileChangedSinceItWasReadIsKeptBesideIt) {
    struct Case {
        const char* what;
        const char* known;   // remembered, null: never
        const char* onDisk;  // null: missing
        bool copyIsFolder;   // "<file>.changed" cannot be made
        const char* copy;    // "<file>.changed" afterwards, null: none
        const char* file;    // the file afterwards
        const char* logged;  // in the report, "" nothing
    };
    const Case cases[] = {
        {"as it was read", "old", "old", false, nullptr, "new", ""},
        {"changed since", "old", "mine", false, "mine", "new", "what it held is kept as"},
        {"made since it was found missing", "", "mine", false, "mine", "new",
         "what it held is kept as"},
        {"removed since", "old", nullptr, false, nullptr, "new", ""},
        {"never read", nullptr, "mine", false, nullptr, "new", ""},
        {"changed, and no room for the copy", "old", "mine", true, nullptr, "mine",
         "it is not replaced"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "kept" + std::to_string(n++) + ".txt";
        if (c.onDisk) WriteFile(name, c.onDisk);
        if (c.known) FileManager::rememberContents(name.c_str(), c.known, strlen(c.known));
        if (c.copyIsFolder) std::filesystem::create_directory(name + ".changed");
        const size_t before = ReportLog().size();
        FileManager::Replacement r;
        const int error = FileManager::replaceWhole(name.c_str(), "new", 3, "test",
                                                    FileManager::REPLACE_KEEP_CHANGED, &r);
        EXPECT_EQ(error != 0, c.copyIsFolder);
        EXPECT_EQ(ReadFile(name), c.file);
        if (!c.copyIsFolder) {
            EXPECT_EQ(tw::test::FileExists(name + ".changed"), c.copy != nullptr);
        }
        if (c.copy) {
            EXPECT_EQ(ReadFile(name + ".changed"), c.copy);
        }
        const std::string log = ReportLog().substr(before);
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find(name), std::string::npos) << log;
        }
        // What was written is the program's own from then on.
        if (!error) {
            const std::string* known = FileManager::rememberedContents(("./" + name).c_str());
            ASSERT_NE(known, nullptr);
            EXPECT_EQ(*known, "new");
            EXPECT_FALSE(FileManager::changedSinceRemembered(name.c_str(), nullptr));
        }
    }
}
