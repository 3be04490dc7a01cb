/*
 * Keeps two saved numbers, the balance and the stars still owed, and draws the balance beside an
 * icon. Each change of the balance is clamped, flushed and then announced, and a counter on stage
 * answers by reading the saved number again. Owed stars are first taken off the debt and then
 * added to the balance, so that one flush covers both.
 */
#include "ui/stars/Star.h"

#include <algorithm>

#include "app/PUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "engine/text/Label.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr const char* kBalanceKey = "star";
constexpr const char* kOwedKey = "starsOwed";
constexpr int kNumberZ = 100;
constexpr Vec2 kNumberLift{0, 8};
constexpr float kNumberScale = 0.4f;
/// The width that the number has beside the icon; a longer one is written smaller.
constexpr float kNumberRoom = 76;

void saveBalance(long long stars) {
    // The callers add in long long, so a sum can't overflow before it is clamped: the largest int
    // plus 1 stays at the largest int, and 5 minus 8 becomes 0.
    Settings::instance().setInt(kBalanceKey, static_cast<int>(std::clamp<long long>(stars, 0, Star::kMostStars)));
    Settings::instance().flush();
    // Comes last, because observers read the balance back from the settings.
    NotificationCenter::instance().postNotification(kStarsChangedNotification);
}

int owedStars() { return Settings::instance().getInt(kOwedKey); }

// Both numbers reach the disk in the one flush of `addStar`.
void moveOwedIntoBalance(int count) {
    // The larger of the two keeps the debt from going below 0. Landing one star turns 3 owed into
    // 2; with 0 owed the debt stays 0, and the star is added all the same.
    Settings::instance().setInt(kOwedKey, std::max(owedStars(), count) - count);
    Star::addStar(count);
}

}  // namespace

int Star::getTotalStar() { return std::max(Settings::instance().getInt(kBalanceKey), 0); }

void Star::addStar(int count) { saveBalance(static_cast<long long>(getTotalStar()) + count); }

void Star::subStar(int count) { saveBalance(static_cast<long long>(getTotalStar()) - count); }

void Star::setOwedStars(int count) {
    // Replaces the debt and doesn't add to it: 3 after an earlier 2 makes 3, not 5.
    Settings::instance().setInt(kOwedKey, count);
    Settings::instance().flush();
}

void Star::landStar() { moveOwedIntoBalance(1); }

void Star::payOwedStars() {
    if (owedStars() > 0) moveOwedIntoBalance(owedStars());
}

Star* Star::create() {
    const RefPtr<Star> star = makeRef<Star>();
    return star->initFromJsonFile("game/json/starnumbers.json") ? autoreleased(star) : nullptr;
}

bool Star::initFromJsonFile(const std::string& file) {
    if (!KXLayerJson2x::initFromJsonFile(file)) return false;
    centerAt(*this, {});
    // The "num" node only marks where the number goes. It is hidden, and a layout without it
    // counts as failed.
    Node* marker = getSubNode("num");
    if (!marker) return false;
    marker->setVisible(false);
    number_ = Label::createWithBMFont("fonts/numbers.fnt", std::to_string(getTotalStar()), TextHAlignment::Center);
    if (!number_) return false;
    centerAt(*number_, marker->getPosition() + kNumberLift);
    fitNumber();
    addChild(number_, kNumberZ);
    return true;
}

void Star::fitNumber() {
    const float width = number_->getContentSize().width;
    // Up to a width of 190 the normal scale of 0.4 fits the room; a width of 380 gives 76 / 380 =
    // 0.2. An empty width is kept out of the division.
    number_->setScale(width > 0 ? std::min(kNumberScale, kNumberRoom / width) : kNumberScale);
}

void Star::playParticle() {
    if (Node* icon = getSubNode("star")) {
        KXUtils::playParticle("particles/heartui.plist", icon->getParent(), PUtils::kParticleZ, true, false,
                              icon->getPosition());
    }
}

Vec2 Star::getIconPoint() {
    const Node* icon = getSubNode("star");
    return icon ? icon->getWorldPosition() : getWorldPosition();
}

void Star::starChangedNotification(Ref*) {
    number_->setString(std::to_string(getTotalStar()));
    fitNumber();
}

void Star::onEnter() {
    KXLayerJson2x::onEnter();
    NotificationCenter::instance().addObserver(this, kStarsChangedNotification,
                                               std::bind_front(&Star::starChangedNotification, this));
}

void Star::onExit() {
    KXLayerJson2x::onExit();
    // The callback is bound to a plain `this`, so it must not stay registered once the counter has
    // left the stage.
    NotificationCenter::instance().removeObserver(this, kStarsChangedNotification);
}

}  // namespace tavvy
