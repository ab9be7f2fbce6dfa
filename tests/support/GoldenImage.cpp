/*
 * Turns 16-bit pictures into 8-bit RGB and compares them with PNG files under the tests source
 * folder. MatchesGolden widens the picture with ToRgb and, when TW_UPDATE_GOLDEN is exactly "1",
 * writes it as the new golden. Otherwise it reads the golden with ReadRgbPng and counts differing
 * pixels; on failure it leaves an actual picture, plus a diff picture when the sizes agree, in the
 * failure folder. SettlesToGolden polls a reader until the picture matches or time runs out, then
 * hands the last picture to MatchesGolden. Both PNG helpers use libpng's setjmp error handling and
 * report through an optional error string.
 */
#include "support/GoldenImage.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

namespace tw::test {

namespace {

// Lets a unique_ptr own a FILE, so every return path closes it.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
}

// Creates each prefix that ends before a '/', then the whole path: "a/b/c" makes "a", "a/b" and
// "a/b/c". A leading '/' is never a prefix on its own, and folders that already exist count as
// made.
bool MakeDirs(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string Folder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string Stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only a ".png" ending is cut, and a name that is just ".png" stays as it is. For example,
    // "gumps/golden/three.png" gives "three".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        name.resize(name.size() - 4);
    return name;
}

bool UpdateRequested() {
    const char* value = std::getenv("TW_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

std::string TestsSourceDir() {
    // Both folders come from definitions given when this code is compiled.
    return TW_TESTS_SOURCE_DIR;
}

std::string GoldenFailureDir() {
    return TW_GOLDEN_FAILURE_DIR;
}

std::vector<std::uint8_t> ToRgb(const Image16& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (std::uint16_t p : image.pixels) {
        unsigned r, g, b;
        // Depth 15 reads red from bits 10..14 and ignores bit 15. Any other depth is read as
        // 5-6-5.
        if (image.depth == 15) {
            r = (p >> 10) & 31;
            g = (p >> 5) & 31;
            b = p & 31;
            // Bit replication copies the top bits into the low ones, so the range ends at 255. Red
            // 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
            rgb.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
            rgb.push_back(static_cast<std::uint8_t>((g << 3) | (g >> 2)));
        } else {
            r = (p >> 11) & 31;
            g = (p >> 5) & 63;
            b = p & 31;
            rgb.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
            // Six-bit green widens the same way: 63 gives 252 | 3 = 255.
            rgb.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
        }
        rgb.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
    }
    return rgb;
}

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string* error) {
    // The buffer must hold exactly three bytes per pixel: a 2x3 picture needs 18.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
        SetError(error, "bad picture size");
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        SetError(error, "cannot create " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "libpng could not start");
        return false;
    }
    // libpng jumps back here on any error after this point. The FilePtr still closes the file when
    // the function returns.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "libpng failed writing " + path);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadRgbPng(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgb,
                std::string* error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        SetError(error, "cannot open " + path);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, "libpng could not start");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, "libpng failed reading " + path);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // Whatever the file holds, read it as 8-bit RGB.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly three bytes per pixel. Anything else, or a
    // side over 16384, is rejected before any buffer is sized.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 3 || w > 16384 || h > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(error, "unexpected PNG layout in " + path);
        return false;
    }
    // The buffer is sized and zeroed before reading. Width and height are stored only once every
    // row has been read.
    rgb->assign(static_cast<size_t>(w) * h * 3, 0);
    for (png_uint_32 y = 0; y < h; ++y)
        png_read_row(png, rgb->data() + static_cast<size_t>(y) * w * 3, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

::testing::AssertionResult MatchesGolden(const Image16& image, const std::string& goldenPath) {
    // A picture whose pixel count differs from width times height is treated as empty.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return ::testing::AssertionFailure() << "the picture for " << goldenPath << " is empty";
    const std::vector<std::uint8_t> actual = ToRgb(image);
    const std::string golden = TestsSourceDir() + "/" + goldenPath;
    std::string error;
    // In update mode the golden is overwritten without any comparison, and the test passes once
    // the write succeeds.
    if (UpdateRequested()) {
        if (!MakeDirs(Folder(golden)) ||
            !WriteRgbPng(golden, image.width, image.height, actual, &error))
            return ::testing::AssertionFailure() << "cannot update " << golden << ": " << error;
        std::printf("golden image written: %s\n", golden.c_str());
        return ::testing::AssertionSuccess();
    }

    int width = 0, height = 0;
    std::vector<std::uint8_t> expected;
    const bool haveGolden = ReadRgbPng(golden, &width, &height, &expected, &error);

    size_t differing = 0;
    if (haveGolden && width == image.width && height == image.height) {
        // Pixels compare as whole RGB triples, so a pixel counts once however many of its channels
        // differ.
        for (size_t i = 0; i < actual.size(); i += 3)
            if (std::memcmp(&actual[i], &expected[i], 3) != 0) ++differing;
        if (differing == 0) return ::testing::AssertionSuccess();
    }

    // Leave the pictures where a person can look at them.
    const std::string outDir = GoldenFailureDir();
    const std::string stem = outDir + "/" + Stem(goldenPath);
    MakeDirs(outDir);
    WriteRgbPng(stem + ".actual.png", image.width, image.height, actual);
    if (haveGolden && width == image.width && height == image.height) {
        std::vector<std::uint8_t> diff(expected.size());
        for (size_t i = 0; i < actual.size(); i += 3) {
            const bool same = std::memcmp(&actual[i], &expected[i], 3) == 0;
            // Matching pixels show the golden at a quarter brightness (200 becomes 50). Differing
            // ones are pure magenta 255, 0, 255.
            diff[i] = same ? expected[i] / 4 : 255;
            diff[i + 1] = same ? expected[i + 1] / 4 : 0;
            diff[i + 2] = same ? expected[i + 2] / 4 : 255;
        }
        WriteRgbPng(stem + ".diff.png", image.width, image.height, diff);
        return ::testing::AssertionFailure()
               << differing << " pixels differ from " << golden << "; see " << stem
               << ".actual.png and " << stem << ".diff.png";
    }
    if (!haveGolden)
        return ::testing::AssertionFailure()
               << "no golden image (" << error << "); the picture is in " << stem
               << ".actual.png (TW_UPDATE_GOLDEN=1 makes it the golden)";
    return ::testing::AssertionFailure()
           << "size " << image.width << "x" << image.height << " differs from the golden's "
           << width << "x" << height << " (" << golden << "); see " << stem << ".actual.png";
}

::testing::AssertionResult SettlesToGolden(const std::function<Image16()>& read,
                                           const std::string& goldenPath,
                                           std::chrono::milliseconds within) {
    if (UpdateRequested()) {
        // A new golden is the picture once it has stayed the same for two
        // seconds: a window can hold a passing state for some hundred ms.
        const auto end = std::chrono::steady_clock::now() + within;
        Image16 image = read();
        auto since = std::chrono::steady_clock::now();
        // The loop ends when the picture has gone two seconds without change or the deadline
        // passes, whichever comes first. Each change restarts the two seconds, and only pixels,
        // not size, are compared.
        while (std::chrono::steady_clock::now() - since < std::chrono::seconds(2) &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Image16 again = read();
            if (again.pixels != image.pixels) since = std::chrono::steady_clock::now();
            image = std::move(again);
        }
        return MatchesGolden(image, goldenPath);
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> expected;
    // The golden is read once. Without one the loop below never waits, and MatchesGolden reports
    // the missing file.
    const bool haveGolden =
        ReadRgbPng(TestsSourceDir() + "/" + goldenPath, &width, &height, &expected);
    const auto end = std::chrono::steady_clock::now() + within;
    Image16 image = read();
    while (haveGolden && std::chrono::steady_clock::now() < end &&
           !(image.width == width && image.height == height && ToRgb(image) == expected)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        image = read();
    }
    return MatchesGolden(image, goldenPath);
}

}  // namespace tw::test
