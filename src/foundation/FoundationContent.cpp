/*
 * Builds the foundation's object graph: creates assets in the registry, links them by pointer and
 * hands the systems to the initializer. CreateFoundationContent makes the events, storage, input
 * blocking and clock, then CreateAdapterContent puts the platform-facing services on top of them.
 * Both add variables to the one player group through Persist, so that group has to exist before
 * the first persisted variable. A service absent from the options leaves a null link or no
 * subsystem at all.
 */
#include "foundation/FoundationContent.h"

#include <algorithm>

#include "engine/Notifications.h"
#include "foundation/Analytics.h"
#include "foundation/AppReview.h"
#include "foundation/AssetInjector.h"
#include "foundation/GameContext.h"
#include "foundation/AudioSystem.h"
#include "foundation/Haptics.h"
#include "foundation/LanguageDataMap.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/Localization.h"
#include "foundation/UrlOpener.h"
#include "foundation/Events.h"
#include "foundation/GameData.h"
#include "foundation/GlobalInputBlocker.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "foundation/Systems.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"

namespace kestro {

void CreateAdapterContent(AssetRegistry& registry, QuelloryAutoInitializer& init,
                          const FoundationContentOptions& options);

// The order matters where later steps look assets up by name: the pause event, the storage system
// and the player group must be registered before CreateAdapterContent runs.
void CreateFoundationContent(AssetRegistry& registry, const FoundationContentOptions& options) {
    engine::ContentScope contentScope(__FILE__);
    auto& mainInit = registry.Create<SimpleEvent>(assets::MainInit);
    auto& mainDone = registry.Create<SimpleEvent>(assets::MainInitHandled);
    auto& lazyInit = registry.Create<SimpleEvent>(assets::LazyInit);
    auto& lazyDone = registry.Create<SimpleEvent>(assets::LazyInitHandled);
    registry.Create<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& onPause = registry.Create<BoolEvent>(assets::OnAppPause);

    auto& loadingTime = registry.Create<LoadingTime>(assets::LoadingTime);
    loadingTime._onPause = &onPause;

    auto& init = registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
    init._mainInit = &mainInit;
    init._mainInitHandled = &mainDone;
    init._lazyInit = &lazyInit;
    init._lazyInitHandled = &lazyDone;
    init.loadingTime = &loadingTime;

    if (options.analytics) {
        // The pointer is copied out so that the factory captures it by value and not the options,
        // which may be gone when the subsystem is built. The sink itself must live until then.
        engine::AnalyticsSink* sink = options.analytics;
        init.AddSubsystem("Analytics", [sink] { return std::make_unique<AnalyticsSubsystem>(*sink); });
    }

    // The app-review service answers the match's review request with the platform's store prompt.
    if (options.storeReview) {
        engine::StoreReview* store = options.storeReview;
        init.AddSubsystem("AppReview", [store] { return std::make_unique<AppReviewSubsystem>(*store); });
    }

    auto& deps = registry.Create<ServiceDependenciesFixer>("ServiceDependenciesFixer");
    init.AddSystem(deps);

    // Storage: one group for the player's state, saved at most once a frame when a member changes.
    auto& storage = registry.Create<StorageSystem>(assets::StorageSystem);
    // Only storeOpen decides whether a store is attached; sqliteStore goes along with it and may
    // be null.
    if (options.storeOpen) storage.AttachStore(*options.storeOpen, options.sqliteStore);
    // The storage system supplies the name of its own configuration, so the two can't drift apart.
    // QuelloryGameData::Load reads useKeyValueStore from it.
    auto& storageConfig = registry.Create<QuelloryGameConfig_Storage>(storage.configName());
    auto& player = registry.Create<QuelloryGameData>(assets::PlayerData);
    player._storageSystem = &storage;
    player.fileId = "systems";
    player.saveEvents = &registry.Create<SimpleEvent>(assets::SaveNow);
    storageConfig.gameData.push_back(&player);
    // An install of the older game keeps its entries under the older keys; the variables that had one
    // name it with this migrator.
    registry.Create<LegacyMigrator>(assets::LegacyMigrator);
    auto& migration = registry.Create<Condition_Migration>("Condition_Migration");
    // Evaluated when the storage system asks, not during wiring. The capture refers to the
    // registered asset, so it stays usable after this function returns, for as long as that asset
    // lives.
    storage._prefsMigrationCondition = [&migration] { return migration.IsValid(); };
    init.AddSystem(storage);

    // Input blocking by named processes.
    auto& processesInit = registry.Create<SimpleEvent>(assets::ProcessesInit);
    auto& processes = registry.Create<ProcessesVariable>(assets::Processes);
    processes._whenToInitialize = &processesInit;
    auto& blocker = registry.Create<GlobalInputBlocker>(assets::InputBlocker);
    blocker._globalInputBlocked = &processes;
    // Without a dispatcher the link stays null, and the blocker then warns and leaves input as it
    // is.
    if (options.uiInput) blocker._eventSystem = &registry.Create<EventSystemInputSwitch>(assets::InputSwitch, *options.uiInput);

    // The game clock and its debug offset.
    auto& offset = registry.Create<TimeOffsetVariable>(assets::TimeOffset);
    offset.key = "time_offset";
    // Persist stores only the variable's address; the group reads the key when it loads or saves,
    // so the key must be set by then.
    Persist(registry, offset);
    auto& clock = registry.Create<TimeController>(assets::TimeController);
    clock._mainTimeOffset = &offset;
    registry.Create<TimeUpdater>(assets::TimeUpdater);

    // Comes last because it fetches the storage system and the pause event by name and persists
    // more variables into the player group.
    CreateAdapterContent(registry, init, options);
}

// Wires localization, audio, haptics, notifications, remote assets and the URL opener to the
// platform outputs in the options. The systems whose setup relies on stored values name the
// storage system as a dependency.
void CreateAdapterContent(AssetRegistry& registry, QuelloryAutoInitializer& init, const FoundationContentOptions& options) {
    // Makes a persisted on/off setting. The default is applied by the group's load when the store
    // lacks its marker key; if the marker is there but this key isn't, the load skips the
    // variable. For example, "config_sound" becomes true on a store without the marker.
    auto boolSetting = [&](const char* name, const char* key, bool value) -> BoolVariable& {
        auto& v = registry.Create<BoolVariable>(name);
        v.key = key;
        v._defaultValue = value;
        Persist(registry, v);
        return v;
    };

    // Localization: the player's language, persisted; the device's language on a first start.
    registry.Create<LanguageDataMap>("LanguageDataMap");
    auto& language = registry.Create<StringVariable>(assets::CurrentLanguage);
    language.key = "language";
    Persist(registry, language);
    auto& loc = registry.Create<LocalizationSystem>(assets::Localization);
    loc.CurrentLanguage = &language;
    loc.tablesFolder = options.localizationFolder;
    loc.deviceLanguage = options.deviceLanguage;
    auto& storage = registry.Get<StorageSystem>(assets::StorageSystem);
    loc.dependencies.push_back(&storage);
    init.AddSystem(loc);

    auto& sound = boolSetting(assets::SoundSetting, "config_sound", true);
    auto& music = boolSetting(assets::MusicSetting, "config_music_on", true);
    auto& hapticsOn = boolSetting(assets::HapticsSetting, "config_haptics", true);

    auto& audio = registry.Create<AudioSystem>(assets::Audio);
    audio._mixer = options.audio;
    audio._soundVariable = &sound;
    audio._musicVariable = &music;
    audio.dependencies.push_back(&storage);
    init.AddSystem(audio);

    auto& haptics = registry.Create<HapticSystem>(assets::Haptics);
    // May be null: the system still initializes, with a warning, and ignores play requests. The
    // setting is read at each play, so a value loaded or changed later counts from then on.
    haptics._output = options.haptics;
    haptics._hapticsEnabled = &hapticsOn;
    init.AddSystem(haptics);

    auto& managedIds = registry.Create<ListVariable_String>("PlayerData_ManagedNotificationIds");
    // Persisted so that the list of managed ids is still known after a restart.
    managedIds.key = "managed_notification_ids";
    Persist(registry, managedIds);
    auto& notif = registry.Create<LocalNotifSystem>(assets::Notifications);
    notif._service = options.notifications;
    notif._pauseEvent = &registry.Get<BoolEvent>(assets::OnAppPause);
    notif._managedNotificationIds = &managedIds;
    notif.dependencies.push_back(&storage);
    auto& afterTutorial = boolSetting("PlayerData_NotifPermissionsAfterTutorial", "notif_permissions_after_tutorial", false);
    auto& notifLogic = registry.Create<LocalNotificationsLogicKestro>(assets::NotificationsLogic);
    notifLogic._localNotifSystem = &notif;
    notifLogic._storageSystem = &storage;
    notifLogic.notif_permissions_after_tutorial = &afterTutorial;
    // The system and its logic refer to each other, so this link can only be made once both exist.
    // The question is put off until the system asks it, which lets the answer follow the state at
    // that moment.
    notif._shouldRequestPermissionsOnInitialize = [&notifLogic] {
        return notifLogic.ShouldRequestPermissionsOnInitialize();
    };
    init.AddSystem(notif);

    auto& remoteAssets = registry.Create<AssetManagementSystem>(assets::RemoteAssets);
    remoteAssets._service = options.remoteAssets;
    init.AddSystem(remoteAssets);

    registry.Create<UrlOpener>(assets::UrlOpener).launcher = options.urlLauncher;
}

// Adding the same variable twice leaves one entry; a second one would make ForceSave write it
// twice. Throws or fails as the registry's Get does if the player group isn't there yet. The group
// keeps a plain pointer, so the variable must outlive its use by the group. A variable added after
// the group subscribed is still heard, because QuelloryGameData::Initialize compares the member
// list and subscribes again when it differs.
void Persist(AssetRegistry& registry, VariableBase& variable) {
    auto& members = registry.Get<QuelloryGameData>(assets::PlayerData).dataVariables;
    if (std::find(members.begin(), members.end(), &variable) == members.end()) members.push_back(&variable);
}

}  // namespace kestro
