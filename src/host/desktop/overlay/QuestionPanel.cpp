/*
 * Builds a card with a title, a message or picture, and a row of buttons, over a shade that fades
 * in. Everything but the shade hangs from the card, so one scale action brings it all in together.
 * Buttons are registered with ModalPanel from left to right, and their order gives the number that
 * the callback receives.
 */
#include "host/desktop/overlay/QuestionPanel.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "host/desktop/answers/HostScreen.h"
#include "host/desktop/overlay/Pieces.h"

namespace tavvy {

using namespace pieces;

namespace {

// Starts fully transparent; the fade in `init` takes it to 150 of 255, about 59 per cent.
constexpr Color4B kShade{50, 30, 90, 0};
constexpr int kShadeOpacity = 150;
constexpr float kEntranceSeconds = 0.25f;
constexpr float kEntranceScale = 0.6f;

// From the card's centre.
constexpr Color3B kTitleColor{0xee, 0x4b, 0x92};
constexpr Color3B kMessageColor{0x2b, 0x4a, 0x8b};
constexpr float kTitleFontSize = 56;
constexpr float kMessageFontSize = 38;
constexpr Vec2 kTitlePosition{0, 172};
constexpr Size kTitleBox{560, 76};
constexpr Vec2 kMessagePosition{0, 34};
constexpr Size kMessageBox{660, 190};
constexpr float kButtonRowY = -150;
constexpr float kButtonSpacing = 228;
constexpr Size kButtonReach{212, 160};
constexpr float kLabelFontSize = 34;
constexpr Size kLabelBox{176, 76};

// The right-hand picture of a pair is the one the back key presses, being the last button: `stay`
// or `no`, the answers that decline.
const char* buttonPicture(Question::Kind kind, int index) {
    switch (kind) {
        case Question::Kind::Quit: return index == 0 ? "leave" : "stay";
        case Question::Kind::Choice: return "choice";
        default: return index == 0 ? "yes" : "no";
    }
}

}  // namespace

bool QuestionPanel::init(const Question& question) {
    if (!ModalPanel::init()) return false;
    LayerColor* shade = LayerColor::create(kShade);
    shade->runAction(fadeTo(kEntranceSeconds, kShadeOpacity));
    addChild(shade);

    card_ = Node::create();
    card_->setPosition(getContentSize().center());
    card_->setScale(kEntranceScale);
    // The ease overshoots full size a little before it settles, so the card seems to spring up
    // from 0.6.
    card_->runAction(easeBackOut(scaleTo(kEntranceSeconds, 1)));
    addChild(card_);
    addPicture(card_, "card");
    addWords(question);
    addButtons(question);
    return true;
}

void QuestionPanel::addWords(const Question& question) {
    addText(card_, question.title, kTitleFontSize, kTitleColor, kTitlePosition, kTitleBox);
    if (question.kind == Question::Kind::Quit) {
        // This kind draws a picture where the message would be; its message text isn't used.
        addPicture(card_, "goodbye", kMessagePosition);
    } else {
        addText(card_, question.message, kMessageFontSize, kMessageColor, kMessagePosition, kMessageBox);
    }
}

void QuestionPanel::addButtons(const Question& question) {
    const int count = question.buttonCount();
    for (int i = 0; i < count; ++i) {
        Node* button = Node::create();
        // Centres the row on the card: two buttons stand at -114 and 114, three at -228, 0 and
        // 228. Dividing by 2.0f keeps the half that an even count needs.
        button->setPosition((i - (count - 1) / 2.0f) * kButtonSpacing, kButtonRowY);
        // The touch test converts to the button's parent, so each button needs one. Its picture
        // and label are children, and so grow with it when pressed.
        card_->addChild(button);
        addPicture(button, buttonPicture(question.kind, i));
        if (question.kind == Question::Kind::Choice)
            addText(button, question.labels[i], kLabelFontSize, kWhite, {}, kLabelBox);
        // A reach of 212 against a spacing of 228 leaves 16 between neighbours, so no touch falls
        // on two buttons.
        addButton(button, kButtonReach);
    }
}

}  // namespace tavvy
