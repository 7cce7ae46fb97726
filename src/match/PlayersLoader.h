#pragma once
// Opponent profiles for the online-looking mode: names and photos downloaded from a static file store
// (one folder per profile set, holding "players.json" and a ".jpg" photo per profile), offered in random
// order without repeating one until the list is used up, with a list built into the game as fallback.
//
//   loader.GetPlayer(/*loadLocal=*/true, [](std::shared_ptr<LoadedPlayerData> p) {
//       if (p) Show(p->loadedPlayerInfo.name, p->photo);   // null: no profile could be had
//   });
//
// Everything from the store is outside input: a profile whose name or photo name fails the checks below is
// dropped, lists and photos are size-bound, and a photo name only ever forms a file name in the folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Json.h"
#include "engine/RemoteConfigSources.h"
#include "foundation/Asset.h"
#include "foundation/Variables.h"
#include "match/PlayerBase.h"

namespace kestro {

struct PlayerInfo {
    std::string name;
    std::string photo;  // the photo's file name without extension
};
struct LoadedPlayersInfo {
    std::vector<PlayerInfo> players;
};
void to_json(engine::OrderedJson& j, const PlayerInfo& p);
void from_json(const engine::OrderedJson& j, PlayerInfo& p);
void to_json(engine::OrderedJson& j, const LoadedPlayersInfo& p);
void from_json(const engine::OrderedJson& j, LoadedPlayersInfo& p);

namespace profile_limits {
// A shown name: 1 to 24 bytes of UTF-8 without control characters or markup brackets.
inline constexpr size_t kMaxNameBytes = 24;
// A file or folder name: 1 to 64 of [A-Za-z0-9_-], so it never climbs out of its folder nor alters an
// address.
inline constexpr size_t kMaxFileTokenBytes = 64;
inline constexpr size_t kMaxListBytes = 64 * 1024;
inline constexpr size_t kMaxListEntries = 500;
inline constexpr size_t kMaxPhotoBytes = 512 * 1024;
inline constexpr int kMaxPhotoSide = 1024;
}  // namespace profile_limits

bool IsShowableProfileName(std::string_view name);
bool IsSafeFileToken(std::string_view token);
// The profiles of a list text that pass the checks; none for unreadable or oversized text (a list whose
// every entry fails reads as an empty list).
std::optional<std::vector<PlayerInfo>> ReadPlayersList(std::string_view text);
// A photo decoded within the limits; null otherwise.
PlayerPhoto ReadProfilePhoto(std::string_view bytes);

// A fetched opponent: its profile and photo until Unload frees the photo.
class LoadedPlayerData {
  public:
    PlayerInfo loadedPlayerInfo;
    PlayerPhoto photo;

    LoadedPlayerData(PlayerInfo info, PlayerPhoto picture)
        : loadedPlayerInfo(std::move(info)), photo(std::move(picture)) {}
    virtual ~LoadedPlayerData() = default;
    virtual void Unload() = 0;
    virtual bool IsCloud() const = 0;
};
// A profile from the file store; Unload drops the downloaded picture.
class CloudLoadedPlayerData : public LoadedPlayerData {
  public:
    using LoadedPlayerData::LoadedPlayerData;
    void Unload() override { photo.reset(); }
    bool IsCloud() const override { return true; }
};
// A built-in profile; Unload releases the built-in picture.
class LocalLoadedPlayerData : public LoadedPlayerData {
  public:
    using LoadedPlayerData::LoadedPlayerData;
    void Unload() override { photo.reset(); }
    bool IsCloud() const override { return false; }
};

class PlayersLoader : public Asset {
  public:
    using Result = std::shared_ptr<LoadedPlayerData>;
    using Callback = std::function<void(Result)>;

    static constexpr int TimeoutLoadCloudPlayer = 3000;  // milliseconds
    static constexpr int LocalLoadDelay = 500;           // milliseconds
    static constexpr double kRequestTimeoutSeconds = 10;

    Required<StringVariable> _cloudPlayersFolder{"_cloudPlayersFolder"};
    // The folder the played list was kept for; written at every list download, so a new profile set
    // starts with an empty played list and the same set keeps it across runs.
    Required<StringVariable> _playedCloudPlayersFolder{"_playedCloudPlayersFolder"};
    Required<ListVariable_String> _playedPlayers{"_playedPlayers"};
    Required<ListVariable_String> _playedPlayersLocal{"_playedPlayersLocal"};
    // The store's base address for the profile folders (https).
    Required<StringVariable> _playersBaseAddress{"_playersBaseAddress"};
    // The built-in list (a players list text) and the folder of its ".png" photos.
    std::string _localPlayers;
    std::string _localPhotosFolder;
    // GETs an address and calls back on the main thread; unset: the store cannot be reached.
    engine::HttpGetFunction _httpGet;

    std::vector<PlayerInfo> _playerInfoLocal;
    LoadedPlayersInfo _loadedPlayersInfo;

    // The next opponent. With loadLocal the store has TimeoutLoadCloudPlayer to answer before the built-in
    // list does; without it the store's answer stands, and a failure gives null. Calls back once.
    void GetPlayer(bool loadLocal, Callback done);
    // Forgets the built-in and the downloaded lists; both are read again on next use.
    void ResetData();

    // The address of a file of the current folder; empty when the base, the folder or the file is unsafe.
    std::string FileAddress(const std::string& file) const;

  private:
    void CloudFetch(Callback done);
    void TakeCloudPlayer(Callback done);
    void LocalFetch(Callback done);
    Result LocalPick();
    void LogWarning(const std::string& line) const;
};

}  // namespace kestro
