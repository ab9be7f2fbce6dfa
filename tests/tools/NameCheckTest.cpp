// The name check (tools/namecheck): two sources of a target that give one
// name at namespace scope are named before a unity batch puts them side by
// side, and the file that came last is asked to take a name of its own.
// On a fixture of a few files in a git repository of their own, and on the
// lists of the build that runs the test.
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientRun.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

const std::string kNameCheck = std::string(TW_SOURCE_DIR) + "/tools/namecheck";

// Runs the check with its arguments in the working directory: its exit
// status, and what it printed in output.
int RunNameCheck(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> argv = {kNameCheck};
    argv.insert(argv.end(), args.begin(), args.end());
    const int status = tw::test::ClientProcess(argv, {}, "namecheck.out").Wait();
    *output = ReadFile("namecheck.out");
    return status;
}

// Commits the named files of the working directory at the given time.
void CommitAt(const std::string& files, const char* date) {
    const std::string command =
        "git init -q . 2>/dev/null; git add " + files + " && GIT_AUTHOR_DATE='" + date +
        "' GIT_COMMITTER_DATE='" + date +
        "' git -c user.name=t -c user.email=t@t commit -q -m files >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

using NameCheckTest = tw::test::TwTest;

// Old.cpp came first, Added.cpp a day later, Draft.cpp is not committed
// yet: the check names each name of a later file that an earlier one
// defines, whatever their order in the list, and leaves alone what names
// one entity twice (a using-declaration), a member's definition and what a
// function keeps to itself.  A variable of namespace scope that a later
// file of the batch declares for itself is its own file's to rename.
TEST_F(NameCheckTest, AsksTheFileAddedLastToRenameEachNameTheOtherDefines) {
    WriteFile("Old.cpp",
              "#include <string>\n"
              "namespace {\n"
              "using std::string;\n"
              "struct Lines {\n"
              "    int count;\n"
              "};\n"
              "constexpr int kLimit = 4, kStep = 1;\n"
              "int total = 0;\n"
              "void Print(const Lines&) {}\n"
              "}  // namespace\n"
              "void Widget::Draw() {}\n");
    CommitAt("Old.cpp", "2020-01-01T00:00:00");
    WriteFile("Added.cpp",
              "#include <string>\n"
              "namespace {\n"
              "using std::string;\n"
              "// Lines, kLimit: only the comment names them.\n"
              "const char* kText = \"kStep\";\n"
              "std::string Lines(int count) {\n"
              "    int Print = count;\n"
              "    return std::string(Print, 'x');\n"
              "}\n"
              "void Sum(int total) {}\n"
              "}  // namespace\n"
              "void Widget::Draw(int) {}\n");
    CommitAt("Added.cpp", "2020-01-02T00:00:00");
    WriteFile("Draft.cpp", "static const int kStep = 2;\n");
    WriteFile("list.txt", "fixture\t" + dir() + "/Added.cpp\n" + "fixture\t" + dir() +
                              "/Draft.cpp\n" + "fixture\t" + dir() + "/Old.cpp\n");

    std::string output;
    EXPECT_EQ(RunNameCheck({"--list", "list.txt"}, &output), 1);
    std::istringstream lines(output);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    const std::string clash = ": in a unity batch the two clash; rename it in ";
    EXPECT_EQ(got, (std::vector<std::string>{
                       "fixture: Added.cpp:6 defines Lines (function), which Old.cpp:4 defines "
                       "too (type)" +
                           clash + "Added.cpp, for example to AddedLines",
                       "fixture: Draft.cpp:1 defines kStep (variable), which Old.cpp:7 defines "
                       "too (variable)" +
                           clash + "Draft.cpp, for example to kDraftStep",
                       "fixture: Old.cpp:8 defines the variable total, which Added.cpp:10 "
                       "declares for itself: in a unity batch after it the declaration shadows "
                       "it; rename it in Old.cpp, for example to oldTotal",
                       "namecheck: 3 names to rename (README, \"Running\", on unity builds)"}))
        << output;

    // Renamed as asked, the three files may share a batch.
    WriteFile("Added.cpp",
              "namespace {\nint AddedLines() { return 0; }\nvoid Sum(int total) {}\n}\n");
    WriteFile("Draft.cpp", "static const int kDraftStep = 2;\n");
    WriteFile("Old.cpp", "namespace {\nstruct Lines {};\nint oldTotal;\n}\n");
    EXPECT_EQ(RunNameCheck({"--list", "list.txt"}, &output), 0) << output;
    EXPECT_EQ(output, "");
}

// The configure run of a unity build lists each target's sources that share
// batches, and no name is defined twice in any target.
TEST_F(NameCheckTest, TheBuildsListsHoldEachTargetsBatchedSourcesAndNoNameTwice) {
    const std::string list = std::string(TW_BINARY_DIR) + "/tw_unity_sources.txt";
    if (access(list.c_str(), R_OK) != 0) GTEST_SKIP() << "not a unity build: no " << list;
    const std::string text = ReadFile(list);
    const std::string tests = std::string(TW_SOURCE_DIR) + "/tests";
    EXPECT_NE(text.find("test_tools\t" + tests + "/tools/NameCheckTest.cpp\n"), std::string::npos);
    EXPECT_NE(text.find("test_app\t" + tests + "/shared/base/app/OptionsAppTest.cpp\n"),
              std::string::npos);
    EXPECT_NE(text.find("tw_app\t" + std::string(TW_SOURCE_DIR) + "/shared/base/app/"),
              std::string::npos);
    // Compiled on its own (its folder's CMakeLists.txt keeps it out).
    EXPECT_EQ(text.find("/shared/base/app/PointMessageTest.cpp"), std::string::npos);
    // Headers and C sources share no batch with the C++ sources.
    EXPECT_EQ(text.find(".h\n"), std::string::npos);
    EXPECT_EQ(text.find(".c\n"), std::string::npos);

    std::string output;
    EXPECT_EQ(RunNameCheck({TW_BINARY_DIR}, &output), 0) << output;
    EXPECT_EQ(output, "");
}

}  // namespace
