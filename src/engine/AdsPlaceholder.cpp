/*
 * Draws a placeholder ad as an overlay in the scene and runs an ad service on top of it. The
 * service checks the unit and that no other ad is up, then either reports a preset outcome at once
 * or opens the overlay and remembers its node in current_. The overlay counts time in Update until
 * its close button unlocks, and ends through Close or the destruction of its node. Report gives
 * the result away and clears onDone_, so the first ending decides and later ones say nothing.
 */
#include "engine/AdsPlaceholder.h"

#include <cmath>

#include "engine/EngineLog.h"
#include "engine/PlaceholderWidgets.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

namespace {

// The English texts, for keys the game's texts do not have.
std::string_view EnglishText(std::string_view key) {
    if (key == AdsPlaceholder::kTitle) return "Advertisement";
    if (key == AdsPlaceholder::kClose) return "Close";
    if (key == AdsPlaceholder::kCloseIn) return "Close in {0} s";
    if (key == AdsPlaceholder::kCanClose) return "You can close the ad";
    if (key == AdsPlaceholder::kRewardIn) return "Reward in {0} s";
    if (key == AdsPlaceholder::kRewardEarned) return "Reward earned: close the ad";
    if (key == AdsPlaceholder::kSkip) return "Skip (no reward)";
    // A key with no entry here is returned as its own text.
    return key;
}

// Keeps the buttons' click connections for the overlay's life.
class PlaceholderConnections : public Component {
  public:
    Subscription close, skip;
    bool WantsUpdate() const override { return false; }
};

}  // namespace

AdsPlaceholder& AdsPlaceholder::Show(Scene& scene, Kind kind, double seconds,
                                     std::function<void(bool completed)> onDone,
                                     const PlaceholderTexts& texts) {
    Node& root = scene.CreateCanvas("AdPlaceholder", kSortingOrder);
    // The game blocks its own input while an ad runs; the ad's buttons must still close it.
    root.GetComponent<Canvas>()->platformOverlay = true;
    auto& panel = root.AddChild("Panel");
    panel.rect.Stretch();
    auto& dark = panel.AddComponent<Image>();
    dark.color = {0.06f, 0.06f, 0.09f, 0.97f};
    dark.raycastTarget = true;  // nothing below can be touched while the ad is on screen

    auto& ad = root.AddComponent<AdsPlaceholder>();
    // Set before the first label is made, since TextOf reads it.
    ad.texts_ = texts;
    PlaceholderLabel(PlaceholderAnchored(panel, "Title", {0.5f, 0.5f}, {900, 140}, {0, 120}),
                     ad.TextOf(kTitle), 96);
    Text& countdown =
        PlaceholderLabel(PlaceholderAnchored(panel, "Countdown", {0.5f, 0.5f}, {900, 60}, {0, -20}), "", 40);

    ad.kind = kind;
    ad.seconds = seconds;
    ad.onDone_ = std::move(onDone);
    ad.countdown = &countdown;
    auto& links = root.AddComponent<PlaceholderConnections>();

    Node& close = PlaceholderAnchored(panel, "CloseButton", {1, 1}, {300, 120}, {-40, -40});
    ad.closeButton = &PlaceholderButton(close, ad.TextOf(kClose), 44, {0.25f, 0.25f, 0.3f, 1});
    // With a length of 0 the ad can be closed from the start; otherwise Update unlocks the button
    // once CanClose holds.
    ad.closeButton->interactable = seconds <= 0;
    // The handler captures ad by reference; its connection is kept on the same node, so the two
    // share one lifetime.
    links.close = ad.closeButton->onClick.Add([&ad] { ad.Close(true); });
    // Skip does not wait for the countdown and ends the view as not completed. An interstitial
    // gets no such button.
    if (kind == Kind::Rewarded) {
        Node& skip = PlaceholderAnchored(panel, "SkipButton", {0.5f, 0}, {600, 120}, {0, 120});
        ad.skipButton = &PlaceholderButton(skip, ad.TextOf(kSkip), 40, {0.35f, 0.2f, 0.2f, 1});
        links.skip = ad.skipButton->onClick.Add([&ad] { ad.Close(false); });
    }
    // Writes the first text now, so the label is not blank until the first Update.
    ad.RefreshCountdown();
    return ad;
}

