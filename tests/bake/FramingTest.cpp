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

TEST(FramingTest, ABackdropCoversEveryWindowFromSideToSide) {
    struct Case {
        std::string content;
        Strings faults;  ///< Empty for a scene that bakes.
    };
    const Case cases[] = {
        // The sky of the stage alone, and the same sky widened.
        {R"(<rect width="1363" height="768" fill="$sky"/>)",
         {"at 21:9 (1792 x 768) nothing opaque covers x -215 to 0, y 0 to 768 nor x 1363 to 1578, y 0 to 768"}},
        {R"(<rect x="$left" width="$wide" height="768" fill="$sky"/>)", {}},
        // A sea that stops short of the bottom of every window, beside a pier that reaches it.
        {R"(<rect x="$left" width="$wide" height="700" fill="$sea"/><rect x="600" width="100" height="768"/>)",
         {"at 4:3 (1024 x 768) nothing opaque covers x 169 to 600, y 700 to 768 nor x 700 to 1194, y 700 to 768",
          "at 16:9", "at 21:9"}},
        // A node as wide as the stage, over a beach as wide as any window.
        {R"(<rect x="$left" y="500" width="$wide" height="268" fill="$sand"/><g id="bg" data-box="0 0 1363 768"><rect x="-215" width="1793" height="520" fill="$sky"/></g>)",
         {"at 21:9 (1792 x 768) nothing opaque covers x -215 to 0, y 0 to 500 nor x 1363 to 1578, y 0 to 500"}},
        // Two halves that meet, one of them a node.
        {R"(<rect x="$left" width="900" height="768" fill="$sky"/><rect id="right" x="685" width="893" height="768" fill="$sea"/>)",
         {}},
        // What is hidden or see-through covers nothing.
        {R"(<rect width="1363" height="768" fill="$sky"/><rect id="veil" x="$left" width="$wide" height="768" fill="$sea" data-hidden=""/>)",
         {"at 21:9"}},
        {R"(<rect width="1363" height="768" fill="$sky"/><rect x="$left" width="$wide" height="768" fill="#fff" opacity=".5"/>)",
         {"at 21:9"}},
        // A dialog, the veil behind one, and a bank before a pond that the game draws have no backdrop of their own.
        {R"(<rect x="300" y="200" width="760" height="400" rx="40" fill="$pink"/>)", {}},
        {R"(<rect x="$left" width="$wide" height="768" fill="#000" opacity=".5"/>)", {}},
        {R"(<rect x="$left" y="600" width="$wide" height="168" fill="$sand"/>)", {}},
        // A strip of views that the game moves across is judged in the game.
        {R"(<rect width="4089" height="768" fill="$sky"/>)", {}},
    };
    for (const auto& [content, faults] : cases) {
        SCOPED_TRACE(content);
        const Studio studio;
        studio.write("x.scene.svg", R"(<svg data-out="x">)"
                                    "\n" +
                                        content + "</svg>");
        const Strings errors = studio.bake().errors;
        if (faults.empty()) {
            EXPECT_THAT(errors, IsEmpty());
            continue;
        }
        ASSERT_THAT(errors, ElementsAre(AllOf(HasSubstr("x.scene.svg:1: the backdrop of x leaves"))));
        for (const std::string& fault : faults) {
            EXPECT_THAT(errors.front(), HasSubstr(fault));
        }
    }
}

}  // namespace
}  // namespace bake
