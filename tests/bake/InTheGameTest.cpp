// What the baker writes, loaded and drawn by the game's own code, against the source rendered whole.

#include <cstdlib>
#include <functional>
#include <numeric>
#include <span>

#include "bake/Studio.h"
#include "engine/io/FileSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "preview/Puppet.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "svg/Render.h"
#include "svg/Source.h"

namespace tavvy::test {
namespace {

// The game counts y upwards and drawings count it downwards: 168 from the bottom of a stage 768
// high is 600 from its top, the offset used in kRigStage.
constexpr Vec2 kRoot{600, 168};
const bake::Frame kStage{{}, 1363, 768};
/// The stage as a rig at `kRoot` sees it.
const bake::Frame kRigStage{bake::Matrix::translation({600, 600}), 1363, 768};

// Bakes a source into a studio of its own, loads the result through the game's file system, and
// compares the screen with the same source rendered in one go. A test calls addRig() or addScene()
// first, lets the game draw if it has to, and then passes the picture from renderWhole() to
// differences().
class InTheGameTest : public EngineTest {
protected:
    // The member studio_ exists before this body runs, so its folder can be added here. Tests can
    // then load a baked file by its bare name.
    InTheGameTest() { FileSystem::addSearchPath(studio_.assets().string() + "/", true); }

    // Expands and renders the source directly, without reading any baked output, so a mistake in
    // cutting up or placing the parts can't show up in both pictures. The workspace uses the
    // studio's paths, which lets the source refer to what the studio holds.
    bake::Image renderWhole(const std::string& svg, const bake::Frame& frame) const {
        const bake::Workspace workspace(studio_.paths());
        const bake::Document document = bake::Source(bake::Element::parse(svg, "whole.svg"), workspace).expand();
        return bake::render(document.drawing(bake::toMarkup(document.root)), frame);
    }

    /// The pixels of the screen that clearly differ from the picture laid over black.
    int differences(const bake::Image& expected) {
        // A pixel counts once if its red, green or blue is off by more than 48, so 200 against 150
        // counts and 200 against 152 doesn't. This lets slight differences at smoothed edges pass,
        // while a misplaced shape still adds up to many pixels.
        constexpr int kClearly = 48;
        const RefPtr<Image> screen = screenshot();
        int count = 0;
        for (int y = 0; y < expected.height(); ++y) {
            const auto row = expected.pixels().subspan(static_cast<size_t>(y * expected.width()));
            for (int x = 0; x < expected.width(); ++x) {
                const Color4B seen = screen->getPixel(x, y);
                const auto gap = [&](int part, int shift) {
                    return std::abs(part - static_cast<int>(row[x] >> shift & 0xff));
                };
                count += std::max({gap(seen.r, 16), gap(seen.g, 8), gap(seen.b, 0)}) > kClearly;
            }
        }
        return count;
    }

    // The source has to name its output "rig", because that is the file loaded here. Anything else
    // that the rig needs must be written to the studio before this call, which bakes at once.
    KXSkeletonAnimation* addRig(const std::string& svg) {
        studio_.bake("x.rig.svg", svg);
        // The full path keeps each test's rig apart in the game's cache.
        auto* rig = add(KXSkeletonAnimation::createWithFile(studio_.assets() / "rig"));
        rig->setPosition(kRoot);
        return rig;
    }

    // The source has to name its output "scene". Rigs, particles, fonts and nested layouts that it
    // refers to must be written beforehand, so that the same bake includes them.
    KXLayerJson* addScene(const std::string& svg) {
        studio_.bake("x.scene.svg", svg);
        return add(KXLayerJson::create(studio_.assets() / "scene.json"));
    }

