// Where the seed makers (Make*Seeds.cpp) put their inputs: DIR/TARGET/NAME,
// the target's folder made when it is missing.  A seed that cannot be
// written is said on standard error and counted, so that a maker ends in
// failure instead of leaving a target without its seeds unnoticed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tw::fuzz {

class SeedWriter {
public:
    explicit SeedWriter(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // Writes bytes as the seed name of target; false when that fails.
    bool Write(const std::string& target, const std::string& name,
               const std::vector<unsigned char>& bytes) {
        const std::filesystem::path folder = dir_ / target;
        const std::filesystem::path path = folder / name;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        bool ok = !error;
        if (ok) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            out.close();
            ok = static_cast<bool>(out);
        }
        if (!ok) {
            fprintf(stderr, "cannot write the seed %s\n", path.c_str());
            ++failed_;
            return false;
        }
        ++written_;
        return true;
    }

    int written() const { return written_; }
    bool failed() const { return failed_ > 0; }

private:
    std::filesystem::path dir_;
    int written_ = 0;
    int failed_ = 0;
};

}  // namespace tw::fuzz