void AdsPlaceholder::Update() {
    if (closing_) return;
    Scene* scene = GetScene();
    if (!scene) return;
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    elapsed_ += scene->Loop().UnscaledDeltaTime();
    if (closeButton) closeButton->interactable = CanClose();
    RefreshCountdown();
}

std::string AdsPlaceholder::TextOf(const char* key) const {
    return PlaceholderText(texts_ ? texts_(key) : std::string(), key, EnglishText(key));
}

void AdsPlaceholder::RefreshCountdown() {
    if (!countdown) return;
    if (CanClose()) {
        countdown->SetText(TextOf(kind == Kind::Rewarded ? kRewardEarned : kCanClose));
        return;
    }
    std::string text = TextOf(kind == Kind::Rewarded ? kRewardIn : kCloseIn);
    // Rounds up, so the count does not read 0 while time is left: with 5 seconds and 4.2 elapsed,
    // the remaining 0.8 shows as 1. A translation without {0} is shown unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(int(std::ceil(seconds - elapsed_))));
    countdown->SetText(text);
}

void AdsPlaceholder::Close(bool completed) {
    if (closing_) return;
    if (completed && !CanClose()) return;  // a view is complete only once its time is up
    // Set before the callback runs, so a Close made from inside it returns at once.
    closing_ = true;
    // Reports before destroying the node, so the Report(false) in OnDestroy finds nothing left to
    // call. The overlay still counts as on screen during the callback, so a show requested there
    // is refused.
    Report(completed);
    if (Scene* scene = GetScene()) scene->Destroy(GetNode());
}

void AdsPlaceholder::OnDestroy() {
    // An overlay removed without Close, for instance along with its scene, counts as not
    // completed, and the requester still gets its answer.
    Report(false);
}

