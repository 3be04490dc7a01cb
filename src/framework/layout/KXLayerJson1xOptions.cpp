/*
 * Applies the options of a 1.x layout node to a node that has already been created. readOptions
 * finds the reader that fits the node's class and, for labels and layers, its JSON type; the
 * helpers above it each handle one kind. Placement is then set for every node, whatever its kind.
 * Missing options fall back to defaults, so a sparse object still gives a usable node.
 */
#include <algorithm>
#include <cmath>

#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson1x.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {
namespace {

constexpr int kDefaultFontSize = 20;

bool isSet(const Json& options, std::string_view key) { return KXLayerJson::Json_getBool(options, key, false); }

const std::string& pathOf(const Json& options, std::string_view key) {
    return KXLayerJson1x::getJsonOptionsPath(options, key);
}

Size sizeOf(const Json& options) { return {options["width"].asFloat(), options["height"].asFloat()}; }

// Width and height count only when "ignoreSize" is present and false. If it is missing, the node
// keeps the size that it has from its content.
bool wantsOwnSize(const Json& options) { return !KXLayerJson::Json_getBool(options, "ignoreSize", true); }

// The prefix is joined with R, G and B, so "textColor" reads "textColorR", "textColorG" and
// "textColorB". A missing channel takes its value from kWhite on its own, without affecting the
// other two.
Color3B colorOf(const Json& options, const std::string& prefix) {
    return {options[prefix + "R"].asInt(kWhite.r), options[prefix + "G"].asInt(kWhite.g),
            options[prefix + "B"].asInt(kWhite.b)};
}

/// The file counts alignments as the two enums do: start, centre, end.
template <class Alignment>
Alignment alignmentOf(const Json& value) {
    // A missing value means centre. Other numbers are held to the three neighbours around it
    // before the cast, so with Center at 1 a value of 7 becomes 2, and the cast can't yield a
    // number outside that range.
    constexpr int kCenter = static_cast<int>(Alignment::Center);
    return static_cast<Alignment>(std::clamp(value.asInt(kCenter), kCenter - 1, kCenter + 1));
}

void readLookAndSize(const Json& options, Node& node) {
    node.setColor(colorOf(options, "color"));
    node.setOpacity(options["opacity"].asInt(kOpaque));
    if (wantsOwnSize(options)) node.setContentSize(sizeOf(options));
}

// With sheets the picture is the name of a sprite frame, otherwise it is a file. The size is set
// after the picture, because loading a picture brings a size of its own that would replace the one
// from the options.
void readSprite(const Json& options, KXSprite& sprite, const std::string& picture, bool usesSheets) {
    if (!picture.empty() && usesSheets) sprite.initWithSpriteFrameName(picture);
    if (!picture.empty() && !usesSheets) sprite.initWithFile(picture, true);
    sprite.setFlippedX(isSet(options, "flipX"));
    sprite.setFlippedY(isSet(options, "flipY"));
    readLookAndSize(options, sprite);
}

void readButton(const Json& options, KXButton& button, bool usesSheets) {
    // A button keeps the first size that it is given, which must not be its picture's.
    if (wantsOwnSize(options)) button.setContentSize(sizeOf(options));
    button.setNormalFileName(pathOf(options, "normalData"));
    readSprite(options, button, pathOf(options, "normalData"), usesSheets);
    // A pressed picture takes the place of the move effect on click, so a button without one keeps
    // that effect.
    if (const std::string& pressed = pathOf(options, "pressedData"); !pressed.empty()) {
        button.setSelectedFileName(pressed);
        button.noClickMoveEffect();
    }
    if (const std::string& disabled = pathOf(options, "disabledData"); !disabled.empty()) {
        button.setDisabledFileName(disabled);
    }
    if (options["text"].isString() && options["fontName"].isString()) {
        button.setTitle(options["text"].asString(), options["fontName"].asString(),
                        options["fontSize"].asFloat(kDefaultFontSize), colorOf(options, "textColor"));
    }
}

void readLabel(const Json& options, Label& label) {
    const Size area{options["areaWidth"].asFloat(), options["areaHeight"].asFloat()};
    // Both sides must be non-zero, or the label gets no fixed area. Fractions are dropped: 120.7
    // by 40.2 becomes 120 by 40.
    if (area.width != 0 && area.height != 0) label.setDimensions(std::trunc(area.width), std::trunc(area.height));
    label.setTextColor(Color4B(colorOf(options, "color")));
    label.setOpacity(options["opacity"].asInt(kOpaque));
    label.setAlignment(alignmentOf<TextHAlignment>(options["hAlignment"]),
                       alignmentOf<TextVAlignment>(options["vAlignment"]));
    label.setString(options["text"].asString());

    TTFConfig config = label.getTTFConfig();
    config.fontSize = static_cast<float>(options["fontSize"].asInt(kDefaultFontSize));
    // The label's current font file stays in use if the options name none. If there is still no
    // file, or the font can't be applied, the system font takes over at the same size.
    config.fontFilePath = options["fontName"].asString(config.fontFilePath);
    if (config.fontFilePath.empty() || !label.setTTFConfig(config)) label.setSystemFontSize(config.fontSize);
}

// Unlike readLabel, this sets the node's colour rather than its text colour, and takes "width" and
// "height" as the content size instead of a text area.
void readBitmapFontLabel(const Json& options, Label& label) {
    label.setBMFontFilePath(pathOf(options, "fileNameData"));
    label.setString(options["text"].asString());
    readLookAndSize(options, label);
}

void readPanel(const Json& options, KXLayer& panel) {
    panel.setContentSize(sizeOf(options));
    if (isSet(options, "clipAble")) panel.setClipArea({{}, sizeOf(options)}, false);
}

void readScrollBox(const Json& options, KXScrollLayer& box, JsonNodeType type) {
    box.setContentSize(sizeOf(options));
    // The box sets its real clip when it builds its items.
    if (isSet(options, "editorClipAble")) box.setClipArea({}, false);
    box.pageMode = type == JsonNodeType::PageView;
}

void readPlacement(const Json& options, Node& node) {
    node.setLocalZOrder(options["ZOrder"].asInt());
    node.setPosition(options["x"].asFloat(), options["y"].asFloat());
    node.setScale(options["scaleX"].asFloat(1), options["scaleY"].asFloat(1));
    node.setAnchorPoint(
        {options["anchorPointX"].asFloat(kAnchorMiddle.x), options["anchorPointY"].asFloat(kAnchorMiddle.y)});
    node.setRotation(options["rotation"].asFloat());
    node.setTag(options["tag"].asInt());
    node.setVisible(KXLayerJson::Json_getBool(options, "visible", true));
}

}  // namespace

