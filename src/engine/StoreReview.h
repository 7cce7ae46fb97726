#pragma once
// The platform's in-app store review prompt. A phone's store decides by itself whether the prompt
// shows (it limits how often a player is asked) and tells the caller nothing, so the request has no
// result. The desktop is not installed from a store: its stand-in only logs the request.
#include <string_view>

#include "engine/EngineLog.h"

namespace kestro::engine {

class StoreReview {
  public:
    virtual ~StoreReview() = default;
    virtual void RequestReview() = 0;
};

class LoggingStoreReview final : public StoreReview {
  public:
    explicit LoggingStoreReview(EngineLog& log) : log_(log) {}
    void RequestReview() override {
        ++requests_;
        log_.Info("store review requested; the desktop has no store, so no prompt is shown");
    }
    int Requests() const { return requests_; }

  private:
    EngineLog& log_;
    int requests_ = 0;
};

}  // namespace kestro::engine
