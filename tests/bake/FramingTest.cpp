#include "bake/Studio.h"

namespace bake {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kSky = R"(<rect x="$left" width="$wide" height="768" fill="$sky"/>)";

/// A scene whose second line is `content`, over a sky.
std::string sceneWith(const std::string& content, const std::string& root = R"(<svg data-out="x">)") {
    return root + "\n" + content + kSky + "</svg>";
}

TEST(FramingTest, AThingInABackdropLiesWhollyOnOneSideOfEachWindowsEdge) {
    struct Case {
        std::string content, edge;
    };
    const Case cases[] = {
        {R"(<use href="prop:crab" at="170 400" size="80"/>)", "at x 169.5"},
        {R"(<use href="prop:crab" at="1190 400" size="80"/>)", "at x 1193.5"},
        {R"(<g at="1363 700"><circle r="40" fill="$pink"/><circle cx="60" r="20" fill="$pink"/></g>)", "at x 1363"},
        {R"(<g><rect x="$left" width="$wide" height="40"/><use href="prop:crab" at="0 400"/></g>)", "at x 0"},
        {R"(<g id="bg" data-kind="sprite"><rect x="$left" width="$wide" height="9"/><use href="prop:crab" at="1363 400"/></g>)",
         "at x 1363"},
        {R"(<g at="1190 300"><rect x="-40" width="80" height="40"/><rect y="40" width="9" height="9"/><use href="prop:crab" at="-40 0" size="20"/></g>)",
         "at x 1193.5"},
    };
    for (const auto& [content, edge] : cases) {
        SCOPED_TRACE(content);
        const Studio studio;
        studio.write("x.scene.svg", sceneWith(content));
        EXPECT_THAT(studio.bake().errors, ElementsAre(AllOf(HasSubstr("x.scene.svg:2: "), HasSubstr(edge))));
    }
}

TEST(FramingTest, WhatMayRunOffAWindowBakes) {
    const std::string cases[] = {
        R"(<use href="prop:crab" at="600 400"/><use href="prop:crab" at="100 400"/><use href="prop:crab" at="-100 400"/>)",
        R"(<ellipse cx="400" cy="600" rx="300" ry="80" fill="$sand"/>)",
        R"(<g><rect x="-100" width="1500" height="60"/><rect x="200" width="900" height="80"/></g>)",
        R"(<g><path d="M400 20H1250" stroke="#fff"/><use href="prop:crab" at="600 60"/><use href="prop:crab" at="900 60"/></g>)",
        R"(<use href="prop:crab" at="170 400" data-bleed=""/>)",
        R"(<g id="crab" at="170 400"><use href="prop:crab"/></g>)",
        R"(<g id="bg" data-box="$left 0 $wide 768"><use href="prop:crab" at="300 400"/></g>)",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        const Studio studio;
        studio.write("x.scene.svg", sceneWith(content));
        EXPECT_THAT(studio.bake().errors, IsEmpty());
    }
    const Studio studio;
    studio.write("x.scene.svg",
                 sceneWith(R"(<use href="prop:crab" at="170 40"/>)", R"(<svg data-out="x" data-size="300 300">)"));
    EXPECT_THAT(studio.bake().errors, IsEmpty());
}

TEST(FramingTest, ABackdropInASheetIsLookedAtToo) {
    const Studio studio;
    studio.write("x.sheet.svg",
                 "<svg>\n<g data-out=\"bg\" data-box=\"$left 0 $wide 768\">" + std::string(kSky) +
                     R"(<use href="prop:crab" at="1190 400"/></g><g data-out="tile" data-box="0 0 1024 768">)" +
                     R"(<use href="prop:crab" at="1190 400"/></g></svg>)");
    EXPECT_THAT(studio.bake().errors, ElementsAre(AllOf(HasSubstr("x.sheet.svg:2: "), HasSubstr("at x 1193.5"))));
}

}  // namespace
}  // namespace bake
