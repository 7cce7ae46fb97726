#pragma once
// Creates and wires the foundation's assets: the start-up events, the loading clock, the
// auto-initializer with its systems and subsystems, and the shared fetch-finished event.
#include <string>

#include "engine/Analytics.h"
#include "foundation/Asset.h"

namespace kestro {

class QuelloryAutoInitializer;
class VariableBase;
namespace engine {
class SqliteKeyValueStore;
struct SqliteOpenResult;
class AudioOutput;
class HapticsOutput;
class NotificationService;
class RemoteAssetService;
class UrlLauncher;
class EventSystem;
class StoreReview;
}  // namespace engine

struct FoundationContentOptions {
    engine::AnalyticsSink* analytics = nullptr;  // receives every custom analytics event
    // How the store file was opened, logged on "Storage" when the storage system starts.
    const engine::SqliteOpenResult* storeOpen = nullptr;
    engine::SqliteKeyValueStore* sqliteStore = nullptr;
    // The platform's outputs behind the service adapters.
    engine::AudioOutput* audio = nullptr;
    engine::HapticsOutput* haptics = nullptr;
    engine::NotificationService* notifications = nullptr;
    engine::RemoteAssetService* remoteAssets = nullptr;
    engine::UrlLauncher* urlLauncher = nullptr;
    engine::StoreReview* storeReview = nullptr;  // the store's review prompt
    // The scene's input dispatcher, switched off while an input-blocking process runs.
    engine::EventSystem* uiInput = nullptr;
    std::string localizationFolder;  // the tables, one file per language
    std::string deviceLanguage = "English";
};

void CreateFoundationContent(AssetRegistry& registry, const FoundationContentOptions& options);

// Adds a persisted variable to the player's storage group, so that it is loaded at start and saved
// when it changes. Content files call it for every variable that must survive a restart.
void Persist(AssetRegistry& registry, VariableBase& variable);

// Asset names other content files refer to.
namespace assets {
inline constexpr const char* MainInit = "Event_MainInit";
inline constexpr const char* MainInitHandled = "Event_MainInitHandled";
inline constexpr const char* LazyInit = "Event_LazyInit";
inline constexpr const char* LazyInitHandled = "Event_LazyInitHandled";
inline constexpr const char* AutoInitializer = "QuelloryAutoInitializer";
inline constexpr const char* LoadingTime = "LoadingTime";
inline constexpr const char* OnRemoteConfigFetched = "Event_OnRemoteConfigFetched";
inline constexpr const char* OnAppPause = "Event_OnAppPause";
inline constexpr const char* StorageSystem = "StorageSystem";
inline constexpr const char* PlayerData = "GameData_Player";
inline constexpr const char* LegacyMigrator = "LegacyMigrator";
inline constexpr const char* SaveNow = "Event_SaveNow";
inline constexpr const char* Processes = "ProcessesVariable";
inline constexpr const char* ProcessesInit = "Event_ProcessesInit";
inline constexpr const char* InputBlocker = "GlobalInputBlocker";
inline constexpr const char* InputSwitch = "UIInputSwitch";
inline constexpr const char* TimeOffset = "TimeOffsetVariable";
inline constexpr const char* TimeController = "TimeController";
inline constexpr const char* TimeUpdater = "TimeUpdater";
inline constexpr const char* Localization = "LocalizationSystem";
inline constexpr const char* CurrentLanguage = "PlayerData_Language";
inline constexpr const char* SoundSetting = "PlayerData_Sound";
inline constexpr const char* MusicSetting = "PlayerData_Music";
inline constexpr const char* HapticsSetting = "PlayerData_Haptics";
inline constexpr const char* Audio = "AudioSystem";
inline constexpr const char* Haptics = "HapticSystem";
inline constexpr const char* Notifications = "LocalNotifSystem";
inline constexpr const char* NotificationsLogic = "LocalNotificationsLogicKestro";
inline constexpr const char* RemoteAssets = "AssetManagementSystem";
inline constexpr const char* UrlOpener = "UrlOpener";
}  // namespace assets

}  // namespace kestro
