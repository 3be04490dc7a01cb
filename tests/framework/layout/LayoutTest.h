#pragma once

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestRig.h"

namespace tavvy::test {

/// A 2.x node object; `more` is further keys, each with a comma before it.
inline std::string node2x(const std::string& kind, const std::string& name, const std::string& more = "") {
    return R"({"ctype": ")" + kind + R"(ObjectData", "Name": ")" + name + '"' + more + "}";
}

inline std::string children(const std::string& nodes) { return R"(, "Children": [)" + nodes + "]"; }

inline std::string fileKey(const std::string& key, const std::string& path) {
    return ", \"" + key + R"(": {"Path": ")" + path + "\"}";
}

/// A 2.x document around these nodes; `more` is further keys of the content.
inline std::string document2x(const std::string& nodes, const std::string& more = "") {
    return R"({"Content": {"Content": {"ObjectData": )" + node2x("Game", "root", children(nodes)) + more + "}}}";
}

/// Has the test rig, "red.png" and "blue.png" (20 × 10), and "flag.png" (8 × 8, blue above green) at hand.
class LayoutTest : public EngineTest {
protected:
    LayoutTest() {
        writeRig(folder_);
        writePicture(folder_, "red.png", 20, 10, kRed, kRed);
        writePicture(folder_, "blue.png", 20, 10, kBlue, kBlue);
        writePicture(folder_, "flag.png", 8, 8, kBlue, kGreen);
    }

    /// Puts the layout on the stage; null if it doesn't load.
    KXLayerJson* open(const std::string& text) {
        folder_.write("layout.json", text);
        KXLayerJson* layout = KXLayerJson::create("layout.json");
        return layout ? add(layout) : nullptr;
    }

    ScratchFolder folder_;
    LogCapture log_;
};

}  // namespace tavvy::test
