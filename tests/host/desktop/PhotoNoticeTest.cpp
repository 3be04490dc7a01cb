/*
 * Checks which notices the player gets on saving a photo, with room on the disk and without. A
 * screen that only records stands in for the real overlay, and the whole game runs up to the photo
 * dialog, whose buttons are then tapped.
 */
#include <gmock/gmock.h>

#include <optional>

#include "host/desktop/answers/DesktopHost.h"
#include "host/desktop/answers/HostScreen.h"
#include "support/FullDisk.h"
#include "support/GameTest.h"

namespace tavvy::test {
namespace {

/// Keeps the texts of the notices, and shows nothing.
class NoticeList final : public HostScreen {
public:
    void hideLaunchPicture() override {}
    // Movies and questions are finished on the spot, so the game doesn't wait for an answer that
    // no one would give.
    void playMovie(const MovieRequest&, std::function<void()> done) override { done(); }
    void showNotice(const Notice& notice) override { texts.push_back(notice.text); }
    void ask(const Question&, std::function<void(int)> done) override { done(0); }

    std::vector<std::string> texts;
};

class PhotoNoticeTest : public GameTest {
protected:
    void SetUp() override {
        launchWithoutGift();
        host.emplace(dataDir(), "", &screen);
        gotoScene(GameNumber::LollyMix);
        awaitPlay();
        tap("photoButton");
        await("the photo dialog", [] { return isOnScreen(node("togame")); });
    }

    /// The notices that a tap on the button brings, once the last tap's pause is over.
    std::vector<std::string> noticesOf(const char* button) {
        wait(3);
        // Cleared after the pause and before the tap, so that late notices of an earlier tap
        // aren't counted for this one.
        screen.texts.clear();
        tap(button);
        wait(1);
        return screen.texts;
    }

    NoticeList screen;
    std::optional<DesktopHost> host;
};

TEST_F(PhotoNoticeTest, APhotoThatCantBeWrittenIsToldOfAsOneForTheDevicesAlbumIs) {
    EXPECT_THAT(noticesOf("togame"), testing::IsEmpty()) << "the flight into the album says it";
    EXPECT_THAT(noticesOf("toipad"), testing::ElementsAre("Your photo is in the Pictures folder!"));
    // Holds to the end of the test, so the saves that must succeed have to come before it.
    const FullDisk full;
    for (const char* album : {"togame", "toipad"}) {
        EXPECT_THAT(noticesOf(album), testing::ElementsAre("The photo could not be saved. Ask a grown-up!")) << album;
    }
}

}  // namespace
}  // namespace tavvy::test