    bake::Studio studio_;
};

TEST_F(InTheGameTest, ASceneMatchesItsDrawing) {
    const std::string svg = R"svg(<svg data-out="scene">
        <rect x="$left" width="$wide" height="768" fill="down($sky,$sand)"/>
        <use href="#cloud" at="300 120"/>
        <g id="stall" data-kind="layer" data-box="200 200 900 500" data-anchor=".29 .57">
          <g id="bowl" at="680 560 1.3 -12" data-pivot="31 60">
            <path d="M-120-40h240q-10 100-120 100t-120-100" fill="shade($teal)" filter="url(#lifted)"/>
            <use id="berry" href="prop:strawberry" at="0 -60" size="80" data-anchor="0 1"/>
            <rect x="-90" y="-50" width="180" height="20" fill="$navy"/>
          </g>
          <g id="pair" at="400 400"><mirror><use id="fish$side" href="prop:fish" at="90 0"/></mirror></g>
          <use href="#heart" at="450 420" fill="$red"/>
          <g id="next" data-kind="button" at="1000 300" data-box="120 120"><use href="#star" fill="$violet"/></g>
          <circle id="view" data-kind="image" cx="1000" cy="500" r="50" fill="$pink" opacity=".6"/>
        </g></svg>)svg";
    addScene(svg);
    // The stage has 1363 * 768 = 1046784 pixels, of which fewer than 20 may clearly differ.
    EXPECT_LT(differences(renderWhole(svg, kStage)), 20);
}

TEST_F(InTheGameTest, ASceneHasItsNodesAndPlaysItsMotions) {
    studio_.write("x.rig.svg", R"(<svg data-out="rig"><circle data-bone="b" r="9"/></svg>)");
    studio_.write("x.particles.yaml", "spark: {like: _burst, duration: .4}");
    studio_.write("inner.scene.svg", R"(<svg data-out="inner" data-size="50 50"><g id="deep" at="10 40"/></svg>)");
    studio_.write("x.sheet.svg", R"(<svg><text data-font="digits" font-size="60" fill="#fff">0123</text></svg>)");
    KXLayerJson* scene = addScene(R"(<svg data-out="scene">
        <g id="door" at="100 668" data-image="door" Tag="3103" data-hidden="" data-scale="2" data-rotate="30">
          <rect x="-10" y="-20" width="20" height="40"/><rect data-look="door_s" x="-30" width="60" height="5"/></g>
        <rect id="zone" x="200" y="300" width="80" height="40" fill="none"/>
        <g id="pet" data-skeleton="rig" at="300 700 -.5"><g id="leash" at="100 0"/></g>
        <g id="spark" data-particle="particles/spark"/>
        <g id="nested" data-layout="inner" at="500 568"/>
        <text id="num" x="40" y="90" font-size="48" fill="#f00">12</text>
        <text id="score" data-font="digits">321</text>
        <motions>
          still: {time: .5}
          open: {zone.pos: "0:5,0 1:50,100", door.show: 0:on}
          fade: {zone.alpha: 1 0}
        </motions></svg>)");
    const auto worldPosition = [](Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    Node* door = scene->getSubNode("door");
    Node* zone = scene->getSubNode("zone");
    EXPECT_EQ(door->getTag(), 3103);
    EXPECT_FALSE(door->isVisible());
    EXPECT_EQ(door->getScaleX(), 2);
    EXPECT_EQ(door->getRotationSkewX(), 30);
    // The door is 20 by 40 and its second look 60 by 5, lying within the same height. Their common
    // canvas is 60 by 40, so switching looks doesn't shift the node, and door_s.png is 40 high as
    // well.
    EXPECT_EQ(door->getContentSize(), Size(60, 40)) << "both looks share a canvas";
    EXPECT_EQ(studio_.image("door_s.png").height(), 40);
    // The top edge at 300 and the height of 40 put the lower edge at 768 - 300 - 40 = 428 in the
    // game's coordinates.
    EXPECT_EQ(zone->getBoundingBox(), Rect(200, 428, 80, 40));
    // The negative scale mirrors the pet, and its child follows: 300 - 0.5 * 100 = 250 across, and
    // 768 - 700 = 68 up.
    EXPECT_EQ(scene->getSubSkeleton("pet")->getScaleX(), -0.5f);
    EXPECT_TRUE(isNear(worldPosition(scene->getSubNode("leash")), {250, 68}));
    EXPECT_FLOAT_EQ(scene->getSubParticle("spark")->getDuration(), 0.4f);
    // The nested layout starts at 500 across and 768 - 568 = 200 up. Its node lies 10 across and
    // 50 - 40 = 10 up within a height of 50, which gives 510, 210.
    EXPECT_TRUE(isNear(worldPosition(scene->getSubLayerJson("nested")->getSubNode("deep")), {510, 210}));
    EXPECT_EQ(scene->getSubLabel("num")->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_NEAR(scene->getSubLabel("score")->getContentSize().width,
                bake::renderCropped(R"(<text font-size="60">321</text>)").frame.width, 8);

    scene->playAnimation("open", true, false);
    // The motion's last keys are at 1 second, so 1.2 seconds bring it to its end.
    wait(1.2f);
    EXPECT_TRUE(door->isVisible());
    // Motion values are offsets from the drawn place, with y downwards. The zone's centre starts
    // at 240, 448 in the game and moves by 50 and -100, to 290, 348.
    EXPECT_TRUE(isNear(zone->getPosition(), {290, 348}));
    EXPECT_EQ(zone->getOpacity(), 255);
}

// The figure leaves $c undefined: the skin table in kRig sets it for the baked rig, and figureIn()
// sets it for the expected picture. Both use this one text, so a change here reaches both sides of
// the comparison. The mirror element makes both arms from one drawing, with $side completing their
// names.
const std::string kFigure = R"svg(
    <g data-on="arm-r"><circle cx="150" cy="-250" r="40" fill="$green"/></g>
    <g data-bone="body" at="0 -200" data-pivot="0 100">
      <mirror><g data-bone="arm-$side" at="60 -60 1 20"><rect width="120" height="30" fill="across($c,$gold)"/></g></mirror>
      <ellipse rx="70" ry="110" fill="ball($c)"/>
      <g data-slot="hat" at="0 -130 1 15" data-box="120 80" data-density="2"><use href="#star" size="70" fill="$gold"/></g>
      <g data-bone="hip" at="0 80"><g data-bone="knee" at="0 90"/>
        <g data-slot="tail" data-mesh="hip knee" data-box="-50 0 100 200"><use href="#droplet" at="0 100 1.4" fill="$teal"/></g>
      </g>
    </g>)svg";

// Each row of the table is a skin, giving a value for $c. The three motions differ in what they
// leave behind: bend moves many parts, idle sets nothing, and talk turns off the return to rest.
const std::string kRig = R"(<svg data-out="rig" data-skins="looks" data-pages="3" data-lazy-skins=""><table id="looks">
    skin c
    a    $pink
    b    $blue
    </table>)" + kFigure +
                         R"(<motions>
    bend: {body.rot: 20, body.pos: "30,-40", knee.rot: -50, arm-l.scale: "1.5,1", hat.alpha: .5}
    idle: {}
    talk: {arm-r.rot: 0, rest: false}
    </motions></svg>)";

// Draws the figure at rest in one colour. What is passed as `more` comes last and so lies on top.
std::string figureIn(const std::string& color, const std::string& more = "") {
    return "<svg><let c=\"" + color + "\"/>" + kFigure + more + "</svg>";
}

TEST_F(InTheGameTest, ARigAtRestMatchesItsDrawingInEachSkin) {
    KXSkeletonAnimation* rig = addRig(kRig);
    for (const auto& [skin, color] : {std::pair("a", "$pink"), {"b", "$blue"}}) {
        rig->setSkin(skin);
        step();
        EXPECT_LT(differences(renderWhole(figureIn(color), kRigStage)), 40) << skin;
    }
    EXPECT_EQ(Atlas::listPageNames(*FileSystem::readAsset("rig.atlas")), std::vector<std::string>{"rig.png"})
        << "each skin's page is lazy";
    // The bake writes three pages, though the main atlas lists only the first. The absence of a
    // fourth shows that the limit in data-pages is kept.
    EXPECT_TRUE(studio_.has("rig3.png"));
    EXPECT_FALSE(studio_.has("rig4.png"));
}

// A box without ink, as for a slot that the game fills, is stored as nothing.
TEST_F(InTheGameTest, AStrippedBoxShowsItsDrawingInTheSamePlace) {
    // Both slots have a box of 400 by 300, but the first has ink in only 90 by 50 of it and the
    // second in none. The text lacks its opening svg tag, as the rig and the expected picture need
    // different ones.
    const std::string drawing = R"(<g data-bone="hat"><g data-slot="hat" data-box="-200 -400 400 300">
        <rect x="40" y="-380" width="90" height="50" fill="$pink"/></g>
        <g data-slot="veil" data-box="-200 -400 400 300"><rect width="9" height="9" fill="none"/></g></g></svg>)";
    KXSkeletonAnimation* rig = addRig(R"(<svg data-out="rig" data-strip="">)" + drawing);
    step();
    EXPECT_LT(differences(renderWhole("<svg>" + drawing, kRigStage)), 40);
    // The page is narrower than the box of 400, so the empty margin was not stored. The comparison
    // above shows that the ink still lands in its place.
    EXPECT_LT(Image::load("rig.png")->getWidth(), 100);
    // The veil keeps its attachment, with an empty region, so the slot still has something for
    // this lookup to find.
    EXPECT_EQ(rig->getPose().findSlot("veil")->attachment->region.size, Size());
}

