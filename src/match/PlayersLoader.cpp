/*
 * Finds an opponent profile, asking the remote store first and a built-in list second, and hands
 * it to a callback. GetPlayer races the store against a time limit. The store path downloads a
 * list when none is held, leaves out the names already played, shuffles the rest and takes one
 * profile per request, with its photo. Both lists pass through the same entry checks. Played names
 * are kept in variables, one list for the store and one for the built-in profiles, and a list
 * starts over once it is used up.
 */
#include "match/PlayersLoader.h"

#include <algorithm>

#include "engine/ImageData.h"
#include "engine/Url.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/Utilities.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const PlayerInfo& p) {
    j = engine::OrderedJson{{"name", p.name}, {"photo", p.photo}};
}
void from_json(const engine::OrderedJson& j, PlayerInfo& p) {
    // Both keys are required here, unlike in ReadPlayersList, which looks them up with find and
    // skips an entry that lacks one.
    p.name = j.at("name").get<std::string>();
    p.photo = j.at("photo").get<std::string>();
}
void to_json(engine::OrderedJson& j, const LoadedPlayersInfo& p) {
    j = engine::OrderedJson{{"players", p.players}};
}
void from_json(const engine::OrderedJson& j, LoadedPlayersInfo& p) {
    p.players = j.at("players").get<std::vector<PlayerInfo>>();
}

namespace {

// Length of the UTF-8 sequence starting at text[i] (0 when it is not well formed).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Plain char may be signed: without the cast a byte such as 0xC3 could be negative and pass
    // the test for one-byte text.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the length: 0xC3 is 11000011, shifted right by 5 it is 6, so
    // two bytes. A continuation byte (0x80 to 0xBF) matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the loop, which reads up to text[i + n - 1].
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates are not text.
    if (n == 2 && c < 0xC2) return 0;
    // E0 80 AF would spell "/" in three bytes, and ED A0 80 would be the surrogate U+D800.
    if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) return 0;
    // F0 below 90 is an overlong form; F4 from 90 on lies past U+10FFFF, the last code point.
    if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || c > 0xF4 || (c == 0xF4 && byte(i + 1) >= 0x90)))
        return 0;
    return n;
}

}  // namespace

bool IsShowableProfileName(std::string_view name) {
    // The limit counts bytes, not letters: twelve two-byte letters fill it.
    if (name.empty() || name.size() > profile_limits::kMaxNameBytes) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (size_t i = 0; i < name.size();) {
        const size_t n = Utf8SequenceLength(name, i);
        if (n == 0) return false;
        if (n == 1) {
            const char c = name[i];
            // Control characters, and the brackets a text renderer could read as markup.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '{' ||
                c == '}')
                return false;
        } else if (n == 2 && static_cast<unsigned char>(name[i]) == 0xC2 &&
                   static_cast<unsigned char>(name[i + 1]) < 0xA0) {
            // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte alone decides.
            return false;  // C1 controls
        }
        // Steps over the whole sequence, so the next pass starts on a lead byte and the bracket
        // tests see one-byte characters alone.
        i += n;
    }
    return true;
}

bool IsSafeFileToken(std::string_view token) {
    if (token.empty() || token.size() > profile_limits::kMaxFileTokenBytes) return false;
    // Dots and slashes fail, so an extension has to be added after this check.
    return std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Unusable text as a whole gives nullopt, while a bad entry is skipped and the rest kept; callers
// can therefore get a list that is present but empty.
std::optional<std::vector<PlayerInfo>> ReadPlayersList(std::string_view text) {
    if (text.empty() || text.size() > profile_limits::kMaxListBytes) return std::nullopt;
    auto json = engine::ParseOrderedJson(text, nullptr, 8);
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find("players");
    if (it == json->end() || !it->is_array()) return std::nullopt;
    std::vector<PlayerInfo> players;
    for (const auto& entry : *it) {
        // The cap counts accepted profiles, so skipped entries do not use it up.
        if (players.size() >= profile_limits::kMaxListEntries) break;
        if (!entry.is_object()) continue;
        auto name = entry.find("name");
        auto photo = entry.find("photo");
        if (name == entry.end() || photo == entry.end() || !name->is_string() || !photo->is_string())
            continue;
        PlayerInfo info{name->get<std::string>(), photo->get<std::string>()};
        if (!IsShowableProfileName(info.name) || !IsSafeFileToken(info.photo)) continue;
        // Names tell the played profiles apart: a repeated one would be offered as played already.
        if (std::any_of(players.begin(), players.end(),
                        [&](const PlayerInfo& p) { return p.name == info.name; }))
            continue;
        players.push_back(std::move(info));
    }
    return players;
}

PlayerPhoto ReadProfilePhoto(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > profile_limits::kMaxPhotoBytes) return nullptr;
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    auto image = engine::DecodeImage(data);
    if (!image || image->Empty() || image->width > profile_limits::kMaxPhotoSide ||
        image->height > profile_limits::kMaxPhotoSide)
        return nullptr;
    return std::make_shared<const engine::ImageData>(std::move(*image));
}

