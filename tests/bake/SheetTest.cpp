/*
 * Bakes small sheets and reads the pictures back, checking their sizes, the box that the ink fills
 * and single pixels. Only the substitution test works without a bake, on a Parameters object of
 * its own. Sizes often tell which of two shapes was drawn, because a round shape gets a rim of one
 * pixel on each side and an opaque rectangle gets none.
 */
#include "bake/Studio.h"
#include "svg/Parameters.h"

namespace bake {
namespace {

constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kBlue = 0xff0000ff;

std::pair<int, int> sizeOf(const Image& image) { return {image.width(), image.height()}; }

TEST(SheetTest, SubstitutesParametersAndExpressions) {
    Parameters parameters;
    // The row's index i is 6, and n is the number after it in three digits, 007. The column twice
    // is itself an expression, 12, so the second case is -12 + 14 % 5 = -12 + 4 = -8.
    parameters.setRow({{"c", "#ff0000"}, {"twice", "${i*2}"}}, 6);
    const std::pair<const char*, const char*> cases[] = {{"$n.png ${n}_s $$5", "007.png 007_s $5"},
                                                         {"${-twice + 2*(1+i) % 5}", "-8"},
                                                         {"M$i-${i/4}", "M6-1.5"},
                                                         {"${pick(i,'a','b','c','d')}${pad(max(2,i))}", "c006"},
                                                         {"$c.light ${mix(c,#00f,.5)}", "#ff5959 #800080"},
                                                         {"${hue(c,120)}", "#00ff00"},
                                                         {"${clear(150,60)}${clear(1250,40)}${clear(-200,50)}", "010"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parameters.substitute(text), expected);
    }
}

TEST(SheetTest, EachRowGetsItsOwnVersionOfASharedDrawing) {
    const Studio studio;
    studio.write("parts.svg", R"svg(<svg><linearGradient id="paint"><stop stop-color="$c"/></linearGradient>
        <template id="tile" w="10"><rect width="$w" height="10" fill="url(#paint)"/></template></svg>)svg");
    // A dash leaves a cell empty. Row 0 therefore takes the first use, at the template's own width
    // of 10, and row 1 the second, at 30. The first writes two pictures: 001 under data-dir, and
    // copy0 outside it because of its leading slash.
    studio.bake("x.sheet.svg", R"(<svg data-dir="d"><include href="parts.svg"/>
        <for><table>
            c     wide
            #f00  -
            #00f  30
          </table>
          <use data-out="$n /copy$i" href="#tile" if="$wide="/><use data-out="$n" href="#tile" w="$wide" if="$wide"/>
        </for></svg>)");
    EXPECT_EQ(sizeOf(studio.image("d/001.png")), std::pair(10, 10)) << "an opaque picture has no rim";
    EXPECT_EQ(sizeOf(studio.image("d/002.png")), std::pair(30, 10));
    // The gradient stands outside the template, yet has to take its colour from the row that uses
    // it.
    EXPECT_EQ(pixelOf(studio.image("copy0.png"), 5, 5), kRed);
    EXPECT_EQ(pixelOf(studio.image("d/002.png"), 5, 5), kBlue);
}

TEST(SheetTest, ANodeNamedLikeASharedShapeDoesNotHideIt) {
    const Studio studio;
    studio.bake("x.sheet.svg", R"(<svg><g id="disc"><rect width="4" height="4"/></g>
        <use data-out="a" href="#disc" size="50"/></svg>)");
    EXPECT_EQ(sizeOf(studio.image("a.png")), std::pair(52, 52));
}

TEST(SheetTest, ALibraryFindsItsOwnIdBeforeItsUsers) {
    const Studio studio;
    studio.write("hand.svg", R"(<svg><template id="palm"><circle r="5"/></template>
        <template id="hand"><use href="#palm"/></template></svg>)");
    studio.bake("x.sheet.svg", R"(<svg><template id="palm"><circle r="50"/></template>
        <use data-out="a" href="hand.svg#hand"/></svg>)");
    // The library's own circle is 10 wide, 12 with its rim; the user's would be 100 wide before
    // any rim.
    EXPECT_EQ(studio.image("a.png").width(), 12);
}

TEST(SheetTest, CutsCanvasesAndDerivesIcons) {
    const Studio studio;
    studio.bake("x.sheet.svg", R"(<svg data-icon-fit="40 40">
        <g at="500 -300" data-out="boxed" data-box="100 60" data-icon="whole">
          <rect width="40" height="10" fill="#f00"/><rect y="10" width="40" height="10" fill="#00f" data-only="icon"/>
        </g>
        <g data-icon="part" data-icon-crop="0 0 10 5"><rect width="90" height="90" fill="#f00"/></g>
        <circle data-out="blurred" r="40" blur="20"/></svg>)");
    const Image boxed = studio.image("boxed.png");
    EXPECT_EQ(sizeOf(boxed), std::pair(100, 60));
    // The canvas has the group's origin at its middle, (50, 30), wherever "at" puts the group on
    // the sheet. The blue half is missing, as it is for the icon only.
    EXPECT_EQ(boxed.inkRect().corners(), (Rect{50, 30, 40, 10}).corners());
    // With the blue half the drawing is 40 by 20, which fills the icon's width and leaves 10 above
    // and below.
    EXPECT_EQ(studio.image("whole.png").inkRect().corners(), (Rect{0, 10, 40, 20}).corners());
    EXPECT_EQ(pixelOf(studio.image("whole.png"), 20, 25), kBlue);
    // The 10 by 5 crop is enlarged four times to fit 40 by 40.
    EXPECT_EQ(studio.image("part.png").inkRect().corners(), (Rect{0, 10, 40, 20}).corners());
    EXPECT_GT(studio.image("blurred.png").width(), 160) << "the blur's fringe is not cut off";
}

TEST(SheetTest, PropsAndStylesDraw) {
    const Studio studio;
    studio.bake("x.sheet.svg", R"(<svg><style>.cold rect { fill: #00f }</style>
        <use data-out="prop" data-box="64 64" href="prop:red-circle" size="64"/>
        <g class="cold"><rect data-out="styled" width="4" height="4"/></g></svg>)");
    const uint32_t middle = pixelOf(studio.image("prop.png"), 32, 32);
    // The mask asks for full alpha, red of at least 192, and green and blue below 128, so the
    // prop's exact shade may change.
    EXPECT_EQ(middle & 0xffc08080, 0xffc00000) << std::hex << middle << " should be red";
    // The rule matches through the group's class, so a node that is baked alone must still be
    // styled by its ancestors.
    EXPECT_EQ(pixelOf(studio.image("styled.png"), 2, 2), kBlue);
}

}  // namespace
}  // namespace bake
