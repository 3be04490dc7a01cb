/*
 * Keeps textures in a mutex-guarded map by key or full path, and decodes files on a few loader
 * threads. Asynchronous requests queue in call order, and those queued for the same path share one
 * `Load`. A loader fills it in and sets `decoded`; `update` then takes requests from the front,
 * makes the texture on the engine thread, caches it and answers. The map has a mutex of its own
 * because loaders look textures up too, while the request queue is left to the engine thread.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Memory.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr unsigned kMostLoaders = 4;
/// How much of a request for many files is uploaded in one frame: most of a frame's time without a GPU.
constexpr size_t kUploadBytesPerFrame = 12 << 20;

/// One file on its way, shared by all requests for it.
struct Load {
    std::string path;
    bool decoded = false;
    RefPtr<Image> image;
    RefPtr<Texture> texture;
};

struct Request {
    void answer(Texture* texture) const {
        if (!texture && isFirstForLoad) {
            if (failCallback) failCallback();
        } else if (callback) {
            callback(texture);
        }
    }

    std::shared_ptr<Load> load;
    bool isFirstForLoad;
    TextureCache::Callback callback;
    TextureCache::FailCallback failCallback;
    /// The next entry belongs to the same request for many files, and the last of those gives the answer.
    bool isContinued = false;
};

// The setting is captured because a reload after a context loss can come much later, when the
// global switch may stand differently. The switch is put back afterwards, so the caller's setting
// survives.
Texture::Source fileSource(std::string path, bool premultiply) {
    return [path = std::move(path), premultiply] {
        const auto setSwitch = [](bool on) { on ? Image::setPremultiplyAlphaOn() : Image::setPremultiplyAlphaOff(); };
        const bool wasOn = Image::isPremultiplyAlphaOn();
        setSwitch(premultiply);
        RefPtr<Image> image = Image::load(path);
        setSwitch(wasOn);
        return image;
    };
}

}  // namespace

struct TextureCache::State {
    RefPtr<Texture> find(std::string_view key) const {
        const std::lock_guard lock(texturesMutex);
        const auto found = textures.find(key);
        return found != textures.end() ? found->second : nullptr;
    }

    // A null texture is not stored, so a later request for a damaged file tries it again.
    Texture* insert(const std::string& key, const RefPtr<Texture>& texture) {
        const std::lock_guard lock(texturesMutex);
        if (texture) textures[key] = texture;
        return texture.get();
    }

    template <class Predicate>
    void removeIf(Predicate predicate) {
        const std::lock_guard lock(texturesMutex);
        std::erase_if(textures, [&](const auto& entry) { return predicate(entry.second.get()); });
    }

    // The reference outlives further calls, as a deque doesn't move its elements when it grows at
    // the end. `addImagesAsync` relies on this for `last`.
    Request& enqueue(const std::string& fullPath) {
        const auto earlier =
            std::ranges::find_if(requests, [&](const Request& request) { return request.load->path == fullPath; });
        const bool isFirst = earlier == requests.end();
        return requests.emplace_back(Request{isFirst ? startLoad(fullPath) : earlier->load, isFirst});
    }

    std::shared_ptr<Load> startLoad(const std::string& path) {
        // Each new load adds a loader up to the limit: 4 with eight hardware threads, 2 with two,
        // and 1 where the count is unknown and given as 0.
        if (loaders.size() < std::clamp(std::thread::hardware_concurrency(), 1u, kMostLoaders)) {
            loaders.emplace_back([this](const std::stop_token& stop) { runLoader(stop); });
        }
        auto load = std::make_shared<Load>();
        load->path = path;
        const std::lock_guard lock(loadsMutex);
        waiting.push_back(load.get());
        // Loaders and `isDecoded` wait on the same condition for different things, so waking only
        // one waiter could wake the wrong one.
        loadsChanged.notify_all();
        return load;
    }

    void runLoader(const std::stop_token& stop) {
        std::unique_lock lock(loadsMutex);
        while (loadsChanged.wait(lock, stop, [this] { return !waiting.empty(); }) && !stop.stop_requested()) {
            // The reference stays good while the lock is dropped, since `update` lets go of a
            // request only after its load is decoded.
            Load& load = *waiting.front();
            waiting.pop_front();
            lock.unlock();
            load.texture = find(load.path);
            if (!load.texture) load.image = Image::load(load.path);
            lock.lock();
            // Set under the lock, after the results are written: whoever sees it true in
            // `isDecoded` also sees `image` and `texture`.
            load.decoded = true;
            loadsChanged.notify_all();
        }
    }

    bool isDecoded(const Load& load, bool wait) {
        std::unique_lock lock(loadsMutex);
        if (wait) loadsChanged.wait(lock, [&] { return load.decoded; });
        return load.decoded;
    }

    /// A texture that was cached meanwhile wins over the decoded image, so that a file never has two.
    Texture* finish(Load& load) {
        if (RefPtr<Texture> cached = find(load.path)) load.texture = cached;
        if (!load.texture) load.texture = Texture::fromImage(load.image.get(), fileSource(load.path, true));
        load.image = nullptr;
        // This also puts back a texture that was removed from the cache while further requests for
        // its load were queued.
        return insert(load.path, load.texture);
    }

    mutable std::mutex texturesMutex;
    std::map<std::string, RefPtr<Texture>, std::less<>> textures;

    /// Engine thread only. They own the loads, whose contents belong to the loader until `decoded` is set.
    std::deque<Request> requests;

    // Guards `waiting` and the `decoded` flag of the loads.
    std::mutex loadsMutex;
    std::condition_variable_any loadsChanged;
    std::deque<Load*> waiting;
    /// Last, so that they are joined before the rest is destroyed.
    std::vector<std::jthread> loaders;
};

TextureCache::TextureCache() : state_(std::make_unique<State>()) {}

TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(std::string_view path) {
    if (const RefPtr<Texture> keyed = state_->find(path)) return keyed.get();
    const std::string fullPath = FileSystem::fullPath(path);
    if (fullPath.empty()) {
        FileSystem::reportMissing(path);
        return nullptr;
    }
    if (const RefPtr<Texture> cached = state_->find(fullPath)) return cached.get();

    // One source makes the pixels now and after a context loss, so both have the same
    // premultiplication.
    const Texture::Source source = fileSource(fullPath, Image::isPremultiplyAlphaOn());
    return state_->insert(fullPath, Texture::fromImage(source().get(), source));
}

Texture* TextureCache::addImage(Image* image, const std::string& key) {
    if (const RefPtr<Texture> cached = state_->find(key)) return cached.get();
    return state_->insert(key, Texture::fromImage(image, [kept = RefPtr<Image>(image)] { return kept; }));
}

void TextureCache::addImageAsync(std::string_view path, Callback callback, FailCallback failCallback) {
    const std::string fullPath = FileSystem::fullPath(path);
    if (fullPath.empty()) {
        FileSystem::reportMissing(path);
        if (failCallback) failCallback();
        return;
    }
    if (const RefPtr<Texture> cached = state_->find(fullPath)) {
        if (callback) callback(cached.get());
        return;
    }

    Request& request = state_->enqueue(fullPath);
    request.callback = std::move(callback);
    request.failCallback = std::move(failCallback);
}

void TextureCache::addImagesAsync(const std::vector<std::string>& paths, std::function<void()> done) {
    Request* last = nullptr;
    for (const std::string& path : paths) {
        const std::string fullPath = FileSystem::fullPath(path);
        if (fullPath.empty() || state_->find(fullPath)) continue;
        last = &state_->enqueue(fullPath);
        last->isContinued = true;
    }
    if (!last) return done();
    last->isContinued = false;
    // Both callbacks lead to `done`, because `answer` picks one by whether the last file failed
    // and whether this request was the first for its load.
    last->callback = [done](Texture*) { done(); };
    last->failCallback = std::move(done);
}

void TextureCache::update() {
    auto& requests = state_->requests;
    // The limit is tested before each file, so the last may overshoot it: of four continued files
    // of 5 MiB, three go in this frame and the fourth waits for the next.
    for (size_t uploaded = 0; uploaded < kUploadBytesPerFrame;) {
        if (requests.empty() || !state_->isDecoded(*requests.front().load, Clock::isVirtual())) return;
        // Taken off the queue before the answer, since a callback may request more files and so
        // change the queue.
        const Request request = std::move(requests.front());
        requests.pop_front();
        // Counted before `finish` drops the image. A later request for the same load then adds
        // nothing.
        if (request.load->image) uploaded += request.load->image->getDataLength();
        Texture* texture = state_->finish(*request.load);
        if (!request.isContinued) return request.answer(texture);
    }
}

size_t TextureCache::getPendingCount() const { return state_->requests.size(); }

RefPtr<Texture> TextureCache::getTextureForKey(std::string_view key) const {
    const RefPtr<Texture> keyed = state_->find(key);
    return keyed ? keyed : state_->find(FileSystem::fullPath(key));
}

std::vector<RefPtr<Texture>> TextureCache::getAllTextures() const {
    const std::lock_guard lock(state_->texturesMutex);
    std::vector<RefPtr<Texture>> all;
    for (const auto& [key, texture] : state_->textures) all.push_back(texture);
    return all;
}

// An unknown key gives null, which matches no entry because `insert` stores no null.
void TextureCache::removeTextureForKey(std::string_view key) { removeTexture(getTextureForKey(key).get()); }

void TextureCache::removeTexture(const Texture* texture) {
    state_->removeIf([=](const Texture* cached) { return cached == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. A queued load that already has its texture holds
    // another, which keeps that texture cached.
    state_->removeIf([](const Texture* cached) { return cached->getReferenceCount() == 1; });
    Memory::trim();
}

void TextureCache::removeAllTextures() {
    state_->removeIf([](const Texture*) { return true; });
}

}  // namespace engine
