/*
 * Tests a set of small services by what they leave behind: the lifetime reset registry, object
 * checks and the memory allocator, the byte-order probe, the clocks, random numbers and error
 * messages. Each test reads the report log, captured standard error or captured standard output
 * rather than any service's inner state. The only state the tests share is the two run counters,
 * which the lifetime test zeroes before it counts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>

#include "Clock.h"
#include "ErrorMessage.h"
#include "Lifetime.h"
#include "MemoryManager.h"
#include "PerformanceManager.h"
#include "Random.h"
#include "support/TwTest.h"

namespace {

class SmallServicesTest : public tw::test::TwTest {};

// Bumped by the reset callbacks below, so the lifetime test can count how often each one ran.
int g_scopedRuns = 0;
void CountScopedRun() {
    ++g_scopedRuns;
}
int g_keptRuns = 0;
void CountKeptRun() {
    ++g_keptRuns;
}

// A test's scoped reset runs once for each end of its lifetime while it
// lives and never after; a scope over a reset registered already leaves it
// registered.
TEST_F(SmallServicesTest, AScopedLifetimeResetLeavesTheRegistryAsItFoundIt) {
    // Both counters start from zero here, because the expected counts below are absolute.
    g_scopedRuns = g_keptRuns = 0;
    {
        const tw::ScopedLifetimeReset kept(tw::Lifetime::World, &CountKeptRun);
        {
            const tw::ScopedLifetimeReset scoped(tw::Lifetime::World, &CountScopedRun);
            // This registers CountKeptRun a second time, yet ending World runs it once (kept count
            // 1, not 2). When this scope closes, the reset stays registered because kept still
            // holds it, so the next end gives 2.
            const tw::ScopedLifetimeReset again(tw::Lifetime::World, &CountKeptRun);
            tw::EndLifetime(tw::Lifetime::Connection);
            EXPECT_EQ(g_scopedRuns, 0) << "another lifetime";
            tw::EndLifetime(tw::Lifetime::World);
            EXPECT_EQ(g_scopedRuns, 1);
            EXPECT_EQ(g_keptRuns, 1);
        }
        tw::EndLifetime(tw::Lifetime::World);
        EXPECT_EQ(g_scopedRuns, 1);
        EXPECT_EQ(g_keptRuns, 2);
    }
    // With kept gone, nothing of this test is registered, so the count stays at 2.
    tw::EndLifetime(tw::Lifetime::World);
    EXPECT_EQ(g_keptRuns, 2);
}

// Stands in for a checked object: its validation field holds the word the check compares with
// VALID_OBJECT_BIT_PATTERN.
struct Checked {
    M_DWORD validation;
};

TEST_F(SmallServicesTest, PointerChecksNeverReadThroughTheirPointer) {
    Checked live{MemoryManager::VALID_OBJECT_BIT_PATTERN};
    Checked foreign{0x12345678};
    // FREED_POINTER is a fill value and not the address of any Checked. Its log line shows it as
    // 0xdddddddd.
    auto* freed = reinterpret_cast<Checked*>(MemoryManager::FREED_POINTER);
    Checked* null = nullptr;

    EXPECT_TRUE(TW_VALIDATE_OBJECT(&live));
    EXPECT_EQ(ReportLog(), "");  // no line for a good object
    EXPECT_FALSE(TW_VALIDATE_OBJECT(&foreign));
    EXPECT_FALSE(TW_VALIDATE_OBJECT(freed));
    EXPECT_FALSE(TW_VALIDATE_OBJECT(null));

    std::string log = ReportLog();
    EXPECT_NE(log.find("validation_code != MemoryManager::VALID_OBJECT_BIT_PATTERN"),
              std::string::npos);
    EXPECT_NE(log.find("p == 0xdddddddd, from file"), std::string::npos);
    EXPECT_NE(log.find("p == 0, from file"), std::string::npos);
}

// The test passes only if neither odd pointer crashes FreeMem. The last three lines show that a
// real block still frees normally.
TEST_F(SmallServicesTest, FreeMemIgnoresNullAndTheFreedFill) {
    MemoryManager::FreeMem(nullptr);
    MemoryManager::FreeMem(reinterpret_cast<void*>(MemoryManager::FREED_POINTER));
    void* p = MemoryManager::GetMem(16);
    ASSERT_NE(p, nullptr);
    MemoryManager::FreeMem(p);
}

// A zero size is complained about on standard error, not in the report. Whatever GetMem returns
// goes to FreeMem, which accepts null.
TEST_F(SmallServicesTest, GetMemOfZeroLogsTheSizeError) {
    tw::test::StderrCapture capture;
    MemoryManager::FreeMem(MemoryManager::GetMem(0));
    EXPECT_NE(capture.text().find("MemoryManager::GetMem: size <= 0"), std::string::npos);
}

TEST_F(SmallServicesTest, MemoryManagerLifecycleLines) {
    MemoryManager::startup();
    MemoryManager::shutdown();
    std::string log = ReportLog();
    EXPECT_NE(log.find("MemoryManager::start\nMemoryManager::started\n"), std::string::npos);
    EXPECT_NE(log.find("MemoryManager::shutdown: stopping...\nMemoryManager::report:\n"),
              std::string::npos);
    EXPECT_NE(log.find("MemoryManager::stopped.\n"), std::string::npos);
}

TEST_F(SmallServicesTest, ByteOrderProbeFindsLittleEndianOnStackAndHeap) {
    // The probe prints to standard output, so that output is captured for its two method lines.
    testing::internal::CaptureStdout();
    Hardware::probe();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Hardware::isLittleEndian());
    EXPECT_NE(out.find("Hardware::determineEndianness4: stack (method 1) suggests little-endian."),
              std::string::npos);
    EXPECT_NE(out.find("Hardware::determineEndianness4: heap (method 2) suggests little-endian."),
              std::string::npos);
}

TEST_F(SmallServicesTest, PerformanceClockIncreasesAndTimersAreAbsent) {
    long double a = PerformanceManager::getCurrentTime();
    // Sleeping 1000 microseconds means a strictly later reading is expected.
    usleep(1000);
    EXPECT_GT(PerformanceManager::getCurrentTime(), a);
    EXPECT_EQ(PerformanceManager::getTimer("frame"), nullptr);
    EXPECT_NE(ReportLog().find("could not find timer for 'frame'"), std::string::npos);
}

TEST_F(SmallServicesTest, ClockCanBeReplacedAndDifferencesSurviveTheWrap) {
    // The variable is static so that the captureless lambda can read it. Worked example:
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, and the unsigned difference 0x10 - 0xFFFFFFF0 still gives
    // 0x20.
    static M_DWORD now = 0xFFFFFFF0u;
    SetTimeSourceForTests([] { return now; });
    M_DWORD start = GetTimeMs();
    now += 0x20;  // wraps
    EXPECT_EQ(GetTimeMs() - start, 0x20u);
    EXPECT_EQ(GetDoubleClickTime(), 250);
}

TEST_F(SmallServicesTest, RandomNumbersStayBelowTheirBoundAndNoneBelowOne) {
    // A bound of 0, of -3 or of 1 always yields 0.
    EXPECT_EQ(RandomNumber(0), 0);
    EXPECT_EQ(RandomNumber(-3), 0);
    EXPECT_EQ(RandomNumber(1), 0);
    for (int i = 0; i < 100; ++i) {
        int r = RandomNumber(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
}

TEST_F(SmallServicesTest, ErrorMessageWritesCaptionFirst) {
    tw::test::StderrCapture capture;
    ErrorMessage("Missing Font!", "Error", FALSE);
    EXPECT_EQ(capture.text(), "Error: Missing Font!\n");
}

TEST_F(SmallServicesTest, FatalErrorMessageExitsWithFailure) {
    // With TRUE, the same caption-first line is written and the process exits with code 1.
    // EXPECT_EXIT matches that line on standard error.
    EXPECT_EXIT(ErrorMessage("Cache is full.", "Caching Error", TRUE), testing::ExitedWithCode(1),
                "Caching Error: Cache is full.");
}

}  // namespace
