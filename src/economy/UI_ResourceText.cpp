#include "economy/UI_ResourceText.h"

#include <string>

#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "foundation/FailSoft.h"

namespace kestro {

void UI_ResourceText::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_resource || !_resourcesCollectionHandler || !_text, *this)) return;
    sub_ = _resourcesCollectionHandler->SubscribeDisplayValueChanged(*_resource, [this](int v) { Show(v); });
    Show(_resourcesCollectionHandler->GetDisplayValue(*_resource));
}

void UI_ResourceText::Show(int value) {
    _text->SetText(std::to_string(value));
}

}  // namespace kestro
