#include "engine/skeleton/PageTextures.h"

#include <map>
#include <mutex>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

struct NamedTextures {
    std::mutex mutex;
    std::map<std::string, Texture*> byName;
};

/// Never destroyed: a worker may still be reading it while the process exits.
NamedTextures& named() {
    static auto* const textures = new NamedTextures;
    return *textures;
}

/// Retains under the lock, so that the owner can't withdraw and free the texture in between.
RefPtr<Texture> findNamed(const std::string& name) {
    const std::lock_guard lock(named().mutex);
    const auto found = named().byName.find(name);
    return found == named().byName.end() ? nullptr : found->second;
}

}  // namespace

RefPtr<Texture> findPageTexture(const std::string& path, PageLoading loading) {
    if (RefPtr<Texture> texture = findNamed(path)) return texture;
    TextureCache& cache = Director::instance().getTextureCache();
    if (loading == PageLoading::CachedOnly) return cache.getTextureForKey(path);
    return cache.addImage(path);
}

void _addSlotAttachmentTexture(const std::string& name, Texture* texture) {
    const std::lock_guard lock(named().mutex);
    named().byName.emplace(name, texture);
}

void _removeSlotAttachmentTexture(const std::string& name) {
    const std::lock_guard lock(named().mutex);
    named().byName.erase(name);
}

Texture* _getSlotAttachmentTexture(const std::string& name) { return findNamed(name); }

void _clearSlotAttachmentTexture() {
    const std::lock_guard lock(named().mutex);
    named().byName.clear();
}

}  // namespace engine
