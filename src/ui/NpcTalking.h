#pragma once

#include <array>

#include "config/GameNumber.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

class KXButton;
class KXLayerJson;
class KXSkeletonAnimation;
struct AnimeTemplate;

/// The talk that opens a game: Tavvy and a friend hop on over the blurred scene, say a line each and hop off.
/// Each game's three talks play in turn. It removes itself after its end.
class NpcTalking : public KXLayer {
public:
    /// Null when a row, the dialogue layout or a figure is missing.
    static NpcTalking* create(KXLayerJson* sceneLayout, GameNumber game);
    virtual bool init(KXLayerJson* sceneLayout, GameNumber game);

    /// Runs once, when the talk ends or is skipped; not when the child goes home.
    void setNpcTalkEndCallBack(std::function<void()> callback) { npcTalkEndCallBack_ = std::move(callback); }
    void doEventNpcTalkEndCallBack();

    KXButton* getSkipButton() const { return skipButton_; }
    void setSkipButtonPostition(Vec2 worldPoint);
    void onDestorySelf() { removeFromParent(); }

    /// They stand on their marks until the creator moves them off the stage.
    KXSkeletonAnimation* princessSkeleton = nullptr;
    KXSkeletonAnimation* guestSkeleton = nullptr;

    /// Once the talk has begun to close it stays disabled, also when the scene around it is enabled again, so that
    /// touches reach the scene while the talk hops off.
    void setEnabled(bool enabled, bool recursive) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    static constexpr int kGestureTrack = 1;
    static constexpr int kMouthTrack = 2;

    struct Line {
        KXSkeletonAnimation* speaker = nullptr;
        KXBase* namePlate = nullptr;
        Label* bubble = nullptr;
        std::string sound;
        std::string text;
        std::string gesture;
        float seconds = 0;
    };

    const AnimeTemplate* getAnimalKeyFromGameNumber(GameNumber game);
    void initLayer();
    bool initModel(const AnimeTemplate& talk);
    KXSkeletonAnimation* addFigure(int number, float x);
    static void onSkeletonCompleted(int track, int loopCount, KXSkeletonAnimation* figure);
    void initShaderBlur(Node& sceneLayout);
    bool initSpeakFonts(const AnimeTemplate& talk);
    void useSystemFont(const std::string& labelName);

    void moveModelIntoLayer();
    void fadeInNpcAndFonts();
    void playNpcTalkAndAni();
    void playPrincessAniAndSound(float wait);
    void playGuestAniAndSound(float wait);
    ActionPtr speak(const Line& spoken, float wait, std::function<void()> done);
    void onPrincessCompleted();
    void onGuestCompleted();
    void changeTalk();
    void resetTalk(bool first);
    void endPlayAniAndSound();
    void onEndPlayNpcAni();
    void stopPlaySoundAndAni();
    void hopOff(Node& figure, float worldX) const;

    void onClickSkipButton(Node* button, KXTouchEvent* event);
    void gohomeNotification(Ref*);

    Line& line(bool first) { return lines_[first ? 0 : 1]; }

    std::array<Line, 2> lines_;
    Label* currentTalkLabel_ = nullptr;
    KXLayerJson* dialogLayout_ = nullptr;
    KXButton* skipButton_ = nullptr;
    Node* blurTexture_ = nullptr;
    std::function<void()> npcTalkEndCallBack_;
    bool princessFirst_ = true;
    bool isEnded_ = false;
    bool isClosing_ = false;
};

}  // namespace tavvy
