#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/core/Ref.h"

/// Where the pages of atlases get their textures. All of it may be called from any thread.
namespace engine {

enum class PageLoading {
    /// Engine thread only.
    LoadMissing,
    /// For workers, which must not make textures.
    CachedOnly,
};

/// The texture registered under `path`, or else the texture cache's; null when there is none.
RefPtr<Texture> findPageTexture(const std::string& path, PageLoading loading);

/// Lets an existing texture stand for a page name. It is not retained, and a known name keeps its first texture.
void _addSlotAttachmentTexture(const std::string& name, Texture* texture);
void _removeSlotAttachmentTexture(const std::string& name);
Texture* _getSlotAttachmentTexture(const std::string& name);
void _clearSlotAttachmentTexture();

}  // namespace engine
