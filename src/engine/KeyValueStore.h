#pragma once
// The persistent key-value store: text values under text keys. Writes are buffered until Flush, which
// commits them together.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) = 0;
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // The text under `key` without a copy; it stays valid until the next Set, Delete or Flush.
    virtual std::optional<std::string_view> View(std::string_view key) = 0;
    std::string Get(std::string_view key, std::string_view fallback) {
        auto v = Get(key);
        return v ? *v : std::string(fallback);
    }
    virtual void Set(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
    // Commits what was set or deleted since the last flush. False when the commit failed.
    virtual bool Flush() = 0;
    virtual std::vector<std::string> Keys() = 0;
};

// A store that lives in memory only (tests, and the fallback when no file can be opened).
class MemoryKeyValueStore final : public KeyValueStore {
  public:
    bool HasKey(std::string_view key) override { return values_.find(key) != values_.end(); }
    std::optional<std::string> Get(std::string_view key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string_view> View(std::string_view key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return std::string_view(it->second);
    }
    void Set(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
    }
    void Delete(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    bool Flush() override {
        ++flushes;
        return true;
    }
    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        for (auto& [k, v] : values_) keys.push_back(k);
        return keys;
    }
    int flushes = 0;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace kestro::engine
