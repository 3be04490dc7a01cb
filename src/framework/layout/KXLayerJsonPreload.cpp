/*
 * Requests from the engine thread reach the workers through one queue, and their records come back
 * through another, which a timer empties. A first visit to a worker lists what a file needs; the
 * timer then loads the images of all returned records as one batch. Records with skeletons go to a
 * worker once more, and skeletonsLoaded marks them when they return for their callback. One batch
 * loads at a time, because loading_ and unansweredCount_ describe a single batch.
 */
#include "framework/layout/KXLayerJsonPreload.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <queue>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/layout/KXLayerJson1x.h"
#include "framework/layout/KXLayerJson2x.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/layout/PreloadInfo.h"

namespace tavvy {
namespace {

constexpr size_t kWorkerCount = 2;
constexpr char kCheckTimer[] = "checkPreload";
constexpr char kImagesLoadedTimer[] = "imagesLoaded";

}  // namespace

/// The threads, and the two queues through which everything passes to and from them.
class KXLayerJsonPreload::Workers {
public:
    Workers() {
        for (std::thread& thread : threads_) thread = std::thread(&Workers::parseJsonThreadRun, this);
    }

    void submit(PreloadInfo request) {
        const std::lock_guard lock(requestMutex_);
        requests_.push(std::move(request));
        requestArrived_.notify_one();
    }

    Record takeResult() {
        const std::lock_guard lock(resultMutex_);
        if (results_.empty()) return nullptr;
        Record record = std::move(results_.front());
        results_.pop();
        return record;
    }

    // A record is delivered before busyCount_ falls, so once this returns, the results of all
    // finished requests can be taken. After quit the queue may hold requests that nobody will
    // start, hence the test of quitting_.
    void waitUntilIdle() {
        std::unique_lock lock(requestMutex_);
        requestFinished_.wait(lock, [this] { return busyCount_ == 0 && (requests_.empty() || quitting_); });
    }

