#include "engine/AdsPlaceholder.h"

#include <cmath>

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

namespace {

Node& Anchored(Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    Node& n = parent.AddChild(name);
    n.rect.anchorMin = n.rect.anchorMax = anchor;
    n.rect.pivot = anchor;
    n.rect.sizeDelta = size;
    n.rect.anchoredPosition = position;
    return n;
}

Text& Label(Node& node, const std::string& text, float size) {
    auto& t = node.AddComponent<Text>();
    t.SetText(text);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = Color::White();
    t.raycastTarget = false;
    return t;
}

Button& TextButton(Node& node, const std::string& text, float size, Color background) {
    auto& image = node.AddComponent<Image>();
    image.color = background;
    auto& button = node.AddComponent<Button>();
    button.targetGraphic = &image;
    button.colorTint = true;
    Node& label = node.AddChild("Label");
    label.rect.Stretch();
    Label(label, text, size);
    return button;
}

// Keeps the buttons' click connections for the overlay's life.
class PlaceholderConnections : public Component {
  public:
    Subscription close, skip;
    bool WantsUpdate() const override { return false; }
};

}  // namespace

AdsPlaceholder& AdsPlaceholder::Show(Scene& scene, Kind kind, const std::string& placement, double seconds,
                                     std::function<void(bool completed)> onDone) {
    Node& root = scene.CreateCanvas("AdPlaceholder", kSortingOrder);
    // The game blocks its own input while an ad runs; the ad's buttons must still close it.
    root.GetComponent<Canvas>()->platformOverlay = true;
    auto& panel = root.AddChild("Panel");
    panel.rect.Stretch();
    auto& dark = panel.AddComponent<Image>();
    dark.color = {0.06f, 0.06f, 0.09f, 0.97f};
    dark.raycastTarget = true;  // nothing below can be touched while the ad is on screen

    Label(Anchored(panel, "Title", {0.5f, 0.5f}, {900, 140}, {0, 120}), "Advertisement", 96);
    Label(Anchored(panel, "Placement", {0.5f, 0.5f}, {900, 60}, {0, 20}), placement, 36);
    Text& countdown = Label(Anchored(panel, "Countdown", {0.5f, 0.5f}, {900, 60}, {0, -60}), "", 40);

    auto& ad = root.AddComponent<AdsPlaceholder>();
    ad.kind = kind;
    ad.seconds = seconds;
    ad.onDone_ = std::move(onDone);
    ad.countdown = &countdown;
    auto& links = root.AddComponent<PlaceholderConnections>();

    Node& close = Anchored(panel, "CloseButton", {1, 1}, {140, 140}, {-40, -40});
    ad.closeButton = &TextButton(close, "X", 72, {0.25f, 0.25f, 0.3f, 1});
    ad.closeButton->interactable = seconds <= 0;
    links.close = ad.closeButton->onClick.Add([&ad] { ad.Close(true); });
    if (kind == Kind::Rewarded) {
        Node& skip = Anchored(panel, "SkipButton", {0.5f, 0}, {600, 120}, {0, 120});
        ad.skipButton = &TextButton(skip, "Skip (no reward)", 40, {0.35f, 0.2f, 0.2f, 1});
        links.skip = ad.skipButton->onClick.Add([&ad] { ad.Close(false); });
    }
    ad.RefreshCountdown();
    return ad;
}

void AdsPlaceholder::Update() {
    if (closing_) return;
    Scene* scene = GetScene();
    if (!scene) return;
    elapsed_ += scene->Loop().UnscaledDeltaTime();
    if (closeButton) closeButton->interactable = CanClose();
    RefreshCountdown();
}

void AdsPlaceholder::RefreshCountdown() {
    if (!countdown) return;
    if (CanClose()) {
        countdown->SetText(kind == Kind::Rewarded ? "Reward earned: close the ad" : "You can close the ad");
        return;
    }
    int left = int(std::ceil(seconds - elapsed_));
    countdown->SetText((kind == Kind::Rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s");
}

void AdsPlaceholder::Close(bool completed) {
    if (closing_) return;
    if (completed && !CanClose()) return;  // a view is complete only once its time is up
    closing_ = true;
    Report(completed);
    if (Scene* scene = GetScene()) scene->Destroy(GetNode());
}

void AdsPlaceholder::OnDestroy() {
    Report(false);
}

void AdsPlaceholder::Report(bool completed) {
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done(completed);
}

AdsPlaceholder* PlaceholderAdMediation::Current() const {
    Node* node = current_.Get();
    if (!node || node->IsDestroyed()) return nullptr;
    return node->GetComponent<AdsPlaceholder>();
}

void PlaceholderAdMediation::Initialize(std::function<void(bool ok)> done) {
    if (done) done(true);
}

std::vector<AdUnit> PlaceholderAdMediation::Units(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return {AdUnit{kInterstitialUnit, AdFormat::Interstitial, false}};
        case AdFormat::Rewarded:
            return {AdUnit{kRewardedUnit, AdFormat::Rewarded, false}};
        case AdFormat::Banner:
            return {};
    }
    return {};
}

AdLoadState PlaceholderAdMediation::LoadState(const std::string& unitId) const {
    bool known = unitId == kInterstitialUnit || unitId == kRewardedUnit;
    return AdLoadState{known && fill, 0.01, "placeholder"};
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
    auto& ad = AdsPlaceholder::Show(scene_, AdsPlaceholder::Kind::Interstitial, placement, seconds_,
                                    [onClosed = std::move(onClosed)](bool) {
                                        if (onClosed) onClosed(InterstitialOutcome::Closed);
                                    });
    current_ = &ad.GetNode();
}

void PlaceholderAdMediation::ShowRewarded(const std::string& unitId, const std::string& placement,
                                          std::function<void(RewardedOutcome)> onResult) {
    if (!CanShow(unitId)) {
        if (onResult) onResult(RewardedOutcome::Unavailable);
        return;
    }
    auto& ad = AdsPlaceholder::Show(
        scene_, AdsPlaceholder::Kind::Rewarded, placement, seconds_,
        [onResult = std::move(onResult)](bool completed) {
            if (onResult) onResult(completed ? RewardedOutcome::Rewarded : RewardedOutcome::NotRewarded);
        });
    current_ = &ad.GetNode();
}

}  // namespace kestro::engine
