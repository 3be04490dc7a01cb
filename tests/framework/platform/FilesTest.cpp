/*
 * Checks copying and listing of files, and the path of a screenshot from capture to saved picture.
 * A capture or a picture file becomes the last screenshot, which the save calls then write,
 * convert or copy, and the host double supplies the target folders and records what the album was
 * told. Several cases make an operation fail on purpose and expect existing data to stay intact.
 */
#include "PlatformTest.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;

using Files = PlatformTest;

TEST_F(Files, CopyingOntoItselfOrFromNothingLeavesTheTargetAlone) {
    const LogCapture log;
    const std::string path = folder.write("photo.png", "precious");
    // The same file is spelled in two ways, so comparing the texts is not enough to notice it.
    // Opening the target for writing first would empty the source.
    EXPECT_TRUE(KXUtils::copyFile(path, folder.path("./photo.png")));
    EXPECT_TRUE(KXUtils::copyFile("photo.png", path));
    EXPECT_FALSE(KXUtils::copyFile("gone.png", path));
    EXPECT_TRUE(KXUtils::copyFile(path, folder.path("copy.png")));
    EXPECT_EQ(FileSystem::read("photo.png"), "precious");
    EXPECT_EQ(FileSystem::read("copy.png"), "precious");
}

TEST_F(Files, CreatesEveryLevelOfAWritableFolder) {
    EXPECT_EQ(KXUtils::getWritableFolderPath("a/b"), dataDir() + "a/b/");
    EXPECT_TRUE(FileSystem::directoryExists(dataDir() + "a/b"));
}

TEST_F(Files, ListsAPackagedFolderThroughTheHostAndOrdersTheWholeList) {
    // The last piece has neither a closing bar nor the wanted suffix and is left out. The entry
    // already in the list is sorted together with the new ones.
    host.answers[28] = "c.png|a.png|unfinished";
    Strings files{"d/b.png"};
    KXUtils::getFolderFiles("d", files, ".png", FileOrder::Ascending);
    EXPECT_THAT(files, ElementsAre("d/a.png", "d/b.png", "d/c.png"));
}

class Screenshot : public PlatformTest {
protected:
    Screenshot() : PlatformTest({.size = {400, 384}}) {}  // Half a pixel a point.

    /// Captures a node that has a 40-point square at (100, 200).
    Node* captureSquare(Color4B color, const Rect& rect = {}, bool frameSize = false) {
        Node* node = add(Node::create());
        LayerColor* square = LayerColor::create(color, 40, 40);
        square->setPosition(100, 200);
        node->addChild(square);
        // The odd position shows that a capture ignores where the node stands and restores it
        // afterwards.
        node->setPosition(7, 9);
        KXUtils::captureScreen(node, rect, frameSize);
        return node;
    }
};

TEST_F(Screenshot, ShowsTheRectangleUprightAndPutsTheNodeBack) {
    const Node* node = captureSquare(kRed, {100, 160, 80, 80}, /*frameSize=*/true);
    const Image* image = KXUtils::getLastScreenShotImage();
    EXPECT_EQ(KXUtils::getLastScreenShotTexture()->getContentSize(), Size(40, 40));
    // The square fills the upper left quarter of the rectangle, 20 by 20 pixels at half scale. The
    // samples at 18 and 22 lie on either side of its edges, and an upside-down picture would fail
    // the first one.
    EXPECT_EQ(image->getPixel(18, 18), kRed);
    EXPECT_EQ(image->getPixel(22, 18), kNothing);
    EXPECT_EQ(image->getPixel(18, 22), kNothing);
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_FALSE(KXUtils::s_isCaptureScreen);
    // The offset is the negated origin of the rectangle in pixels: 100 / 2 and 160 / 2.
    EXPECT_EQ(KXUtils::s_isCaptureScreenOffset, Vec2(-50, -80));

    captureSquare(kRed);
    EXPECT_EQ(KXUtils::getLastScreenShotTexture()->getContentSize(), Size(800, 768));
}

TEST_F(Screenshot, IsUnblendedOnceHoweverOftenItIsSaved) {
    // The second round shows that a new capture is unblended again and does not inherit the state
    // of the first.
    for (int screenshot = 0; screenshot < 2; ++screenshot) {
        captureSquare({100, 0, 0, 128}, {100, 200, 8, 8});
        ASSERT_TRUE(KXUtils::saveLastScreenShot(folder.path("a.png"), false, true));
        // Unblending changes the stored picture, so a second save must not repeat it. The red of
        // 50 at alpha 128 is written as 100, and loading brings it back to 50.
        ASSERT_TRUE(KXUtils::saveLastScreenShot(folder.path("b.png"), false, true));
        EXPECT_EQ(FileSystem::read("a.png"), FileSystem::read("b.png"));
        EXPECT_TRUE(isNear(Image::load("b.png")->getPixel(0, 0), {50, 0, 0, 128}));  // Loading premultiplies again.
    }
}

TEST_F(Screenshot, AFileIsConvertedCopiedOrLeftAlone) {
    KXUtils::captureScreenFromFile(writePicture("old.png", 4, 4));
    const std::string original = FileSystem::read("old.png");
    host.answers[40] = folder.path();
    EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), folder.path("screenshot.jpg"));
    // The content must really be converted; a PNG copied under the new name would fail here.
    EXPECT_THAT(FileSystem::read("screenshot.jpg"), testing::StartsWith("\xFF\xD8"));
    // Source and target are the same file, so its bytes must stay as they are.
    EXPECT_TRUE(KXUtils::saveLastScreenShot(folder.path("old.png"), false, false));
    EXPECT_EQ(FileSystem::read("old.png"), original);
}

TEST_F(Screenshot, TheAlbumHearsOnlyOfPicturesThatWereWritten) {
    const LogCapture log;
    captureSquare(kRed, {0, 0, 8, 8});
    host.answers[5] = folder.path(".");
    KXUtils::saveLastScreenShotToSystemAlbum("my/album", false, false);
    // The slash is removed from the album name, which serves as the start of the file name and not
    // as a folder. The time is read after saving, so both readings have to agree.
    const std::string path = folder.path("./myalbum") + KXUtils::getSystemYMDHMS() + ".png";
    EXPECT_THAT(host.takeSent(), ElementsAre("17:" + path, "34:"));
    EXPECT_TRUE(Image::load(path));

    // A plain file with a slash behind it cannot hold other files, so every write below it fails,
    // for a capture as well as for a copied picture.
    host.answers[5] = host.answers[40] = folder.write("not-a-folder", "") + '/';
    for (const bool fromFile : {false, true}) {
        if (fromFile) KXUtils::captureScreenFromFile(path);
        KXUtils::saveLastScreenShotToSystemAlbum("album", false, false);
        EXPECT_THAT(host.takeSent(), ElementsAre("34:"));
        EXPECT_EQ(KXUtils::saveLastScreenShot(true, false), "");
    }
}

}  // namespace
}  // namespace tavvy::test
