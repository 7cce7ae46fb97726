#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "engine/AtomicFile.h"

namespace kestro::engine {
namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file is written whole, replaces the old one whole, and leaves no temporary behind; a place that
// cannot be written reports false and keeps what was there.
TEST(AtomicFileTest, AFileIsReplacedWholeOrLeftAsItWas) {
    kestro::testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "board.json";
    ASSERT_TRUE(WriteFileAtomically(file.string(), "first"));
    EXPECT_EQ(Read(file), "first");
    ASSERT_TRUE(WriteFileAtomically(file.string(), std::string(100000, 'x')));
    EXPECT_EQ(Read(file), std::string(100000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    EXPECT_FALSE(WriteFileAtomically((dir.Path() / "missing" / "board.json").string(), "lost"));
    // A folder in the way of the rename: nothing replaced, no temporary left.
    std::filesystem::create_directories(dir.Path() / "taken" / "inside");
    EXPECT_FALSE(WriteFileAtomically((dir.Path() / "taken").string(), "lost"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "taken.tmp"));
}

}  // namespace
}  // namespace kestro::engine
