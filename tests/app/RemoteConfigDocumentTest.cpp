// The embedded remote-config document holds one key per configurable variable, with a value each
// variable can read, so a designer finds every tuning value in one place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "engine/Json.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/RemoteConfigSystem.h"

namespace kestro {
namespace {

TEST(RemoteConfigDocument, HoldsEveryConfigurableVariable) {
    auto dir = std::filesystem::temp_directory_path() / ("kestro-rc-doc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = 1;
    {
        app::Game game(options);
        game.Start();
        game.Loop().Frames(1);  // the content is built once the first frame is drawn
        std::ifstream in(DefaultRemoteConfigPath());
        std::stringstream text;
        text << in.rdbuf();
        auto doc = engine::ParseJson(text.str());
        ASSERT_TRUE(doc && doc->is_object()) << DefaultRemoteConfigPath();

        std::set<std::string> missing;
        for (IConfigurable* variable : game.Registry().All<IConfigurable>())
            if (!doc->contains(variable->ConfigName())) missing.insert(variable->ConfigName());
        std::string list;
        for (auto& key : missing) list += " " + key;
        EXPECT_TRUE(missing.empty()) << "keys missing from content/remote-config.json:" << list;

        // Every value loads without a complaint on the remote-config channel.
        std::vector<std::string> complaints;
        auto sink = game.Context().logging.AddSink([&](const LogData& d) {
            if (d.channel == "RemoteConfig" && d.severity >= LogSeverity::Warning) complaints.push_back(d.GetMessage());
        });
        for (IConfigurable* variable : game.Registry().All<IConfigurable>()) variable->Sync();
        for (auto& c : complaints) ADD_FAILURE() << c;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestro
