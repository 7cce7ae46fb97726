/*
 * Assembles the home screen under a canvas: background, title and tagline first, then the mode
 * buttons, the currency bar and the version, and last the arrival queue. The queue's components
 * sit together on one child node: a gate that limits popups, and the triggers that may show one
 * during a visit. The screen and the gate are given the same priorities record and the same ready
 * event, so ordering and gating follow one configuration.
 */
#include "shell/HomeScreen.h"

#include "economy/CurrencyBar.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/UIContent.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/TimeController.h"
#include "match/MatchContent.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/UI_OfferHomeTrigger.h"
#include "shell/HomeModeContent.h"
#include "shell/HomeTriggerWithPromise.h"
#include "shell/HomeViewsController.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/UI_HomeScreenKestro.h"

namespace kestro {

namespace {

// The arrival queue: the gate, and the chain of arrival triggers in authored order (the home screen
// reorders it by the remote priorities at each visit).
void BuildArrivalQueue(UI_HomeScreenKestro& screen, AssetRegistry& registry) {
    auto& views = registry.Get<HomeScreenViewsPriorities_Configurable>(assets::HomeScreenViewsPriorities);
    auto& ready = registry.Get<SimpleEvent>(assets::HomeViewsControllerReady);
    screen._lastPlayedDate = &registry.Get<DateTimeVariable>(assets::LastPlayedDate);
    screen._globalInputBlocked = &registry.FindOrCreate<ProcessesVariable>(assets::Processes);
    screen._viewsPrioritiesConfigurable = &views;
    screen._homeViewsControllerReady = &ready;
    screen._matchCompletedTriggersActive = &registry.Get<BoolVariable>(match_assets::MatchCompletedTriggersActive);
    screen._timeController = registry.Find<TimeController>(assets::TimeController);

    engine::Node& node = screen.content->AddChild("ArrivalQueue");
    // Both triggers that get a pointer to this gate draw on its single count, so a popup from one
    // uses up the visit's limit for the other.
    auto& gate = node.AddComponent<HomeViewsController>();
    gate._viewsPrioritiesConfigurable = &views;
    gate._homeViewsControllerReady = &ready;

    auto& freeDice = node.AddComponent<UIHomeFreeDiceViewTrigger>();
    freeDice._homeViewsController = &gate;
    // The trigger passes straight on while this flag is false and lowers it before asking for the
    // popup, so raising it once gives at most one request.
    freeDice._willShowFreeDicePopup = &registry.FindOrCreate<BoolVariable>(assets::WillShowFreeDicePopup);
    freeDice._onShowFreeDicePopup = &registry.Get<FreeDicePopupEvent>(assets::OnShowFreeDicePopup);
    auto& subscription = node.AddComponent<HomeTriggerWithPromise>();
    subscription._homeViewsController = &gate;
    subscription._tryShowHomePopup = &registry.FindOrCreate<AwaitableBoolPromise>(assets::SubscriptionPackHomeTrigger);
    auto& daily = node.AddComponent<UI_DailyOfferTrigger>();
    auto& cascading = node.AddComponent<UI_CascadingOfferPopupTrigger>();
    auto& coupon = node.AddComponent<UI_CouponPopupTrigger>();

    // The names are matched with the keys of ViewPriorities in the remote record, such as
    // "free_dice" and "daily_offer", so a rename here needs the same rename there.
    auto& chain = screen._awaitableTriggers.triggers;
    chain.push_back({"daily_offer", false, nullptr, &daily});
    chain.push_back({"cascading_offer", false, nullptr, &cascading});
    chain.push_back({"coupon", false, nullptr, &coupon});
    chain.push_back({"subscription_claim", false, nullptr, &subscription});
    chain.push_back({"free_dice", false, nullptr, &freeDice});
}

}  // namespace

UIBehaviour& HomeScreen::Build(engine::Node& canvas, AssetRegistry& registry, UISystem& ui, UIState& home,
                               TransitionBase* transition, const std::string& appVersion) {
    auto& screen = AddScreen<UI_HomeScreenKestro>(canvas, "HomeScreen", ui, {&home}, transition);
    engine::Node& content = *screen.content;
    shell::AddPanel(content, "Background", {0.05f, 0.30f, 0.19f, 1});
    shell::AddLabel(content, "Title", "Kestro", 620, 170, true, {1.0f, 0.84f, 0.3f, 1});
    // The label starts empty; its text comes from the "home_tagline" localization key.
    shell::Localize(shell::AddLabel(content, "Tagline", "", 480, 50),
                    registry.Find<LocalizationSystem>(assets::Localization), "home_tagline");

    BuildHomeModeButtons(content, registry);
    CurrencyBar::Build(content, registry);

    // Above the navigation bar.
    engine::Text& version = shell::AddLabel(content, "Version", "", -770, 36, false, {1, 1, 1, 0.6f});
    version.GetNode().AddComponent<UI_VersionText>().appVersion = appVersion;
    // Needs the screen's content node, which AddScreen has provided by now, as the queue's node is
    // added beneath it.
    BuildArrivalQueue(screen, registry);
    return screen;
}

}  // namespace kestro
