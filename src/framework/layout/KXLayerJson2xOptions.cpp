/*
 * Reads the options of each node kind in a 2.x layout and applies them to the node. The readers
 * build on one another: a button goes through the image view reader, which goes through the sprite
 * reader, and a scroll box goes through the layer reader. Each hands back the node to use, which
 * can be a replacement or null. readJsonNodeOptionsGeneral follows for the node that came out,
 * with the tag, placement, colour and touch settings that the kinds share.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "framework/layout/KXActionTimeline.h"
#include "framework/layout/KXLayerJson2x.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {
namespace {

using Reader = KXLayerJson2x;

/// Two skews closer than this many degrees are one rotation, rounded apart by the editor.
constexpr float kSameSkewTolerance = 0.25f;
constexpr int kDefaultFontSize = 14;
constexpr Vec2 kDefaultShadowOffset{2, -2};

/// The values of "ComboBoxIndex".
enum class Backdrop { None, Color, Gradient };

bool isSet(const Json& json, std::string_view key) { return Reader::Json_getBool(json, key, false); }

const std::string& pathOf(const Json& json, std::string_view key) { return Reader::parseJsonFilePath(json[key]); }

float fontSizeOf(const Json& json) { return static_cast<float>(json["FontSize"].asInt(kDefaultFontSize)); }

Rect capInsetsOf(const Json& json) {
    return {json["Scale9OriginX"].asFloat(), json["Scale9OriginY"].asFloat(), json["Scale9Width"].asFloat(),
            json["Scale9Height"].asFloat()};
}

// Answers null unless "ComboBoxIndex" is 1 for a single colour or 2 for a gradient.
// "BackColorAlpha" applies to both ends of a gradient, and a missing "ColorVector" gives the
// direction (1, 1).
Node* createBackdropFill(const Json& json, Size size) {
    const auto color = [&json](std::string_view key) {
        return Color4B(Reader::parseJsonColor(json[key]), json["BackColorAlpha"].asInt(kOpaque));
    };
    const auto backdrop = static_cast<Backdrop>(json["ComboBoxIndex"].asInt());
    if (backdrop != Backdrop::Color && backdrop != Backdrop::Gradient) return nullptr;

    LayerColor* fill = backdrop == Backdrop::Color ? LayerColor::create(color("SingleColor"))
                                                   : LayerGradient::create(color("FirstColor"), color("EndColor"),
                                                                           Reader::parseJsonScale(json["ColorVector"]));
    fill->setContentSize(size);
    // The caller places the fill by its middle. If the anchor were ignored, the fill's corner
    // would sit at the centre of the layer instead.
    fill->setIgnoreAnchorPointForPosition(false);
    fill->setAnchorPoint(kAnchorMiddle);
    return fill;
}

Node* createBackdropPicture(const Json& json, Size size) {
    const std::string& file = pathOf(json, "FileData");
    if (file.empty()) return nullptr;
    // A plain picture keeps its own size; only the nine-slice variant is stretched to the layer's.
    if (!isSet(json, "Scale9Enable")) return Sprite::create(file);

    NineSliceSprite* picture = NineSliceSprite::create(file);
    if (picture) {
        picture->setContentSize(size);
        picture->setCapInsets(capInsetsOf(json));
    }
    return picture;
}

void readButtonLooks(const Json& json, KXButton& button) {
    const std::string& normal = pathOf(json, "NormalFileData");
    const std::string& disabled = pathOf(json, "DisabledFileData");
    const std::string& pressed = pathOf(json, "PressedFileData");
    if (!normal.empty()) {
        button.initWithFile(normal, true);
        button.setNormalFileName(normal);
    }
    if (!disabled.empty()) button.setDisabledFileName(disabled);
    if (!pressed.empty()) {
        button.setSelectedFileName(pressed);
        // The move effect goes only when the pressed picture really shows a difference. With the
        // same file for both states, or with no normal picture, the effect stays as the sign of a
        // click.
        if (!normal.empty() && pressed != normal) button.noClickMoveEffect();
    }
}

void readButtonTitle(const Json& json, KXButton& button) {
    const std::string& text = json["ButtonText"].asString();
    const std::string& font = pathOf(json, "FontResource");
    const Color3B color = Reader::parseJsonColor(json["TextColor"]);
    // With a font file, one call sets the whole title. Otherwise the text, size and colour are set
    // one by one and the title keeps its current font.
    if (!font.empty()) return button.setTitle(text, font, fontSizeOf(json), color);
    button.setTitle(text);
    button.setTitleFontSize(fontSizeOf(json));
    button.setTitleColor(color);
}

// Without a font file the method ends at the system font, so the outline options take effect only
// for labels that name a font.
void readLabelFont(const Json& json, Label& label) {
    const std::string& font = pathOf(json, "FontResource");
    if (font.empty()) return label.setSystemFontSize(fontSizeOf(json));

    TTFConfig config = label.getTTFConfig();
    config.fontFilePath = font;
    config.fontSize = fontSizeOf(json);
    label.setTTFConfig(config);
    if (isSet(json, "OutlineEnabled")) {
        label.enableOutline(Color4B(Reader::parseJsonColor(json["OutlineColor"])), json["OutlineSize"].asInt(1));
    }
}

void readPlacement(const Json& json, Node& node, JsonNodeType type) {
    const Vec2 anchor = Reader::parseJsonAnchorPoint(json["AnchorPoint"]);
    node.setAnchorPoint(anchor);
    // A layer ignores its anchor by default, so one that is given has to be switched on. For a
    // zero anchor this makes no difference, since the corner sits at the position either way.
    if (type == JsonNodeType::Layer && anchor != Vec2{}) node.setIgnoreAnchorPointForPosition(false);
    node.setPosition(Reader::parseJsonPosition(json["Position"]));
    const Vec2 scale = Reader::parseJsonScale(json["Scale"]);
    node.setScale(scale.x, scale.y);

    // These two are the whole rotation: they overwrite "Rotation" even when they are missing.
    const float skewX = Reader::cutNumber(json["RotationSkewX"]);
    const float skewY = Reader::cutNumber(json["RotationSkewY"]);
    node.setRotationSkewX(skewX);
    // Skews of 30.1 and 30 differ by less than the tolerance, so both become 30.1 and the node is
    // purely rotated. Skews of 30 and 45 are kept as a real distortion.
    node.setRotationSkewY(std::abs(skewX - skewY) < kSameSkewTolerance ? skewX : skewY);
}

}  // namespace

void KXLayerJson2x::readJsonNodeOptionsGeneral(const Json& json, Node* node, JsonNodeType type) {
    node->setTag(json["Tag"].asInt(kNoTag));
    readPlacement(json, *node, type);
    // For a label "CColor" is the colour of the text, which readJsonNodeOptionsLabel has already
    // set.
    if (type != JsonNodeType::Label) node->setColor(parseJsonColor(json["CColor"]));
    node->setVisible(Json_getBool(json, "VisibleForFrame", true));
    node->setOpacity(json["Alpha"].asInt(kOpaque));
    setTimelineTag(*node, json["ActionTag"].asInt());

    KXBase* base = convertToKXBase(node);
    if (!base) return;
    base->setUserString(json["UserData"].asString());
    // A node that names a callback becomes clickable over its full content size. The rectangle is
    // taken from the size at this moment, so the kind's reader must have set it before.
    if (json["CallBackName"].isString()) {
        base->setTouchSwallowsTouches(true);
        base->setClickAble(true);
        base->noClickMoveEffect();
        base->setCustomizeTouchRect({{}, node->getContentSize()}, true);
    }
}

// The size is optional: without one the layer keeps the content size that it has. A node that is
// no KXLayer passes through unchanged.
Node* KXLayerJson2x::readJsonNodeOptionsLayer(const Json& json, Node* node) {
    auto* layer = dynamic_cast<KXLayer*>(node);
    if (!layer) return node;

    const std::optional<Size> givenSize = parseJsonSize(json["Size"]);
    const Size size = givenSize.value_or(Size{});
    if (givenSize) layer->setContentSize(size);
    if (isSet(json, "ClipAble")) layer->setClipArea({{}, size}, false);
    // The fill is added before the picture at the same z-order, so the picture is drawn over it.
    // Both go to the protected node, apart from the children that the file lists, and carry the
    // tag by which initFromJson removes them. In a layer of 200 by 100 they are centred at (100,
    // 50).
    for (Node* backdrop : {createBackdropFill(json, size), createBackdropPicture(json, size)}) {
        if (!backdrop) continue;
        backdrop->setPosition(size.center());
        layer->getProtectedNode()->addChild(backdrop, 0, KXScrollLayer::kLayoutBackgroundTag);
    }
    return layer;
}

// "EditorOnly" removes the node together with its children. "LayoutOnly" puts a plain node in its
// place, which shows nothing but still gets the name, placement and children. If both are set, the
// first one wins.
Node* KXLayerJson2x::readJsonNodeOptionsSprite(const Json& json, Node* node) {
    if (isSet(json, "EditorOnly")) return nullptr;
    if (isSet(json, "LayoutOnly")) return Node::create();
    auto* sprite = dynamic_cast<KXSprite*>(node);
    if (!sprite) return node;

    if (const std::string& file = pathOf(json, "FileData"); !file.empty()) sprite->initWithFile(file, true);
    sprite->setFlippedX(isSet(json, "FlipX"));
    sprite->setFlippedY(isSet(json, "FlipY"));
    sprite->setBlendFunc(parseJsonBlendFunc(json["BlendFunc"]));
    return sprite;
}

Node* KXLayerJson2x::readJsonNodeOptionsImageView(const Json& json, Node* node) {
    node = readJsonNodeOptionsSprite(json, node);
    auto* view = dynamic_cast<KXSpriteImageView*>(node);
    if (!view) return node;

    // The size follows the picture, which was loaded by the sprite reader, so that the size from
    // the file has the last word.
    if (const std::optional<Size> size = parseJsonSize(json["Size"])) view->setContentSize(*size);
    if (isSet(json, "Scale9Enable")) {
        view->setCapInsets(capInsetsOf(json));
        view->setScale9Enabled(true);
    }
    return view;
}

Node* KXLayerJson2x::readJsonNodeOptionsButton(const Json& json, Node* node) {
    node = readJsonNodeOptionsImageView(json, node);
    auto* button = dynamic_cast<KXButton*>(node);
    if (!button) return node;

    readButtonLooks(json, *button);
    readButtonTitle(json, *button);
    // The state is set once the pictures and title are known, including the one for the disabled
    // state.
    button->setEnabled(Json_getBool(json, "DisplayState", true), true);
    return button;
}

Node* KXLayerJson2x::readJsonNodeOptionsLabel(const Json& json, Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return node;

    const std::optional<Size> size = parseJsonSize(json["Size"]);
    // "Size" alone is not enough: unless "IsCustomSize" is set, the label gets no fixed
    // dimensions.
    if (size && isSet(json, "IsCustomSize")) label->setDimensions(size->width, size->height);
    label->setAlignment(parseJsonTextHAlignment(json), parseJsonTextVAlignment(json));
    readLabelFont(json, *label);
    if (isSet(json, "ShadowEnabled")) {
        // Each axis has its own default, so a shadow with only "ShadowOffsetX" of 5 falls at (5,
        // -2).
        const Vec2 offset{json["ShadowOffsetX"].asFloat(kDefaultShadowOffset.x),
                          json["ShadowOffsetY"].asFloat(kDefaultShadowOffset.y)};
        label->enableShadow(Color4B(parseJsonColor(json["ShadowColor"])), offset);
    }
    label->setTextColor(Color4B(parseJsonColor(json["CColor"])));
    label->setString(json["LabelText"].asString());
    return label;
}

// findFault refuses a document in which the font entry is missing, so the entry exists by the time
// this runs.
Node* KXLayerJson2x::readJsonNodeOptionsBMFont(const Json& json, Node* node) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        label->setBMFontFilePath(pathOf(json, "LabelBMFontFile_CNB"));
        label->setString(json["LabelText"].asString());
    }
    return node;
}

Node* KXLayerJson2x::readJsonNodeOptionsLayerJson(const Json& json, Node* node) {
    auto* nested = dynamic_cast<KXLayerJson2x*>(node);
    const std::string& file = pathOf(json, "FileData");
    // A root of this kind is read into the layout itself; loading a file into it here would start
    // its own initialisation over in the middle of reading.
    if (!nested || nested == this || file.empty()) return node;

    // Without this check, a file that leads back to itself would be read without end. The inner
    // layout is still returned, just without content from the file.
    if (isInsideFile(file)) {
        logError("%s: the layout holds itself", file.c_str());
    } else {
        // The link has to be set before the file is read, because layouts further down climb along
        // it in isInsideFile. The result of the read is not used: a nested file that fails leaves
        // its node in the tree.
        nested->enclosing_ = this;
        nested->initFromJsonFile(file);
    }
    return nested;
}

// The effect's file is needed at creation, so the node is made here. The blend from the layout is
// applied afterwards and thus replaces the one set while loading.
Node* KXLayerJson2x::readJsonNodeOptionsParticle(const Json& json, const std::string& name) {
    Node* node = createJsonNodeByType(name, JsonNodeType::Particles, pathOf(json, "FileData"));
    if (auto* particles = dynamic_cast<ParticleSystem*>(node))
        particles->setBlendFunc(parseJsonBlendFunc(json["BlendFunc"]));
    return node;
}

Node* KXLayerJson2x::readJsonNodeOptionsSkeleton(const Json& json, const std::string& name) {
    if (isSet(json, "EditorOnly")) return nullptr;
    if (isSet(json, "LayoutOnly")) return Node::create();
    const std::string& file = pathOf(json, "JsonFile");
    Node* node = createJsonNodeByType(name, JsonNodeType::Skeleton, file, atlasFileOf(file));
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node);
    if (!skeleton) return node;

    if (const std::string& skin = json["Skin"].asString(); !skin.empty()) skeleton->setSkin(skin);
    const std::string& animation = json["Animation"].asString();
    // Playing and looping are both on unless the file turns them off, so naming an animation is
    // enough to start it. The skin is set before that.
    if (!animation.empty() && Json_getBool(json, "AutoPlay", true)) {
        skeleton->playAnimation(animation, Json_getBool(json, "Loop", true), 0);
    }
    return skeleton;
}

Node* KXLayerJson2x::readJsonNodeOptionsScrollLayer(const Json& json, const std::string& name) {
    const JsonNodeType type = getJsonNodeType(json);
    // Scroll views keep their direction under a different key from lists and pages. Only
    // "Vertical" makes a vertical box; a missing or other value makes a horizontal one.
    const Json& direction = json[type == JsonNodeType::ScrollView ? "ScrollDirectionType" : "DirectionType"];
    Node* node =
        readJsonNodeOptionsLayer(json, createJsonNodeByType(name, type, {}, {}, direction.asString() != "Vertical"));
    if (auto* box = dynamic_cast<KXScrollLayer*>(node)) {
        // The layer reader has just put any backdrops into the protected node, so they exist when
        // they are locked. pageMode is also set ahead of initWithSubNodes, which readJsonNode
        // calls after the children are in.
        if (box->hasProtectedNode()) box->lockLayerJsonBackground();
        box->pageMode = type == JsonNodeType::PageView;
    }
    return node;
}

// Only the file is read here; the name, placement and colour follow in readJsonNodeOptions.
Node* KXLayerJson2x::readJsonNodeOptionsTMXTiledMap(const Json& json, const std::string& name) {
    return createJsonNodeByType(name, JsonNodeType::TileMap, pathOf(json, "FileData"));
}

}  // namespace tavvy
