// Where two outputs land, as the runner compares them before it opens either.
#include "output/output_place.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names compared as the file system names files: byte for byte, so that case tells
// two new files apart, after the forms of one path.
TEST(OutputPlace, NamesLandOnOneFileByteForByteAfterTheirForms) {
    const fs::path dir = fs::temp_directory_path() / ("output-place-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "old.png") << "there";
    fs::create_hard_link(dir / "old.png", dir / "hard.png");
    const std::string d = dir.string();
    struct Case {
        std::string a, b;
        bool one;
    };
    const Case cases[] = {
        {d + "/a.png", d + "/./a.png", true},        {d + "/a.png", d + "/sub/../a.png", true},
        {d + "/sub//a.png", d + "/sub/a.png", true}, {d + "/old.png", d + "/hard.png", true},
        {d + "/a.png", d + "/A.png", false},         {d + "/a.png", d + "/A.PNG", false},
        {d + "/old.png", d + "/OLD.PNG", false},     {d + "/a.png", d + "/a.png.", false},
        {d + "/a.png", d + "/sub/a.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(output::land_on_one_file(c.a, c.b), c.one) << c.a << " and " << c.b;
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    fs::remove_all(dir);
}

}  // namespace