TEST_F(InTheGameTest, ABackdropLosesOnlyWhatSticksOutOfIt) {
    // The rectangle runs from -215 to 1578. The first circle reaches down to 950 and the second up
    // to -200, both beyond the height of 768, so the baked picture must be cut to 1793 by 768.
    const std::string svg = R"(<svg data-out="scene"><rect x="-215" width="1793" height="768" fill="$blue"/>
        <circle cx="300" cy="700" r="250" fill="$pink"/><circle cx="1500" r="200" fill="$pink" opacity=".5"/></svg>)";
    addScene(svg);
    EXPECT_EQ(differences(renderWhole(svg, {{}, 1363, 768})), 0);
    const RefPtr<Texture> backdrop = Texture::fromImage(Image::load("scene/art1.png"));
    EXPECT_EQ(backdrop->getContentSize(), Size(1793, 768));
    EXPECT_TRUE(backdrop->isOpaque());
}

// A sky with a cloud over the left of it, and sand on the left below, with nothing beside it.
constexpr const char* kPiecedSky = R"svg(<rect width="600" height="120" fill="down(#45b4f5,#fff6e4)"/>
    <circle cx="200" cy="60" r="30" fill="$white" opacity=".8"/><rect y="120" width="200" height="80" fill="$sand"/>)svg";

