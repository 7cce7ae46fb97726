/*
 * Shows either the solo or the opponent layout, following a shared layout variable.
 */
#include "match/ui/UI_MatchLayouts.h"

namespace kestro {

void UI_MatchLayouts::OnEnable() {
    if (_activeLayout) layoutSub_ = _activeLayout->Subscribe([this] { Refresh(); });
    // Catches up with any change made while this was disabled and unsubscribed.
    Refresh();
}

void UI_MatchLayouts::OnDisable() {
    layoutSub_.Reset();
}

void UI_MatchLayouts::Refresh() {
    const MatchLayout layout = _activeLayout->Value();
    // None leaves both layouts as they were.
    if (layout == MatchLayout::None) return;
    _soloLayout->SetActive(layout == MatchLayout::Solo);
    _opponentLayout->SetActive(layout == MatchLayout::Opponent);
}

}  // namespace kestro
