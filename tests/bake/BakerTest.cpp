/*
 * These tests bake small sources in a temporary studio and check which jobs run, what files result
 * and which errors are reported. A test writes sources, calls bake(), then looks at the job count,
 * the assets or the errors. The order of bakes within a test matters, because later counts depend
 * on the outputs and cache entries that earlier ones left. One further test covers the starting of
 * external programs.
 */
#include "bake/Studio.h"
#include "core/Error.h"
#include "core/Process.h"

namespace bake {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Picture a has its own colour, while b shows the shared dot. A new colour thus affects a alone,
// and a new radius in dotLibrary() affects b alone.
std::string dots(const std::string& firstColor) {
    return R"(<svg><circle data-out="a" r="9" fill=")" + firstColor +
           R"svg("/><use data-out="b" href="#dot"/></svg>)svg";
}

std::string dotLibrary(const std::string& radius) {
    return R"(<svg><defs><circle id="dot" r=")" + radius + R"("/></defs></svg>)";
}

// Keys are relative to the assets folder, so two snapshots compare equal exactly when the same
// files hold the same bytes.
Outputs everything(const Studio& studio) {
    Outputs files;
    for (const fs::path& file : listFiles(studio.assets())) {
        files[file.lexically_relative(studio.assets())] = readFile(file);
    }
    return files;
}

TEST(BakerTest, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    const Studio studio;
    studio.write("shared/dot.svg", dotLibrary("5"));
    studio.write("x.sheet.svg", dots("#f00"));
    studio.write("verbatim/shader/x.fsh", "void main() {}");
    // One job for each of the two pictures and one for the copied shader. The second bake finds
    // nothing changed.
    EXPECT_EQ(studio.bake().jobsRun, 3u);
    EXPECT_EQ(studio.read("shader/x.fsh"), "void main() {}");
    EXPECT_EQ(studio.bake().jobsRun, 0u);

    studio.write("x.sheet.svg", dots("#0000ff"));
    EXPECT_EQ(studio.bake().jobsRun, 1u);
    // Pixels read as alpha, red, green, blue from the top byte down, so #0000ff gives 0xff0000ff
    // and #f00 gives 0xffff0000.
    EXPECT_EQ(pixelOf(studio.image("a.png"), 10, 10), 0xff0000ff);

    studio.write("shared/dot.svg", dotLibrary("15"));
    EXPECT_EQ(studio.bake().jobsRun, 1u);
    // A radius of 15 makes a dot 30 wide, and the picture has 2 pixels more.
    EXPECT_EQ(studio.image("b.png").width(), 32);

    studio.write("x.sheet.svg", dots("#f00"));
    fs::remove(studio.assets() / "b.png");
    EXPECT_EQ(studio.bake().jobsRun, 0u) << "both come from the cache";
    EXPECT_EQ(pixelOf(studio.image("a.png"), 10, 10), 0xffff0000);
    EXPECT_TRUE(studio.has("b.png"));

    // With the sheet gone, a.png and b.png must go too. The shader stays, since its source is
    // still there.
    fs::remove(studio.source("x.sheet.svg"));
    studio.bake();
    EXPECT_THAT(listFiles(studio.assets()), ElementsAre(studio.assets() / "shader/x.fsh"));
}

TEST(BakerTest, BakesTheSameBytesAgainWhenTheCacheIsDamaged) {
    const Studio studio;
    // The text has no opening svg tag, so the rig and the scene can each put their own before it.
    // The random positions must come out alike in both bakes.
    const std::string parts = R"svg(<for k="1..12"><g id="n$k" data-bone="b$k" at="${rand(0,300)} ${k*9}">
        <circle r="$k" fill="ball($pink)" blur="1"/></g></for></svg>)svg";
    studio.write("x.rig.svg", R"(<svg data-out="rig">)" + parts);
    studio.bake("x.scene.svg", R"(<svg data-out="scene">)" + parts);
    const Outputs first = everything(studio);

    fs::remove_all(studio.assets());
    // Each entry is cut to half rather than deleted, so the baker has to notice the damage itself
    // and run both jobs again.
    for (const fs::path& entry : listFiles(studio.cache())) {
        fs::resize_file(entry, fs::file_size(entry) / 2);
    }
    EXPECT_EQ(studio.bake().jobsRun, 2u);
    EXPECT_TRUE(everything(studio) == first);
}

TEST(BakerTest, DropsFromTheCacheOnlyWhatHasLongBeenUnused) {
    const Studio studio;
    studio.write("shared/dot.svg", dotLibrary("5"));
    const auto jobsFor = [&](const char* color) {
        studio.write("x.sheet.svg", dots(color));
        return studio.bake().jobsRun;
    };
    // Moves the entries' write times back instead of waiting.
    const auto pass = [&](std::chrono::days days) {
        for (const fs::path& entry : listFiles(studio.cache())) {
            fs::last_write_time(entry, fs::last_write_time(entry) - days);
        }
    };
    jobsFor("#f00");
    jobsFor("#0f0");
    pass(std::chrono::days(10));
    // This use renews #f00. After ten more days it counts as 10 days old and #0f0 as 20, so only
    // #0f0 is dropped.
    EXPECT_EQ(jobsFor("#f00"), 0u);
    pass(std::chrono::days(10));
    // Replaces a.png, so that the next #f00 has to come from the cache and not from an output
    // still in place.
    jobsFor("#00f");
    EXPECT_EQ(jobsFor("#f00"), 0u);
    EXPECT_EQ(jobsFor("#0f0"), 1u);
}

