/*
 * Gives the tests of the platform layer a fixture in which KXUtils talks to a recording host, so
 * that a test can read back what was sent and set beforehand what a query returns. The host
 * registers itself when it is built and withdraws when it is destroyed, so it must outlive the
 * calls under test.
 */
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/PlatformHost.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {

using Strings = std::vector<std::string>;

/// Writes down what it is sent, as "code:text" or "code/value:text", and answers questions from a table.
class RecordingHost : public PlatformHost {
public:
    RecordingHost() { KXUtils::setHost(this); }
    ~RecordingHost() override { KXUtils::setHost(nullptr); }

    void perform(PlatformAction action, const std::string& text) override {
        sent_.push_back(std::to_string(action) + ':' + text);
    }
    void request(PlatformAction action, int value, const std::string& text) override {
        sent_.push_back(std::to_string(action) + '/' + std::to_string(value) + ':' + text);
    }
    // Looking up a code without an answer adds an empty one, so an unprepared question gets an
    // empty string.
    std::string query(PlatformAction action, const std::string& text) override { return answers[action]; }

    // Empties the record as well, so the next check sees nothing of this one.
    Strings takeSent() { return std::exchange(sent_, {}); }

    std::map<int, std::string> answers;

private:
    Strings sent_;
};

class PlatformTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    /// Puts a picture of one colour among the assets.
    std::string writePicture(const std::string& name, int width, int height, Color4B color = kRed) {
        paintImage(width, height, color)->saveToFile(folder.path(name));
        return name;
    }

    RecordingHost host;
    ScratchFolder folder;
};

}  // namespace tavvy::test
