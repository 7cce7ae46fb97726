/*
 * Turns the catalogue document into an ordered list of skins and answers questions about them and
 * about what the player owns. Initialize runs BuildDiceCatalogue, indexes the result, adds the
 * free regular skins to the owned list and then repairs the equipped skin, each step relying on
 * the one before. Most lookups go through GetDiceInfo, which finds an address by way of index_, so
 * the index has to follow any change of `catalogue`. The balance report waits for the main-systems
 * event, to which the handler subscribes while it is enabled.
 */
#include "economy/DiceCollectionHandler.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "economy/DiceSkinPainter.h"
#include "events/RetentionCalendarSystem.h"
#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"

namespace kestro {

namespace {

// Localization keys stay short; a long or odd one is a broken document, not a name.
constexpr size_t kMaxNameLength = 128;

// An empty name passes; a space is the lowest character allowed and a tilde the highest.
bool UsableName(const std::string& name) {
    if (name.size() > kMaxNameLength) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Example: Dice/3 at 0 coins comes before Dice/1 at 500, and a special Dice/2 at 0 comes after
// both. Ids are compared as numbers, so at equal price Dice/9 precedes Dice/10, which comparing
// the texts would reverse.
bool Before(const DiceInfo& a, const DiceInfo& b) {
    if (a.IsSpecialDice() != b.IsSpecialDice()) return !a.IsSpecialDice();
    if (a.coins != b.coins) return a.coins < b.coins;
    // Addresses outside the format (a hand-made list) go last.
    return uint32_t(DiceCollectionHandler::GetDiceId(a.address)) <
           uint32_t(DiceCollectionHandler::GetDiceId(b.address));
}

}  // namespace

// The first flag set decides the label, with tournament ahead of the rest. A generic special skin
// has no event to name, so its own name is shown.
std::string DiceInfo::GetSpecialDiceName(LocalizationSystem& localization) const {
    if (isTournamentDice) return localization.Localize("tournament", TextCase::UPPERCASE);
    if (isEpicRaceDice) return localization.Localize("epic_race", TextCase::UPPERCASE);
    if (isJigsawDice) return localization.Localize("pack_jigsaw", TextCase::UPPERCASE);
    if (isRetentionCalendar) return localization.Localize("daily_calendar", TextCase::AsIs);
    if (isSpecialGeneric) return localization.Localize(name, TextCase::UPPERCASE);
    return {};
}

// Entries are checked in document order and sorted afterwards, so the first usable entry of a
// repeated id is the one kept, whatever the prices. The numbers in the warnings are positions in
// `entries`, which can be lower than those in the document if reading has already left some out.
DiceCatalogue BuildDiceCatalogue(const std::vector<DiceData>& entries) {
    DiceCatalogue out;
    out.order.reserve(entries.size());
    std::unordered_set<int> ids;
    ids.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const DiceData& e = entries[i];
        auto id = DiceCollectionHandler::DiceId(e.a);
        auto leftOut = [&](const std::string& why) {
            out.warnings.push_back("skin " + std::to_string(i) + " left out: " + why);
        };
        if (!id) {
            leftOut("its address is not \"Dice/\" and a decimal id");
            continue;
        }
        if (e.c < 0) {
            leftOut("a negative price");
            continue;
        }
        if (!UsableName(e.n)) {
            leftOut("its name is not a short printable key");
            continue;
        }
        // Must stay the last check, as it claims the id: a Dice/7 refused for a negative price
        // does not block a good Dice/7 further down.
        if (!ids.insert(*id).second) {
            leftOut("Dice/" + std::to_string(*id) + " is listed before");
            continue;
        }
        // The address is written again from the parsed id, never carried over as it was sent.
        out.order.push_back({DiceCollectionHandler::GetDiceAddressById(*id), e.n, e.c, e.isTournamentDice,
                             e.isEpicRaceDice, e.isJigsawDice, e.isRetentionCalendar, e.isSpecialGeneric});
    }
    std::stable_sort(out.order.begin(), out.order.end(), Before);
    return out;
}

void DiceCollectionHandler::OnEnable() {
    QuellorySystem::OnEnable();
    // The callback holds `this`, so OnDisable resets the subscription.
    mainInitSub_ = _onMainSystemsInitialized->Subscribe([this] { ReportCollectionBalance(); });
}

void DiceCollectionHandler::OnDisable() {
    mainInitSub_.Reset();
    QuellorySystem::OnDisable();
}

void DiceCollectionHandler::Initialize() {
    QuellorySystem::Initialize();
    // The document is read here and nowhere else in the handler; a catalogue value arriving later
    // has no effect until Initialize runs again.
    DiceCatalogue built = BuildDiceCatalogue(_diceCollectionVariableConfigurable->Value().d);
    if (IsRegistered())
        for (const std::string& w : built.warnings)
            Context().logging.Kestro().Log([w] { return "Dice catalogue: " + w; }, LogSeverity::Warning);
    catalogue = std::move(built.order);
    // Has to follow the new catalogue directly, since the ownership and repair steps below look
    // skins up.
    Reindex();
    previews_.clear();

    // Free regular skins are the player's at every start; not a change to save or announce.
    auto& owned = _unlockedDice->MutableValue();
    // Seeded with the saved list, so a free skin that is already owned is not appended again at
    // the next start.
    std::unordered_set<std::string> had(owned.begin(), owned.end());
    for (const DiceInfo& info : catalogue)
        if (info.coins == 0 && !info.IsSpecialDice() && had.insert(info.address).second)
            owned.push_back(info.address);

    // Comes after the free skins are added, so they can serve as a replacement. Example: with
    // Dice/17 equipped but no longer listed and Dice/17 and Dice/3 owned, Dice/3 is equipped.
    // DefaultDice is the last resort and is set even if the catalogue does not list it.
    if (!ContainsDice(_selectedDice->Value())) {
        std::string repaired = DefaultDice;
        for (const std::string& address : owned)
            if (ContainsDice(address)) {
                repaired = address;
                break;
            }
        _selectedDice->SetValue(repaired);
    }
    MarkInitialized();
}

std::string DiceCollectionHandler::GetDiceAddressByIndex(int index) const {
    if (index < 0 || index >= DiceCount()) return {};
    return catalogue[size_t(index)].address;
}

// Any id is spelled out unchecked: -1 gives "Dice/-1", which DiceId refuses.
std::string DiceCollectionHandler::GetDiceAddressById(int id) {
    return AddressPrefix + std::to_string(id);
}

void DiceCollectionHandler::Reindex() const {
    index_.clear();
    index_.reserve(catalogue.size());
    // Holds positions, not pointers, so reordering the catalogue makes the entries wrong until the
    // next Reindex. emplace keeps the first of a repeated address.
    for (size_t i = 0; i < catalogue.size(); ++i) index_.emplace(catalogue[i].address, i);
}

const DiceInfo* DiceCollectionHandler::GetDiceInfo(const std::string& address) const {
    // A list given by hand is indexed at its first lookup.
    if (index_.size() != catalogue.size()) Reindex();
    auto it = index_.find(address);
    // The size test above misses a list exchanged for another of equal length, so the address at
    // the stored position is compared as well; a stale position then gives null instead of a
    // different skin. The pointer returned lasts until `catalogue` is changed.
    if (it == index_.end() || it->second >= catalogue.size() || catalogue[it->second].address != address)
        return nullptr;
    return &catalogue[it->second];
}

// Calendar and generic special skins have no tab of their own and land in Regular. With several
// flags set, epic race wins over jigsaw and jigsaw over tournament.
CollectionTab DiceCollectionHandler::GetTabForDice(const std::string& address) const {
    const DiceInfo* info = GetDiceInfo(address);
    if (!info) return CollectionTab::Regular;
    if (info->isEpicRaceDice) return CollectionTab::EpicRace;
    if (info->isJigsawDice) return CollectionTab::JigSaw;
    if (info->isTournamentDice) return CollectionTab::Tournament;
    return CollectionTab::Regular;
}

int DiceCollectionHandler::GetAmountOfUnlockedDiceByTab(CollectionTab tab) const {
    // A set, because the saved list may repeat an address: with Dice/0 twice and an unlisted
    // Dice/99, the Regular count is 1 if Dice/0 is regular.
    std::unordered_set<std::string> counted;
    for (const std::string& address : _unlockedDice->Value())
        if (ContainsDice(address) && GetTabForDice(address) == tab) counted.insert(address);
    return int(counted.size());
}

// Uses the same tab rule as the unlocked count, so a skin falls under exactly one tab and the four
// totals add up to DiceCount().
int DiceCollectionHandler::GetTotalAmountOfDiceByTab(CollectionTab tab) const {
    return int(std::count_if(catalogue.begin(), catalogue.end(),
                             [&](const DiceInfo& info) { return GetTabForDice(info.address) == tab; }));
}

int DiceCollectionHandler::UnlockedListedCount() const {
    std::unordered_set<std::string> counted;
    for (const std::string& address : _unlockedDice->Value())
        if (ContainsDice(address)) counted.insert(address);
    return int(counted.size());
}

std::shared_ptr<const engine::ImageData> DiceCollectionHandler::GetDicePreviewById(int id) const {
    if (id < 0 || !ContainsDice(GetDiceAddressById(id))) return nullptr;
    // Makes an empty slot on first use, filled once and shared by later calls. The check above
    // keeps unlisted ids out of the map.
    auto& preview = previews_[id];
    if (!preview) preview = std::make_shared<const engine::ImageData>(DiceSkinPainter::Preview(id));
    return preview;
}

std::shared_ptr<const engine::ImageData> DiceCollectionHandler::GetDicePreview(
    const std::string& address) const {
    auto id = DiceId(address);
    return id ? GetDicePreviewById(*id) : nullptr;
}

bool DiceCollectionHandler::HasDice(const std::string& address) const {
    const auto& owned = _unlockedDice->Value();
    return std::find(owned.begin(), owned.end(), address) != owned.end();
}

void DiceCollectionHandler::UnlockDice(int id) {
    const std::string address = GetDiceAddressById(id);
    if (!ContainsDice(address) || HasDice(address)) return;
    _unlockedDice->MutableValue().push_back(address);
    // A reward is saved at once, unlike the free skins that Initialize adds again at each start.
    _unlockedDice->ForceSerialize();
}

bool DiceCollectionHandler::IsSpecialDice(const std::string& address) const {
    const DiceInfo* info = GetDiceInfo(address);
    if (!info) return false;
    // Without an event flag the generic one decides alone.
    if (!info->isTournamentDice && !info->isEpicRaceDice && !info->isJigsawDice && !info->isRetentionCalendar)
        return info->isSpecialGeneric;
    // Once the calendar has ended this gives false whatever other flags the skin carries.
    // DiceInfo::IsSpecialDice ignores the calendar, so the skin keeps its place among the special
    // ones and is not given away as a free regular one.
    if (info->isRetentionCalendar && _retentionCalendarSystem->IsEnded()) return false;
    return true;
}

// Because an id has a single spelling, comparing addresses as text is the same as comparing ids.
// "Dice/0" gives 0, while "Dice/", "Dice/07" and "Dice/+7" give none.
std::optional<int> DiceCollectionHandler::DiceId(const std::string& address) {
    const std::string_view prefix = AddressPrefix;
    if (address.size() <= prefix.size() || address.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string_view digits = std::string_view(address).substr(prefix.size());
    // One spelling per id: no sign, no leading zero, at most ten digits and within 32 bits.
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    // Ten digits reach at most 9999999999, which fits 64 bits, so the sum cannot overflow before
    // the limit is tested; 2147483648 is then refused.
    int64_t id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (id > INT32_MAX) return std::nullopt;
    return int(id);
}

void DiceCollectionHandler::SortCatalogue() {
    std::stable_sort(catalogue.begin(), catalogue.end(), Before);
    // Sorting moves the skins, so the stored positions have to be rebuilt.
    Reindex();
}

void DiceCollectionHandler::ReportCollectionBalance() {
    auto tab = [this](const char* unlocked, const char* total, CollectionTab t) {
        return std::pair{Parameter(unlocked, GetAmountOfUnlockedDiceByTab(t)),
                         Parameter(total, GetTotalAmountOfDiceByTab(t))};
    };
    std::vector<Parameter> params;
    params.emplace_back("level", _currentLevel->Value());
    // Equals the sum of the four unlocked amounts below, as both count listed addresses once.
    params.emplace_back("total_unlocked_amount", UnlockedListedCount());
    for (auto [u, t] :
         {tab("regular_unlocked_amount", "regular_total_amount", CollectionTab::Regular),
          tab("epic_race_unlocked_amount", "epic_race_total_amount", CollectionTab::EpicRace),
          tab("jigsaw_unlocked_amount", "jigsaw_total_amount", CollectionTab::JigSaw),
          tab("tournament_unlocked_amount", "tournament_total_amount", CollectionTab::Tournament)}) {
        params.push_back(u);
        params.push_back(t);
    }
    CustomAnalyticsShortcuts::LogEvent(Context().facade, "collection_balance", std::move(params));
}

}  // namespace kestro