// ---------------------------------------------------------------------------------------------------

void PlayersLoader::LogWarning(const std::string& line) const {
    if (!IsRegistered()) return;
    std::string text = "PlayersLoader: " + line;
    // The callable owns a copy of the text, so it does not depend on this function's locals.
    Context().logging.Kestro().Log([text] { return text; }, LogSeverity::Warning);
}

std::string PlayersLoader::FileAddress(const std::string& file) const {
    const std::string& folder = _cloudPlayersFolder->Value();
    std::string base = _playersBaseAddress->Value();
    // The file argument is not tested here, as its dot would fail the token rule. Callers pass a
    // fixed name or a photo token that ReadPlayersList has already checked.
    if (!IsSafeFileToken(folder) || base.empty()) return {};
    engine::UrlParts parts;
    // The folder and file are appended to the base as text, so a query or fragment in it would
    // swallow them.
    if (!engine::ParseUrl(base, parts) || parts.scheme != "https" || parts.hasUserInfo ||
        !parts.query.empty() || !parts.fragment.empty())
        return {};
    if (base.back() != '/') base += '/';
    return base + folder + "/" + file;
}

// The played lists are left alone, so names offered before are still passed over after a reset.
void PlayersLoader::ResetData() {
    _playerInfoLocal.clear();
    _loadedPlayersInfo.players.clear();
}

// The callback can run before this returns, for instance when no store address is usable and
// loadLocal is false.
void PlayersLoader::GetPlayer(bool loadLocal, Callback done) {
    // One answer per request: the first of the store and the time limit wins; a late photo is dropped.
    struct Race {
        Callback done;
        bool settled = false;
        engine::TimerHandle limit;
    };
    // Shared by the timer and the store callback, whichever runs last.
    auto race = std::make_shared<Race>();
    race->done = std::move(done);
    if (loadLocal && IsRegistered()) {
        race->limit = Context().loop.CallAfter(
            TimeoutLoadCloudPlayer / 1000.0,
            [this, race] {
                race->limit = {};
                if (race->settled) return;
                race->settled = true;
                // LocalFetch adds its own delay, so a silent store gives an answer after about 3 +
                // 0.5 seconds.
                LocalFetch(race->done);
            },
            &Life());
    }
    CloudFetch([this, race, loadLocal](Result player) {
        if (race->settled) {
            // The late profile was already marked as played in TakeCloudPlayer, so it counts as
            // offered although nobody saw it.
            if (player) player->Unload();
            return;
        }
        race->settled = true;
        if (race->limit && IsRegistered()) Context().loop.Cancel(race->limit);
        race->limit = {};
        // A store failure goes to the built-in list at once instead of waiting out the limit.
        if (!player && loadLocal) {
            LocalFetch(race->done);
            return;
        }
        race->done(std::move(player));
    });
}

