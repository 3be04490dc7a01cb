/*
 * Shows decoded pictures in one texture, at a pace set by the time that update is given. `init`
 * creates the texture, the decoders and the skip button; update then takes the pictures that are
 * due and uploads the newest. The first picture starts the sound and the clock, and the end of the
 * pictures finishes the panel just as the skip button does.
 */
#include "host/desktop/overlay/MoviePanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GL.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/answers/HostScreen.h"
#include "host/desktop/overlay/MovieDecoder.h"

namespace tavvy {
namespace {

constexpr int kSkipButton = 0;
/// Small fingers miss.
constexpr float kSkipReachFactor = 1.5f;

}  // namespace

MoviePanel::MoviePanel() = default;

MoviePanel::~MoviePanel() = default;

bool MoviePanel::init(const MovieRequest& request) {
    file_ = FileSystem::fullPath(request.file);
    if (file_.empty()) {
        logError("The movie \"%s\" is missing", request.file.c_str());
        return false;
    }
    if (!ModalPanel::init()) return false;
    // Rounded up so that a fractional size is still covered: 1137.8 gives 1138. The texture and
    // the decoder must share these numbers, since showFrame uploads by the texture's size.
    const int width = static_cast<int>(std::ceil(getContentSize().width));
    const int height = static_cast<int>(std::ceil(getContentSize().height));
    const RefPtr<Texture> texture = Texture::blank(width, height);
    if (!texture) return false;

    frames_ = std::make_unique<MovieFrames>(file_, width, height);
    // Music, voices and effects are one track here, so either switch silences it.
    if (!KXUtils::getIsBGMusicMute() && !KXUtils::getIsEffectMute()) sound_ = std::make_unique<MovieSound>(file_);
    screen_ = Sprite::createWithTexture(texture);
    screen_->setAnchorPoint({});
    // The picture replaces what is below it, whatever its alpha bytes hold.
    screen_->setBlendFunc(kBlendDisabled);
    addChild(screen_);
    addSkipButton(request);
    scheduleUpdate();
    return true;
}

void MoviePanel::addSkipButton(const MovieRequest& request) {
    const PixelRect& pixels = request.skipRect;
    const Size size(KXUtils::runtime2DesignW(pixels.width), KXUtils::runtime2DesignH(pixels.height));
    const Vec2 fromTopLeft =
        Vec2(KXUtils::runtime2DesignW(pixels.x), KXUtils::runtime2DesignH(pixels.y)) + size.center();

    // Without an image the sprite stays empty but still becomes a button, so the area can be
    // pressed.
    Sprite* button = Sprite::create();
    if (!request.skipImage.empty() && button->initWithFile(request.skipImage)) {
        button->setScale(size.width / button->getContentSize().width);
    }
    // The request counts from the top left, the scene from the bottom left. In a panel 640 high, a
    // rectangle at y 20 and 40 high has its centre 40 below the top, so at 600.
    button->setPosition(fromTopLeft.x, getContentSize().height - fromTopLeft.y);
    addChild(button);
    addButton(button, size * kSkipReachFactor);
}

Texture* MoviePanel::getFrame() const { return framesTaken_ > 0 ? screen_->getTexture() : nullptr; }

void MoviePanel::setSoundPaused(bool paused) {
    // Before the first picture the sound stays paused whatever is asked, so that it can't run
    // ahead of the movie.
    if (sound_) sound_->setPlaying(!paused && framesTaken_ > 0);
}

void MoviePanel::update(float seconds) {
    const bool started = framesTaken_ > 0;
    if (started) elapsed_ += seconds;

    // Each take overwrites the one before, so after a slow frame the late pictures are skipped. At
    // 0.11 seconds 3.3 pictures have passed: the loop goes on while the count is at most 3, and
    // leaves the fourth on show. At the start, 0 <= 0 lets the first one through.
    std::vector<uint8_t> newest;
    while (framesTaken_ <= elapsed_ * MovieFrames::kFramesPerSecond && frames_->take(newest)) ++framesTaken_;
    if (!newest.empty()) {
        showFrame(newest);
        // What follows belongs to the first picture alone.
        if (started) return;
        setSoundPaused(false);
        if (onFirstFrame_) onFirstFrame_();
    } else if (frames_->isFinished()) {
        // The game goes on as after the movie; the child only misses it.
        if (!started) logDebug("movie", "The movie \"%s\" can't be played: its decoder gave no picture", file_.c_str());
        // Reached only when no picture came and none will; a decoder that is merely late leaves
        // the last picture standing. It must stay the last step, as the panel may be destroyed by
        // it.
        finish(kSkipButton);
    }
}

void MoviePanel::showFrame(const std::vector<uint8_t>& pixels) {
    Texture* texture = screen_->getTexture();
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    // Overwrites the whole texture in place, so `pixels` must hold width × height × 4 bytes. Rows
    // of four-byte pixels fit OpenGL's default row alignment at any width.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->getPixelsWide(), texture->getPixelsHigh(), GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace tavvy
