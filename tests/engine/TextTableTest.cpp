#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/TextTable.h"

namespace kestro::engine {
namespace {

// Random sets and erases over a small key space (so probe runs collide, wrap and close up again),
// checked after each step against an ordinary map.
TEST(TextTableTest, AgreesWithAMapThroughGrowthErasesAndReplacements) {
    for (int keySpace : {7, 300, 5000}) {
        SCOPED_TRACE(keySpace);
        std::mt19937 rng{uint32_t(keySpace)};
        TextTable table;
        std::map<std::string, std::string> model;
        for (int step = 0; step < 20000; ++step) {
            std::string key = std::to_string(rng() % uint32_t(keySpace)) + "k";
            if (rng() % 3 == 0) {
                table.Erase(key);
                model.erase(key);
            } else {
                std::string value = std::string(rng() % 40, char('a' + step % 26)) + std::to_string(step);
                table.Set(key, value);
                model[key] = value;
            }
            const auto found = table.Find(key);
            auto it = model.find(key);
            ASSERT_EQ(found.has_value(), it != model.end()) << "step " << step << " " << key;
            if (found) {
                ASSERT_EQ(*found, it->second);
            }
            ASSERT_EQ(table.Size(), model.size());
        }
        // Every entry is found by its own key and the iteration holds exactly the model's entries.
        std::map<std::string, std::string> listed(table.begin(), table.end());
        EXPECT_EQ(listed, model);
        for (auto& [key, value] : model) {
            const auto found = table.Find(key);
            ASSERT_TRUE(found) << key;
            EXPECT_EQ(*found, value);
        }
        EXPECT_FALSE(table.Contains("absent"));
    }
}

TEST(TextTableTest, AnEmptyTableFindsNothingAndErasesHarmlessly) {
    TextTable table;
    EXPECT_FALSE(table.Find(""));
    table.Erase("x");
    table.Set("", "empty key");
    EXPECT_EQ(*table.Find(""), "empty key");
    table.Erase("");
    EXPECT_TRUE(table.Empty());
}

// A text viewed from the table stays valid as a Set argument, though the Set may move the table's text
// (growth, or the rewrite that drops replaced entries).
TEST(TextTableTest, SetTakesTextsViewedFromTheTableItself) {
    TextTable table;
    table.Set("seed", std::string(100, 's'));
    for (int i = 0; i < 500; ++i) {
        const std::string_view seed = *table.Find("seed");
        table.Set("copy" + std::to_string(i % 5), seed);
        table.Set(table.begin() == table.end() ? "x" : (*table.begin()).first, *table.Find("seed"));
    }
    EXPECT_EQ(table.Size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*table.Find("copy" + std::to_string(i)), std::string(100, 's'));
    EXPECT_EQ(*table.Find("seed"), std::string(100, 's'));
}

}  // namespace
}  // namespace kestro::engine
