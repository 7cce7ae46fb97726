#pragma once
// Local notifications of the game: the permission flow (with an optional pre-prompt view) and the
// managed notifications, scheduled each time the app goes to the background and cancelled when it
// comes back.
//
//   notif._service = &notificationService;
//   notif._pauseEvent = &registry.Get<BoolEvent>("OnApplicationPause");
//   notif._managedNotificationIds = &registry.Get<ListVariable_String>("ManagedNotificationIds");
//   notif.AddManagedNotification([&] { return ManagedLocalNotification{title, message, 24 * 3600, "daily"};
//   });
#include <functional>
#include <string>
#include <vector>

#include "engine/Notifications.h"
#include "foundation/Events.h"
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

class ChannelLogger;
class Condition_IsFirstGame;
class StorageSystem;

struct ManagedLocalNotification {
    std::string title;
    std::string message;
    int delay = 0;  // seconds until it fires
    std::string data;
};

class LocalNotifSystem : public QuellorySystem {
  public:
    static constexpr const char* kManagedChannel = "managed";
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_large";

    Required<engine::NotificationService> _service{"_service"};
    // The pre-prompt view template: shows the view with its accept and decline actions. Unset: none.
    std::function<void(std::function<void()> accept, std::function<void()> decline)> _prePromptView;
    // Nothing reads it yet, so content leaves it empty.
    Optional<Condition_IsFirstGame> _conditionFirstGame{"_conditionFirstGame"};
    bool notificationsFlowEnable = true;
    bool _notificationsPrePromptEnable = false;
    std::vector<int> _notificationsFlowLevels;
    Required<BoolEvent> _pauseEvent{"_pauseEvent"};
    std::string _openedFromNotificationData;
    Required<ListVariable_String> _managedNotificationIds{"_managedNotificationIds"};
    int _currentLevel = 0;
    int _lastLevelNotificationsShown = 0;
    std::vector<std::function<ManagedLocalNotification()>> _managedNotificationFuncs;
    // Whether the permission is asked as the system starts (the game's notification logic decides).
    std::function<bool()> _shouldRequestPermissionsOnInitialize;

    void Initialize() override;
    void OnDisable() override;

    bool HasPermissions() const;
    void HandleNotificationsAndAskForPermission();
    void AddManagedNotification(std::function<ManagedLocalNotification()> notification);
    // The app's pause state changed (also raised through `_pauseEvent`).
    void OnPause(bool paused);

  private:
    const ChannelLogger& Log() const;
    void RunPermissionFlow();
    void ScheduleManaged();
    void CancelManaged();
    Subscription pauseSub_;
};

// The game's rules on when to ask for the notification permission.
class LocalNotificationsLogicKestro : public Asset {
  public:
    Required<LocalNotifSystem> _localNotifSystem{"_localNotifSystem"};
    Required<StorageSystem> _storageSystem{"_storageSystem"};
    BoolVariable* notif_permissions_after_tutorial = nullptr;
    bool _asked = false;

    // True when the storage had loaded (not the first run on this device); otherwise true unless the
    // permission waits for the end of the tutorial.
    bool ShouldRequestPermissionsOnInitialize() const;
    // At most once per run: asks when it was not asked at start and the device has not granted it.
    void CustomAskPermissions();
};

}  // namespace kestro
