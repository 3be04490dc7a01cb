/*
 * Checks the queue of commands that a scene runs one after another: their order, the stars and the
 * animal parade they show, and what they carry over to the next scene. Tests queue commands on one
 * shared scene, start them with executeCommand() and then look at the scene between waits. A scene
 * that is enabled again is the sign that the queue has come to its end.
 */
#include "app/AppTest.h"
#include "app/commands/CarryingCommands.h"
#include "app/commands/FindAnimalCommand.h"
#include "app/commands/GameStarCommand.h"
#include "games/p012/AnimalLayer.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

/// Notes its letter when it runs.
class Note : public GameCommand {
public:
    // Keeps a reference to the string, so the string must live until the command has run or been
    // dropped.
    Note(char letter, std::string& notes) : letter_(letter), notes_(notes) {}

private:
    void run(PBase&) override {
        notes_ += letter_;
        // Reports back at once, which lets the next command start. A command that never reports
        // would hold up those behind it.
        commandCompletedCallBack();
    }

    char letter_;
    std::string& notes_;
};

class CommandsTest : public AppTest {
protected:
    void queueStars(ProgressStar stars) {
        GameStarCommand* command = GameStarCommand::create();
        command->setStarNum(stars);
        // Order 0 puts the stars ahead of a command queued with order 1, even if that one was
        // queued earlier. Nothing runs until executeCommand().
        scene->setGameCommand(command, false, 0);
    }

    int animalsOnShow() const {
        // Hidden animals don't count, so the result can fall back to 0 while their layers still
        // exist.
        return std::ranges::count_if(scene->getSceneJson()->getChildren(),
                                     [](Node* node) { return dynamic_cast<AnimalLayer*>(node) && node->isVisible(); });
    }

    // Runs after the AppTest constructor, so the layouts that the scene loads are already written.
    PlainScene* scene = play(GameNumber::DonutShow);
};

TEST_F(CommandsTest, CommandsRunByOrderThenAsQueuedAndStraysAreDropped) {
    // The cases fit one rule: among several commands, those with an order from 0 up to one less
    // than their count run, and a single command runs whatever its order. With {2, -1, 0}, c has 0
    // and a has 2, which gives "ca", while b with -1 is dropped. With {7, 7} nothing runs, and the
    // final callback that adds the "!" isn't called either.
    const std::pair<std::vector<int>, std::string> cases[] = {
        {{5}, "a!"}, {{1, 0}, "ba!"}, {{0, 0}, "ab!"}, {{1, 2}, "a!"}, {{2, -1, 0}, "ca!"}, {{7, 7}, ""}, {{}, ""},
    };
    for (const auto& [orders, expected] : cases) {
        std::string notes;
        char letter = 'a';
        for (const int order : orders) scene->setGameCommand(makeRef<Note>(letter++, notes), false, order);
        scene->executeCommand(0, false, [&](GameCommand*) { notes += '!'; });
        step(2);
        EXPECT_EQ(notes, expected);
        EXPECT_TRUE(scene->isEnabled());
        // The cases share a scene, so a command left over here would show up in the next one.
        EXPECT_FALSE(GameManager::getInstance()->isExistGameCommand());
    }
}

TEST_F(CommandsTest, StarsLandOneByOneAndThenTheCarriageBringsTheAnimals) {
    writeCats();
    writeRigWith("game/skeleton/carriage/carriage", {"aniRun", "aniIdle"}, "02");
    FindAnimalCommand* parade = FindAnimalCommand::create();
    parade->animalNumbers = {1, 1};
    scene->setGameCommand(parade, true, 1);
    queueStars(3);
    // The total isn't reset for this test, so the checks look at the difference.
    const int before = Star::getTotalStar();
    scene->executeCommand(0, false);

    // The checks fall at 0.22, 0.44, 0.74, 1.04 and 1.34 seconds: no star has landed by the
    // second, and one more has by each later one.
    for (const int landed : {0, 0, 1, 2, 3}) {
        wait(landed == 0 ? 0.22f : 0.3f);
        EXPECT_EQ(Star::getTotalStar(), before + landed);
    }
    // The parade was queued first but has order 1, so it must still be waiting for the last star.
    EXPECT_EQ(scene->getChildByName("carriage"), nullptr);

    wait(2.7f);
    EXPECT_EQ(animalsOnShow(), 0);
    wait(0.5f);
    EXPECT_EQ(animalsOnShow(), 2);
    wait(2.8f);
    EXPECT_FALSE(scene->isEnabled());
    wait(0.5f);
    EXPECT_TRUE(scene->isEnabled());
    EXPECT_EQ(animalsOnShow(), 0);
}

TEST_F(CommandsTest, ACommandWithNothingToShowHandsOn) {
    // Neither command has anything to animate, so each must report back by itself, or the scene
    // would stay disabled.
    queueStars(0);
    scene->setGameCommand(FindAnimalCommand::create(), false, 1);
    scene->executeCommand(0, false);
    step(2);
    EXPECT_TRUE(scene->isEnabled());
}

TEST_F(CommandsTest, EmptyingTheQueueDuringAFlightDoesNoHarm) {
    queueStars(1);
    scene->executeCommand(0, false);
    step(2);
    // The star is in the air and its command has just left the queue. The end of the flight must
    // still enable the scene.
    GameManager::getInstance()->cleanAllGameCommandFromVector();
    wait(1);
    EXPECT_TRUE(scene->isEnabled());
}

TEST_F(CommandsTest, ProgressStarsOnlyEverRise) {
    // The requests build on each other: 0 after 1 leaves 1, 2 after 3 leaves 3, and neither 4 nor
    // -1 changes a count of 3.
    const std::pair<ProgressStar, ProgressStar> asksAndCounts[] = {{1, 1}, {0, 1}, {3, 3}, {2, 3}, {4, 3}, {-1, 3}};
    for (const auto& [asked, count] : asksAndCounts) {
        scene->setProgressStarNum(asked, false, false);
        EXPECT_EQ(scene->getProgressStarNum(), count) << "after asking for " << asked;
    }
}

TEST_F(CommandsTest, StarsAndALayerTravelToTheNextScene) {
    // A weak pointer, so that it shows whether the layer is still alive once its scene has gone.
    // By then the queued command has to be what keeps it.
    const WeakPtr<KXLayer> terrace = KXLayer::create();
    scene->addChild(terrace);
    scene->setProgressStarNum(2, false, false);
    scene->setSaveStarCommand();
    GameSelect* command = GameSelect::create();
    command->setSelectLayer(terrace);
    scene->setGameCommand(command, false, 1);
    scene->removeFromParent();
    step();

    PlainScene* next = PlainScene::create(GameNumber::SpaSelect);
    // The queue runs before the scene is on the stage, so the stars and the layer must reach a
    // scene that isn't shown yet.
    next->executeCommand();
    add(next);
    step(2);
    EXPECT_EQ(next->getProgressStarNum(), 2);
    ASSERT_NE(terrace, nullptr);
    // The carried layer takes the place of the node called "layer", and its neighbours stay.
    EXPECT_EQ(next->getSceneJson()->getSubNode("layer"), terrace);
    EXPECT_NE(next->getSceneJson()->getSubNode("deco_layer"), nullptr);
}

}  // namespace
}  // namespace tavvy::test
