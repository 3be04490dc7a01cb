/*
 * Builds the parents' dialog from its layout and connects the buttons that lead out to a web page,
 * a feedback mail and a rating prompt. The work runs in one pass: the layout is loaded, wrapped in
 * a modal dialog, given its click handlers by `wireButtons`, and only then added to the parent and
 * shown. The three action buttons come from one table, so a new one needs a row there and a node
 * of the same name in the layout.
 */
#include "ui/dialogs/InfoDialog.h"

#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/Stores.h"
#include "app/VisibleRect.h"
#include "config/CommonTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

void openSocialPage() {
    const bool chinese = ConfigLanguageSetting::instance()->getCurLanguage() == ConfigLanguageSetting::kChinese;
    KXUtils::openURL(chinese ? settings::kChineseSocialPageUrl : settings::kSocialPageUrl);
}

void writeFeedback() {
    KXUtils::callaction_void(KX_ACTION_SEND_EMAIL, CommonTemplate::valueOf("EMAIL_FEEDBACK") +
                                                       KXUtils::callaction_retstr(KX_ACTION_GET_APP_VERSION));
}

void askForRating() {
    KXUtils::promptForRating({}, kRatingMessage, CommonTemplate::valueOf("THIS_APP_STORE_URL"), false);
}

struct InfoButton {
    const char* name;
    void (*action)();
    bool onEveryChannel;
};

// The click handlers keep references to these rows, so the table must outlive the dialogs; at
// namespace scope it does.
constexpr InfoButton kButtons[] = {
    {"likeUs", openSocialPage, false}, {"contactUs", writeFeedback, true}, {"rateUs", askForRating, false}};

void wireButtons(KXLayerJson& layout, TRModalDialog* dialog) {
    layout.setSubNodeOnClick("close", [dialog](Node*, KXTouchEvent*) {
        Common::sound.play(kCloseSound);
        dialog->close();
    });
    if (Node* close = layout.getSubNode("close")) close->setTag(kCloseButtonTag);

    // On this channel the table decides what shows: "contactUs" stays visible, "likeUs" and
    // "rateUs" are hidden. Elsewhere the visibility set by the layout is left alone.
    const bool contactOnly = KXUtils::getTavroChannel() == kChannelToutiao;
    for (const InfoButton& button : kButtons) {
        layout.setSubNodeOnClick(button.name, [&button](Node*, KXTouchEvent*) {
            Common::sound.play(kButtonSound);
            button.action();
        });
        Node* node = layout.getSubNode(button.name);
        if (node && contactOnly) node->setVisible(button.onEveryChannel);
    }
}

}  // namespace

TRModalDialog* popUpInfoDialog(Node& parent, int z, TRModalDialog::DialogCallback onClose) {
    KXLayerJson* layout = KXLayerJson::create("infoDialog/infoDialog.json");
    if (!layout) return nullptr;
    centerAt(*layout, VisibleRect::center());
    TRModalDialog* dialog = TRModalDialog::create(layout, true);
    wireButtons(*layout, dialog);
    centerAt(*dialog, VisibleRect::center());
    dialog->setOnDialogClose(std::move(onClose));
    parent.addChild(dialog, z);
    dialog->show(TRModalDialogAnimationType::Pop);
    return dialog;
}

}  // namespace tavvy