void PlayersLoader::CloudFetch(Callback done) {
    if (!_loadedPlayersInfo.players.empty()) {
        TakeCloudPlayer(std::move(done));
        return;
    }
    const std::string address = FileAddress("players.json");
    if (address.empty() || KESTRO_FAIL_SOFT(!_httpGet, *this)) {
        if (address.empty()) LogWarning("no usable profile store address or folder");
        done(nullptr);
        return;
    }
    _httpGet(address, kRequestTimeoutSeconds, [this, done = std::move(done)](bool ok, std::string body) {
        auto list = ok ? ReadPlayersList(body) : std::nullopt;
        // A failed request ends quietly; the warning is for a list that arrived but could not be
        // read.
        if (!list) {
            if (ok) LogWarning("the profile list is unreadable");
            done(nullptr);
            return;
        }
        const std::string& folder = _cloudPlayersFolder->Value();
        // Must precede the filter below, or names played in the old set would hide profiles of the
        // new one.
        if (folder != _playedCloudPlayersFolder->Value()) {
            _playedPlayers->SetValue({});
            _playedCloudPlayersFolder->SetValue(folder);
        }
        std::vector<PlayerInfo> fresh;
        const std::vector<std::string>& played = _playedPlayers->Value();
        for (const PlayerInfo& p : *list)
            if (std::find(played.begin(), played.end(), p.name) == played.end()) fresh.push_back(p);
        // A played list that covers the whole list (a shorter list of the same set) starts over.
        if (fresh.empty() && !list->empty()) {
            _playedPlayers->SetValue({});
            fresh = std::move(*list);
        }
        // One shuffle per download is enough: taking from the front then gives a random order
        // without repeats.
        _loadedPlayersInfo.players = EnumerableExtensions::Shuffle(std::move(fresh), Context().random);
        TakeCloudPlayer(std::move(done));
    });
}

void PlayersLoader::TakeCloudPlayer(Callback done) {
    std::vector<PlayerInfo>& held = _loadedPlayersInfo.players;
    if (held.empty()) {
        done(nullptr);
        return;
    }
    PlayerInfo info = std::move(held.front());
    held.erase(held.begin());
    // Marked before the photo is requested, so a profile with a broken photo is not retried at
    // once. With A, B and C listed and A played, B and C are held; taking the second of them
    // empties both lists.
    _playedPlayers->Add(info.name);
    // Every profile has been offered: the next download offers them all again.
    if (held.empty()) _playedPlayers->SetValue({});
    const std::string address = FileAddress(info.photo + ".jpg");
    if (address.empty()) {
        done(nullptr);
        return;
    }
    // The lambda is mutable so that the profile can be moved into the result.
    _httpGet(address, kRequestTimeoutSeconds,
             [this, info = std::move(info), done = std::move(done)](bool ok, std::string body) mutable {
                 PlayerPhoto photo = ok ? ReadProfilePhoto(body) : nullptr;
                 if (!photo) {
                     if (ok) LogWarning("the photo of a profile is unreadable or too large");
                     done(nullptr);
                     return;
                 }
                 done(std::make_shared<CloudLoadedPlayerData>(std::move(info), std::move(photo)));
             });
}

// The delay applies when registered; otherwise there is no loop to wait on and the answer comes
// within the call.
void PlayersLoader::LocalFetch(Callback done) {
    if (!IsRegistered()) {
        done(LocalPick());
        return;
    }
    Context().loop.CallAfter(
        LocalLoadDelay / 1000.0, [this, done = std::move(done)] { done(LocalPick()); }, &Life());
}

PlayersLoader::Result PlayersLoader::LocalPick() {
    if (_playerInfoLocal.empty()) {
        auto list = ReadPlayersList(_localPlayers);
        if (list) _playerInfoLocal = std::move(*list);
    }
    if (_playerInfoLocal.empty()) {
        LogWarning("the built-in profile list is empty or unreadable");
        return nullptr;
    }
    const std::vector<std::string>& played = _playedPlayersLocal->Value();
    // Pointers into _playerInfoLocal, which must not change until the pick has been copied into
    // the result.
    std::vector<const PlayerInfo*> candidates;
    for (const PlayerInfo& p : _playerInfoLocal)
        if (std::find(played.begin(), played.end(), p.name) == played.end()) candidates.push_back(&p);
    if (candidates.empty()) {
        _playedPlayersLocal->SetValue({});
        for (const PlayerInfo& p : _playerInfoLocal) candidates.push_back(&p);
    }
    // The upper bound has to be exclusive: three candidates give Range(0, 3), and index 3 would be
    // past the end.
    const PlayerInfo& pick = *candidates[size_t(Context().random.Range(0, int(candidates.size())))];
    // Stays null when the file is missing, and the profile is still returned; a store profile
    // without a photo is refused instead.
    PlayerPhoto photo;
    if (auto image = engine::LoadImageFile(_localPhotosFolder + "/" + pick.photo + ".png"))
        photo = std::make_shared<const engine::ImageData>(std::move(*image));
    else
        LogWarning("the built-in photo \"" + pick.photo + "\" is missing");
    _playedPlayersLocal->Add(pick.name);
    return std::make_shared<LocalLoadedPlayerData>(pick, std::move(photo));
}

}  // namespace kestro
