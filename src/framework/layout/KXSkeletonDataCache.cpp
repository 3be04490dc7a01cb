/*
 * Hands out parsed skeletons by file name, and reads a skeleton with its atlas when the name isn't
 * known yet. The mutex guards each access to the tables but not the loading, so two threads can
 * read the same skeleton at once. In that case store gives the entry to the later copy and parks
 * the earlier one in displaced_. Removing drops only the cache's own references.
 */
#include "framework/layout/KXSkeletonDataCache.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJsonPreload.h"

namespace tavvy {
namespace {

constexpr const char* kLogTag = "KXUtils";

}  // namespace

KXSkeletonDataCache* KXSkeletonDataCache::getInstance() {
    // Never deleted, so the callback that the constructor registers can keep a plain pointer to
    // it.
    static auto* const instance = new KXSkeletonDataCache;
    return instance;
}

KXSkeletonDataCache::KXSkeletonDataCache() {
    Director::instance().beforeClosing([this] { removeAllSkeletonData(); });
}

KXSkeletonData* KXSkeletonDataCache::getSkeletonData(const std::string& skeletonFile) const {
    const std::lock_guard lock(mutex_);
    const auto found = records_.find(skeletonFile);
    return found == records_.end() ? nullptr : found->second.get();
}

KXSkeletonData* KXSkeletonDataCache::addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                                     PageLoading loading) {
    // The lock is free again after this lookup. It must not be held until the end, since store
    // takes the same mutex, which isn't recursive.
    if (KXSkeletonData* cached = getSkeletonData(skeletonFile)) return cached;

    std::string error;
    std::unique_ptr<Atlas> atlas = Atlas::load(atlasFile, error, loading);
    if (!atlas) {
        logError("%s: %s", atlasFile.c_str(), error.c_str());
        logDebug(kLogTag, "create skeleton atlas failed: %s, %s", skeletonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    // Needs the finished atlas, which is why the atlas is loaded first.
    SkeletonData::Ptr data = SkeletonData::load(skeletonFile, *atlas, error);
    if (!data) {
        logError("%s: %s", skeletonFile.c_str(), error.c_str());
        logDebug(kLogTag, "create skeleton read skeleton data file error: %s, %s, %s", error.c_str(),
                 skeletonFile.c_str(), atlasFile.c_str());
        logDebug(kLogTag, "create skeleton data failed: %s, %s", skeletonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    return store(skeletonFile, std::move(data), std::move(atlas));
}

bool KXSkeletonDataCache::addSkeletonData(const std::string& skeletonFile, SkeletonData::Ptr data,
                                          std::unique_ptr<Atlas>&& atlas) {
    // On false the atlas hasn't been moved from, as it came by reference; the data came by value
    // and is gone. A name that another thread adds just after this check is displaced by store,
    // and the result is still true.
    if (!data || getSkeletonData(skeletonFile)) return false;
    store(skeletonFile, std::move(data), std::move(atlas));
    return true;
}

KXSkeletonData* KXSkeletonDataCache::store(const std::string& skeletonFile, SkeletonData::Ptr data,
                                           std::unique_ptr<Atlas> atlas) {
    const std::lock_guard lock(mutex_);
    // A new name gets a null entry here, so a set one means that another copy came first.
    RefPtr<KXSkeletonData>& entry = records_[skeletonFile];
    // Must come before the assignment, which could otherwise free a record whose plain pointer was
    // already handed out.
    if (entry) displaced_.push_back(entry);
    entry = makeRef<KXSkeletonData>(std::move(data), std::move(atlas));
    return entry;
}

void KXSkeletonDataCache::addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile,
                                               void* userData, Callback callback) {
    // The preloader reports only the skeleton file and the user data, so the wrapper adds the
    // atlas file. It is passed on even without a callback, hence the test inside.
    const auto withAtlas = [atlasFile, callback = std::move(callback)](const std::string& file, void* data) {
        if (callback) callback(file, atlasFile, data);
    };
    KXLayerJsonPreload::getInstance()->asyncPreloadSkeleton(skeletonFile, atlasFile, userData, withAtlas);
}

void KXSkeletonDataCache::removeSkeletonData(const std::string& skeletonFile) {
    const std::lock_guard lock(mutex_);
    records_.erase(skeletonFile);
}

void KXSkeletonDataCache::removeUnusedSkeletonData() {
    const std::lock_guard lock(mutex_);
    // A count of 1 is the map's own reference, so nobody else holds the record.
    std::erase_if(records_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    displaced_.clear();
}

void KXSkeletonDataCache::removeAllSkeletonData() {
    const std::lock_guard lock(mutex_);
    records_.clear();
    displaced_.clear();
}

}  // namespace tavvy
