/*
 * Runs the notification system against a store-backed service, wrapped so that permission requests
 * are counted. Going to the background schedules the managed notifications and coming back cancels
 * them; the pause event drives both. The logic asset decides whether permission is asked at start
 * or later, and the system reaches it through a hook. Further tests damage the stored list
 * directly to see what the service keeps.
 */
#include "engine/Notifications.h"
#include "foundation/Analytics.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/StorageSystem.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

// Counts the permission requests and answers as told.
class CountingNotificationService final : public engine::NotificationService {
  public:
    // Holds the wrapped service by reference, so that one has to outlive this object; the fixture
    // declares it earlier for that reason.
    explicit CountingNotificationService(engine::NotificationService& inner) : inner_(inner) {}
    int requests = 0;
    bool HasPermission() override { return inner_.HasPermission(); }
    void RequestPermission(std::function<void(bool)> done) override {
        // Counted before it is passed on, so a request the device refuses counts as well.
        ++requests;
        inner_.RequestPermission(std::move(done));
    }
    std::string Schedule(const engine::LocalNotification& n) override { return inner_.Schedule(n); }
    void Cancel(const std::string& id) override { inner_.Cancel(id); }
    std::vector<engine::LocalNotification> Scheduled() override { return inner_.Scheduled(); }

  private:
    engine::NotificationService& inner_;
};

class LocalNotifSystemTest : public testing::GameTest {
  protected:
    // Declared before the service whose log callback appends to it, so it exists first and is
    // destroyed last.
    std::vector<std::string> serviceLog;
    engine::StoreNotificationService desktop{store, world->random,
                                             [this](const std::string& l) { serviceLog.push_back(l); }};
    CountingNotificationService service{desktop};
    BoolEvent& pause = registry.Create<BoolEvent>("OnApplicationPause");
    ListVariable_String& ids = registry.Create<ListVariable_String>("ManagedNotificationIds");
    BoolVariable& afterTutorial = registry.Create<BoolVariable>("notif_permissions_after_tutorial");
    LocalNotifSystem& notif = registry.Create<LocalNotifSystem>("LocalNotifSystem");
    LocalNotificationsLogicKestro& logic =
        registry.Create<LocalNotificationsLogicKestro>("LocalNotificationsLogic");

    LocalNotifSystemTest() {
        ids.key = "managed_notification_ids";
        notif._service = &service;
        notif._pauseEvent = &pause;
        notif._managedNotificationIds = &ids;
        logic._localNotifSystem = &notif;
        logic.notif_permissions_after_tutorial = &afterTutorial;
        // The system asks this hook when it initializes, and the logic answers from the tutorial
        // setting and the storage.
        notif._shouldRequestPermissionsOnInitialize = [this] {
            return logic.ShouldRequestPermissionsOnInitialize();
        };
        // Registered so that the system's analytics reach the recorder whose events are counted
        // below.
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        registry.EnableAll();
    }
};

