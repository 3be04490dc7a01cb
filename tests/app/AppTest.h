/*
 * Gives the app's tests a fixture that writes a small set of art into the test's folder and a
 * scene class that stands in for any real one. A test puts a scene on the stage with play(),
 * drives it with taps and waits, and reads back what happened from the scene, the stage and the
 * recorded sounds. Sounds and queued commands live in objects that outlast a test, so the fixture
 * hooks into them when it is built and clears them when it goes.
 */
#pragma once

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "app/states/GameState.h"
#include "framework/layout/LayoutTest.h"
#include "framework/platform/PlatformTest.h"

namespace tavvy::test {

/// A scene of any number, on a layout of three nodes.
class PlainScene : public PBase {
public:
    static PlainScene* create(GameNumber number, SceneArgument argument = {}) {
        PlainScene* scene = autoreleased(makeRef<PlainScene>());
        // The number and the argument are set before init(), so that code running from there on
        // already gets this scene's own values from getGameNumber() and the scene argument.
        scene->number_ = number;
        scene->sceneArgument_ = std::move(argument);
        scene->init();
        scene->initSceneJson("plain.json");
        return scene;
    }

    GameNumber getGameNumber() const override { return number_; }
    void onGameIntoNormalState() override { ++starts; }
    // The flag is read when this runs, so a test that wants the talk must set it on the created
    // scene before the opening state is chosen.
    void initGameState() override { opensWithTalk ? setGameState(PlayNpcAniState::create()) : PBase::initGameState(); }
    int argument() const { return sceneArgumentOr(0); }

    bool opensWithTalk = false;
    int starts = 0;

private:
    GameNumber number_ = GameNumber::None;
};

/// Has plain stand-in art for the scenes' furniture, so that these tests don't depend on how the real art is laid out.
class AppTest : public PlatformTest {
protected:
    explicit AppTest(const HarnessOptions& options = {}) : PlatformTest(options) {
        for (const char* name : {"home", "next", "camera", "menu", "music_on", "music_off", "rate", "moregame"}) {
            writeSquare(format("button/%s.png", name));
        }
        writeSquare("square.png");
        test::writePicture(folder, KXSprite::kPlaceholderFile, 2, 2, {}, {});
        writeSquare("fonts/square.png");
        // The font holds a single glyph, character 48, which is the digit 0. Other digits have no
        // picture here.
        folder.write("fonts/numbers.fnt",
                     "common lineHeight=8 base=8\npage id=0 file=\"square.png\"\n"
                     "char id=48 x=0 y=0 width=8 height=8 xadvance=8\n");
        // The three nodes are 80 wide and at least 200 apart, so a tap on the middle of one can't
        // land on another.
        writeLayout("plain.json", square("layer", {300, 300}) + "," + square("deco_layer", {500, 300}) + "," +
                                      square("place", {700, 500}));
        writeLayout(GameManager::kFirstLoadingLayout, square("cloth", {0, 0}));
        writeLayout("game/json/starnumbers.json", square("star", {0, 0}) + "," + square("num", {50, 0}), {100, 50});
        writeLayout("game/json/littlestars.json", square("bar", {0, 0}), {50, 200});
        // The callback holds a bare pointer to this fixture, which is why the destructor has to
        // take it off again.
        Common::sound.setOnPlay([this](const std::string& id) { sounds_.push_back(id); });
    }

    ~AppTest() override {
        // The callback goes first, so that nothing done while unloading can reach sounds_.
        // Emptying the command queue keeps a command left by one test from running in the next.
        Common::sound.setOnPlay({});
        Common::sound.unloadAll();
        GameManager::getInstance()->cleanAllGameCommandFromVector();
    }

    void writeSquare(const std::string& name) { test::writePicture(folder, name, 80, 80, kRed, kRed); }

    static std::string square(const std::string& name, Vec2 at) {
        // The anchor is in the middle, so the position given is the centre of the square, which is
        // also the point tapOn() touches. The size matches the 80 by 80 picture of writeSquare().
        return node2x("ImageView", name,
                      fileKey("FileData", "square.png") +
                          format(R"(, "Position": {"X": %f, "Y": %f}, "AnchorPoint": {"ScaleX": 0.5, "ScaleY": 0.5},
                                    "Size": {"X": 80, "Y": 80})",
                                 at.x, at.y));
    }

    void writeLayout(const std::string& file, const std::string& nodes, Size size = kDesignSize) {
        const std::string root = node2x(
            "Layer", "root", format(R"(, "Size": {"X": %f, "Y": %f})", size.width, size.height) + children(nodes));
        folder.write(file, R"({"Content": {"Content": {"ObjectData": )" + root + "}}}");
        // Pictures are looked for beside their layout.
        writeSquare(directoryOf(file) + "square.png");
    }

    /// A rig with these one-second animations, each keying the events "front" halfway and "end" at its end.
    void writeRigWith(const std::string& name, const Strings& animations, const std::string& skin = "default") {
        std::string clips;
        for (const std::string& animation : animations) {
            clips += (clips.empty() ? R"({"name": ")" : R"(, {"name": ")") + animation + R"(", "timelines": [
                {"property": "event", "keys": [[0.5, "cue", "front\n"], [1, "cue", "end\n"]]}]})";
        }
        writeRig(folder, name);
        // Written after writeRig(), so that this description is the one that stays if both write
        // the same file. The skin name is the caller's, because code that shows a rig picks its
        // skin by name.
        folder.write(name + ".json", R"({"bones": [{"name": "root"}, {"name": "a01", "parent": "root", "at": [0, 90]}],
            "slots": [{"name": "body", "bone": "root", "attachment": "red"}],
            "skins": [{"name": ")" + skin +
                                         R"(", "attachments": [
                {"slot": "body", "name": "red", "size": [100, 100], "at": [0, 50]}]}], "animations": [)" +
                                         clips + "]}");
    }

    void writeCats() {
        // The skin is called 1, the same number that the parade in the command tests asks for.
        writeRigWith("game/skeleton/p012/animal/cat", {"aniWalk", "aniJump", "aniEscape", "aniSad", "aniStruggle"},
                     "1");
    }

    /// Puts a scene on the stage and waits out its opening.
    PlainScene* play(GameNumber number) {
        PlainScene* scene = add(PlainScene::create(number));
        wait(2.1f);
        return scene;
    }

    /// The first node of this type on the stage itself.
    template <class T>
    static T* onStage() {
        // Looks at direct children only and gives null when none fits, so a test should assert on
        // the result before using it.
        for (Node* child : stage()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    void tapOn(const Node* node) { tap(node->getWorldPosition()); }

    bool waitForCurtain() {
        // False means that the curtain was still there after 20 seconds. Without a curtain the
        // condition holds from the start.
        return waitUntil([] { return !Loading::isLoading(); }, 20);
    }

    /// The sound ids played since the last call.
    Strings takeSounds() { return std::exchange(sounds_, {}); }

private:
    Strings sounds_;
};

}  // namespace tavvy::test
