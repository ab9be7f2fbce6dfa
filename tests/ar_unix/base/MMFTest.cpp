/*
 * Tests of CMMF, which maps a whole file read-only, and CMMF_Wr, which maps a file for writing at
 * a size it is given. Each test drives Open, CopyOut, setName and Close, then checks what the
 * process holds through /proc/self/fd and /proc/self/maps: how many descriptors are open, whether
 * a mapping remains, and the close-on-exec flag. Refused opens are checked through the report log
 * and captured stderr, and fatal ones through death tests.
 */
#include "MMF.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "TWReport.h"
#include "support/TwTest.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class MMFTest : public tw::test::TwTest {};

// The report file opens with the first log line; count after it exists.
int OpenDescriptors() {
    TWReport::print("counting descriptors\n");
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (readdir(d)) ++n;
    closedir(d);
    return n;
}

// True while any mapping of the process is backed by the named file.
bool IsMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // A maps line ends with the backing path, so a suffix match is enough; callers pass a leading
    // "/" so that "xdata.mul" cannot match "data.mul".
    while (std::getline(maps, line))
        if (line.size() >= name.size() &&
            line.compare(line.size() - name.size(), name.size(), name) == 0)
            return true;
    return false;
}

TEST_F(MMFTest, MapsWholeFileAndCopiesRangesInsideIt) {
    WriteFile("data.mul", std::string("0123456789"));
    CMMF file("data.mul");
    auto* p = static_cast<const char*>(file.Open());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 10), "0123456789");
    EXPECT_EQ(file.getLength(), 10);

    char out[12];
    memset(out, '.', sizeof out);
    // Copying 4 bytes from offset 6 gives bytes 6 to 9; out[4] keeps its '.', which shows nothing
    // is written past the requested length.
    EXPECT_TRUE(file.CopyOut(6, 4, out));
    EXPECT_EQ(std::string(out, 5), "6789.");
    // An empty range that starts exactly at the file's end (10 + 0 == 10) is accepted.
    EXPECT_TRUE(file.CopyOut(10, 0, out));

    // Ranges that leave the mapping are refused and copy nothing.
    struct {
        int offset, length;
    } const bad[] = {{7, 4}, {-1, 2}, {0, -1}, {11, 0}, {1, 0x7fffffff}, {0x7fffffff, 1}};
    for (auto c : bad) {
        memset(out, '.', sizeof out);
        EXPECT_FALSE(file.CopyOut(c.offset, c.length, out)) << c.offset << "+" << c.length;
        // The first byte still being '.' shows that a refused call copies nothing, not even a
        // prefix.
        EXPECT_EQ(out[0], '.');
    }

    file.Close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getLength(), -1);
    EXPECT_FALSE(IsMapped("/data.mul"));
    EXPECT_FALSE(file.CopyOut(0, 1, out));
}

TEST_F(MMFTest, RefusedFilesLeaveTheObjectClosedWithoutLeakingTheDescriptor) {
    WriteFile("empty.mul", std::string());  // maps to nothing: mmap refuses length 0
    // Not regular files: refused without blocking (the alarm ends a hang).
    ASSERT_EQ(mkfifo("fifo.mul", 0644), 0);
    ASSERT_EQ(mkdir("dir.mul", 0755), 0);
    // If opening the FIFO blocked, SIGALRM's default action would end the process after 20 seconds
    // instead of leaving the run hung; alarm(0) below cancels it.
    alarm(20);
    {
        tw::test::StderrCapture err;
        int before = OpenDescriptors();
        CMMF missing("missing.mul");
        EXPECT_EQ(missing.Open(), nullptr);
        EXPECT_FALSE(missing.isOpen());
        for (const char* special : {"fifo.mul", "dir.mul"}) {
            CMMF file(special);
            EXPECT_EQ(file.Open(), nullptr) << special;
            EXPECT_FALSE(file.isOpen());
        }
        CMMF empty("empty.mul");
        EXPECT_EQ(empty.Open(), nullptr);
        EXPECT_FALSE(empty.isOpen());
        EXPECT_EQ(empty.getPtr(), nullptr);
        // An equal count shows that every refused Open closed the descriptor it had opened.
        EXPECT_EQ(OpenDescriptors(), before);
        EXPECT_NE(err.text().find("CMMF::Open - mmap"), std::string::npos);
    }
    std::string log = ReportLog();
    EXPECT_NE(log.find("File:ar_unix/base/linmmap, Function:CMMF::Open(): cannot open file "
                       "'missing.mul'."),
              std::string::npos);
    EXPECT_NE(log.find("Function:CMMF::Open(): cannot map file 'empty.mul'."), std::string::npos);
    EXPECT_NE(log.find("CMMF::Open: 'fifo.mul' is not a regular file. refused."),
              std::string::npos);
    EXPECT_NE(log.find("CMMF::Open: 'dir.mul' is not a regular file. refused."), std::string::npos);
    alarm(0);
}

