#pragma once
// The difficulty ramps: per game number, the human player's luckiness and the computer opponent's
// personality (opponent ramp), or the human player's luckiness alone (solo ramp). Both are remote
// documents; until one arrives the designer's default table applies.
//
//   const auto& data = opponentRamp.GetGameData(gamesPlayed + 1);
//   float wisdom = OpponentDifficultyVariable::GetValue(data.botWisdom, ctx.random);
//
// A value list stands for a value or a range: [] is 0, [a] is a, [a, b, ...] a uniform draw from a
// to b, both ends possible, drawn anew at each read.
//
// An entry applies to the game number in its one-element list, or to the range in its two-element
// list; the first matching entry wins. With no match, the entry with the greatest last game number
// applies (the later one on a tie), so the ramp's last step holds past its end and in gaps.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Variables.h"

namespace kestro {

namespace engine {
class Random;
}

struct DifficultyRampUpOpponent {
    struct GameData {
        std::vector<float> userLuckiness;
        std::vector<float> botWisdom;
        std::vector<float> botAggressiveness;
        std::vector<float> botLuckiness;
        std::vector<float> botKestroFreakness;
    };
    struct GameNumberData {
        std::vector<int> gameNumber;
        GameData gameData;
    };
    std::vector<GameNumberData> gamesData;
};

struct DifficultyRampUpSolo {
    struct GameNumberData {
        std::vector<int> gameNumber;
        std::vector<float> userLuckiness;
        float GetLuckiness(engine::Random& random) const;
    };
    std::vector<GameNumberData> gamesData;
};

// Field-based records: a missing member keeps its empty default; a member of the wrong type fails.
void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent::GameData& d);
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent::GameData& d);
void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent::GameNumberData& d);
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent::GameNumberData& d);
void to_json(engine::OrderedJson& j, const DifficultyRampUpOpponent& d);
void from_json(const engine::OrderedJson& j, DifficultyRampUpOpponent& d);
void to_json(engine::OrderedJson& j, const DifficultyRampUpSolo::GameNumberData& d);
void from_json(const engine::OrderedJson& j, DifficultyRampUpSolo::GameNumberData& d);
void to_json(engine::OrderedJson& j, const DifficultyRampUpSolo& d);
void from_json(const engine::OrderedJson& j, DifficultyRampUpSolo& d);

namespace difficulty_ramp {
// The index of the entry for game number n, or -1 when no entry has a game number at all.
template <class Entry>
int FindEntryIndex(const std::vector<Entry>& entries, int n) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& g = entries[i].gameNumber;
        if ((g.size() == 1 && g[0] == n) || (g.size() == 2 && g[0] <= n && g[1] >= n)) return int(i);
    }
    // Entries without game numbers cannot be ordered; they are skipped rather than read past the end.
    int best = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& g = entries[i].gameNumber;
        if (g.empty()) continue;
        if (best < 0 || g.back() >= entries[size_t(best)].gameNumber.back()) best = int(i);
    }
    return best;
}
// Whether a table has an entry the lookup can return.
template <class Entry>
bool HasUsableEntry(const std::vector<Entry>& entries) {
    for (const auto& e : entries)
        if (!e.gameNumber.empty()) return true;
    return false;
}
// One value of a value list.
float GetValue(const std::vector<float>& values, engine::Random& random);
}  // namespace difficulty_ramp

class OpponentDifficultyVariable : public JsonVariable<DifficultyRampUpOpponent> {
  public:
    // The entry's value lists for that game number; all empty (every value 0) for a table without a
    // usable entry, which is logged.
    const DifficultyRampUpOpponent::GameData& GetGameData(int gameNumber) const;
    static float GetValue(const std::vector<float>& array, engine::Random& random) {
        return difficulty_ramp::GetValue(array, random);
    }
};

class SoloDifficultyVariable : public JsonVariable<DifficultyRampUpSolo> {
  public:
    // One luckiness for that game number; 0 for a table without a usable entry, which is logged.
    float GetLuckiness(int gameNumber) const;
};

// The ramps from remote config. An empty remote text keeps the table in force; a text that cannot be
// read, or a table without a usable entry, is logged and also keeps the table in force: a ramp is
// never left empty.
template <class Base>
class DifficultyRamp_Configurable : public Configurable<Base> {
  public:
    using Table = typename Base::ValueType;

    void Sync() override {
        auto text = RemoteConfigText(*this, this->ConfigName());
        if (text && !text->empty()) ApplyRemote(*text);
        if (logSync_) LogSync(text ? *text : std::string());
    }
    void Sync(bool /*activated*/) { Sync(); }

  protected:
    explicit DifficultyRamp_Configurable(bool logSync) : logSync_(logSync) {}
    void ApplyRemote(const std::string& text) override {
        Table table;
        std::string why;
        if (!ParseRamp(text, table, why)) {
            LogBadOverrideValue(*this, this->ConfigName(), text, why);
            return;
        }
        this->SetValue(std::move(table));
    }
    bool AcceptsOverride(const std::string& text, std::string& why) const override {
        Table table;
        return ParseRamp(text, table, why);
    }
    // False (with why) when the text is no ramp or has no entry the lookup could return.
    static bool ParseRamp(const std::string& text, Table& out, std::string& why) {
        try {
            out = CustomSerializer_JSON<Table>::Deserialize(text);
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        if (!difficulty_ramp::HasUsableEntry(out.gamesData)) {
            why = "no entry with a game number";
            return false;
        }
        return true;
    }

  private:
    void LogSync(const std::string& text) const;
    bool logSync_;
};

class OpponentDifficulty_Configurable : public DifficultyRamp_Configurable<OpponentDifficultyVariable> {
  public:
    OpponentDifficulty_Configurable() : DifficultyRamp_Configurable(false) {}
};

// Also logs every sync with the remote text, empty or not.
class SoloDifficulty_Configurable : public DifficultyRamp_Configurable<SoloDifficultyVariable> {
  public:
    SoloDifficulty_Configurable() : DifficultyRamp_Configurable(true) {}
};

}  // namespace kestro
