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
            const std::string* found = table.Find(key);
            auto it = model.find(key);
            ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step << " " << key;
            if (found) {
                ASSERT_EQ(*found, it->second);
            }
            ASSERT_EQ(table.Size(), model.size());
        }
        // Every entry is found by its own key and the iteration holds exactly the model's entries.
        std::map<std::string, std::string> listed(table.begin(), table.end());
        EXPECT_EQ(listed, model);
        for (auto& [key, value] : model) {
            const std::string* found = table.Find(key);
            ASSERT_TRUE(found) << key;
            EXPECT_EQ(*found, value);
        }
        EXPECT_FALSE(table.Contains("absent"));
    }
}

TEST(TextTableTest, AnEmptyTableFindsNothingAndErasesHarmlessly) {
    TextTable table;
    EXPECT_EQ(table.Find(""), nullptr);
    table.Erase("x");
    table.Set("", "empty key");
    EXPECT_EQ(*table.Find(""), "empty key");
    table.Erase("");
    EXPECT_TRUE(table.Empty());
}

}  // namespace
}  // namespace kestro::engine
