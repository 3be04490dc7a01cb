// A saved creation lying in the data folder that no slot names: the repair at launch puts it back into a slot, and the
// game shows it from there on a sprite, as its dialog does.
#include "Stage.h"
#include "app/GameManager.h"
#include "app/SaveRepair.h"
#include "config/SaveItemTemplate.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/node/KXSprite.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SaveItemTemplate* row = SaveItemTemplate::find(DiySaveType::Snowman);
    if (!row) return 0;
    Settings& settings = Settings::instance();
    const std::string slot = row->ItemWord + "1";
    settings.remove(slot);
    const std::string file = fuzz::writeInput(row->ItemWord + "_7_Fz0Fz0.png", fuzz::bytesOf(data, size));
    takeBackLostPictures();

    const std::string path = GameManager::savedFilePath(settings.getString(slot));
    if (!path.empty()) {
        KXSprite* picture = KXSprite::create();
        Director::instance().getRunningScene()->addChild(picture);
        picture->loadSpriteTexture(path);
        picture->setScale(row->DisplayScale);
        fuzz::stage().draw();
    }
    FileSystem::remove(file);
    fuzz::clearStage();
    return 0;
}
