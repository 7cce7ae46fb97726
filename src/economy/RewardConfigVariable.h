#pragma once
// The remote-config rule shared by the game's reward lists and loot tables: the remote text replaces the
// value only when it reads as a record whose every line names a game currency with a sane amount. An
// empty or absent text keeps the current value, and so does a bad one (logged), so a broken document
// never takes rewards away that a good one gave. Each sync ends with the debug line
// "Updating config variable <key> with value: <value>".
#include <string>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

class Items;

namespace Kestro {

struct ItemEntry;

// Larger documents, more lines or larger numbers are configuration mistakes, not rewards.
inline constexpr size_t kMaxRewardConfigText = 64 * 1024;
inline constexpr size_t kMaxRewardConfigLines = 256;
inline constexpr int kMaxRewardAmount = 1000000;

// Whether `line` names a game currency of `items` with an amount in [0, kMaxRewardAmount].
bool CheckRewardLine(Items& items, const ItemEntry& line, std::string& why);
// Whether `text` is a JSON object with the member `name` (not null).
bool HasMember(const std::string& text, const char* name);
// Logs a remote or override text that was refused, on the remote-config channel.
void LogRefusedRewardConfig(const Asset& asset, const std::string& key, const std::string& text,
                            const std::string& why);
void LogRewardConfigUpdate(const Asset& asset, const std::string& key, const std::string& value);

template <class Base>
class RewardConfigVariable : public Configurable<Base> {
  public:
    Required<Items> _items{"_items"};

    void Sync() override {
        auto text = RemoteConfigText(*this, this->key);
        if (text && !text->empty()) ApplyRemote(*text);
        LogRewardConfigUpdate(*this, this->key, this->DisplayValue());
    }
    void LoadOverride(const std::string& text) override {
        typename Base::ValueType value{};
        std::string why;
        if (!Read(text, value, why)) {
            LogRefusedRewardConfig(*this, this->key, text, why);
            return;
        }
        this->SetValue(std::move(value));
    }

  protected:
    // Range and item checks beyond the JSON types.
    virtual bool Check(const typename Base::ValueType& value, std::string& why) const = 0;
    // The record's list member: a document without it is of another kind, not an empty list.
    virtual const char* ListMember() const = 0;

    void ApplyRemote(const std::string& text) override { LoadOverride(text); }

  private:
    bool Read(const std::string& text, typename Base::ValueType& out, std::string& why) const {
        if (text.size() > kMaxRewardConfigText) {
            why = "the text is longer than " + std::to_string(kMaxRewardConfigText) + " characters";
            return false;
        }
        try {
            out = CustomSerializer_JSON<typename Base::ValueType>::Deserialize(text);
            if (!HasMember(text, ListMember())) {
                why = std::string("no \"") + ListMember() + "\" list";
                return false;
            }
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        if (!_items) {
            why = "no item registry to check the lines against";
            return false;
        }
        return Check(out, why);
    }
};

}  // namespace Kestro
}  // namespace kestro
