/*
 * Takes pictures of nodes and keeps the latest as "the last screenshot", to be shown as a texture
 * or saved to a file. The source is either an image in memory or the name of a file; setting a new
 * one first goes through releaseLastScreenShot, which clears both and their cached textures.
 * capture() draws a node into a render texture while a CapturePose holds it in place. The save
 * functions work on whatever source is set and report failure if there is none.
 */
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/ParallaxNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/node/paint/KXGraphics.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr const char* kScreenshotTextureKey = "_K_KX_SC";

// At most one of these two is set.
RefPtr<Image> last_screenshot_image;
std::string last_screenshot_fromfilename;
// Unblending changes the stored image itself, so this flag keeps a second save from doing it
// again.
bool s_imageIsUnblended = false;

TextureCache& textureCache() { return Director::instance().getTextureCache(); }

const char* extensionFor(bool jpg) { return jpg ? ".jpg" : ".png"; }

/// While it lives, a node stands so that the world point `origin` falls on a target's corner, magnified by `zoom`.
class CapturePose {
public:
    CapturePose(Node* node, Vec2 origin, Vec2 zoom)
        : node_(node),
          anchor_(node->getAnchorPoint()),
          position_(node->getPosition()),
          scale_(node->getScaleX(), node->getScaleY()) {
        // With the anchor at zero the position is that of the node's corner. For origin (100,50)
        // and zoom 2 it becomes (-200,-100), and the world point (100,50), magnified to (200,100),
        // lands on (0,0).
        pose({}, {-origin.x * zoom.x, -origin.y * zoom.y}, {scale_.x * zoom.x, scale_.y * zoom.y});
        KXUtils::s_isCaptureScreen = true;
        // Read after pose(), so this is the shifted position. The parallax offset is its negative,
        // which takes the shift back out for those nodes.
        KXUtils::s_isCaptureScreenOffset = node->getPosition();
        ParallaxNode::setVisitPositionOffset(-node->getPosition());
    }
    // A copy would put the node back a second time, and end the capture flags too early.
    CapturePose(const CapturePose&) = delete;
    CapturePose& operator=(const CapturePose&) = delete;

    ~CapturePose() {
        pose(anchor_, position_, scale_);
        KXUtils::s_isCaptureScreen = false;
        ParallaxNode::setVisitPositionOffset({});
    }

private:
    void pose(Vec2 anchor, Vec2 position, Vec2 scale) {
        node_->setAnchorPoint(anchor);
        node_->setPosition(position);
        node_->setScale(scale.x, scale.y);
    }

    Node* node_;
    Vec2 anchor_;
    Vec2 position_;
    Vec2 scale_;
};

/// Makes the node's picture the last screenshot.
void capture(Node* node, Rect rect, bool frameSize) {
    Director& director = Director::instance();
    // A width of zero stands for the whole visible area.
    if (rect.size.width == 0) rect = {director.getVisibleOrigin(), director.getVisibleSize()};
    // With frameSize the target is as large as the picture on the device's screen; otherwise one
    // unit of the scene is one pixel.
    const Vec2 zoom = frameSize ? Vec2{director.getView().getScaleX(), director.getView().getScaleY()} : Vec2{1, 1};
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(rect.size.width * zoom.x), static_cast<int>(rect.size.height * zoom.y),
                              /*depthAndStencil=*/true);
    if (target) {
        KXUtils::s_isCaptureScreenFrameSize = frameSize;
        const CapturePose pose(node, rect.origin, zoom);
        target->beginWithClear(0, 0, 0, 0);
        node->visit();
        target->end();
        // visit() only queues the drawing, so it has to be carried out here, while the pose still
        // holds and before newImage() reads the target.
        director.getRenderer().render();
    }
    // Waits until the drawing is done, so the old screenshot's texture stays in the cache while
    // the node is drawn. It also runs if no target could be made, and then there is no last
    // screenshot.
    KXUtils::releaseLastScreenShot();
    if (target) last_screenshot_image = target->newImage();
}

}  // namespace

bool KXUtils::s_isCaptureScreen = false;
// Unlike s_isCaptureScreen, this and the offset aren't reset after a capture but keep its values.
bool KXUtils::s_isCaptureScreenFrameSize = false;
Vec2 KXUtils::s_isCaptureScreenOffset;

Texture* KXUtils::captureScreen(Node* node, Rect rect, bool frameSize) {
    capture(node, rect, frameSize);
    return getLastScreenShotTexture();
}

