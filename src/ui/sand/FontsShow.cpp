/*
 * Shows one line of a talk as sand, leaves it for reading and then has it blown away. The chosen
 * label is never shown itself: pourSand copies its letters into a sprite, fills a box of fluid
 * around them and hands both to FontsSand. Physics stands still until beginCleanFonts; from then
 * on, update steps the world and the fluid and blows once a frame.
 */
#include "ui/sand/FontsShow.h"

#include <box2d/box2d.h>

#include "app/VisibleRect.h"
#include "config/AnimeTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/PhysicsLoader.h"
#include "ui/Placing.h"
#include "ui/sand/FontsSand.h"
#include "ui/sand/LabelEx.h"

namespace tavvy {
namespace {

constexpr int kPointsPerMetre = 32;
constexpr float kReadingSeconds = 5;
constexpr FluidSettings kSand{.radius = 0.06f, .density = 3, .gravityScale = 1.2f, .damping = 0.2f};
// In metres: half sizes of 10 by 1.5 make a box of 640 by 96 points, which has to cover the text,
// since letters show only where there are grains.
constexpr Size kSandHalfSize{10, 1.5f};
constexpr Vec2 kSandOffset{0.5f, 0.5f};
constexpr int kTextZ = 1000;
constexpr int kSandZ = 2000;
constexpr int kBottleZ = 3000;

constexpr float kFontSize = 40;
constexpr Vec2 kBottleFromText{-650, 0};
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;

}  // namespace

FontsShow* FontsShow::create(const std::string& talkKey) { return engine::create<FontsShow>(talkKey); }

FontsShow::FontsShow() = default;

// Defined here, where b2World and ParticleFluid are complete types, as the unique pointers need in
// order to delete them.
FontsShow::~FontsShow() = default;

bool FontsShow::init(const std::string& talkKey) {
    talkKey_ = talkKey;
    if (!KXLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    return initJson("game/json/dia.json") && resetTalk(true);
}

bool FontsShow::initJson(const std::string& file) {
    layout_ = KXLayerJson::create(file);
    if (!layout_) return false;
    centerAt(*layout_, getContentSize().center());
    addChild(layout_, kTextZ);
    for (const char* name : {"talk_02", "talk"}) {
        if (const Label* old = layout_->getSubLabel(name)) {
            // resetTalk casts these labels to LabelEx and fails on a plain one. The new label
            // takes over the name and the old dimensions.
            layout_->replaceSubNode(
                name, LabelEx::createWithSystemFontEx("", "Consolas", kFontSize, old->getDimensions()), true);
        }
    }
    return true;
}

bool FontsShow::resetTalk(bool first) {
    const AnimeTemplate* talk = AnimeTemplate::find(talkKey_);
    if (!talk) return false;
    // The princess speaks when both flags agree. If the guest begins, PrincessFirst is false, so
    // `first` picks the guest and the second turn picks the princess.
    const bool princess = talk->PrincessFirst == first;
    auto* label = dynamic_cast<LabelEx*>(layout_->getSubLabel(princess ? talk->PrincessLabel : talk->GuestLabel));
    if (!label) return false;
    label_ = label;
    label_->setString(princess ? talk->PrincessText : talk->GuestText);
    label_->setVisible(false);
    // The label stays hidden, so its letters are made here by hand; pourSand needs their texture.
    label_->updateContent();
    return true;
}

void FontsShow::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    runAction(sequence(delay(0.01f), call([this] { pourSand(); }), delay(kReadingSeconds),
                       call([this] { beginCleanFonts(); })));
}

void FontsShow::pourSand() {
    const Sprite* letters = label_->getLabelSprite();
    // Sand is poured once, even if the scene is entered again. Without letters, scheduleUpdate
    // isn't reached, so update can count on the world, the fluid and the sand being there.
    if (sand_ || !letters) return;
    KXSprite* text = KXSprite::createWithTexture(letters->getTexture());
    text->setPosition(label_->getPosition());
    label_->getParent()->addChild(text, kTextZ);

    ProgressTimer* sweep = ProgressTimer::create(text);
    sweep->setMidpoint({1, 0});
    sweep->setBarChangeRate({1, 0});
    sweep->setPercentage(100);
    sweep->setPosition(label_->getPosition());
    // Never seen: it serves as the counter that FontsSand::blow reads and lowers from 100.
    sweep->setVisible(false);
    label_->getParent()->addChild(sweep, kTextZ);

    // This has to come before initFontsSand, which reads the positions of the grains poured here.
    initBodyGround();
    sand_ = FontsSand::create(fluid_.get(), kPointsPerMetre);
    sand_->initFontsSand(text, sweep);
    sand_->setPosition(convertToNodeSpace(VisibleRect::center()));
    addChild(sand_, kSandZ);
    // Made transparent only now, because initFontsSand paints the text into a picture first. The
    // sprite stays in the scene: the sand holds it weakly and draws with its texture.
    text->setOpacity(0);
    scheduleUpdate();
}

void FontsShow::initBodyGround() {
    world_ = std::make_unique<b2World>(b2Vec2_zero);
    const Size window = VisibleRect::getWinsize();
    // The walls are in metres. The left one stands 288 points outside the window, which leaves
    // room for sand to blow out of sight; in a window 1024 wide, the right one is at about 32.2.
    const float left = -9;
    const float right = (window.width + 5) / kPointsPerMetre;
    const float top = (window.height - 50) / kPointsPerMetre;
    const b2Vec2 corners[] = {{left, 0}, {right, 0}, {right, top}, {left, top}, {left, 0}};
    const b2BodyDef fixed;
    b2Body* ground = world_->CreateBody(&fixed);
    for (std::size_t i = 1; i < std::size(corners); ++i) {
        b2EdgeShape wall;
        wall.SetTwoSided(corners[i - 1], corners[i]);
        ground->CreateFixture(&wall, 0);
    }
    fluid_ = std::make_unique<ParticleFluid>(*world_, kSand);
    fluid_->createBoxGroup(label_->getWorldPosition() / kPointsPerMetre + kSandOffset, kSandHalfSize);
}

void FontsShow::initBottle() {
    KXSprite* bottle = world_ ? KXSprite::create("game/03_minigame/p009/111.png") : nullptr;
    if (!bottle) return;
    bottle->setPosition(label_->getPosition() + kBottleFromText);
    bottle->setVisible(false);
    bottle->setInvisibleTouchAble(true);
    bottle->setOnClick([this](Node*, KXTouchEvent*) { runActionDelay(0.8f, [this] { beginCleanFonts(); }); });
    label_->getParent()->addChild(bottle, kBottleZ);

    const Vec2 metres = bottle->getWorldPosition() / kPointsPerMetre;
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.fixedRotation = true;
    definition.position = {metres.x, metres.y};
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Node*>(bottle));
    b2Body* body = world_->CreateBody(&definition);
    bottle->setUserData(body);

