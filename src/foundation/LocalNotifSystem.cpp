/*
 * Schedules the registered notifications when the app is paused and withdraws them when it
 * resumes, so they fire only while the player is away. Initialize subscribes to the pause event
 * and may start the permission flow; the subscription lives until OnDisable. The ids handed out by
 * the service are kept in a list variable, which links ScheduleManaged to the later CancelManaged.
 * The logic asset at the end decides whether permission is asked at start or by a later call.
 */
#include "foundation/LocalNotifSystem.h"

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"

namespace kestro {

const ChannelLogger& LocalNotifSystem::Log() const {
    return Context().logging.Channel("LocalNotifications");
}

void LocalNotifSystem::Initialize() {
    QuellorySystem::Initialize();
    if (!_service) Log().Log("LocalNotifSystem has no notification service", LogSeverity::Warning);
    if (_pauseEvent) pauseSub_ = _pauseEvent->Subscribe([this](const bool& paused) { OnPause(paused); });
    // An unset hook means permission is not asked here. The answer arrives through a callback, and
    // the system reports itself initialized without waiting for it.
    if (_shouldRequestPermissionsOnInitialize && _shouldRequestPermissionsOnInitialize() && !HasPermissions())
        HandleNotificationsAndAskForPermission();
    MarkInitialized(SystemInitializationStatus::Ok);
}

void LocalNotifSystem::OnDisable() {
    pauseSub_.Reset();
}

bool LocalNotifSystem::HasPermissions() const {
    return _service && _service->HasPermission();
}

// With the pre-prompt on and a view set, the device's own request is made only if the player
// accepts; declining just logs. Otherwise the request is made directly.
void LocalNotifSystem::HandleNotificationsAndAskForPermission() {
    if (_notificationsPrePromptEnable && _prePromptView) {
        _prePromptView([this] { RunPermissionFlow(); },
                       [this] { Log().Log("Notification pre-prompt declined", LogSeverity::Info); });
        return;
    }
    RunPermissionFlow();
}

void LocalNotifSystem::RunPermissionFlow() {
    if (!_service) return;
    _service->RequestPermission([this](bool granted) {
        // A refusal leaves notifications off: nothing is scheduled without permission.
        Log().Log(granted ? "Notification permission granted" : "Notification permission denied",
                  LogSeverity::Info);
    });
}

void LocalNotifSystem::AddManagedNotification(std::function<ManagedLocalNotification()> notification) {
    if (notification) _managedNotificationFuncs.push_back(std::move(notification));
}

void LocalNotifSystem::OnPause(bool paused) {
    if (paused)
        ScheduleManaged();
    else
        CancelManaged();
}

// Producers run anew at each pause, so title, message and delay reflect the state at that moment.
void LocalNotifSystem::ScheduleManaged() {
    if (!_service) return;
    auto& ctx = Context();
    // Fire times are in local seconds, hence the offset. With UTC 1000000, an offset of 7200 and a
    // delay of 86400, the notification fires at 1093600.
    int64_t localNow = ctx.clock.UtcNowSeconds() + ctx.clock.LocalOffsetSeconds();
    for (auto& produce : _managedNotificationFuncs) {
        ManagedLocalNotification n = produce();
        engine::LocalNotification scheduled;
        scheduled.channel = kManagedChannel;
        scheduled.title = n.title;
        scheduled.message = n.message;
        scheduled.data = n.data;
        scheduled.smallIcon = kSmallIcon;
        scheduled.largeIcon = kLargeIcon;
        scheduled.fireTimeLocalSeconds = localNow + n.delay;
        std::string id = _service->Schedule(scheduled);
        // An empty id means there is nothing to cancel later, so it is neither recorded nor logged
        // as scheduled.
        if (id.empty()) continue;
        if (_managedNotificationIds) _managedNotificationIds->Add(id);
        Log().Log(
            [id, t = n.title, d = n.delay] {
                return "Scheduled \"" + t + "\" in " + std::to_string(d) + " s (" + id + ")";
            },
            LogSeverity::Info);
    }
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "qy_notification_set", {});
}

void LocalNotifSystem::CancelManaged() {
    if (_service)
        for (const std::string& id : _managedNotificationIds->Value()) _service->Cancel(id);
    // The ids are spent once cancelled. The list is emptied before it is serialized, so the stored
    // copy does not bring them back.
    _managedNotificationIds->MutableValue().clear();
    _managedNotificationIds->ForceSerialize();
}

// Loaded storage gives true whatever the flag says. Without it, only a flag that is set and true
// gives false; a null flag counts as false.
bool LocalNotificationsLogicKestro::ShouldRequestPermissionsOnInitialize() const {
    if (_storageSystem && _storageSystem->loaded()) return true;
    return !(notif_permissions_after_tutorial && notif_permissions_after_tutorial->Value());
}

void LocalNotificationsLogicKestro::CustomAskPermissions() {
    if (_asked) return;
    // Set before the checks, so a call that returns early also uses up the single attempt of this
    // run.
    _asked = true;
    if (ShouldRequestPermissionsOnInitialize() || _localNotifSystem->HasPermissions())
        return;
    _localNotifSystem->HandleNotificationsAndAskForPermission();
}

}  // namespace kestro