Texture* KXUtils::captureScreen(Node* node, bool frameSize) { return captureScreen(node, Rect{}, frameSize); }

void KXUtils::takeScreenShot(Node* node, bool frameSize) { capture(node, Rect{}, frameSize); }

Texture* KXUtils::captureScreenFromRender(RenderTexture* target) {
    releaseLastScreenShot();
    if (target) last_screenshot_image = target->newImage();
    return getLastScreenShotTexture();
}

Texture* KXUtils::captureScreenFromFile(const std::string& file) {
    releaseLastScreenShot();
    last_screenshot_fromfilename = file;
    return getLastScreenShotTexture();
}

Image* KXUtils::getLastScreenShotImage() { return last_screenshot_image; }

Texture* KXUtils::getLastScreenShotTexture() {
    // Images share one fixed key, so the old entry must have been removed before a new image is
    // added.
    if (last_screenshot_image) return textureCache().addImage(last_screenshot_image, kScreenshotTextureKey);
    return last_screenshot_fromfilename.empty() ? nullptr : textureCache().addImage(last_screenshot_fromfilename);
}

void KXUtils::releaseLastScreenShot() {
    last_screenshot_image.reset();
    s_imageIsUnblended = false;
    textureCache().removeTextureForKey(kScreenshotTextureKey);
    if (!last_screenshot_fromfilename.empty()) {
        // A texture loaded from a file is cached under its full path, not under the name given to
        // captureScreenFromFile.
        textureCache().removeTextureForKey(FileSystem::fullPath(last_screenshot_fromfilename));
        last_screenshot_fromfilename.clear();
    }
}

bool KXUtils::saveLastScreenShot(const std::string& file, bool jpg, bool unblend) {
    if (last_screenshot_image) {
        // The exchange is reached only if `unblend` is asked for, so a save without it doesn't set
        // the flag.
        if (unblend && !std::exchange(s_imageIsUnblended, true)) KXGraphics::unblendAlpha(last_screenshot_image);
        return last_screenshot_image->saveToFile(file, /*dropAlpha=*/jpg);
    }
    if (last_screenshot_fromfilename.empty()) return false;
    // A file is copied byte for byte, except when a JPEG is wanted from a PNG, which has to be
    // decoded and written anew. `unblend` has no effect on files.
    if (!jpg || !last_screenshot_fromfilename.ends_with(".png")) return copyFile(last_screenshot_fromfilename, file);
    const RefPtr<Image> image = Image::load(last_screenshot_fromfilename);
    return image && image->saveToFile(file, /*dropAlpha=*/true);
}

std::string KXUtils::saveLastScreenShot(bool jpg, bool unblend) {
    // The host's folder must end in a slash. The name is fixed, so a new save replaces the
    // previous one; an empty result means failure.
    const std::string path = getTemporaryFolderPath() + "screenshot" + extensionFor(jpg);
    return saveLastScreenShot(path, jpg, unblend) ? path : std::string();
}

void KXUtils::saveLastScreenShotToSystemAlbum(const std::string& album, bool jpg, bool unblend) {
    const bool hasPhoto = last_screenshot_image || !last_screenshot_fromfilename.empty();
    std::string path;
    bool saved = false;
    {
        // One plain line tells of the fault, after which the host's and the file system's own are the developer's.
        HeldErrors held;
        path = callaction_retstr(KX_ACTION_GET_ALBUM_FOLDER, album);
        if (!path.ends_with('/')) path += '/';
        // Slashes in the album's name would be taken for folders, so "a/b" becomes "ab" here. The
        // time keeps photos taken at different moments apart.
        path += replaceAll(album, "/", "") + getSystemYMDHMS() + extensionFor(jpg);
        saved = saveLastScreenShot(path, jpg, unblend);
        if (!saved) held.demote();
    }
    if (saved) {
        callaction_void(KX_ACTION_ALBUM_PICTURE_WRITTEN, path);
    } else if (hasPhoto) {  // Without one, as after the photo has closed, there was nothing to save.
        logError("The photo could not be saved to the device's album: %s", FileSystem::whyNotWritten(path).c_str());
    }
    // Sent after success and failure alike, so the host can rely on it as the end of the save. The
    // message about the written picture comes before it.
    callaction_void(KX_ACTION_ALBUM_SAVE_FINISHED);
}

}  // namespace tavvy