TEST(BakerTest, ReportsABrokenSourceWithPlaceAndReasonAndBakesTheOthers) {
    struct Case {
        std::string file, secondLine, reason;
    };
    const auto motion = [](const std::string& yaml) {
        return R"(<circle r="5" data-bone="arm"/><motions>go: )" + yaml + "</motions>";
    };
    const Case cases[] = {
        {"x.sheet.svg", R"(<use data-out="bad" href="prop:no-such"/>)", "unknown prop 'no-such'"},
        {"x.sheet.svg", R"svg(<rect data-out="bad" fill="url(#nope)"/>)svg", "unknown id '#nope'"},
        {"x.sheet.svg", R"(<circle data-out="bad" r="$nope"/>)", "unknown parameter '$nope'"},
        {"x.sheet.svg", R"(<circle data-out="bad" r="$wide*2"/>)", "is not a size"},
        {"x.sheet.svg", R"(<path data-out="bad" d="M0 0q1 2 3z"/>)", "bad path data"},
        {"x.sheet.svg", R"(<polygon data-out="bad" points="0 0 9"/>)", "bad path data"},
        {"x.sheet.svg", R"(<circle data-out="bad" r="5" fill="#ff00f"/>)", "not a colour"},
        {"x.sheet.svg", R"svg(<circle data-out="bad" r="5" fill="down(#fff,pink)"/>)svg", "not a colour"},
        {"x.sheet.svg", R"(<circle data-out="bad" r=5/>)", "malformed SVG"},
        {"x.sheet.svg", R"(<include href="x.sheet.svg"/>)", "includes itself"},
        {"x.sheet.svg", R"(<circle data-out="../bad" r="5"/>)", "not a path inside"},
        {"x.sheet.svg", R"(<circle data-out="good" r="7"/>)", "'good.png' is also written by"},
        {"x.sheet.svg", R"(<g data-shapes="bad"><path data-body="a" d="M0 0L90 90V0L0 90z"/></g>)", "crosses itself"},
        {"x.rig.svg", R"(<circle r="5" data-on="leg"/>)", "unknown bone 'leg'"},
        {"x.rig.svg", R"(<g data-bone="a" data-parent="b"><g data-bone="b"/></g>)", "its own ancestor"},
        {"x.rig.svg", motion("{leg.rot: 5}"), "unknown bone or node 'leg'"},
        {"x.rig.svg", motion("{root.rot: 5}"), "'root'"},
        {"x.rig.svg", motion("{arm.show: shut}"), "no attachment 'shut'"},
        {"x.rig.svg", motion("go"), "plays itself"},
        {"x.rig.svg", motion("{a: [}"), "malformed YAML"},
        {"x.scene.svg", R"(<g id="a" data-kind="blob"/>)", "unknown kind 'blob'"},
        {"x.particles.yaml", "{bad: {count: 2}, bad: {count: 3}}", "'bad' is defined twice"},
        {"x.particles.yaml", "bad: _burst", "expected a map"},
        {"x.particles.yaml", "bad: {like: _burst, sped: 3}", "unknown setting 'sped'"}};
    for (const auto& [file, secondLine, reason] : cases) {
        SCOPED_TRACE(secondLine);
        const Studio studio;
        const std::string root = file == "x.sheet.svg" ? "<svg>\n" : "<svg data-out=\"bad\">\n";
        studio.write("good.sheet.svg", R"(<svg><circle data-out="good" r="5"/></svg>)");
        studio.write(file, file.ends_with(".svg") ? root + secondLine + "</svg>" : "\n" + secondLine);
        // A second bake must report the same error again, so a failed source may not count as
        // done.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THAT(studio.bake().errors, ElementsAre(AllOf(HasSubstr(file + ":2: "), HasSubstr(reason))));
        }
        EXPECT_THAT(listFiles(studio.assets()), ElementsAre(studio.assets() / "good.png"));
        // Radius 5 gives 2 * 5 + 2 = 12. In the case where two sources claim good.png, this also
        // shows that the circle of radius 7 did not win.
        EXPECT_EQ(studio.image("good.png").width(), 12);
    }
}

TEST(BakerTest, RunsProgramsWithoutAShell) {
    // A shell would expand the variable, the backquotes and the star, and split the text at the
    // semicolon.
    EXPECT_EQ(runProgram({"echo", "$HOME; `id` *"}), "$HOME; `id` *\n");
    EXPECT_THROW(runProgram({"false"}), Error);
    EXPECT_THROW(runProgram({"no-such-program"}), Error);
}

}  // namespace
}  // namespace bake
