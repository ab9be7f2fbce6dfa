/*
 * Caches, per key and for the life of the process, the files a fixture's writer adds or changes in
 * the current folder. The first call for a key diffs a snapshot of every regular file taken before
 * and after write. Later calls replay the recorded bytes, creating parent folders as needed.
 */
#include "support/FixtureFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "support/TwTest.h"

namespace tw::test {
namespace {

using Files = std::map<std::string, std::string>;

// Every regular file under the current folder, by its relative path.
Files Snapshot() {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(".").string();
        files[name] = ReadFile(name);
    }
    return files;
}

}  // namespace

void WriteFixtureFiles(const std::string& key, const std::function<void()>& write) {
    static std::map<std::string, std::vector<std::pair<std::string, std::string>>> made;
    const auto found = made.find(key);
    if (found != made.end()) {
        for (const auto& [name, bytes] : found->second) {
            const std::filesystem::path folder = std::filesystem::path(name).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder);
            WriteFile(name, bytes);
        }
        return;
    }
    const Files before = Snapshot();
    write();
    // No entry is kept after a fatal failure, so a later call for the key runs write again.
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& [name, bytes] : Snapshot()) {
        const auto old = before.find(name);
        // Files that write deleted are not recorded, and a replay only writes, never deletes.
        if (old == before.end() || old->second != bytes) files.emplace_back(name, std::move(bytes));
    }
    made.emplace(key, std::move(files));
}

}  // namespace tw::test
