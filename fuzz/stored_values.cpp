// The stored text of every persisted variable kind the game has. An input is "<key>\n<stored text>":
// the variable stored under that key, or for an unknown key one picked by its hash, loads the text and
// saves it. Whatever value it then holds must write a text that loads back, without an error, to the
// same text.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "foundation/Logging.h"
#include "foundation/Variables.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static app::Game& game = fuzz::SharedGame().Game();
    static std::vector<VariableBase*> variables = game.Registry().All<VariableBase>();
    static std::map<std::string, VariableBase*, std::less<>> byKey = [] {
        std::map<std::string, VariableBase*, std::less<>> m;
        for (VariableBase* v : variables)
            if (!v->Key().empty()) m.emplace(v->Key(), v);
        return m;
    }();
    if (variables.empty()) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    std::string_view key = input.substr(0, newline);
    std::string text(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
    auto known = byKey.find(key);
    VariableBase& variable = known != byKey.end()
                                 ? *known->second
                                 : *variables[std::hash<std::string_view>{}(key) % variables.size()];

    variable.Serialized_Load(text);
    (void)variable.Serialized_Save();
    std::string shown = variable.DisplayValue();

    int errors = 0;
    auto sink = game.Context().logging.AddSink([&errors](const LogData& d) {
        if (d.severity >= LogSeverity::Error) ++errors;
    });
    variable.Serialized_Load(shown);
    if (errors != 0 || variable.DisplayValue() != shown) __builtin_trap();
    sink.Reset();

    game.Loop().Frames(1);
    variable.SetDefaultValue();
    game.Loop().Frames(1);
    return 0;
}
