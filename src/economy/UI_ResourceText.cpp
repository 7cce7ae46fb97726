/*
 * Writes a currency's display value into a label, subscribing before the first read so that no
 * change falls between the two.
 */
#include "economy/UI_ResourceText.h"

#include <string>

#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"

namespace kestro {

void UI_ResourceText::OnEnable() {
    sub_ = _resourcesCollectionHandler->SubscribeDisplayValueChanged(*_resource, [this](int v) { Show(v); });
    Show(_resourcesCollectionHandler->GetDisplayValue(*_resource));
}

void UI_ResourceText::Show(int value) {
    _text->SetText(std::to_string(value));
}

}  // namespace kestro
