/*
 * Keeps two sets of values behind one mutex: those last fetched and those in use. FetchAsync fills
 * the first from the loader's document, and Activate merges it into the second, which is what
 * GetValue reads. A fetch therefore changes nothing for readers until Activate is called. Embedded
 * defaults skip the first set and go straight into the active one.
 */
#include "engine/RemoteConfig.h"

#include "engine/Json.h"

namespace kestro::engine {

bool DocumentRemoteConfig::ParseDocument(std::string_view text, std::map<std::string, std::string>& out,
                                         std::string& reason) {
    auto doc = ParseJson(text, &reason);
    if (!doc) return false;
    if (!doc->is_object()) {
        reason = "the document is not a JSON object";
        return false;
    }
    // Cleared only once the document has proved to be an object, so a failed parse leaves out
    // untouched. {"a":"x","b":3} gives a = x and b = 3, both as text.
    out.clear();
    for (auto& [key, value] : doc->items()) out[key] = value.is_string() ? value.get<std::string>() : DumpCompact(value);
    return true;
}

void DocumentRemoteConfig::FetchAsync(std::function<void(bool ok)> done) {
    {
        std::lock_guard lock(mutex_);
        status_ = FetchStatus::Pending;
    }
    if (!loader_) {
        std::lock_guard lock(mutex_);
        status_ = FetchStatus::Failure;
        reason_ = "no remote source";
        done(false);
        return;
    }
    // The callback holds this, so the service must outlive a fetch in progress.
    loader_([this, done](bool ok, std::string text) {
        std::map<std::string, std::string> values;
        std::string reason;
        // Parsed before locking, so readers do not wait for it. When ok is false, text is the
        // loader's reason and is not parsed.
        bool parsed = ok && ParseDocument(text, values, reason);
        {
            std::lock_guard lock(mutex_);
            if (parsed) {
                fetched_ = std::move(values);
                hasFetched_ = true;
                status_ = FetchStatus::Success;
                reason_.clear();
            } else {
                // Values from an earlier successful fetch stay in place and can still be
                // activated.
                status_ = FetchStatus::Failure;
                reason_ = ok ? reason : text;
            }
        }
        done(parsed);
    });
}

bool DocumentRemoteConfig::Activate() {
    std::lock_guard lock(mutex_);
    // Each successful fetch can be activated once; a second call without a new fetch returns
    // false.
    if (!hasFetched_) return false;
    // Fetched values take the place of the ones they name; others stay.
    for (auto& [k, v] : fetched_) active_[k] = v;
    hasFetched_ = false;
    return true;
}

std::optional<std::string> DocumentRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(std::string(key));
    if (it == active_.end()) return std::nullopt;
    // Returns a copy, because a later activation may overwrite the entry once the lock is gone.
    return it->second;
}

FetchStatus DocumentRemoteConfig::LastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string DocumentRemoteConfig::LastFailureReason() const {
    std::lock_guard lock(mutex_);
    return reason_;
}

bool DocumentRemoteConfig::SetActiveDocument(std::string_view text, std::string* reason) {
    std::map<std::string, std::string> values;
    std::string why;
    if (!ParseDocument(text, values, why)) {
        if (reason) *reason = why;
        return false;
    }
    std::lock_guard lock(mutex_);
    // Merges like Activate: keys the document does not name keep their values.
    for (auto& [k, v] : values) active_[k] = v;
    return true;
}

void DocumentRemoteConfig::SetActiveValue(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    active_[key] = std::move(value);
}

}  // namespace kestro::engine
