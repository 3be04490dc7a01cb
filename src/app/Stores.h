#pragma once

#include <string_view>

#include "framework/platform/KXUtils.h"

namespace tavvy {

// The stores and channels that have rules of their own, by the names that the host reports.
inline constexpr std::string_view kStoreChinaTelecom = "China_Telecom";
inline constexpr std::string_view kStoreGooglePlay = "GOOGLE_PLAY";
inline constexpr std::string_view kStoreHuaweiGame = "HUAWEI_GAME";
inline constexpr std::string_view kStoreHuaweiInTouch = "Huawei_InTouch";
inline constexpr std::string_view kStoreM4399 = "M4399";
inline constexpr std::string_view kStoreOppo = "Oppo";
inline constexpr std::string_view kStoreVivo = "VIVO";
inline constexpr std::string_view kStoreYunOs = "YunOS";
inline constexpr std::string_view kChannelHuawei = "HUAWEI";
inline constexpr std::string_view kChannelToutiao = "TOUTIAO";

inline constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";

/// Whether the game came from any of these stores.
template <class... Names>
bool isFromStore(Names... stores) {
    const std::string store = KXUtils::getPlatformStoreName();
    return ((store == stores) || ...);
}

inline bool storeAllowsInfoButton() {
    return !isFromStore(kStoreHuaweiInTouch, kStoreChinaTelecom, kStoreM4399, kStoreVivo, kStoreHuaweiGame);
}

}  // namespace tavvy
