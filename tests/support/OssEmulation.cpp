/*
 * Runs the current gtest test again in a child copy of this executable with the ALSA OSS emulation
 * preloaded. The child gets a private HOME whose .asoundrc routes the dsp0 device into a raw file.
 * The parent then collects the captured sound bytes, the child's combined output and its exit
 * status, and deletes the directory. InChild lets the test body tell which side it is running on.
 */
#include "support/OssEmulation.h"

#include <fcntl.h>
#include <glob.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/Subprocess.h"
#include "support/TwTest.h"

namespace tw::test {

namespace {
constexpr const char* kChildVariable = "TW_OSS_CHILD";
}

// Only the variable's presence matters, not its value.
bool OssEmulation::InChild() {
    return getenv(kChildVariable) != nullptr;
}

// A multiarch directory is searched first, then /usr/lib itself. The first match wins, and the
// result is empty when neither search finds anything.
std::string OssEmulation::LibraryPath() {
    glob_t found;
    std::string path;
    if (glob("/usr/lib/*/libaoss.so*", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    else if (glob("/usr/lib/libaoss.so*", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    globfree(&found);
    return path;
}

OssRun OssEmulation::RunChild() {
    OssRun run;
    const std::string library = LibraryPath();
    if (library.empty()) {
        run.output = "the ALSA OSS emulation (libaoss) is not installed";
        return run;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "twoss.XXXXXX").string();
    // If the directory cannot be made, run is returned as it was default-constructed.
    if (mkdtemp(pattern.data()) == nullptr) return run;
    const std::string home = pattern;
    const std::string capture = home + "/capture.raw";
    const std::string output = home + "/output.txt";
    // The file plugin writes every sample to capture, while the null slave discards the playback
    // itself.
    WriteFile(home + "/.asoundrc",
              "pcm.dsp0 {\n"
              "  type file\n"
              "  slave.pcm \"null\"\n"
              "  file \"" +
                  capture +
                  "\"\n"
                  "  format \"raw\"\n"
                  "}\n");

    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    // The emulation must come before the sanitizer runtime to catch open(),
    // and it keeps a few bytes for the life of the process.
    asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0:detect_leaks=0";

    // Re-running /proc/self/exe with the filter executes just this one test inside the child.
    ChildProgram program({"/proc/self/exe", filter},
                         {std::string(kChildVariable) + "=1", "HOME=" + home,
                          "LD_PRELOAD=" + library, "ASAN_OPTIONS=" + asan});
    // Flushing writes out anything the parent has buffered before the child's output begins.
    fflush(nullptr);
    const pid_t pid = program.WriteTo(1, output).Dup(1, 2).Start();
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A death by signal is reported shell-style as 128 plus the signal number: SIGABRT (6)
        // gives 134.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.capture = ReadFile(capture);
    run.output = ReadFile(output);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return run;
}

}  // namespace tw::test