TEST_F(LocalNotifSystemTest, ManagedNotificationsAreScheduledInTheBackgroundAndCancelledOnReturn) {
    notif.Initialize();
    world->Frames(1);
    ASSERT_TRUE(notif.HasPermissions());  // asked at start: the permission does not wait for the tutorial
    // Fire times are the clock's time plus the delay, so a fixed clock makes them exact:
    // 1,800,000,000 + 3600 for the first.
    clock.SetSeconds(1'800'000'000);
    notif.AddManagedNotification([] { return ManagedLocalNotification{"Dice", "Come back", 3600, "daily"}; });
    notif.AddManagedNotification([] { return ManagedLocalNotification{"Event", "Ends soon", 60, "event"}; });

    // The callbacks added above build their notifications when the app goes to the background, and
    // the ids the service returns are kept for the way back.
    pause.Invoke(true);
    auto scheduled = desktop.Scheduled();
    // The list is in the order of adding, not of firing: "Dice" comes first although "Event" fires
    // after 60 s.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channel, "managed");
    EXPECT_EQ(scheduled[0].smallIcon, "icon_small");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_large");
    EXPECT_EQ(scheduled[0].fireTimeLocalSeconds, 1'800'000'000 + 3600);
    EXPECT_EQ(scheduled[1].data, "event");
    EXPECT_EQ(ids.Value().size(), 2u);
    // One analytics event for the pause, not one for each of the two notifications.
    EXPECT_EQ(analytics.Count("qy_notification_set"), 1u);
    EXPECT_TRUE(store.HasKey(engine::StoreNotificationService::kListKey));

    pause.Invoke(false);
    EXPECT_TRUE(desktop.Scheduled().empty());
    // The remembered ids are dropped together with the notifications, so the next pause starts
    // from an empty list.
    EXPECT_TRUE(ids.Value().empty());
    EXPECT_EQ(serviceLog.size(), 1u + 2u + 2u);  // permission, two schedules, two cancels
}

TEST_F(LocalNotifSystemTest, WithoutPermissionNothingIsScheduled) {
    afterTutorial._defaultValue = true;
    // The fixture has already enabled the variable with its old default, so the new one must be
    // applied by hand.
    afterTutorial.SetDefaultValue();
    desktop.grantOnRequest = false;
    notif.Initialize();
    EXPECT_EQ(service.requests, 0);  // waits for the tutorial
    notif.AddManagedNotification([] { return ManagedLocalNotification{"Dice", "Come back", 60, ""}; });
    // A managed notification is waiting, but without permission the pause must neither schedule it
    // nor remember an id.
    pause.Invoke(true);
    EXPECT_TRUE(desktop.Scheduled().empty());
    EXPECT_TRUE(ids.Value().empty());
}

// The device refuses the first request, so what stops the second call is the memory of having
// asked, not a permission already held.
TEST_F(LocalNotifSystemTest, CustomAskPermissionsAsksAtMostOncePerRun) {
    afterTutorial._defaultValue = true;
    afterTutorial.SetDefaultValue();
    desktop.grantOnRequest = false;
    logic.CustomAskPermissions();
    logic.CustomAskPermissions();
    EXPECT_EQ(service.requests, 1);
}

TEST_F(LocalNotifSystemTest, PrePromptRunsThePermissionFlowOnlyOnAccept) {
    std::function<void()> accept, decline;
    notif._notificationsPrePromptEnable = true;
    // Stands in for the dialog: it keeps both callbacks, and the test presses the button by
    // calling one of them.
    notif._prePromptView = [&](std::function<void()> a, std::function<void()> d) {
        accept = std::move(a);
        decline = std::move(d);
    };
    notif.HandleNotificationsAndAskForPermission();
    ASSERT_TRUE(accept && decline);
    decline();
    EXPECT_EQ(service.requests, 0);
    // Declining does not end the matter: the flow can be started again and the view is given new
    // callbacks.
    notif.HandleNotificationsAndAskForPermission();
    accept();
    EXPECT_EQ(service.requests, 1);
    // Enabled but without a view template: straight to the device's request.
    notif._prePromptView = nullptr;
    notif.HandleNotificationsAndAskForPermission();
    EXPECT_EQ(service.requests, 2);
}

TEST_F(LocalNotifSystemTest, ADamagedStoredListIsResetAndLogged) {
    // Grants the permission first. This also writes the first line of the service log, which is
    // why the complaint about the list is looked for at index 1.
    desktop.RequestPermission({});
    // The stored text breaks off in the middle of an object, as after an interrupted write.
    store.Set(engine::StoreNotificationService::kListKey, "[{\"id\":");
    EXPECT_TRUE(desktop.Scheduled().empty());
    // A returned id that is not empty shows that scheduling works again, and the single entry that
    // the list starts from nothing.
    EXPECT_FALSE(desktop.Schedule({"", "managed", "t", "m", "", "", "", 5}).empty());
    EXPECT_EQ(desktop.Scheduled().size(), 1u);
    EXPECT_NE(serviceLog[1].find("unreadable"), std::string::npos);
}

// A whole number written as 1800000000.0 is kept, and a missing time reads as 0. The fraction 2.5,
// the value 1e20, which is beyond 64 bits, and the text "soon" each drop their own entry and leave
// one log line naming the field.
TEST_F(LocalNotifSystemTest, StoredFireTimesThatAreNoWholeSecondsDropTheirEntry) {
    store.Set(engine::StoreNotificationService::kListKey,
              R"([{"id":"a","fireTime":1800000000.0},{"id":"b","fireTime":2.5},{"id":"c","fireTime":1e20},)"
              R"({"id":"d","fireTime":"soon"},{"id":"e"}])");
    auto scheduled = desktop.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, "a");
    EXPECT_EQ(scheduled[0].fireTimeLocalSeconds, 1'800'000'000);
    EXPECT_EQ(scheduled[1].id, "e");
    EXPECT_EQ(scheduled[1].fireTimeLocalSeconds, 0);
    ASSERT_EQ(serviceLog.size(), 3u);
    for (const std::string& line : serviceLog)
        EXPECT_NE(line.find("\"fireTime\""), std::string::npos) << line;
}

class NotificationPermissionOnReturningDeviceTest : public LocalNotifSystemTest {};

TEST_F(NotificationPermissionOnReturningDeviceTest, CustomAskNeverAsksWhenStorageHadLoaded) {
    // A returning device: the storage marker loaded, so the permission was already asked at start.
    auto& storage = registry.Create<StorageSystem>("StorageSystem");
    storage.migrated = true;
    logic._storageSystem = &storage;
    afterTutorial._defaultValue = true;
    afterTutorial.SetDefaultValue();
    desktop.grantOnRequest = false;
    EXPECT_TRUE(logic.ShouldRequestPermissionsOnInitialize());
    // The tutorial setting is on and nothing was asked in this run, so in the other tests this
    // call would ask. The loaded storage alone holds it back.
    logic.CustomAskPermissions();
    EXPECT_EQ(service.requests, 0);
}

}  // namespace
}  // namespace kestro
