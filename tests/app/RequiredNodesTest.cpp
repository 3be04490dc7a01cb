// Only what a scene includes to find its nodes: the lookup must build with the header alone.
#include "app/RequiredNodes.h"

#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestRig.h"

namespace tavvy::test {
namespace {

/// A sprite "shell" and a panel "tray" holding a sprite "lid", which the layout lists too.
constexpr const char* kLayout = R"({"Content": {"Content": {"ObjectData": {"ctype": "GameObjectData", "Name": "root",
    "Children": [{"ctype": "SpriteObjectData", "Name": "shell", "FileData": {"Path": "red.png"}},
                 {"ctype": "PanelObjectData", "Name": "tray",
                  "Children": [{"ctype": "SpriteObjectData", "Name": "lid", "FileData": {"Path": "red.png"}}]}]}}}})";

class RequiredNodesTest : public EngineTest {
protected:
    // The picture and the layout are written before create, which reads them.
    RequiredNodesTest() {
        writePicture(folder_, "red.png", 20, 10, kRed, kRed);
        folder_.write("layout.json", kLayout);
        layout_ = add(KXLayerJson::create("layout.json"));
    }

    ScratchFolder folder_;
    // Set in the constructor, where a fatal assertion can't end the test; so each test asserts it
    // before use.
    KXLayerJson* layout_ = nullptr;
};

TEST_F(RequiredNodesTest, FindsEachNodeOfItsKind) {
    ASSERT_TRUE(layout_);
    RequiredNodes nodes(layout_);
    EXPECT_NE(nodes.get("shell"), nullptr);
    KXLayer* tray = nodes.get<KXLayer>("tray");
    // Searches under the tray rather than the whole layout, and so needs the parent found just
    // before.
    EXPECT_NE(nodes.child(tray, "lid"), nullptr);
    EXPECT_TRUE(nodes.allFound());
}

TEST_F(RequiredNodesTest, NamesEveryNodeThatIsMissingOrOfAnotherKind) {
    ASSERT_TRUE(layout_);
    // Created before the lookups, since each one logs its failure as it happens.
    const LogCapture log;
    RequiredNodes nodes(layout_);
    EXPECT_EQ(nodes.get("pearl"), nullptr);
    // The shell exists but is a sprite, so asking for a layer gives null and the same message as a
    // missing node.
    EXPECT_EQ(nodes.get<KXLayer>("shell"), nullptr);
    EXPECT_EQ(nodes.child(nodes.get<KXLayer>("tray"), "handle"), nullptr);
    // A null parent is accepted, so a scene can chain lookups and ask allFound once at the end.
    // The message then has an empty parent name.
    EXPECT_EQ(nodes.child(nullptr, "lid"), nullptr);
    EXPECT_FALSE(nodes.allFound());
    EXPECT_EQ(log.count("The layout lacks the node \"pearl\""), 1);
    EXPECT_EQ(log.count("The layout lacks the node \"shell\""), 1);
    EXPECT_EQ(log.count("The layout lacks the node \"handle\" in \"tray\""), 1);
    EXPECT_EQ(log.count("The layout lacks the node \"lid\" in \"\""), 1);

    RequiredNodes none(nullptr);
    EXPECT_EQ(none.get("shell"), nullptr);
    // Without a layout a lookup still returns null and counts as a failure.
    EXPECT_FALSE(none.allFound());
}

}  // namespace
}  // namespace tavvy::test
