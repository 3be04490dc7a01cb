#pragma once

#include <string>

#include "framework/platform/PlatformHost.h"

namespace tavvy {

class HostScreen;
struct Question;

/// The desktop's answers to the action bridge. It is the bridge's host for as long as it lives.
///
/// This is a child's game: there are no advertisements and no other games, no browser starts and nothing is sent.
class DesktopHost : public PlatformHost {
public:
    /// Without a pictures folder the album lies inside the data folder. Without a screen nothing shows: a movie ends at
    /// once, and every question gets its last button, so the game never quits.
    explicit DesktopHost(const std::string& dataFolder, const std::string& picturesFolder = {},
                         HostScreen* screen = nullptr);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost() override;

    void perform(PlatformAction action, const std::string& text) override;
    void request(PlatformAction action, int value, const std::string& text) override;
    std::string query(PlatformAction action, const std::string& text) override;

private:
    void offerToQuit();
    void reportAlbumSave();

    std::string temporaryFolder_;
    std::string albumFolder_;
    HostScreen& screen_;
    bool albumPictureWritten_ = false;
    bool offeringToQuit_ = false;
};

}  // namespace tavvy
