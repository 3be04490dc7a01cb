/*
 * Turns a node into a saved picture in a ring of slots, one ring for each kind. The node is
 * painted off screen and written to a file, and only then is the slot filled and the callback and
 * GameManager told. A failure before that returns false and leaves the slot alone.
 */
#include "app/GameManager.h"
#include "config/SaveItemTemplate.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "framework/node/paint/KXGraphics.h"
#include "ui/PictureFiles.h"
#include "ui/Placing.h"
#include "ui/stars/ShowStar.h"

namespace tavvy {

RenderTexture* ShowStar::visitNode(DiySaveType type, Node* node) {
    const SaveItemTemplate* row = SaveItemTemplate::find(type);
    if (!row) return nullptr;
    // A bottle that is a skeleton is measured by its bounding box, everything else by its content
    // size.
    const bool byBounds = type == DiySaveType::Bottle && nodeKXInstanceType(node) == KXInstanceType::Skeleton;
    const Size size = (byBounds ? node->getBoundingBox().size : node->getContentSize()) * row->CaptureScale;

    const PlacementGuard guard(*node);
    node->setScale(row->CaptureScale);
    centerAt(*node, size.center());
    // Moves the bottom edge of the box to the bottom of the picture. With a height of 400 the node
    // stands at 200; if its box then begins at 150, the node goes to 50 and the box begins at 0.
    if (byBounds) node->setPositionY(size.height / 2 - node->getBoundingBox().getMinY());
    return paintOffScreen(size, [node] { node->visit(); });
}

bool ShowStar::saveItem(DiySaveType type, Node* node) {
    diyType_ = type;
    RenderTexture* picture = node ? visitNode(type, node) : nullptr;
    if (!picture) return false;
    // Can't be null here, since visitNode gives a picture only for a kind that has a row.
    const SaveItemTemplate& row = *SaveItemTemplate::find(type);
    const std::string countKey = row.ItemWord + "Sum";
    const int fileNumber = nextPictureNumber(countKey);

    const RefPtr<Image> image = picture->newImage();
    KXGraphics::unblendAlpha(image);
    const std::string fileName = writePictureFile(*image, false, row.ItemWord, fileNumber);
    if (fileName.empty()) return false;

    // The file keeps its own number even when the creation takes the next one: if the slot of 12
    // is in use, the file of 12 is stored under number 13.
    const int number = creationNumber(type, fileNumber);
    const int slot = ringSlot(number, row.SlotCount);
    diySaveKey_ = row.ItemWord + std::to_string(slot);
    fillPictureSlot(diySaveKey_, fileName, countKey, number);
    doSaveItemCallBack(type, slot);
    GameManager::getInstance()->setDiyFileIsNeedPlayParticleWithIndex(type, slot, true);
    return true;
}

int ShowStar::creationNumber(DiySaveType type, int number) {
    const SaveItemTemplate* row = SaveItemTemplate::find(type);
    // Up to SlotCount the ring is still filling, so there is no earlier creation to spare.
    if (!row || number <= row->SlotCount) return number;
    return GameManager::getInstance()->findDiyPictureIsUsed(type, ringSlot(number, row->SlotCount)) ? number + 1
                                                                                                    : number;
}

void ShowStar::doSaveItemCallBack(DiySaveType type, int slot) {
    if (onSaved_) onSaved_(type, slot);
}

}  // namespace tavvy
