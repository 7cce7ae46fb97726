/*
 * Shows or hides a registered layout node, and switches the solo and opponent boards as opposites,
 * skipping a null one.
 */
#include "match/LayoutContainerReference.h"

#include "engine/scene/Node.h"

namespace kestro {

void LayoutContainerReference::SetActive(bool active) {
    if (objectReference) objectReference->SetActive(active);
}

void ShowLayouts(LayoutContainerReference* solo, LayoutContainerReference* opponent, bool showSolo) {
    if (solo) solo->SetActive(showSolo);
    if (opponent) opponent->SetActive(!showSolo);
}

}  // namespace kestro
