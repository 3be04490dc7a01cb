#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/RefVector.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A parsed skeleton with its atlas. Its reference count tells the cache whether a node still shows it.
class KXSkeletonData : public Ref {
public:
    KXSkeletonData(SkeletonData::Ptr data, std::unique_ptr<Atlas> atlas)
        : atlas_(std::move(atlas)), data_(std::move(data)) {}

    const SkeletonData::Ptr& getSkeletonData() const { return data_; }

private:
    std::unique_ptr<Atlas> atlas_;
    SkeletonData::Ptr data_;
};

/// Keeps one parsed copy of each skeleton, under its skeleton file's name exactly as given.
/// Workers may look up and add; only the engine thread removes. Records are lent: whoever keeps one retains it.
class KXSkeletonDataCache {
public:
    using Callback = std::function<void(const std::string& skeletonFile, const std::string& atlasFile, void* userData)>;

    static KXSkeletonDataCache* getInstance();

    KXSkeletonData* getSkeletonData(const std::string& skeletonFile) const;
    /// The cached record, loaded now if need be. A failure gives null and log lines, and is not remembered.
    KXSkeletonData* addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                    PageLoading loading = PageLoading::LoadMissing);
    /// False if the name is taken; the caller then keeps the atlas.
    bool addSkeletonData(const std::string& skeletonFile, SkeletonData::Ptr data, std::unique_ptr<Atlas>&& atlas);
    /// Loads through the preloader. The callback runs on the engine thread, also when the load failed.
    void addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile, void* userData = nullptr,
                              Callback callback = {});

    /// Nodes that show a removed record keep it alive.
    void removeSkeletonData(const std::string& skeletonFile);
    void removeUnusedSkeletonData();
    void removeAllSkeletonData();

private:
    KXSkeletonDataCache();
    KXSkeletonData* store(const std::string& skeletonFile, SkeletonData::Ptr data, std::unique_ptr<Atlas> atlas);

    mutable std::mutex mutex_;
    std::map<std::string, RefPtr<KXSkeletonData>> records_;
    /// Lost their entry to another thread's copy. They may be on loan, so they wait for the next purge.
    RefVector<KXSkeletonData> displaced_;
};

}  // namespace tavvy
