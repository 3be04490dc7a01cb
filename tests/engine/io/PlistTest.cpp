/*
 * Checks that nested property lists parse into values that convert on request, including points
 * and rectangles written in braces, and that unusable text gives a null value.
 */
#include "engine/io/Plist.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Plist, ReadsNestedValuesAndBracedGeometry) {
    const Plist root = Plist::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
        <!DOCTYPE plist>
        <plist version="1.0"><dict>
            <key>name</key><string>fish &amp; chips</string>
            <key>empty</key><string/>
            <key>solid</key><true/>
            <key>bodies</key><array>
                <dict><key>mass</key><real>-2.5</real><key>frame</key><string>{{1,2},{ 3, 4.5 }}</string></dict>
                <string>{ -1.5,20 }</string>
            </array>
        </dict></plist>)");

    EXPECT_EQ(root["name"].asString(), "fish & chips");
    EXPECT_TRUE(root.contains("empty"));
    EXPECT_TRUE(root["solid"].asBool());
    EXPECT_EQ(root["bodies"].at(0)["mass"].asFloat(), -2.5f);
    // The fraction is dropped towards zero: -2.5 gives -2, not -3.
    EXPECT_EQ(root["bodies"].at(0)["mass"].asInt(), -2);
    EXPECT_EQ(root["bodies"].at(0)["frame"].asRect(), Rect(1, 2, 3, 4.5f));
    EXPECT_EQ(root["bodies"].at(1).asVec2(), Vec2(-1.5f, 20));
    // Each failed step gives a null value that can be asked again, and the last one converts to
    // zeros.
    EXPECT_EQ(root["absent"].at(2)["deeper"].asVec2(), Vec2(0, 0));
}

TEST(Plist, DamagedTextGivesNull) {
    // "<plist/>" is well formed but holds no value, so it counts as damaged too.
    for (const char* text : {"", "<plist><dict><key>a</key>", "<plist/>", "<html><p/></html>"}) {
        EXPECT_FALSE(Plist::parse(text)) << text;
    }
}

}  // namespace
}  // namespace engine