    PhysicsLoader* shapes = PhysicsLoader::getInstance();
    shapes->reset();
    shapes->addShapesWithFile("game/03_minigame/p009/shaper.plist");
    shapes->addFixturesToBody(body, "duck");
}

void FontsShow::beginCleanFonts() {
    cleaning_ = true;
    if (sand_) sand_->setStarReduce(true);
}

void FontsShow::update(float seconds) {
    moveNodesWithBodies();
    if (!cleaning_) return;
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    fluid_->step(seconds);
    // The wind comes after the steps, so its impulses move the grains in the next frame.
    sand_->blow(seconds);
}

void FontsShow::moveNodesWithBodies() const {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        // Read back as the Node pointer that was stored, not as a sprite. The ground has none and
        // is skipped.
        auto* node = reinterpret_cast<Node*>(body->GetUserData().pointer);
        if (!node || body->GetType() != b2_dynamicBody) continue;
        const Vec2 world = Vec2{body->GetPosition().x, body->GetPosition().y} * kPointsPerMetre;
        node->setPosition(node->getParent()->convertToNodeSpace(world));
        // Box2D turns anticlockwise in radians and nodes clockwise in degrees, so a quarter turn
        // of the body becomes -90.
        node->setRotation(-toDegrees(body->GetAngle()));
    }
}

}  // namespace tavvy