TEST_F(InTheGameTest, APictureOfPiecesShowsAsTheWholePictureWouldWhereverItLies) {
    const auto sceneOf = [](const char* name, const char* pieces) {
        return std::string(R"(<svg data-out=")") + name + R"("><g id="sky" data-box="0 0 600 200" )" + pieces + ">" +
               kPiecedSky + "</g></svg>";
    };
    studio_.bake("whole.scene.svg", sceneOf("whole", ""));
    studio_.bake("pieced.scene.svg", sceneOf("pieced", R"(data-pieces="")"));
    const RefPtr<Texture> pieced = Texture::fromImage(Image::load("pieced/sky.png"));
    ASSERT_TRUE(pieced && pieced->getPieces());
    EXPECT_EQ(pieced->getContentSize(), Size(600, 200));
    // The sky and the sand cover 600 * 120 + 200 * 80 = 88000 pixels, while the whole box has
    // 120000. The limit of 96000 therefore holds only if most of the empty corner is left out.
    EXPECT_LT(pieced->getPageSize().width * pieced->getPageSize().height, 0.8f * 600 * 200);

    struct Placing {
        Vec2 position;
        float scale;
        bool flipped;
    };
    // On whole pixels the nearest texels show; elsewhere, and larger, filtering reaches into each piece's border.
    for (const Placing placing : {Placing{{400, 300}, 1, false}, Placing{{400.37f, 300.61f}, 1, true},
                                  Placing{{700.5f, 400.25f}, 1.7f, false}}) {
        // The whole picture comes first and the pieced one second. Each scene is removed after its
        // shot, or the first would still be on screen in the second.
        std::vector<RefPtr<Image>> shots;
        for (const char* layout : {"whole.json", "pieced.json"}) {
            KXLayerJson* scene = add(KXLayerJson::create(studio_.assets() / layout));
            KXSprite* sky = scene->getSubSprite("sky");
            sky->setPosition(placing.position);
            sky->setScale(placing.scale);
            sky->setFlippedX(placing.flipped);
            step();
            shots.push_back(screenshot());
            scene->removeFromParent();
        }
        const std::span<const uint8_t> whole(shots[0]->getData(), shots[0]->getDataLength());
        const std::span<const uint8_t> ofPieces(shots[1]->getData(), shots[1]->getDataLength());
        ASSERT_EQ(whole.size(), ofPieces.size());
        // Compares the shots byte by byte and lets a difference of 1 pass as rounding. The
        // subtraction is done in int, so it can't wrap around.
        const size_t differing =
            std::transform_reduce(whole.begin(), whole.end(), ofPieces.begin(), size_t{0}, std::plus<>(),
                                  [](uint8_t a, uint8_t b) { return static_cast<size_t>(std::abs(a - b) > 1); });
        EXPECT_EQ(differing, 0) << "at " << testing::PrintToString(placing.position) << ", scaled " << placing.scale;
    }
}

TEST_F(InTheGameTest, APictureWhosePiecesLeaveItsPageIsRefusedAsDamaged) {
    studio_.bake("x.scene.svg", std::string(R"(<svg data-out="scene"><g id="sky" data-box="0 0 600 200" )") +
                                    R"(data-pieces="">)" + kPiecedSky + "</g></svg>");
    std::string png = studio_.read("scene/sky.png");
    const size_t chunk = png.find("piEc");
    ASSERT_NE(chunk, std::string::npos);
    // The first piece's place on the page, far beyond it.
    png[chunk + 4 + 2 * 2 + 2 * 4] = '\x7f';
    bake::writeFile(studio_.assets() / "damaged.png", png);
    // Has to exist before the load so that it catches the message, which shows that the image was
    // refused for its pieces and not for another reason.
    const LogCapture log;
    EXPECT_FALSE(Image::load("damaged.png"));
    EXPECT_EQ(log.count("damaged.png: its pieces don't fit"), 1);
}

TEST_F(InTheGameTest, ARigPosesAsItsPreviewAndTheNextAnimationLeavesNothingOver) {
    KXSkeletonAnimation* rig = addRig(kRig);
    rig->setSkin("a");
    rig->playAnimation("bend", false, 0);
    // The body's pivot rests 100 above the root and rises by 40 to 140, shifted 30 to the right.
    // Turning the 70 below it by 20 degrees gives 70 * sin 20 = 23.94 to the left and 70 * cos 20
    // = 65.78 down.
    wait(1.2f);
    // The knee is 70 below the body's pivot, which moved right and up; the body then leant clockwise.
    EXPECT_TRUE(isNear(rig->getBonePosition("knee"), {30 - 23.94f, 140 - 65.78f}));
    const bake::Image preview(kStage.width, kStage.height);
    bake::Puppet({{}, studio_.assets()}, "rig.json").draw(preview, kRigStage.toPixels, {"a", "bend"});
    EXPECT_LT(differences(preview), 60);

    // This motion has `rest: false` and adds no rotation, so the pose that bend ended in must stay
    // and the same preview still applies.
    rig->playAnimation("talk", false, 0);
    wait(1.2f);
    EXPECT_LT(differences(preview), 60);

    // An empty motion without that setting must bring every part back to rest, including the scale
    // and the opacity that bend changed.
    rig->playAnimation("idle", false, 0);
    wait(1.2f);
    EXPECT_LT(differences(renderWhole(figureIn("$pink"), kRigStage)), 40);
}

TEST_F(InTheGameTest, ClothesLandWhereTheyWereDrawnOnTheBody) {
    // The clothes are drawn in the figure's coordinates, not in those of their slots. The hat's
    // slot lies at -200 - 130 = -330, and the tail's box starts at -200 + 80 = -120, the top of
    // the rectangle below.
    const std::string hat = R"(<circle cy="-332" r="37" fill="$red"/>)";
    const std::string tail = R"svg(<rect x="-50" y="-120" width="100" height="200" fill="down($orange,$violet)"/>)svg";
    // The sheet names its rig, which gives the baker the slots to fit the clothes to. It is
    // written before addRig(), whose bake then makes both.
    studio_.write("x.sheet.svg", R"(<svg data-rig="x.rig.svg"><g data-slot="hat" data-out="hat">)" + hat +
                                     R"(</g><g data-slot="tail" data-out="tail">)" + tail + "</g></svg>");
    KXSkeletonAnimation* rig = addRig(kRig);
    rig->setSkin("a");
    rig->setSlotTexture("hat", "hat.png");
    EXPECT_TRUE(rig->setSlotAttachmentTexture("tail", "tail", "tail.png"));
    step();
    // The expected picture paints the clothes over the complete figure, old hat and tail included,
    // so they have to be large enough to hide these.
    EXPECT_LT(differences(renderWhole(figureIn("$pink", hat + tail), kRigStage)), 40);
}

}  // namespace
}  // namespace tavvy::test
