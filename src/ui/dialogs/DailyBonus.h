#pragma once

#include "ui/dialogs/TipDialog.h"

namespace tavvy {

class KXSprite;
class PrincessModel;

/// The calendar that greets the child with a gift on each of her first seven days. It closes by itself.
/// The gift is saved with the day, so it is hers exactly once, however early the calendar or the process ends.
class DailyBonus : public TipDialog {
public:
    static constexpr int kDayCount = 7;

    /// Shows the calendar on the hub if a gift is due.
    static bool showItIfNeed(Node* parent, int z);
    /// Counts today; gives the day whose gift is due now, or 0.
    static int checkDays();
    static int getDays();

    static DailyBonus* create(int day);
    bool init(int day);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    void doEventClosed() override;

private:
    KXSprite* daySprite(int day) const;
    KXSprite* giftSprite(int day) const;
    bool hasWholeCalendar() const;
    void setNodeColorAndUsedAble();
    void initTavro();

    void showInitAction();
    void playInitActionEnded(int day);
    void onPlayGiftAniTimer();
    void onClickDaySprite(KXSprite* sprite);
    void flyStarsToTheCounter();
    void flyOutfitToThePrincess();
    void setPrinceCloth();
    void closeAsIfByNo();

    PrincessModel* princess_ = nullptr;
    int day_ = 0;
    bool giftTaken_ = false;
};

}  // namespace tavvy
