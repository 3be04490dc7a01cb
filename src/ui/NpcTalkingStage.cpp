/*
 * Sets up an opening talk before anything moves: it picks the talk whose turn it is, then places
 * two figures, a skip button, a blurred picture of the scene and the speech layout, and fills both
 * lines. `init` keeps a strict order, since the figures and lines are read from the talk's row and
 * the figures must exist before `initSpeakFonts` stores them as speakers. A missing row, figure,
 * name plate or bubble makes `init` fail, while a missing backdrop or skip image doesn't. The
 * speech layout and the name plates are left at starting places, with the places they belong in
 * saved on the nodes.
 */
#include <algorithm>

#include "app/VisibleRect.h"
#include "config/AnimeTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "config/GameRows.h"
#include "config/ModelTemplate.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/shader/KXSpriteShaderEffects.h"
#include "framework/platform/WidgetBasics.h"
#include "ui/NpcTalking.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr int kTalksPerGame = 3;
constexpr int kPrincessFigure = 1;
constexpr float kFigureSpacing = 200;
constexpr const char* kIdleAnimation = "aniIdle";

// The z orders put the backdrop behind the figures, the skip button over both and the speech in
// front of them all.
constexpr int kBackdropZ = 10;
constexpr float kBlurShrink = 4;
constexpr int kFigureZ = 20;
constexpr int kSkipZ = 100;
constexpr int kDialogZ = 1000;
constexpr float kDialogStartY = 50;
constexpr float kPlateStartDrop = 90;
constexpr float kLongLineWidth = 1024;

constexpr float kSystemFontSize = 33;
constexpr int kOutlineWidth = 2;
constexpr Color4B kTextColor{255, 144, 0, kOpaque};

/// Only a game's first scene has talks of its own; any other takes the animal hunt's.
std::string talkPrefix(GameNumber scene) {
    // A scene without a row, one whose row has no talks and one that isn't its row's `first` all
    // end in the last branch. Such scenes therefore share one prefix, and with it one stored turn.
    const GameRow* game = gameOf(scene);
    return gameGroupWord(game && game->talks && game->first == scene ? game->group
                                                                     : gameGroupOf(GameNumber::AnimalHunt));
}

}  // namespace

NpcTalking* NpcTalking::create(KXLayerJson* sceneLayout, GameNumber game) {
    return engine::create<NpcTalking>(sceneLayout, game);
}

bool NpcTalking::init(KXLayerJson* sceneLayout, GameNumber game) {
    if (!KXLayer::init()) return false;
    const AnimeTemplate* talk = getAnimalKeyFromGameNumber(game);
    initLayer();
    // The checks stop at the first failure, and `initSpeakFonts` relies on that: it looks up the
    // guest's model row without a null check, which holds only because `initModel` has already
    // found that row.
    if (!talk || !initModel(*talk) || !initSpeakFonts(*talk)) {
        logError("the opening talk of scene %d can't be staged", static_cast<int>(game));
        return false;
    }
    // Without a scene layout the talk is staged with no backdrop, and `blurTexture_` stays null,
    // as it also does when painting off screen fails.
    if (sceneLayout) initShaderBlur(*sceneLayout);
    return true;
}

// The turn moves on at once, so that a skipped talk counts too.
const AnimeTemplate* NpcTalking::getAnimalKeyFromGameNumber(GameNumber game) {
    const std::string prefix = talkPrefix(game);
    const std::string key = prefix + "lastnpcIndex";
    Settings& settings = Settings::instance();
    const int last = settings.getInt(key);
    // Turns run from 1 to `kTalksPerGame`: a stored 0 gives 1, 1 gives 2, 2 gives 3 and 3 gives 1
    // again. A negative or too large value also gives 1, so that a damaged setting can't ask for a
    // fourth row.
    const int next = last >= 0 && last < kTalksPerGame ? last + 1 : 1;
    settings.setInt(key, next);
    settings.flush();
    return AnimeTemplate::find(prefix + ":" + std::to_string(next));
}