void AdsPlaceholder::Report(bool completed) {
    auto done = std::move(onDone_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // Report, even one made from inside the callback, then does nothing.
    onDone_ = nullptr;
    if (done) done(completed);
}

AdsPlaceholder* PlaceholderAdMediation::Current() const {
    Node* node = current_.Get();
    // A node marked as destroyed no longer counts, so the next ad need not wait for the reference
    // itself to clear.
    if (!node || node->IsDestroyed()) return nullptr;
    return node->GetComponent<AdsPlaceholder>();
}

void PlaceholderAdMediation::Initialize(std::function<void(bool ok)> done) {
    if (done) done(true);
}

std::vector<AdUnit> PlaceholderAdMediation::Units(AdFormat format) const {
    std::vector<AdUnit> out;
    for (const AdUnitSetup& u : setup_.units)
        if (u.unit.format == format) {
            out.push_back(u.unit);
            // Marks only the returned copy; the configured unit in setup_ keeps its own flag.
            if (format == AdFormat::Rewarded && rewardedHighCpm) out.back().is_high_cpm = true;
        }
    return out;
}

const AdUnitSetup* PlaceholderAdMediation::Find(const std::string& unitId) const {
    for (const AdUnitSetup& u : setup_.units)
        if (u.unit.id == unitId) return &u;
    return nullptr;
}

AdLoadState PlaceholderAdMediation::LoadState(const std::string& unitId) const {
    const AdUnitSetup* u = Find(unitId);
    if (!u) return {};
    AdLoadState state = u->state;
    // The unit's own flag, the fill switch and the outcome set for its format must all allow it;
    // any one of them makes the unit read as not loaded.
    state.loaded = state.loaded && fill && setup_.OutcomeOf(u->unit.format) != AdShowOutcome::Unavailable;
    return state;
}

bool PlaceholderAdMediation::CanShow(const std::string& unitId) const {
    // One ad at a time: a second request while one is on screen is refused.
    return LoadState(unitId).loaded && !Current();
}

void PlaceholderAdMediation::ShowInterstitial(const std::string& unitId, const std::string& placement,
                                              std::function<void(InterstitialOutcome)> onClosed) {
    if (!CanShow(unitId)) {
        if (onClosed) onClosed(InterstitialOutcome::NotShown);
        return;
    }
    LogShown("interstitial", placement);
    // Any setting but Placeholder opens no overlay and reports Closed before this call returns.
    if (setup_.interstitial != AdShowOutcome::Placeholder) {
        if (onClosed) onClosed(InterstitialOutcome::Closed);
        return;
    }
    // The completed flag is ignored: whether the overlay was closed by its button or destroyed, an
    // interstitial reports Closed.
    auto& ad = AdsPlaceholder::Show(
        scene_, AdsPlaceholder::Kind::Interstitial, seconds_,
        [onClosed = std::move(onClosed)](bool) {
            if (onClosed) onClosed(InterstitialOutcome::Closed);
        },
        texts);
    // Makes CanShow refuse further ads until this overlay's node is destroyed.
    current_ = &ad.GetNode();
}

void PlaceholderAdMediation::ShowRewarded(const std::string& unitId, const std::string& placement,
                                          std::function<void(RewardedOutcome)> onResult) {
    ShowRewardedOverlay(unitId, placement, AdFormat::Rewarded, std::move(onResult));
}

void PlaceholderAdMediation::ShowInterstitialAsRewarded(const std::string& unitId,
                                                        const std::string& placement,
                                                        std::function<void(RewardedOutcome)> onResult) {
    // The format selects the interstitial's preset outcome, but the overlay that opens is the
    // rewarded kind, with its Skip button and reward texts.
    ShowRewardedOverlay(unitId, placement, AdFormat::Interstitial, std::move(onResult));
}

void PlaceholderAdMediation::ShowRewardedOverlay(const std::string& unitId, const std::string& placement,
                                                 AdFormat format,
                                                 std::function<void(RewardedOutcome)> onResult) {
    if (!CanShow(unitId)) {
        if (onResult) onResult(RewardedOutcome::Unavailable);
        return;
    }
    LogShown(format == AdFormat::Rewarded ? "rewarded" : "interstitial-as-rewarded", placement);
    // Three of the outcomes answer within this call; only Placeholder goes on to the overlay,
    // where the player's choice decides the result.
    switch (setup_.OutcomeOf(format)) {
        case AdShowOutcome::Reward:
            if (onResult) onResult(RewardedOutcome::Rewarded);
            return;
        case AdShowOutcome::ClosedEarly:
            if (onResult) onResult(RewardedOutcome::NotRewarded);
            return;
        case AdShowOutcome::Unavailable:
            if (onResult) onResult(RewardedOutcome::Unavailable);
            return;
        case AdShowOutcome::Placeholder:
            break;
    }
    auto& ad = AdsPlaceholder::Show(
        scene_, AdsPlaceholder::Kind::Rewarded, seconds_,
        [onResult = std::move(onResult)](bool completed) {
            // Closing after the countdown earns the reward; skipping, or losing the overlay early,
            // does not.
            if (onResult) onResult(completed ? RewardedOutcome::Rewarded : RewardedOutcome::NotRewarded);
        },
        texts);
    current_ = &ad.GetNode();
}

void PlaceholderAdMediation::LogShown(const char* kind, const std::string& placement) const {
    // The log is optional; without one the ad is still shown, just not noted.
    if (log_) log_->Info(std::string("placeholder ") + kind + " ad for placement " + QuoteForLog(placement));
}

}  // namespace kestro::engine
