// The test programs start the client, run.sh and the servers as children
// while loopback servers run threads of their own.  A child forked then
// that allocates before it execs can wait for ever on a lock another thread
// held at the fork (the sanitizers' allocator takes none of its locks over
// a fork), and the test then waits for a window that never comes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/ClientRun.h"
#include "support/Subprocess.h"
#include "support/TwTest.h"

namespace {

using ChildProcessTest = tw::test::TwTest;

// Threads that allocate and free without pause until the test ends.
class Allocators {
public:
    explicit Allocators(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                while (!stop_) {
                    std::vector<std::string> texts;
                    for (int k = 0; k < 64; ++k) texts.emplace_back(16 + 8 * k, 'x');
                }
            });
    }
    ~Allocators() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    Allocators(const Allocators&) = delete;
    Allocators& operator=(const Allocators&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Children that refuse locks are forked to install their filter: the same
// threads must not keep them from their program.
TEST_F(ChildProcessTest, ChildrenStartWhileOtherThreadsAllocate) {
    const Allocators allocators(2);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        tw::test::ClientProcess child(
            {"/bin/sh", "-c", "exit 3"}, {"TW_CHILD_ROUND=" + std::to_string(i), "TW_UNSET_ME"},
            "child.txt", i % 2 ? tw::test::FileLocks::kRefused : tw::test::FileLocks::kTaken);
        ASSERT_EQ(child.Wait(), 3) << "the child never ran its program";
        const tw::test::ProcessResult run =
            tw::test::RunProcess({"/bin/sh", "-c", "echo $TW_CHILD_ROUND"}, ".",
                                 {"TW_CHILD_ROUND=" + std::to_string(i)}, 30000);
        ASSERT_EQ(run.out, std::to_string(i) + "\n");
    }
}

// The folder's file system refuses locks to the child that asks, and to
// the programs it starts, but not to this process or to the next child.
TEST_F(ChildProcessTest, LocksAreRefusedToTheChildThatAsksAlone) {
    tw::test::WriteFile("folder.lock", "");
    const struct {
        tw::test::FileLocks locks;
        const char* said;
    } cases[] = {
        {tw::test::FileLocks::kRefused, "flock: folder.lock: No locks available\n71\n"},
        {tw::test::FileLocks::kTaken, "0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // flock(1) runs as the shell's child; the shell's other calls
        // (files, fork, exec, wait) go through.
        tw::test::ClientProcess child({"/bin/sh", "-c", "flock -n folder.lock true; echo $?"}, {},
                                      "child.txt", c.locks);
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_EQ(tw::test::ReadFile("child.txt"), c.said);
        const int fd = open("folder.lock", O_RDWR);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << strerror(errno);
        close(fd);
    }
}

// A child that cannot run its program is no process id, however started:
// a test then says so at once instead of waiting for a window.
TEST_F(ChildProcessTest, AProgramThatCannotStartGivesNoProcess) {
    for (const bool refuseLocks : {false, true}) {
        SCOPED_TRACE(refuseLocks ? "refusing locks" : "taking locks");
        tw::test::ChildProgram missing({"/nonexistent/program"}, {});
        tw::test::ChildProgram nowhere({"/bin/true"}, {});
        nowhere.In("/nonexistent/folder");
        for (tw::test::ChildProgram* program : {&missing, &nowhere}) {
            if (refuseLocks) program->RefuseLocks();
            EXPECT_EQ(program->Start(), -1);
        }
    }
}

}  // namespace
