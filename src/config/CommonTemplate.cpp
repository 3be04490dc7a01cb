/*
 * Fills a table of named settings from the build's options. The language picks the mail texts and
 * the long store link; the other values are the same for both.
 */
#include "config/CommonTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "config/PlatformSettings.h"
#include "engine/core/Log.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<CommonTemplate>;

// Used for storing and for looking up, so the prefix can't differ between the two.
std::string keyOf(const std::string& name) { return "Google:" + name; }

void add(const std::string& name, const std::string& value) { Table::add(keyOf(name), {keyOf(name), value}); }

/// One store has no web pages, so mails link into its app.
const char* storeLinkForChina() {
    engine::logDebug("KXUtils", "%s: quorel---->%s", "InitData", KXUtils::getPlatformStoreName().c_str());
    return KXUtils::getPlatformStoreName() == "VIVO" ? settings::kStoreUrl : settings::kStoreWebUrl;
}

}  // namespace

void CommonTemplate::InitData() {
    if (!Table::beginFill()) return;
    const bool chinese = Table::isChinese();
    const settings::Mails& mails = chinese ? settings::kChineseMails : settings::kMails;
    add("THIS_APP_ID", settings::kAppId);
    add("THIS_APP_STORE_URL", settings::kStoreUrl);
    add("THIS_APP_STORE_URL_LONG", chinese ? storeLinkForChina() : settings::kStoreWebUrl);
    add("GOOGLE_ADS_ID", settings::kBannerAdUnit);
    add("GOOGLE_ADS_ID_INTERSTITIAL", settings::kInterstitialAdUnit);
    // Fields are joined with '|' and not escaped. Feedback is address and subject; the share mail
    // begins with '|' because its address is left blank, as in "|Subject|Body|".
    add("EMAIL_FEEDBACK", std::string(settings::kFeedbackAddress) + '|' + mails.feedbackSubject);
    add("EMAIL_SHARE", std::string("|") + mails.shareSubject + '|' + mails.shareBody + '|');
}

const CommonTemplate* CommonTemplate::find(const std::string& key) { return Table::find(key); }

std::string CommonTemplate::valueOf(const std::string& name) {
    const CommonTemplate* row = find(keyOf(name));
    // Returns a copy, which stays valid when a change of language rebuilds the table; a pointer
    // from `find` doesn't.
    return row ? row->Value : std::string();
}

}  // namespace tavvy
