#pragma once
// The remote-config service: text values by key, fetched as one JSON document (one member per key;
// a member that is not a string is kept as its JSON text), then activated.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestro::engine {

enum class FetchStatus { Pending, Failure, Success };

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Starts a fetch; `done` may run on any thread.
    virtual void FetchAsync(std::function<void(bool ok)> done) = 0;
    // Makes the fetched values the active ones; true when anything was activated.
    virtual bool Activate() = 0;
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    virtual std::string LastFailureReason() const = 0;
};

// Values from a JSON document that a loader provides (a file, an HTTP answer, or a test's text).
class DocumentRemoteConfig : public RemoteConfigService {
public:
    // The loader calls back with (ok, text or failure reason); it may do so on any thread.
    using Loader = std::function<void(std::function<void(bool, std::string)>)>;
    explicit DocumentRemoteConfig(Loader loader = {}) : loader_(std::move(loader)) {}

    void FetchAsync(std::function<void(bool ok)> done) override;
    bool Activate() override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    FetchStatus LastFetchStatus() const override;
    std::string LastFailureReason() const override;

    // Parses a document into key -> text; false (with the reason) when it is not a JSON object.
    static bool ParseDocument(std::string_view text, std::map<std::string, std::string>& out, std::string& reason);
    // Sets the active values directly (the embedded defaults, tests).
    bool SetActiveDocument(std::string_view text, std::string* reason = nullptr);
    void SetActiveValue(const std::string& key, std::string value);

private:
    Loader loader_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> active_, fetched_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::Pending;
    std::string reason_;
};

}  // namespace kestro::engine
