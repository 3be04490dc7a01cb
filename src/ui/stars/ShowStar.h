#pragma once

#include "config/DiySaveType.h"
#include "config/GameNumber.h"
#include "framework/layout/KXLayerJson2x.h"

namespace tavvy {

class TRModalDialog;

/// The end of a game: the earned stars pop up one by one, and are then handed to the hub.
/// Without its layout it goes straight to the hand-over.
class ShowStar : public KXLayerJson2x {
public:
    /// Told the kind and the slot of a creation that was saved.
    using SaveCallback = std::function<void(DiySaveType, int slot)>;

    /// Never null. `give` says whether the stars go into the balance.
    static ShowStar* create(ProgressStar stars, bool give, GameNumber returnTo);
    virtual bool init(ProgressStar stars, bool give, GameNumber returnTo);

    /// Silences the scene and opens the show on it; nothing closes it but the scene switch.
    virtual void show(Node* parent, int z);
    void gotoHomeScheduce(float wait);
    void gotoHomePage();

    GameNumber getReturnGameNumber() const { return returnGameNumber_; }
    void setReturnGameNumber(GameNumber number) { returnGameNumber_ = number; }
    /// The game that was played; the hub opens near its entrance.
    GameNumber getNowGameNumber() const { return nowGameNumber_; }
    void setNowGameNumber(GameNumber number) { nowGameNumber_ = number; }

    // ---- Saved creations ----

    /// Draws a node at its kind's capture scale. Null for a kind without a table row.
    static RenderTexture* visitNode(DiySaveType type, Node* node);
    /// Saves the node's picture into the next slot of its kind's ring, sparing the one in use.
    bool saveItem(DiySaveType type, Node* node);
    /// The number that creation `number` of a kind is counted as, and whose ring slot it takes: one more when the slot
    /// it would take holds the creation in use, which is spared.
    static int creationNumber(DiySaveType type, int number);
    void setSaveDiyItemCallBack(SaveCallback callback) { onSaved_ = std::move(callback); }
    void doSaveItemCallBack(DiySaveType type, int slot);
    const std::string& getDiySaveKey() const { return diySaveKey_; }
    void setDiySaveKey(std::string key) { diySaveKey_ = std::move(key); }
    DiySaveType getDiyType() const { return diyType_; }
    void setDiyType(DiySaveType type) { diyType_ = type; }

    void onEnterTransitionDidFinish() override;

private:
    static void onDialogShown(TRModalDialog* dialog);
    void showStarAfter(ProgressStar shown);
    void playStarSpriteAni(Node& sprite, ProgressStar star);
    void onPlayStarEnded(ProgressStar star) { showStarAfter(star); }
    void squash();
    void rememberHubPlace() const;

    ProgressStar stars_ = 0;
    bool give_ = false;
    bool hasLayout_ = false;
    GameNumber returnGameNumber_ = GameNumber::Hub;
    GameNumber nowGameNumber_ = GameNumber::DressUp;

    std::string diySaveKey_;
    DiySaveType diyType_ = DiySaveType::Other;
    SaveCallback onSaved_;
};

}  // namespace tavvy
