/*
 * Tests the map's ring of five pieces on a bare GameConsole, and the card entrance on a stall
 * built by hand. openMap rebuilds the pieces and lays them out from what the console remembers; as
 * the console is a single shared instance, that memory outlasts the pieces and carries over from
 * one openMap to the next.
 */
#include "app/AppTest.h"
#include "app/PUtils.h"
#include "world/hub/Entity.h"
#include "world/hub/GameConsole.h"

namespace tavvy::test {
namespace {

constexpr float kPieceWidth = 1100;

class MapRingTest : public AppTest {
protected:
    void openMap() {
        stage()->removeAllChildren();
        console.entities.clear();
        for (int number = 1; number <= 5; ++number) {
            Node* piece = Node::create();
            piece->setName(format("seabg_%03d", number));
            piece->setContentSize({kPieceWidth, 768});
            console.entities.push_back(add(Entity::create(piece)));
        }
        PUtils::initEntityVectorStruct(console.entities);
        console.initGameMapPosition();
    }

    // Sorted by place, neighbours must lie one width apart, and the outermost centres beyond both
    // edges of the window. The sorting makes the check hold whichever piece has just moved to the
    // other end.
    bool coversTheWindow() const {
        std::vector<float> centres;
        for (const Entity* piece : console.entities) centres.push_back(piece->getPositionX());
        std::ranges::sort(centres);
        const auto gap = [](float left, float right) { return std::abs(right - left - kPieceWidth) > 0.01f; };
        return std::ranges::adjacent_find(centres, gap) == centres.end() && centres.front() < 0 &&
               centres.back() > 1363;
    }

    GameConsole& console = *GameConsole::getInstance();
};

TEST_F(MapRingTest, TheMapHasNoEndEitherWayAndReopensWhereItWasLeft) {
    console.activeEntityName = "";
    console.activeEntityPosition = kDesignSize.center();
    openMap();
    const Entity* first = console.entities.front();
    EXPECT_EQ(first->getPositionX(), 681.5f + 350);

    for (const float stride : {-50.f, 50.f}) {
        // 110 steps of 50 points make 5500, the width of all five pieces, so the ring is back
        // where it began.
        for (int step = 0; step < 5 * kPieceWidth / 50; ++step) {
            console.setGameMapOffset({stride, 0});
            ASSERT_TRUE(coversTheWindow());
        }
        EXPECT_EQ(first->getPositionX(), 681.5f + 350) << "once round the ring";
    }

    for (int i = 0; i < 50; ++i) console.setGameMapOffset({-50, 0});
    // Copied, as openMap replaces the entities.
    const Vec2 left = console.entities[2]->getPosition();
    openMap();
    EXPECT_EQ(console.entities[2]->getPosition(), left);
}

TEST_F(MapRingTest, TheCardEntranceFlipsItsCardsInPairsAndATapDisablesTheMap) {
    writeSquare("game/02_main/chutu/cards/cardfan.png");
    KXSprite* stall = KXSprite::create("square.png");
    stall->setPosition(300, 300);
    for (int number = 1; number <= 6; ++number) {
        stall->addChild(KXSprite::create("square.png"), 0, format("back%03d", number));
    }
    KXLayer* map = add(KXLayer::create());
    Entity* entrance = Entity::create(stall);
    entrance->setEntityItemTypes(EntityItemType::Cards);
    entrance->registClickEvent(map);
    map->addChild(entrance);

    wait(7);
    for (const char* expected : {"16", "35", "24", "16"}) {
        std::string faceUp;
        for (int tag = 1; tag <= 6; ++tag) {
            // The cards were added by name but are found by tag here, so the entrance must have
            // tagged them; the child with tag 1 is the face.
            if (stall->getChildByTag(tag)->getChildByTag(1)->isVisible()) faceUp += std::to_string(tag);
        }
        EXPECT_EQ(faceUp, expected);
        wait(10);
    }

    tap({300, 300});
    EXPECT_FALSE(entrance->isEnabled());
    EXPECT_THAT(host.takeSent(), testing::Contains("43:playGame,P011"));
}

}  // namespace
}  // namespace tavvy::test
