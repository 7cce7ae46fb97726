// What the opponent-profile store sends: the list text, every accepted entry checked again as the game
// shows and addresses it, and the bytes of a photo.
#include <cstdint>
#include <string_view>

#include "match/PlayersLoader.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto list = ReadPlayersList(bytes)) {
        if (list->size() > profile_limits::kMaxListEntries) __builtin_trap();
        for (const PlayerInfo& p : *list)
            if (!IsShowableProfileName(p.name) || !IsSafeFileToken(p.photo)) __builtin_trap();
    }
    if (PlayerPhoto photo = ReadProfilePhoto(bytes)) {
        if (photo->width > profile_limits::kMaxPhotoSide || photo->height > profile_limits::kMaxPhotoSide ||
            photo->rgba.size() != size_t(photo->width) * size_t(photo->height) * 4)
            __builtin_trap();
    }
    return 0;
}