// The order of the casts matters: a KXButton is also a KXSprite, so it has to be tested first or
// it would be read as a plain picture. Label serves two JSON types, and the type decides between
// them. A KXLayer that is not of the type Layer skips the panel options and gets only its
// placement.
void KXLayerJson1x::readOptions(const Json& options, Node& node, JsonNodeType type) const {
    if (auto* button = dynamic_cast<KXButton*>(&node)) {
        readButton(options, *button, usesSheets_);
    } else if (auto* sprite = dynamic_cast<KXSprite*>(&node)) {
        readSprite(options, *sprite, pathOf(options, "fileNameData"), usesSheets_);
    } else if (auto* label = dynamic_cast<Label*>(&node)) {
        (type == JsonNodeType::Label ? readLabel : readBitmapFontLabel)(options, *label);
    } else if (auto* box = dynamic_cast<KXScrollLayer*>(&node)) {
        readScrollBox(options, *box, type);
    } else if (auto* panel = dynamic_cast<KXLayer*>(&node); panel && type == JsonNodeType::Layer) {
        readPanel(options, *panel);
    }
    readPlacement(options, node);

    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(&node);
    // For a skeleton the size sets the area that takes touches, not the content size.
    if (skeleton && wantsOwnSize(options)) skeleton->setTouchAbleSize(sizeOf(options));
}

}  // namespace tavvy
