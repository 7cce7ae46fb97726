#pragma once
// Local notifications: permission, schedule, cancel. The desktop has no system notifications: its
// service keeps the scheduled ones in the key-value store (so they survive a restart and can be
// inspected) and logs each change.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestro::engine {

class KeyValueStore;
class Random;

struct LocalNotification {
    std::string id;
    std::string channel;
    std::string title;
    std::string message;
    // Handed back when the app is opened from the notification.
    std::string data;
    std::string smallIcon;
    std::string largeIcon;
    // Local time, in seconds since 1970, at which it fires.
    int64_t fireTimeLocalSeconds = 0;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual bool HasPermission() = 0;
    // Asks the player; `done` runs with the answer (possibly later).
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    // Returns the notification's id, or an empty text when it could not be scheduled.
    virtual std::string Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual std::vector<LocalNotification> Scheduled() = 0;
};

class StoreNotificationService final : public NotificationService {
  public:
    static constexpr const char* kListKey = "desktop_notifications";
    static constexpr const char* kPermissionKey = "desktop_notifications_permission";

    StoreNotificationService(KeyValueStore& store, Random& random,
                             std::function<void(const std::string&)> log = {})
        : store_(store), random_(random), log_(std::move(log)) {}

    // What the desktop answers when asked for permission.
    bool grantOnRequest = true;

    bool HasPermission() override;
    void RequestPermission(std::function<void(bool granted)> done) override;
    std::string Schedule(const LocalNotification& notification) override;
    void Cancel(const std::string& id) override;
    std::vector<LocalNotification> Scheduled() override;

  private:
    void Save(const std::vector<LocalNotification>& list);
    void Log(const std::string& line) const {
        if (log_) log_(line);
    }
    KeyValueStore& store_;
    Random& random_;
    std::function<void(const std::string&)> log_;
};

}  // namespace kestro::engine
