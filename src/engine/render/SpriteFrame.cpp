/*
 * Turns sprite sheet lists into named frames held in one shared cache. Loading reads the list,
 * gets the page texture, then makes a frame per entry that keeps a reference to that page. Lookups
 * hand out plain pointers, so a caller must hold its own reference for a frame to outlive a
 * removal.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/io/FileSystem.h"
#include "engine/io/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

std::string pageOf(const Plist& sheet, const std::string& plistPath) {
    const std::string& named = sheet["metadata"]["textureFileName"].asString();
    // "ui/hud.plist" without a named page gives "ui/hud.png".
    return named.empty() ? plistPath.substr(0, plistPath.rfind('.')) + ".png" : directoryOf(plistPath) + named;
}

SpriteFrame::Layout layoutOf(const Plist& frame) {
    const Rect rect = frame["frame"].asRect();
    // A list without "sourceSize" counts as untrimmed, so the frame's own size stands in.
    const Size originalSize = frame.contains("sourceSize") ? frame["sourceSize"].asSize() : rect.size;
    return {rect, frame["rotated"].asBool(), frame["offset"].asVec2(), originalSize};
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& pagePath) {
    const Plist sheet = Plist::load(plistPath);
    if (!sheet) return false;
    Texture* page =
        Director::instance().getTextureCache().addImage(pagePath.empty() ? pageOf(sheet, plistPath) : pagePath);
    if (!page) return false;
    for (const Plist& frame : sheet["frames"]) {
        frames_.try_emplace(frame.key(), makeRef<SpriteFrame>(page, layoutOf(frame)));
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