TEST_F(MMFTest, ReopeningAndClosingTwiceKeepOneDescriptorAtMost) {
    WriteFile("a.mul", std::string("abc"));
    int before = OpenDescriptors();
    CMMF file;
    file.Close();  // never opened: nothing happens
    file.setName("a.mul");
    ASSERT_NE(file.Open(), nullptr);
    // A second Open on an object that is already open adds no descriptor: the count is before + 1,
    // not before + 2.
    ASSERT_NE(file.Open(), nullptr);
    EXPECT_EQ(OpenDescriptors(), before + 1);
    file.Close();
    file.Close();
    EXPECT_EQ(OpenDescriptors(), before);
}

// The descriptor of the open file, or -1.
int DescriptorOf(const std::string& name) {
    int found = -1;
    DIR* d = opendir("/proc/self/fd");
    while (dirent* e = readdir(d)) {
        // readlink does not null-terminate, so n gives the path's length; size - 1 leaves one byte
        // spare.
        char target[4096];
        std::string link = std::string("/proc/self/fd/") + e->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        std::string path(target, static_cast<size_t>(n));
        // Strictly longer, so the name must be preceded by a directory part.
        if (path.size() > name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            found = atoi(e->d_name);
    }
    closedir(d);
    return found;
}

// The data files and the cache file are held for the whole run.
TEST_F(MMFTest, AProgramTheClientStartsInheritsNeitherMappedFile) {
    WriteFile("art.mul", std::string("abc"));
    CMMF file("art.mul");
    ASSERT_NE(file.Open(), nullptr);
    CMMF_Wr cache("cache0.tw", 4096);
    ASSERT_NE(cache.Open(), nullptr);
    for (const char* name : {"/art.mul", "/cache0.tw"}) {
        const int fd = DescriptorOf(name);
        ASSERT_GE(fd, 0) << name;
        // With FD_CLOEXEC set, exec closes the descriptor, so a started program does not inherit
        // it.
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << name;
    }
}

TEST_F(MMFTest, SetNameTakesShorterAndLongerNames) {
    CMMF file("a-rather-long-name.mul");
    const char* buffer = file.getName();
    file.setName("short.mul");
    // Equal pointers show that the shorter name was copied into the old buffer.
    EXPECT_EQ(file.getName(), buffer);  // fits: reused in place
    EXPECT_STREQ(file.getName(), "short.mul");
    file.setName("a-name-longer-than-the-first-one.mul");
    EXPECT_STREQ(file.getName(), "a-name-longer-than-the-first-one.mul");
    EXPECT_DEATH(file.setName(nullptr), "CMMF::setName: new_name == NULL");
}

TEST_F(MMFTest, WritableMapCreatesFileWithMode0644AndWritesReachIt) {
    // With umask 0, the mode read back is exactly the one Open asked for, unmasked by the runner's
    // umask.
    mode_t old = umask(0);
    {
        CMMF_Wr cache("cache0.tw", 8);
        auto* p = static_cast<char*>(cache.Open());
        ASSERT_NE(p, nullptr);
        memcpy(p, "ABCDEFGH", 8);
        cache.Close();
    }
    umask(old);
    struct stat info;
    ASSERT_EQ(stat("cache0.tw", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(ReadFile("cache0.tw"), "ABCDEFGH");
}

TEST_F(MMFTest, WritableMapOfShortFileGrowsItAndUnmapsEveryPage) {
    // Three pages mapped over a file of 100 bytes: the last page must be
    // writable without a bus error, and Close must unmap all three pages,
    // not the 100 bytes the file held when it was opened.
    WriteFile("cache1.tw", std::string(100, 'x'));
    const int size = 3 * 4096;
    CMMF_Wr cache("cache1.tw", size);
    auto* p = static_cast<char*>(cache.Open());
    ASSERT_NE(p, nullptr);
    // getFileSize reports the file's size when it was opened (100), not the mapped size.
    EXPECT_EQ(cache.getFileSize(), 100);
    EXPECT_EQ(p[99], 'x');
    // Byte 12287 lies on the third page, beyond the file's original 100 bytes.
    p[size - 1] = 'z';
    EXPECT_TRUE(IsMapped("/cache1.tw"));
    cache.Close();
    EXPECT_FALSE(IsMapped("/cache1.tw"));
    EXPECT_EQ(cache.getFileSize(), -1);
    std::string bytes = ReadFile("cache1.tw");
    // The file has grown to the full 12288 bytes that were mapped.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(size));
    EXPECT_EQ(bytes.substr(0, 100), std::string(100, 'x'));
    EXPECT_EQ(bytes.back(), 'z');
}

TEST_F(MMFTest, WritableMapThatCannotBeMadeIsFatal) {
    CMMF_Wr noDir("no-such-dir/cache0.tw", 4096);
    EXPECT_DEATH(noDir.Open(), "CMMF_Wr::Open: cannot map file 'no-such-dir/cache0.tw'");
    // A size of 0 is as fatal as a path in a missing directory.
    CMMF_Wr zero("cache0.tw", 0);
    EXPECT_DEATH(zero.Open(), "CMMF_Wr::Open: cannot map file 'cache0.tw'");
}

}  // namespace
