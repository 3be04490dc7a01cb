/*
 * Builds the overlay's sprites and labels and hands each to its parent node, fitting text to its
 * box by measuring it again at smaller sizes.
 */
#include "host/desktop/overlay/Pieces.h"

#include "engine/text/Label.h"

namespace tavvy::pieces {
namespace {

constexpr float kPixelsPerPoint = 2;
constexpr float kSmallestFontSize = 10;
constexpr float kFontSizeStep = 2;

}  // namespace

Sprite* addPicture(Node* parent, const std::string& name, Vec2 position) {
    Sprite* picture = Sprite::create();
    picture->setTexture("host/" + name + ".png");
    // Pictures are drawn at two pixels to the unit, so one 200 pixels wide covers 100.
    picture->setScale(1 / kPixelsPerPoint);
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

void addText(Node* parent, const std::string& text, float fontSize, Color3B color, Vec2 position, Size box) {
    // Height 0 lets the label grow with its lines, so that its real height can be measured. From
    // 34 the size goes to 32, 30 and so on; at 10 it stops, even if the text is still too high.
    Label* label = Label::createWithSystemFont(text, "", fontSize, {box.width, 0}, TextHAlignment::Center);
    while (label->getContentSize().height > box.height && fontSize > kSmallestFontSize) {
        label->setSystemFontSize(fontSize -= kFontSizeStep);
    }
    label->setTextColor(Color4B(color));
    label->setPosition(position);
    parent->addChild(label);
}

}  // namespace tavvy::pieces
