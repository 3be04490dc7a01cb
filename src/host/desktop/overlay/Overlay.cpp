/*
 * Keeps one root node outside the scenes, with a movie, a still cover, questions and a notice as
 * its children, and draws it after the game. The cover bridges the gaps: it hides the game until a
 * movie's first picture, and the movie's last picture hides it again until the game has moved on.
 * Panels report back through callbacks that hold a bare `this`. Members other than the root and
 * the questions are weak, so a node that removes itself needs no clearing here.
 */
#include "host/desktop/overlay/Overlay.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "host/desktop/overlay/MoviePanel.h"
#include "host/desktop/overlay/Pieces.h"
#include "host/desktop/overlay/QuestionPanel.h"

namespace tavvy {
namespace {

// Later names lie on top, and among modal panels also hear input first. The movie starts below the
// cover, which hides it until it has a picture.
enum ZOrder { kMovieZ, kCoverZ, kQuestionZ, kNoticeZ };

/// Time for the game to start its movie or to drop its curtain. Until then its screen is black.
constexpr float kCoverStaySeconds = 0.4f;
constexpr float kCoverFadeSeconds = 0.3f;

constexpr float kNoticeSlideSeconds = 0.35f;
constexpr float kNoticeStaySeconds = 3;
/// The notice's centre waits this far above the window's top edge, and comes to rest below it, above a dialog's top.
constexpr float kNoticeWaitAbove = 40;
constexpr float kNoticeRestBelow = 31;
constexpr float kNoticeFontSize = 24;
constexpr Vec2 kNoticeIconPosition{-330, 0};
constexpr Vec2 kNoticeTextPosition{24, 0};
constexpr Size kNoticeTextBox{620, 34};

const char* pictureOf(Notice::Icon icon) {
    switch (icon) {
        case Notice::Icon::Photo: return "photo";
        case Notice::Icon::Heart: return "heart";
        default: return "grownups";
    }
}

Size windowSize() { return Director::instance().getWinSize(); }

bool isShowing(const Node* node) { return node && node->getParent(); }

}  // namespace

Overlay::Overlay(const Image* launchPicture) : root_(Node::create()) {
    // No scene holds this root, so entering, leaving and cleanup are called by hand.
    root_->onEnter();
    cover(Texture::fromImage(launchPicture));
}

Overlay::~Overlay() {
    root_->onExit();
    root_->cleanup();
}

void Overlay::cover(Texture* picture) {
    if (!picture) return;
    if (cover_) cover_->removeFromParent();
    const Size window = windowSize();
    const Size size = picture->getContentSize();
    cover_ = Sprite::createWithTexture(picture);
    // The larger ratio fills the window: 1000×500 in 800×600 takes max(0.8, 1.2) and becomes
    // 1200×600, with the sides cut off.
    cover_->setScale(std::max(window.width / size.width, window.height / size.height));
    cover_->setPosition(window.center());
    root_->addChild(cover_, kCoverZ);
}

void Overlay::uncover(float wait) {
    if (cover_) cover_->runAction(sequence(delay(wait), fadeOut(kCoverFadeSeconds), removeSelf()));
}

void Overlay::hideLaunchPicture() {
    // A movie on show lifts the cover itself, with its first picture.
    if (!isShowing(movie_)) uncover(kCoverStaySeconds);
}

void Overlay::playMovie(const MovieRequest& movie, std::function<void()> done) {
    MoviePanel* panel = isShowing(movie_) ? nullptr : create<MoviePanel>(movie);
    // A second movie during the first, or one that fails to start, counts as finished at once, so
    // the caller still gets its answer.
    if (!panel) return done();
    // Stops a fade already under way, which would bare the game before the movie has a picture.
    if (cover_) cover_->stopAllActions();
    panel->setOnFirstFrame([this] { uncover(0); });
    panel->setOnFinished([this, panel, done = std::move(done)](int) {
        // The panel is still alive here, as `finish` holds it, but has left its parent, so `done`
        // may start another movie. If no picture ever came, getFrame is null and the earlier cover
        // stays to be faded instead.
        cover(panel->getFrame());
        uncover(kCoverStaySeconds);
        done();
    });
    root_->addChild(panel, kMovieZ);
    movie_ = panel;
}

void Overlay::showNotice(const Notice& notice) {
    if (notice_) notice_->removeFromParent();
    notice_ = Node::create();
    pieces::addPicture(notice_, "notice");
    pieces::addPicture(notice_, pictureOf(notice.icon), kNoticeIconPosition);
    pieces::addText(notice_, notice.text, kNoticeFontSize, kWhite, kNoticeTextPosition, kNoticeTextBox);
    notice_->setPosition(windowSize().width / 2, windowSize().height + kNoticeWaitAbove);
    root_->addChild(notice_, kNoticeZ);

    // From 40 above the edge to 31 below it is a drop of 71; the same distance, negated, takes the
    // notice out again.
    constexpr Vec2 kDrop{0, -kNoticeWaitAbove - kNoticeRestBelow};
    notice_->runAction(sequence(easeBackOut(moveBy(kNoticeSlideSeconds, kDrop)), delay(kNoticeStaySeconds),
                                easeBackIn(moveBy(kNoticeSlideSeconds, -kDrop)), removeSelf()));
}

void Overlay::ask(const Question& question, std::function<void(int button)> done) {
    ModalPanel* panel = create<QuestionPanel>(question);
    panel->setOnFinished([this, done = std::move(done)](int button) {
        // The answered question leaves the queue and the next one shows before `done` runs, so a
        // question asked from `done` lines up behind those waiting.
        questions_.pop_front();
        if (!questions_.empty()) root_->addChild(questions_.front(), kQuestionZ);
        done(button);
    });
    // Only a question that finds the queue empty shows now; this test must come before the panel
    // is queued.
    if (questions_.empty()) root_->addChild(panel, kQuestionZ);
    questions_.emplace_back(panel);
}

bool Overlay::drawOverGame() {
    Director& director = Director::instance();
    // An opaque cover or a movie hides the game, whose drawing is then skipped. A fading cover no
    // longer counts, since the game shows through it.
    const bool isCovered = isShowing(cover_) && cover_->getOpacity() == kOpaque;
    if (isCovered || isShowing(movie_)) {
        director.getRenderer().beginFrame(director.getView().getViewport(), director.getProjectionMatrix());
    } else {
        director.draw();
    }
    root_->visit();
    director.getRenderer().render();
    return director.getRenderer().endFrame();
}

void Overlay::setPaused(bool paused) {
    if (isShowing(movie_)) movie_->setSoundPaused(paused);
}

}  // namespace tavvy