void NpcTalking::initLayer() {
    setContentSize(kDesignSize);
    // A layer is otherwise placed by its corner; from here on its position is that of its anchor
    // point.
    setIgnoreAnchorPointForPosition(false);

    KXLayer* touchCover = KXLayer::create();
    listenToWholeWindow(*touchCover, true);
    addChild(touchCover);

    skipButton_ = KXButton::create("game/01_common/skip.png");
    // Falls back on a button without a picture, because the lines below and
    // `setSkipButtonPostition` use `skipButton_` unchecked.
    if (!skipButton_) skipButton_ = KXButton::create();
    skipButton_->setNormalAniType(KXButton::NormalAniType::Squash);
    skipButton_->setClickAniType(KXButton::ClickAniType::Bounce);
    skipButton_->setOnClick(std::bind_front(&NpcTalking::onClickSkipButton, this));
    // Fully transparent at first, so it must be faded in before the child can see it.
    skipButton_->setOpacity(0);
    addChild(skipButton_, kSkipZ);
}

// Converts through this layer's present transform, so the layer should already stand in its final
// place under its parent. If it moves later, the button moves along.
void NpcTalking::setSkipButtonPostition(Vec2 worldPoint) { skipButton_->setPosition(convertToNodeSpace(worldPoint)); }

// The figures stand 200 points to either side of the middle, 400 apart. The left one is the same
// in every talk; the row chooses only the guest.
bool NpcTalking::initModel(const AnimeTemplate& talk) {
    princessSkeleton = addFigure(kPrincessFigure, kDesignSize.width / 2 - kFigureSpacing);
    guestSkeleton = addFigure(talk.GuestFigureNo, kDesignSize.width / 2 + kFigureSpacing);
    return princessSkeleton && guestSkeleton;
}

// An animation other than the idle gives way to the looping idle after its first pass on
// `kGestureTrack`. The name check keeps the idle from starting itself again after its own first
// pass, and passes on `kMouthTrack` change nothing here.
void NpcTalking::onSkeletonCompleted(int track, int loopCount, KXSkeletonAnimation* figure) {
    if (track == kGestureTrack && loopCount == 1 && figure->getAnimationName(track) != kIdleAnimation) {
        figure->playAnimation(kIdleAnimation, true, kGestureTrack);
    }
}

KXSkeletonAnimation* NpcTalking::addFigure(int number, float x) {
    const QModelTemplate* row = QModelTemplate::find(number);
    KXSkeletonAnimation* figure =
        row ? KXSkeletonAnimation::createWithFile(row->SkeletonFile, row->AtlasFile) : nullptr;
    if (!figure) return nullptr;
    figure->setSkin(row->SkinName);
    // As usual with Spine skeletons, the slots take up a new skin's attachments when the pose is
    // reset, so the skin has to be set first.
    figure->setToSetupPose();
    figure->setPosition(x, row->TalkPositionY);
    figure->saveCurrentPosition();
    figure->playAnimation(kIdleAnimation, true, kGestureTrack);
    // The figure keeps this listener, so a counted reference to the figure in it would make the
    // figure hold itself alive. A plain pointer avoids that.
    figure->setCompleteListener([figure](int track, int loopCount) { onSkeletonCompleted(track, loopCount, figure); });
    addChild(figure, kFigureZ);
    return figure;
}

// The blur is baked once, wide enough for any window, so that it costs nothing per frame. The scene is painted small
// and shown large, which lets the quick blur reach as far as the figures need to stand out from it.
void NpcTalking::initShaderBlur(Node& sceneLayout) {
    // If the wider of design and window is 1600 points, the picture is 400 pixels wide, and
    // `setScale(kBlurShrink)` below brings it back to 1600.
    const Size size{std::max(kDesignSize.width, VisibleRect::getWinsize().width) / kBlurShrink,
                    kDesignSize.height / kBlurShrink};
    // The scene is borrowed for the painting only. The guard puts its position and scale back on
    // every way out, the early returns included.
    const PlacementGuard guard(sceneLayout);
    sceneLayout.setScale(sceneLayout.getScaleX() / kBlurShrink, sceneLayout.getScaleY() / kBlurShrink);
    sceneLayout.setPosition(size.center());
    RenderTexture* sharp = paintOffScreen(size, [&] { sceneLayout.visit(); });
    if (!sharp) return;
    ProgramState* blur = ProgramState::create(KXSpriteShaderBlurQuick::getShader());
    // Hands the shader the size of one pixel as a fraction of the picture: a width of 400 gives
    // 0.0025.
    blur->setUniform("resolution", Vec2{1 / size.width, 1 / size.height});
    sharp->getSprite()->setProgramState(blur);
    sharp->setPosition(size.center());

    // Drawing `sharp` with the blur program into a second picture is what bakes the blur. `sharp`
    // is needed no longer than this call, since `paintOffScreen` renders before it returns, and so
    // it is never added as a child.
    RenderTexture* blurred = paintOffScreen(size, [sharp] { sharp->visit(); });
    if (!blurred) return;
    blurred->getSprite()->setBlendFunc(kBlendStraightAlpha);
    blurred->setScale(kBlurShrink);
    blurred->setPosition(kDesignSize.center());
    addChild(blurred, kBackdropZ);
    blurTexture_ = blurred;
}

