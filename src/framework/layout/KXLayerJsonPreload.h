#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"

namespace tavvy {

struct PreloadInfo;
struct PreloadJsonResourceInfo;

/// Each request posts one of each, with its user data. A nested layout is a request of its own, without user data.
inline constexpr char kAsyncPreloadStartEvent[] = "AsyncPreloadStartNotification";
inline constexpr char kAsyncPreloadCompleteEvent[] = "AsyncPreloadCompleteNotification";

/// Gets what a layout or a skeleton needs into the texture cache and the skeleton cache, in the background.
///
/// A worker lists the files, the engine loads the images, a worker reads the skeletons, and the callback runs on the
/// engine thread. Every request completes, whatever is missing or damaged. All calls belong to the engine thread.
class KXLayerJsonPreload {
public:
    using Callback = std::function<void(const std::string& file, void* userData)>;

    /// The first call starts the two workers; they end with the process.
    static KXLayerJsonPreload* getInstance();

    void asyncPreload(const std::string& file, void* userData = nullptr, Callback callback = {});
    void asyncPreloadSkeleton(const std::string& skeletonFile, const std::string& atlasFile, void* userData = nullptr,
                              Callback callback = {});
    /// The requests whose results have not been taken from the workers yet.
    int getTaskCount() const { return taskCount_; }

    /// Adds the atlas's page images to the record. Any thread.
    static void parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& record);

private:
    using Record = std::unique_ptr<PreloadJsonResourceInfo>;
    class Workers;

    KXLayerJsonPreload();

    void announce(PreloadInfo request);
    void asyncPreload(PreloadInfo request);
    void onCheckPreloadTimer();
    void preloadNestedLayouts(PreloadJsonResourceInfo& record);
    void loadImages(std::vector<Record> batch);
    void requestEachImage();
    void onImageAnswered(PreloadJsonResourceInfo& owner, Texture* texture);
    void onAllImagesAnswered();
    void onAsyncLoadImageAllCompleted();
    static void doCallback(Record record);
    void abandonRequests();

    /// These three run on the workers.
    static Record work(PreloadInfo request);
    static void parseJson(PreloadJsonResourceInfo& record);
    static void parseSkeletonJson(PreloadJsonResourceInfo& record);

    std::unique_ptr<Workers> workers_;
    int taskCount_ = 0;
    /// The records whose images are being loaded; further results wait meanwhile.
    std::vector<Record> loading_;
    size_t unansweredCount_ = 0;
};

}  // namespace tavvy
