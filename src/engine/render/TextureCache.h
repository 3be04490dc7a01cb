#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// Shares textures by the full path of their file, or by a key of the caller's. The director owns it.
class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;
    using FailCallback = std::function<void()>;

    TextureCache();
    ~TextureCache();

    /// The file's texture, loaded now if need be. A missing or damaged file gives null and a log line.
    Texture* addImage(std::string_view path);
    /// The texture cached under `key`, made from `image` if there is none. It retains the image.
    Texture* addImage(Image* image, const std::string& key);

    /// Answers exactly once, on the engine thread: inside the call for a missing or a cached file, otherwise from
    /// `update`, in request order. Requests for a file on its way share one texture; if that file is damaged, the first
    /// of them fails and the others get `callback(nullptr)`.
    void addImageAsync(std::string_view path, Callback callback, FailCallback failCallback = {});
    /// One request for many files, for when a long frame matters less than a long wait: several textures may be made in
    /// one frame. `done` is its only answer, in its turn or at once if nothing is left to load. Missing files are
    /// passed over, and damaged ones stay uncached.
    void addImagesAsync(const std::vector<std::string>& paths, std::function<void()> done);
    /// Delivers at most one answer. Under the virtual clock it waits for the loader, so answers come at fixed frames.
    void update();
    size_t getPendingCount() const;

    /// Looks up a key or a file's path, and never loads. Any thread may call it.
    RefPtr<Texture> getTextureForKey(std::string_view key) const;

    /// Every texture that the cache holds.
    std::vector<RefPtr<Texture>> getAllTextures() const;

    /// Removed textures live on for those who hold them.
    void removeTextureForKey(std::string_view key);
    void removeTexture(const Texture* texture);
    /// Removes the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