bool NpcTalking::initSpeakFonts(const AnimeTemplate& talk) {
    dialogLayout_ = KXLayerJson::create("game/json/dia.json");
    if (!dialogLayout_) return false;
    centerAt(*dialogLayout_, kDesignSize.center());
    // The centre is saved as the goal before the layout is moved to its starting height; the other
    // way round, the start would be saved.
    dialogLayout_->saveCurrentPosition();
    dialogLayout_->setPositionY(kDialogStartY);
    addChild(dialogLayout_, kDialogZ);

    if (KXSprite* name = dialogLayout_->getSubSprite("name2")) {
        name->loadSpriteTexture("game/01_common/" + QModelTemplate::find(talk.GuestFigureNo)->NameImageFile);
    }
    if (Label* longLine = dialogLayout_->getSubLabel("talk_02")) longLine->setMaxLineWidth(kLongLineWidth);
    // Must come before the lines are filled below: `replaceSubNode` swaps in a new label, and a
    // bubble pointer taken earlier would still mean the old one.
    if (ConfigLanguageSetting::instance()->getCurLanguage() != ConfigLanguageSetting::kEnglish) {
        useSystemFont("talk_02");
        useSystemFont("talk");
    }

    princessFirst_ = talk.PrincessFirst;
    // Slot 0 of `lines_` is the line spoken first. When `PrincessFirst` is false, this fills slot
    // 1 and the guest's call below fills slot 0; the two arguments are opposites, so neither slot
    // is filled twice. The values must keep the order of the fields in `Line`.
    line(talk.PrincessFirst) = {princessSkeleton,
                                dialogLayout_->getSubSprite("nametavro"),
                                dialogLayout_->getSubLabel(talk.PrincessLabel),
                                talk.PrincessSound,
                                talk.PrincessText,
                                talk.PrincessAnimation,
                                talk.PrincessDuration};
    line(!talk.PrincessFirst) = {guestSkeleton,
                                 dialogLayout_->getSubSprite("nameguest"),
                                 dialogLayout_->getSubLabel(talk.GuestLabel),
                                 talk.GuestSound,
                                 talk.GuestText,
                                 talk.GuestAnimation,
                                 talk.GuestDuration};
    for (const Line& each : lines_) {
        if (!each.namePlate || !each.bubble) return false;
        each.namePlate->saveCurrentPosition();
        // A plate saved at a height of 120 starts at 30. The saved place has to be stored first,
        // as the start is worked out from it.
        each.namePlate->nodeInstance()->setPositionY(each.namePlate->getSavedPosition().y - kPlateStartDrop);
    }
    resetTalk(true);
    return true;
}

void NpcTalking::useSystemFont(const std::string& labelName) {
    const Label* old = dialogLayout_->getSubLabel(labelName);
    if (!old) return;
    // The new label takes over the box, alignment and opacity of the old one but starts empty, as
    // the words to speak are kept in `Line::text`. A layout without this label is left as it is.
    Label* label = Label::createWithSystemFont("", "Consolas", kSystemFontSize, old->getDimensions(),
                                               old->getHorizontalAlignment(), old->getVerticalAlignment());
    label->setOpacity(old->getOpacity());
    label->enableOutline(Color4B(kWhite), kOutlineWidth);
    label->setTextColor(kTextColor);
    dialogLayout_->replaceSubNode(labelName, label, true);
}

}  // namespace tavvy
