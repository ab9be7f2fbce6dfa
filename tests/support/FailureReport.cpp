/*
 * Prints on standard error what a failed test can learn of the programs it started. AllProcesses
 * reads each /proc/PID/stat into a flat list, and Descendants walks that list depth first from one
 * root. ReportProcesses prints the resulting tree with each process's state and kernel wait
 * channel, then attaches gdb to each process named in kStacked. ReportFileTail and ReportWindows
 * print a file's last lines and a display's top windows, and every report flushes stderr when it
 * ends.
 */
#include "support/FailureReport.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/Subprocess.h"
#include "support/TwTest.h"
// Xlib's macros come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tw::test {

namespace {

// The project's programs, whose stacks say where they wait.
const char* const kStacked[] = {"twclient", "sampleshard", "tidemend"};

struct ProcessEntry {
    pid_t pid;
    pid_t parent;
    std::string name;
    char state;
};

// Every process of the machine with its parent, from /proc/PID/stat
// ("pid (name) state ppid ...").
std::vector<ProcessEntry> AllProcesses() {
    std::vector<ProcessEntry> all;
    DIR* proc = opendir("/proc");
    if (!proc) return all;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        // Entries that are not numbers, such as "self", give 0 from atoi and are skipped.
        if (pid <= 0) continue;
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        // The name can hold spaces and parentheses, so it runs from the first '(' to the last ')'.
        // For "123 (sh) S 1 ..." open is 4 and close is 7, so the state is at 9 and the ppid
        // starts at 11.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size())
            continue;
        ProcessEntry p{pid, 0, stat.substr(open + 1, close - open - 1), stat[close + 2]};
        p.parent = static_cast<pid_t>(atoi(stat.c_str() + close + 4));
        all.push_back(p);
    }
    closedir(proc);
    return all;
}

void Descendants(const std::vector<ProcessEntry>& all, pid_t root, int depth,
                 std::vector<std::pair<ProcessEntry, int>>* out) {
    for (const ProcessEntry& p : all) {
        // Root's own entry goes first, one level above its children, and only if root is in the
        // list. Each child's whole subtree follows in list order, so the output is a depth-first
        // preorder.
        if (p.pid == root) out->push_back({p, depth});
    }
    for (const ProcessEntry& p : all)
        if (p.parent == root) Descendants(all, p.pid, depth + 1, out);
}

// Drops only trailing newlines and spaces, so gdb's output ends without blank lines.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

bool TestHasFailed() {
    // Counts fatal and nonfatal failures of the current test alike.
    return ::testing::Test::HasFailure();
}

void ReportProcesses(pid_t root, const std::string& what) {
    std::vector<std::pair<ProcessEntry, int>> tree;
    Descendants(AllProcesses(), root, 0, &tree);
    fprintf(stderr, "==== the test failed while %s (process %d) ran:\n", what.c_str(),
            static_cast<int>(root));
    for (const auto& [p, depth] : tree) {
        const std::string wchan = ReadFile("/proc/" + std::to_string(p.pid) + "/wchan");
        fprintf(stderr, "%*s%d %s state %c waiting in %s\n", 2 * depth, "", static_cast<int>(p.pid),
                p.name.c_str(), p.state, wchan.empty() ? "-" : wchan.c_str());
    }
    for (const auto& [p, depth] : tree) {
        bool ours = false;
        for (const char* name : kStacked) ours = ours || p.name == name;
        if (!ours) continue;
        // gdb's own complaints (a source file it lacks) go with the stack.
        const ProcessResult stack =
            RunProcess({"/bin/sh", "-c",
                        "exec gdb -p " + std::to_string(p.pid) +
                            " -batch -nx -ex 'thread apply all bt 25' 2>&1"},
                       ".", {}, 60000);
        // A negative status with no output at all is taken as gdb not running or not attaching.
        // Otherwise whatever gdb printed is shown.
        fprintf(stderr, "==== stack of %s (%d):\n%s\n", p.name.c_str(), static_cast<int>(p.pid),
                stack.status < 0 && stack.out.empty()
                    ? "(no stack: gdb is missing or could not attach)"
                    : Trimmed(stack.out).c_str());
    }
    fflush(stderr);
}

void ReportFileTail(const std::string& path, size_t lines) {
    std::istringstream text(ReadFile(path));
    std::vector<std::string> all;
    for (std::string line; std::getline(text, line);) all.push_back(line);
    const size_t first = all.size() > lines ? all.size() - lines : 0;
    fprintf(stderr, "==== %s (%zu lines, the last %zu):\n", path.c_str(), all.size(),
            all.size() - first);
    for (size_t i = first; i < all.size(); ++i) fprintf(stderr, "%s\n", all[i].c_str());
    fflush(stderr);
}

void ReportWindows(_XDisplay* display) {
    if (!display) return;
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned int count = 0;
    fprintf(stderr, "==== the windows of the display:\n");
    // XQueryTree writes the root back into root and lists only the root's direct children, bottom
    // of the stacking order first. With no children the loop does nothing.
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display, children[i], &a)) continue;
            char* name = nullptr;
            XFetchName(display, children[i], &name);
            fprintf(stderr, "0x%lx \"%s\" %dx%d at (%d, %d) depth %d %s\n", children[i],
                    name ? name : "", a.width, a.height, a.x, a.y, a.depth,
                    a.map_state == IsViewable ? "shown" : "not shown");
            // XFetchName leaves name null when the window has no name, which prints as an empty
            // title.
            if (name) XFree(name);
        }
        if (children) XFree(children);
    }
    fflush(stderr);
}

}  // namespace tw::test
