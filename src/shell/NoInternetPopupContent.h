#pragma once
// The no-internet popup and its request, which features raise with an explanation key and a callback:
//
//   CreateNoInternetPopupContent(registry, scenes);   // after the UI and shell contents
//   registry.Get<StringActionEvent>(no_internet_assets::OnNoInternet).Invoke("no_internet_opponent", done);
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

void CreateNoInternetPopupContent(AssetRegistry& registry, StartUpSceneLoader& scenes);

namespace no_internet_assets {
inline constexpr const char* OnNoInternet = "Event_OnNoInternet";
inline constexpr const char* PopupState = "UIState_NoInternetPopup";
}  // namespace no_internet_assets

namespace no_internet_nodes {
inline constexpr const char* Popup = "NoInternetPopup";
inline constexpr const char* Info = "Info";
inline constexpr const char* Ok = "NoInternetOk";
}  // namespace no_internet_nodes

}  // namespace kestro
