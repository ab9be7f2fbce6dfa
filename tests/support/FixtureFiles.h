// Data files a fixture writes for every test, made once per test program.
#pragma once

#include <functional>
#include <string>

namespace tw::test {

// Runs write, which makes files in the current folder, the first time a
// key is asked for in this process, and keeps what it made (the files it
// added or changed); later calls for the key write those files again
// instead.  The fixture writers build each file byte by byte, which in the
// sanitizers' build took most of a window test's time.  write's fatal
// failures keep nothing.
void WriteFixtureFiles(const std::string& key, const std::function<void()>& write);

}  // namespace tw::test
