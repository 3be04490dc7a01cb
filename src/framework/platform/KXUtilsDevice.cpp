/*
 * Answers questions about the device, the installation and Android permissions, mostly by querying
 * the host with callaction_retstr and reading its text. start() opens a session and records the
 * run in Settings; end() drops the cached answers and resets the other parts of KXUtils, so that a
 * new start() begins afresh. The device type is fetched once and the model checks are derived from
 * it. These should first be called with the host already set, since some keep their first result
 * until end().
 */
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/KXUtilsTimer.h"
#include "framework/platform/TRToolbar.h"

namespace tavvy {

using namespace bridge;

namespace {

constexpr const char* kInstallRunKey = "isFirstRunAfterInstall2";
constexpr const char* kFirstRunKey = "isFirstRunAfterInstall";
constexpr const char* kNewNativeVersionKey = "IsNewTavroAndroidNativeVersion";

bool s_started = false;
std::string s_installationFault;
std::string s_deviceType;
// Empty means not yet worked out. All three derive from s_deviceType, so they must be cleared
// together with it.
std::optional<bool> s_isIPhone5;
std::optional<bool> s_isLowPerformanceDevice;
std::optional<bool> s_isIosLowPerformanceDevice;

bool isOldestIosDevice(const std::string& type) { return type == "iPhone" || type == "iPad1"; }

}  // namespace

void KXUtils::start() {
    // A second call without end() between them does nothing, otherwise one session would count as
    // two runs.
    if (std::exchange(s_started, true)) return;
    KXUtilsTimer::instance();
    Settings& settings = Settings::instance();
    // Each start clears one key. The first start after an install clears kInstallRunKey, so
    // isFirstRunAfterInstall() stays true for that whole run; the second start clears
    // kFirstRunKey. Code that needs isInstallRun() to be true has to ask before start().
    settings.setBool(isInstallRun() ? kInstallRunKey : kFirstRunKey, false);
    settings.flush();
}

void KXUtils::end() {
    s_started = false;
    s_installationFault.clear();
    s_deviceType.clear();
    s_isIPhone5 = s_isLowPerformanceDevice = s_isIosLowPerformanceDevice = std::nullopt;
    resetBridge();
    resetSound();
    resetAds();
    resetClickThrottle();
    releaseLastScreenShot();
    TRToolbar::resetKeys();
}

// Keeps the message for getInstallationFault() and then ends the director. The text has to be read
// before KXUtils::end(), which clears it.
void KXUtils::stopForBrokenInstallation(const std::string& file) {
    s_installationFault = "The game's file " + file + " is missing or damaged. Please install the game again.";
    logError("%s", s_installationFault.c_str());
    Director::instance().end();
}

const std::string& KXUtils::getInstallationFault() { return s_installationFault; }

bool KXUtils::isFirstRunAfterInstall() { return Settings::instance().getBool(kFirstRunKey, true); }

bool KXUtils::isInstallRun() { return Settings::instance().getBool(kInstallRunKey, true); }

void KXUtils::setTavroNativeAndroidVersion(int version) {
    // Only a yes is stored. Any other answer leaves the setting as it was, so once set to 1 it
    // stays on in later runs.
    if (callaction_retstr(KX_ACTION_IS_NATIVE_VERSION, std::to_string(version)) == kYes) {
        Settings::instance().setInt(kNewNativeVersionKey, 1);
    }
}

bool KXUtils::isUseNewAndroidAdRule() { return Settings::instance().getInt(kNewNativeVersionKey) == 1; }

bool KXUtils::isNetworkAvailable() { return callaction_retstr(KX_ACTION_IS_NETWORK_AVAILABLE) == kYes; }

bool KXUtils::isWifiNetworkAvailable() { return callaction_retstr(KX_ACTION_IS_WIFI_AVAILABLE) == kYes; }

const std::string& KXUtils::getDeviceType() {
    // An empty answer isn't kept as final: the next call asks again.
    if (s_deviceType.empty()) s_deviceType = callaction_retstr(KX_ACTION_GET_DEVICE_TYPE);
    return s_deviceType;
}

bool KXUtils::isIPhone5() {
    // The result is kept even if the type was still empty, so a check made too early stays false
    // until end().
    if (!s_isIPhone5) s_isIPhone5 = getDeviceType() == "iPhone5";
    return *s_isIPhone5;
}

// A prefix test, so "iPhone5" counts as well, while isLowPerformanceDevice takes only the exact
// "iPhone".
bool KXUtils::isSmallScreen() { return getDeviceType().starts_with("iPhone"); }

bool KXUtils::isLowPerformanceDevice() {
    if (!s_isLowPerformanceDevice) {
        const std::string& type = getDeviceType();
        s_isLowPerformanceDevice = type == "iPhone" || type.starts_with("Android");
    }
    return *s_isLowPerformanceDevice;
}

bool KXUtils::isIosLowPerformanceDevice() {
    if (!s_isIosLowPerformanceDevice) s_isIosLowPerformanceDevice = isOldestIosDevice(getDeviceType());
    return *s_isIosLowPerformanceDevice;
}

// These checks widen step by step: the oldest devices are "iPhone" and "iPad1", this one adds
// "iPad2", and the next adds "iPadMini1".
bool KXUtils::isIosLowPerformanceDeviceIPad2() {
    const std::string& type = getDeviceType();
    return isOldestIosDevice(type) || type == "iPad2";
}

bool KXUtils::isIosLowPerformanceDeviceIPad2Mini1() {
    return isIosLowPerformanceDeviceIPad2() || getDeviceType() == "iPadMini1";
}

std::string KXUtils::getDeviceOSFullname() { return callaction_retstr(KX_ACTION_GET_OS_FULL_NAME); }

std::string KXUtils::getAnalyticsDeviceType() { return callaction_retstr(KX_ACTION_GET_ANALYTICS_DEVICE_TYPE); }

std::string KXUtils::getLocalizedString(const std::string& key) {
    return callaction_retstr(KX_ACTION_GET_LOCALIZED_STRING, key);
}

int KXUtils::getSystemUptime() { return toInt(callaction_retstr(KX_ACTION_GET_SYSTEM_UPTIME)); }

bool KXUtils::backPressed() { return callaction_retstr(KX_ACTION_BACK_PRESSED).starts_with(flag(true)); }

KXUtils::Permissions KXUtils::permissionListCache;

// Writes the enum values as numbers with commas between them, so values 3 and 7 give "3,7".
// str2Permission reads the same form back.
std::string KXUtils::permission2Str(const Permissions& permissions) {
    std::vector<std::string> numbers;
    for (const AndroidPermission permission : permissions)
        numbers.push_back(std::to_string(static_cast<int>(permission)));
    return join(kComma, numbers);
}

KXUtils::Permissions KXUtils::str2Permission(std::string_view text) {
    std::vector<std::string> numbers = fieldsOf(text, kComma);
    // Empty text and a trailing comma both leave an empty last field, which would otherwise turn
    // into a permission. The numbers themselves are not checked against the enum.
    if (numbers.back().empty()) numbers.pop_back();
    Permissions permissions;
    for (const std::string& number : numbers) permissions.push_back(static_cast<AndroidPermission>(toInt(number)));
    return permissions;
}

bool KXUtils::hasAndroidPermission(const Permissions& permissions) {
    return callaction_retstr(KX_ACTION_HAS_PERMISSIONS, permission2Str(permissions)) == kYes;
}

bool KXUtils::hasAndroidPermission(AndroidPermission permission) {
    return hasAndroidPermission(Permissions{permission});
}

void KXUtils::requestAndroidPermission(const Permissions& permissions) {
    // Set before the host is asked, because its answer doesn't name the permissions and
    // handleActionCallback takes them from here. A new request replaces the list of one still
    // open.
    permissionListCache = permissions;
    const std::string text = permission2Str(permissions);
    callaction_void(KX_ACTION_REQUEST_PERMISSIONS, text);
    logDebug("KXUtils", "KXUtils Request Android Permission : %s.", text.c_str());
}

void KXUtils::requestAndroidPermission(AndroidPermission permission) {
    requestAndroidPermission(Permissions{permission});
}

}  // namespace tavvy
