/*
 * Wraps nodes as entries for a scroll box, either one given node or a batch of sprites loaded from
 * files.
 */
#include "framework/node/scroll/KXScrollItem.h"

#include "framework/node/KXSprite.h"

namespace tavvy {

KXScrollItem* KXScrollItem::create(KXBase* content, float width, float height) {
    return autoreleased(makeRef<KXScrollItem>(content, Size{width, height}));
}

RefVector<KXScrollItem> KXScrollItem::create(const std::vector<std::string>& files, float x, float y, float scale) {
    RefVector<KXScrollItem> items;
    for (const std::string& file : files) {
        KXSprite* sprite = KXSprite::create(file);
        if (!sprite) continue;
        // Counts the items made so far, not the files: if the second of three fails to load, the
        // tags are 0 and 1.
        sprite->setTag(static_cast<int>(items.size()));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        items.push_back(makeRef<KXScrollItem>(sprite, sprite->getContentScaleSize()));
    }
    return items;
}

}  // namespace tavvy
