/*
 * Shows a saved picture in the layout's "diyplace" sprite and closes on a tap or when its time is
 * up. `init` stores the key and type before `loadPicture`, which takes the file name from the
 * settings by key and the display scale from the type's table row. The tap and the timer both end
 * in `onClickClose`, so sound, callback and closing are the same either way.
 */
#include "ui/dialogs/ShowDiyDialog.h"

#include "app/GameManager.h"
#include "app/VisibleRect.h"
#include "config/SaveItemTemplate.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr float kShowSeconds = 3;
constexpr float kSnowmanLift = 20;

}  // namespace

ShowDiyDialog* ShowDiyDialog::create(const std::string& file, const std::string& saveKey, DiySaveType type) {
    return engine::create<ShowDiyDialog>(file, saveKey, type);
}

bool ShowDiyDialog::init(const std::string& file, const std::string& saveKey, DiySaveType type) {
    if (!TipDialog::init(file)) return false;
    saveKey_ = saveKey;
    type_ = type;
    loadPicture();
    setContentSize(VisibleRect::getWinsize());
    listenToWholeWindow(*this, true);
    setOnClick(std::bind_front(&TipDialog::onClickClose, this));
    return true;
}

void ShowDiyDialog::loadPicture() {
    const std::string path = GameManager::savedFilePath(Settings::instance().getString(saveKey_));
    const SaveItemTemplate* row = SaveItemTemplate::find(type_);
    // Without a table row, a saved name or an existing file, `picture_` stays null and the
    // layout's sprite is untouched; the dialog still opens.
    if (!row || path.empty() || !FileSystem::fileExists(path)) return;
    picture_ = getLayerJson()->getSubSprite("diyplace");
    if (!picture_) return;
    picture_->loadSpriteTexture(path);
    picture_->setScale(row->DisplayScale);
    if (type_ == DiySaveType::Snowman) picture_->setPositionY(picture_->getPositionY() + kSnowmanLift);
}

void ShowDiyDialog::onEnterTransitionDidFinish() {
    TipDialog::onEnterTransitionDidFinish();
    runActionDelay(kShowSeconds, [this] { onClickClose(nullptr, nullptr); });
}

}  // namespace tavvy
