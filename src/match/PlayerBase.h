#pragma once
// A match player: name, photo and score card. Player 0 is the local user.
#include <memory>
#include <string>

#include "dice/ScoreCard.h"
#include "engine/ImageData.h"
#include "engine/Json.h"

namespace kestro {

// A player's picture; shared, since the profile, the match screen and the results show the same one.
using PlayerPhoto = std::shared_ptr<const engine::ImageData>;

class PlayerBase {
  public:
    PlayerPhoto playerPhoto;
    std::string playerName;
    ScoreCard playerScoreCard;

    PlayerBase() = default;
    explicit PlayerBase(std::string name) : playerName(std::move(name)) {}
    PlayerBase(std::string name, PlayerPhoto photo)
        : playerPhoto(std::move(photo)), playerName(std::move(name)) {}

    // Sets the name and gives the player a new card (fourteen empty slots of column 0).
    void InitializePlayer(std::string name) {
        playerName = std::move(name);
        playerScoreCard = ScoreCard();
    }
};

// The general JSON form, for diagnostics: name, whether a photo is set, and the card's slots in order.
void to_json(engine::Json& j, const PlayerBase& player);

}  // namespace kestro
