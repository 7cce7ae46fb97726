/*
 * Builds the purchase sheet as an overlay canvas and turns a button click, or the sheet's
 * destruction, into one outcome. That outcome runs the closure made in PlaceholderStore::Purchase,
 * which passes it to Resolve for the ledger entry and the posted answer. Choose and OnDestroy
 * share the stored callback, and whichever comes first empties it, so the other has nothing left
 * to call.
 */
#include "engine/StorePlaceholder.h"

#include "engine/EngineLog.h"
#include "engine/PlaceholderWidgets.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

namespace {

// An unknown key comes back as its own text.
std::string_view EnglishText(std::string_view key) {
    if (key == StorePlaceholder::kTitle) return "Store";
    if (key == StorePlaceholder::kBuy) return "Buy";
    if (key == StorePlaceholder::kCancel) return "Cancel";
    if (key == StorePlaceholder::kTestFail) return "Tester: payment fails";
    if (key == StorePlaceholder::kTestPending) return "Tester: payment pending";
    return key;
}

// Keeps the buttons' click connections for the sheet's life.
class SheetConnections : public Component {
  public:
    // A subscription ends when its handle is destroyed, so the handles must be stored beyond Show.
    // On the root node they live alongside the sheet that the click handlers refer to.
    Subscription buy, cancel, fail, pending;
    bool WantsUpdate() const override { return false; }
};

}  // namespace

StorePlaceholder& StorePlaceholder::Show(Scene& scene, const std::string& productId, const std::string& price,
                                         std::function<void(PurchaseOutcome)> onDone,
                                         const PlaceholderTexts& texts) {
    // The default `texts` is an empty function, and calling that would throw, hence the test.
    auto textOf = [&texts](const char* key) {
        return PlaceholderText(texts ? texts(key) : std::string(), key, EnglishText(key));
    };
    Node& root = scene.CreateCanvas("StorePlaceholder", kSortingOrder);
    // The game blocks its own input while it waits for the store; the sheet's buttons must still work.
    root.GetComponent<Canvas>()->platformOverlay = true;
    Node& panel = root.AddChild("Panel");
    panel.rect.Stretch();
    auto& dark = panel.AddComponent<Image>();
    dark.color = {0.05f, 0.07f, 0.1f, 0.96f};
    dark.raycastTarget = true;

    auto& sheet = root.AddComponent<StorePlaceholder>();
    sheet.onDone_ = std::move(onDone);
    PlaceholderLabel(PlaceholderAnchored(panel, "Title", {0.5f, 0.5f}, {900, 120}, {0, 420}), textOf(kTitle),
                     80);
    PlaceholderLabel(PlaceholderAnchored(panel, "Product", {0.5f, 0.5f}, {900, 70}, {0, 260}), productId, 44);
    PlaceholderLabel(PlaceholderAnchored(panel, "Price", {0.5f, 0.5f}, {900, 90}, {0, 160}), price, 64);

    auto& links = root.AddComponent<SheetConnections>();
    // Places a button `y` units from the panel's centre and stores its click handle in `link`.
    // Buttons are 120 high: centres at -20 and -170 leave a gap of 30, while -170 to -380 leaves
    // 90, setting the tester buttons apart.
    auto add = [&](const char* name, const char* key, float y, Color color, PurchaseOutcome outcome,
                   Subscription& link) {
        Node& node = PlaceholderAnchored(panel, name, {0.5f, 0.5f}, {640, 120}, {0, y});
        Button& button = PlaceholderButton(node, textOf(key), 44, color);
        link = button.onClick.Add([&sheet, outcome] { sheet.Choose(outcome); });
        return &button;
    };
    sheet.buyButton =
        add("BuyButton", kBuy, -20, {0.2f, 0.55f, 0.3f, 1}, PurchaseOutcome::Confirmed, links.buy);
    sheet.cancelButton =
        add("CancelButton", kCancel, -170, {0.3f, 0.3f, 0.35f, 1}, PurchaseOutcome::Cancelled, links.cancel);
    sheet.failButton =
        add("TestFailButton", kTestFail, -380, {0.45f, 0.2f, 0.2f, 1}, PurchaseOutcome::Failed, links.fail);
    sheet.pendingButton = add("TestPendingButton", kTestPending, -530, {0.45f, 0.38f, 0.15f, 1},
                              PurchaseOutcome::Pending, links.pending);
    return sheet;
}

// The flag makes a second click do nothing while the sheet is going away. The callback is taken
// out before the node is destroyed, so OnDestroy does not add a cancelled answer to the chosen
// one.
void StorePlaceholder::Choose(PurchaseOutcome outcome) {
    if (closing_) return;
    closing_ = true;
    auto done = std::move(onDone_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onDone_ = nullptr;
    if (done) done(outcome);
    if (Scene* scene = GetScene()) scene->Destroy(GetNode());
}

void StorePlaceholder::OnDestroy() {
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done(PurchaseOutcome::Cancelled);
}

// A node already marked destroyed counts as no sheet, even if the reference still finds it.
StorePlaceholder* PlaceholderStore::Current() const {
    Node* node = current_.Get();
    if (!node || node->IsDestroyed()) return nullptr;
    return node->GetComponent<StorePlaceholder>();
}

void PlaceholderStore::Purchase(const std::string& productId,
                                std::function<void(const PurchaseResult&)> onResult) {
    // One sheet at a time; an unknown product is refused without one.
    if (Current() || PriceText(productId).empty()) {
        // A request made while a sheet is open fails at once and leaves that sheet and its
        // purchase alone.
        Resolve(productId, PurchaseOutcome::Failed, std::move(onResult));
        return;
    }
    // The closure outlives this call, so it owns copies of the id and the callback. It is mutable
    // so that the callback can be moved out, which is enough because the sheet runs it once.
    auto& sheet = StorePlaceholder::Show(
        scene_, productId, PriceText(productId),
        [this, productId, onResult = std::move(onResult)](PurchaseOutcome outcome) mutable {
            Resolve(productId, outcome, std::move(onResult));
        },
        texts);
    current_ = &sheet.GetNode();
}

}  // namespace kestro::engine