    /// Lets the requests in hand finish; the others are never started.
    void quit() {
        {
            const std::lock_guard lock(requestMutex_);
            quitting_ = true;
        }
        requestArrived_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

private:
    void parseJsonThreadRun() {
        std::unique_lock lock(requestMutex_);
        while (true) {
            requestArrived_.wait(lock, [this] { return quitting_ || !requests_.empty(); });
            if (quitting_) return;
            PreloadInfo request = std::move(requests_.front());
            requests_.pop();
            // Counted under the same lock as the pop, so waitUntilIdle never sees a request that
            // is neither queued nor busy.
            ++busyCount_;
            lock.unlock();
            deliver(work(std::move(request)));
            lock.lock();
            --busyCount_;
            requestFinished_.notify_all();
        }
    }

    void deliver(Record record) {
        const std::lock_guard lock(resultMutex_);
        results_.push(std::move(record));
    }

    // Guards requests_, busyCount_ and quitting_; results_ has its own mutex, and no thread holds
    // both.
    std::mutex requestMutex_;
    std::condition_variable requestArrived_;
    std::condition_variable requestFinished_;
    std::queue<PreloadInfo> requests_;
    int busyCount_ = 0;
    bool quitting_ = false;

    std::mutex resultMutex_;
    std::queue<Record> results_;

    std::array<std::thread, kWorkerCount> threads_;
};

KXLayerJsonPreload* KXLayerJsonPreload::getInstance() {
    // Never deleted, so the exit handler can still reach the object and join its threads.
    static auto* const instance = new KXLayerJsonPreload;
    return instance;
}

KXLayerJsonPreload::KXLayerJsonPreload() : workers_(std::make_unique<Workers>()) {
    // The cache comes first, so that it is made on this thread and is emptied only after the workers have rested.
    KXSkeletonDataCache::getInstance();
    Director::instance().beforeClosing([this] { abandonRequests(); });
    std::atexit([] { getInstance()->workers_->quit(); });
}

void KXLayerJsonPreload::asyncPreload(const std::string& file, void* userData, Callback callback) {
    announce({.file = file, .userData = userData, .callback = std::move(callback)});
}

void KXLayerJsonPreload::asyncPreloadSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                                              void* userData, Callback callback) {
    announce({.file = skeletonFile, .atlasFile = atlasFile, .userData = userData, .callback = std::move(callback)});
}

// A record's second visit skips this method and calls asyncPreload directly, so the start event
// isn't posted twice.
void KXLayerJsonPreload::announce(PreloadInfo request) {
    EventDispatcher::instance().dispatchCustomEvent(kAsyncPreloadStartEvent, request.userData);
    asyncPreload(std::move(request));
}

void KXLayerJsonPreload::asyncPreload(PreloadInfo request) {
    workers_->submit(std::move(request));
    // With a virtual clock the call blocks until the workers rest, so the result is queued before
    // the timer next looks.
    if (Clock::isVirtual()) workers_->waitUntilIdle();
    if (taskCount_++ == 0) Scheduler::instance().schedule(this, kCheckTimer, [this](float) { onCheckPreloadTimer(); });
}

// Every result in hand is taken at once: the images of all those that need some are loaded in one batch.
void KXLayerJsonPreload::onCheckPreloadTimer() {
    // Results stay queued while a batch loads; taking them now would overwrite loading_.
    if (!loading_.empty()) return;
    int taken = 0;
    std::vector<Record> batch;
    for (Record record = workers_->takeResult(); record; record = workers_->takeResult(), ++taken) {
        preloadNestedLayouts(*record);
        if (record->skeletonsLoaded) {
            doCallback(std::move(record));
        } else {
            batch.push_back(std::move(record));
        }
    }
    if (!batch.empty()) loadImages(std::move(batch));
    // The count is lowered only after the loop. A layout naming two others raises it from 1 to 3;
    // with 1 taken off, the timer stays for the other 2. Lowering it first would reach 0 and
    // schedule the timer again in mid-run.
    if (taken > 0 && (taskCount_ -= taken) == 0) Scheduler::instance().unschedule(this, kCheckTimer);
}

// The enclosing layout doesn't wait for its nested ones. Each request carries the chain of files
// around it, which stops cycles: if A names B and B names A, B travels with {A}, the chain becomes
// {A, B}, and A is skipped.
void KXLayerJsonPreload::preloadNestedLayouts(PreloadJsonResourceInfo& record) {
    std::vector<std::string> enclosing = record.request.enclosingFiles;
    enclosing.push_back(record.request.file);
    // The list is emptied because a record with skeletons passes the timer twice and would
    // announce its layouts again.
    for (const std::string& file : std::exchange(record.nestedLayouts, {})) {
        if (std::ranges::count(enclosing, file) == 0) announce({.file = file, .enclosingFiles = enclosing});
    }
}

void KXLayerJsonPreload::loadImages(std::vector<Record> batch) {
    loading_ = std::move(batch);
    std::vector<std::string> images;
    for (const Record& record : loading_) images.insert(images.end(), record->images.begin(), record->images.end());
    // Single requests are answered one a frame, which is slow for a large layout; cached files are answered at once.
    Director::instance().getTextureCache().addImagesAsync(images, [this] { requestEachImage(); });
}

void KXLayerJsonPreload::requestEachImage() {
    // The total is settled before the first request, since an answer may come inside the call.
    // Counting along the way could go from 1 to 0 at the first image and end the batch early.
    unansweredCount_ = 0;
    for (const Record& record : loading_) unansweredCount_ += record->images.size();
    if (unansweredCount_ == 0) return onAllImagesAnswered();
    for (const Record& record : loading_) {
        for (const std::string& file : record->images) {
            Director::instance().getTextureCache().addImageAsync(
                file, [this, owner = record.get()](Texture* texture) { onImageAnswered(*owner, texture); },
                [this, owner = record.get()] { onImageAnswered(*owner, nullptr); });
        }
    }
}

// A null texture means a failed load and counts as an answer, so a missing image can't hold up the
// batch.
void KXLayerJsonPreload::onImageAnswered(PreloadJsonResourceInfo& owner, Texture* texture) {
    if (texture) owner.textures.push_back(texture);
    if (--unansweredCount_ == 0) onAllImagesAnswered();
}

void KXLayerJsonPreload::onAllImagesAnswered() {
    // Deferred because the last answer may arrive while requestEachImage is still walking
    // loading_, which the next step empties.
    Scheduler::instance().scheduleOnce(this, kImagesLoadedTimer, [this](float) { onAsyncLoadImageAllCompleted(); });
}

void KXLayerJsonPreload::onAsyncLoadImageAllCompleted() {
    for (Record& record : std::exchange(loading_, {})) {
        if (record->skeletons.empty()) {
            doCallback(std::move(record));
        } else {
            asyncPreload(PreloadInfo{.record = std::move(record)});
        }
    }
}

void KXLayerJsonPreload::doCallback(Record record) {
    const PreloadInfo& request = record->request;
    if (request.callback) request.callback(request.file, request.userData);
    EventDispatcher::instance().dispatchCustomEvent(kAsyncPreloadCompleteEvent, request.userData);
}

// The wait comes first, or a busy worker would deliver after the queue had been drained. Dropped
// requests get neither callback nor complete event. With taskCount_ at 0, a later request
// schedules the timer anew.
void KXLayerJsonPreload::abandonRequests() {
    workers_->waitUntilIdle();
    while (workers_->takeResult()) {
    }
    loading_.clear();
    taskCount_ = 0;
    Scheduler::instance().unscheduleAll(this);
}

// A request that carries a record is on its second visit: its images have been answered, so the
// skeletons are read with cached pages only. Any other request starts a new record, and an empty
// atlas name marks it as a layout.
KXLayerJsonPreload::Record KXLayerJsonPreload::work(PreloadInfo request) {
    if (Record record = std::move(request.record)) {
        for (const auto& [skeletonFile, atlasFile] : record->skeletons) {
            KXSkeletonDataCache::getInstance()->addSkeletonData(skeletonFile, atlasFile, PageLoading::CachedOnly);
        }
        record->skeletonsLoaded = true;
        return record;
    }
    auto record = std::make_unique<PreloadJsonResourceInfo>();
    record->request = std::move(request);
    if (record->request.atlasFile.empty()) {
        parseJson(*record);
    } else {
        parseSkeletonJson(*record);
    }
    return record;
}

void KXLayerJsonPreload::parseJson(PreloadJsonResourceInfo& record) {
    const Json document = KXLayerJson::readJsonFromFile(record.request.file);
    if (KXLayerJson::isJson1x(document)) {
        KXLayerJson1x::parseJsonPreloadRoot(record, document);
    } else {
        KXLayerJson2x::parseJsonPreloadRoot(record, document);
    }
}

void KXLayerJsonPreload::parseSkeletonJson(PreloadJsonResourceInfo& record) {
    record.addSkeleton(record.request.file, record.request.atlasFile);
}

// Page names are taken as relative to the atlas, so its directory goes in front of each.
void KXLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& record) {
    for (const std::string& page : Atlas::listPageNames(KXLayerJson::readJsonFileData(atlasFile))) {
        record.addImage(directoryOf(atlasFile) + page);
    }
}

}  // namespace tavvy
