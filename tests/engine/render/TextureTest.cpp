/*
 * Checks how pictures travel from files to textures: decoding and saving, judging a header before
 * decoding, and sharing textures through a cache with direct and queued loading. The tests write
 * their pictures to a folder, load them by name or full path, and compare pixels, captured log
 * lines and the count of live textures. Queued requests leave their outcomes in one list on the
 * fixture, and stepping the engine frame by frame shows when each arrives. Several damaged files
 * are made by editing the bytes of a good PNG, so the offsets follow the PNG layout.
 */
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/render/ImageHeader.h"

#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Color4B kStraight{200, 100, 50, 128};
// The colours of kStraight times alpha over 255: 200 * 128 / 255 is 100.4, stored as 100. Alpha
// itself is unchanged.
constexpr Color4B kPremultiplied{100, 50, 25, 128};

class TextureTest : public DrawingTest {
protected:
    // Keeps three outcomes apart: the bare name for a texture, " null" for an answer without one,
    // " failed" for the failure callback. The name is captured by copy because a callback can run
    // frames after this call has returned.
    void request(const std::string& file) {
        textures().addImageAsync(
            file, [=, this](Texture* texture) { answers.push_back(file + (texture ? "" : " null")); },
            [=, this] { answers.push_back(file + " failed"); });
    }

    using Answers = std::vector<std::string>;
    Answers answers;
};

TEST_F(TextureTest, ThePremultiplySwitchActsOnTheCallingThreadOnly) {
    save("glass.png", solid(kStraight));
    EXPECT_EQ(Image::load("glass.png")->getPixel(0, 0), kPremultiplied);

    Image::setPremultiplyAlphaOff();
    const RefPtr<Image> here = Image::load("glass.png");
    RefPtr<Image> elsewhere;
    std::thread([&] { elsewhere = Image::load("glass.png"); }).join();
    // Switched back before the checks, or later loads on this thread would keep straight colours.
    Image::setPremultiplyAlphaOn();

    EXPECT_EQ(here->getPixel(0, 0), kStraight);
    // The flag is true although the colours weren't multiplied, so it can't tell how the picture
    // was loaded.
    EXPECT_TRUE(here->hasPremultipliedAlpha());
    EXPECT_EQ(elsewhere->getPixel(0, 0), kPremultiplied);
}

TEST_F(TextureTest, SavesWithoutAlphaAndReportsFailure) {
    for (const char* name : {"flat.png", "flat.jpg"}) {
        ASSERT_TRUE(solid(kStraight)->saveToFile(folder.path(name), true));
        const RefPtr<Image> image = Image::load(name);
        EXPECT_TRUE(isNear(image->getPixel(5, 5), Color4B(kStraight.rgb()))) << name;
        EXPECT_FALSE(image->hasPremultipliedAlpha());
    }
    const LogCapture log;
    EXPECT_FALSE(quarters()->saveToFile(folder.path("no/such/folder.png")));
    EXPECT_FALSE(quarters()->saveToFile(folder.path("picture.txt")));
}

TEST_F(TextureTest, AShrunkImageAveragesEachBlockAndTheShortBlocksAtItsFarEdges) {
    const RefPtr<Image> image = Image::blank(5, 3);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) image->setPixel(x, row, {uint8_t(10 * x), uint8_t(40 * row), 255, 255});
    }
    // Sides round up, so 5 x 3 becomes 3 x 2. Block (0, 0) averages 0 and 10 to 5, and 0 and 40 to
    // 20. The last column has just x = 4 and stays 40, and the corner block is the single pixel
    // (40, 80).
    const RefPtr<Image> small = image->shrunk(2);
    ASSERT_EQ(std::pair(small->getWidth(), small->getHeight()), std::pair(3, 2));
    EXPECT_EQ(small->getPixel(0, 0), Color4B(5, 20, 255, 255));
    EXPECT_EQ(small->getPixel(1, 0), Color4B(25, 20, 255, 255));
    EXPECT_EQ(small->getPixel(2, 0), Color4B(40, 20, 255, 255));
    EXPECT_EQ(small->getPixel(2, 1), Color4B(40, 80, 255, 255));
    EXPECT_EQ(image->shrunk(1)->getPixel(4, 2), image->getPixel(4, 2));
}

TEST_F(TextureTest, MissingAndDamagedFilesGiveNullAndOneLine) {
    const LogCapture log;
    folder.write("cut.png", FileSystem::read(save("whole.png", quarters())).substr(0, 60));
    folder.write("empty.png", "");
    for (const char* name : {"absent.png", "cut.png", "empty.png"}) {
        EXPECT_EQ(Sprite::create(name), nullptr);
        EXPECT_EQ(log.count(name), 1) << name;
    }
}

/// A BMP file's header, enough to be measured, without its pixels.
std::string bmpHeader(int32_t width, int32_t height) {
    // These 26 bytes end exactly with the height, which starts at 22 and takes 4. The sides are
    // copied in the machine's byte order, which must be little-endian to match BMP.
    std::string header = "BM" + std::string(24, '\0');
    std::memcpy(&header[18], &width, sizeof width);
    std::memcpy(&header[22], &height, sizeof height);
    return header;
}

TEST_F(TextureTest, EachFormatsHeaderGivesItsSizeAndAnOversizedPictureIsRefusedUndecoded) {
    const std::string png = FileSystem::read(save("small.png", solid(kStraight)));
    ASSERT_TRUE(solid(kStraight)->saveToFile(folder.path("small.jpg")));
    const std::string jpeg = FileSystem::read(folder.path("small.jpg"));
    const int side = solid(kStraight)->getWidth();
    // A negative BMP height means rows stored top down; it still has to be reported as a positive
    // side.
    for (const std::string& file : {png, jpeg, bmpHeader(side, -side)}) {
        const std::optional<ImageHeader> header = ImageHeader::read(file);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, side);
        EXPECT_EQ(header->height, side);
    }
    // A PNG has its width at bytes 16 to 19 and its height at 20 to 23, so this cut keeps the
    // first and loses the second.
    EXPECT_FALSE(ImageHeader::read(png.substr(0, 20)));
    EXPECT_FALSE(ImageHeader::read("GIF89a"));

    // Only the header is true: decoding the rest would fail, and would take gigabytes if it were whole.
    std::string hugePng = png;
    // The length is passed because the literal starts with zero bytes, where a string made from
    // the bare pointer would end.
    for (const size_t at : {16, 20}) hugePng.replace(at, 4, std::string("\0\0\x4e\x20", 4));  // 20000
    const LogCapture log;
    folder.write("huge.png", hugePng);
    folder.write("huge.bmp", bmpHeader(20000, 20000));
    for (const char* name : {"huge.png", "huge.bmp"}) {
        EXPECT_EQ(Image::load(name), nullptr);
        EXPECT_EQ(log.count(std::string("Refused the image ") + name), 1) << name;
    }
}

/// The file with its PNG header's sides changed; its checksum no longer fits, so only the header can be read.
std::string claimingSides(std::string png, uint32_t side) {
    constexpr size_t kWidthAt = 16;
    constexpr size_t kHeightAt = 20;
    for (const size_t at : {kWidthAt, kHeightAt}) {
        // Highest byte first: shifts of 24, 16, 8 and 0 turn 4097 into 0, 0, 16, 1.
        for (size_t i = 0; i < 4; ++i) png[at + i] = static_cast<char>(side >> (24 - 8 * i) & 0xFF);
    }
    return png;
}

TEST_F(TextureTest, AFileIsWeighedByItsHeaderAndItsLengthBeforeItIsRead) {
    // Holes take no room on the disk; read whole, a file as long would take all the memory there is.
    constexpr uint64_t kHole = uint64_t{64} << 30;
    const std::string png = FileSystem::read(save("good.png", quarters()));
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t length;  // Longer than the bytes by a hole; 0 for just the bytes.
        // Part of the expected log line; null when the file has to load.
        const char* refusal;
    };
    // The limits are tried from both sides. A megabyte of trailing bytes is accepted and 64 GiB is
    // not; a side of 4096 is refused for the file's length alone, 4097 for the side itself.
    const Case cases[] = {
        {"good.png", png, 0, nullptr},
        {"notes after.png", png + std::string(size_t{1} << 20, 'n'), 0, nullptr},
        {"hole after.png", png, kHole, "longer than any picture of 40 x 40 pixels"},
        {"largest and hole.png", claimingSides(png, Image::kLargestSide), kHole,
         "longer than any picture of 4096 x 4096 pixels"},
        {"too large.png", claimingSides(png, Image::kLargestSide + 1), 0, "larger than 4096 on a side"},
        {"cut header.png", png.substr(0, 20), 0, "its header is cut short"},
    };
    for (const Case& file : cases) {
        const std::string path = folder.write(file.name, file.bytes);
        if (file.length > 0) std::filesystem::resize_file(path, file.length);
        const LogCapture log;
        const RefPtr<Image> image = Image::load(file.name);
        if (!file.refusal) {
            ASSERT_TRUE(image) << file.name;
            EXPECT_EQ(image->getPixel(30, 30), kPaper) << file.name;
            continue;
        }
        EXPECT_EQ(image, nullptr) << file.name;
        EXPECT_EQ(log.count(std::string("Refused the image ") + file.name), 1) << file.name;
        EXPECT_EQ(log.count(file.refusal), 1) << file.name;
    }
}

TEST_F(TextureTest, APngWhoseChunksDontEndInTheFileIsRefusedUndecoded) {
    const std::string png = FileSystem::read(save("small.png", solid(kStraight)));
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    constexpr size_t kSecondChunkAt = 33;
    constexpr size_t kClosingChunk = 12;
    std::string claimsTooMuch = png;
    claimsTooMuch.replace(kSecondChunkAt, 4, "\x7f\xff\xff\xff");
    // One byte more than the closing chunk goes, so the chunk before it loses the end of its
    // checksum. In contrast, unclosed.png ends neatly between two chunks.
    std::string lastChunkCut = png.substr(0, png.size() - kClosingChunk - 1);
    const LogCapture log;
    folder.write("claims.png", claimsTooMuch);
    folder.write("cut.png", lastChunkCut);
    folder.write("unclosed.png", png.substr(0, png.size() - kClosingChunk));
    for (const char* name : {"claims.png", "cut.png", "unclosed.png"}) {
        EXPECT_EQ(Image::load(name), nullptr) << name;
        EXPECT_EQ(log.count(std::string("Refused the image ") + name), 1) << name;
    }
}

TEST_F(TextureTest, ReplacedRowsShowWhileTheOthersStayAndAnotherSizeIsRefused) {
    constexpr Vec2 kSpot{100, 100};
    const RefPtr<Texture> texture = Texture::fromImage(quarters());
    add(Sprite::createWithTexture(texture.get()))->setPosition(kSpot);
    // The numbers are the first row and the count: rows 20 to 39 of 40, the half that the last two
    // samples show. The later call asks for 100 rows from 25 and is clipped at the picture's end.
    texture->replaceRows(*solid(kRed), 20, 20);
    EXPECT_EQ(around(kSpot), (std::vector<Color4B>{kRed, kGreen, kRed, kRed}));

    texture->replaceRows(*solid(kGreen), 25, 100);
    const std::vector<Color4B> clipped{kRed, kGreen, kGreen, kGreen};
    EXPECT_EQ(around(kSpot), clipped);

    const LogCapture log;
    texture->replaceRows(*solid(kBlue, 10), 0, 10);
    EXPECT_EQ(log.count("can only take rows"), 1);
    EXPECT_EQ(around(kSpot), clipped);
}

TEST_F(TextureTest, SharesByFullPathAndPurgesOnlyWhatNobodyHolds) {
    const int before = Texture::liveCount();
    const RefPtr<Texture> held = textures().addImage(save("held.png", quarters()));
    textures().addImage(save("idle.png", solid(kNothing)));
    EXPECT_EQ(textures().addImage(folder.path("held.png")), held);

    textures().removeUnusedTextures();
    EXPECT_EQ(textures().getTextureForKey("held.png"), held);
    EXPECT_EQ(Texture::liveCount(), before + 1);

    textures().removeTextureForKey("held.png");
    // With its entry gone the file is loaded anew. The old texture still lives through held, so
    // the new one can't get the same address by chance.
    EXPECT_NE(textures().addImage("held.png"), held);

    const Texture* keyed = textures().addImage(quarters(), "key");
    EXPECT_EQ(textures().addImage(solid(kRed), "key"), keyed);
}

TEST_F(TextureTest, AnswersMissingAndCachedFilesAtOnceAndOthersOneAFrameInOrder) {
    const LogCapture log;
    textures().addImage(save("cached.png", quarters()));
    save("a.png", quarters());
    folder.write("bad.png", "not a picture");
    const int before = Texture::liveCount();

    for (const char* file : {"a.png", "bad.png", "absent.png", "a.png", "bad.png", "cached.png"}) request(file);
    EXPECT_EQ(std::exchange(answers, {}), (Answers{"absent.png failed", "cached.png"}));
    // Even a repeated request takes a frame of its own. The first request for the damaged file
    // gets the failure callback; the second gets the ordinary callback with a null texture.
    for (const char* expected : {"a.png", "bad.png failed", "a.png", "bad.png null"}) {
        step();
        EXPECT_EQ(std::exchange(answers, {}), Answers{expected});
    }
    EXPECT_EQ(Texture::liveCount(), before + 1);
}

TEST_F(TextureTest, ARequestForManyFilesTakesOneTurnAndAnswersEvenIfItsLastFileIsDamaged) {
    const LogCapture log;
    for (const char* file : {"before.png", "a.png", "b.png", "after.png"}) save(file, quarters());
    folder.write("bad.png", "not a picture");

    request("before.png");
    textures().addImagesAsync({"a.png", "absent.png", "b.png", "bad.png"}, [this] { answers.push_back("many"); });
    request("after.png");
    for (const char* expected : {"before.png", "many", "after.png"}) {
        step();
        EXPECT_EQ(std::exchange(answers, {}), Answers{expected});
    }
    textures().addImagesAsync({"a.png", "b.png"}, [this] { answers.push_back("cached"); });
    EXPECT_EQ(answers, Answers{"cached"});
}

TEST_F(TextureTest, AFileLoadedMeanwhileKeepsItsOneTexture) {
    const Texture* answered = nullptr;
    textures().addImageAsync(save("a.png", quarters()), [&](Texture* texture) { answered = texture; });
    // This load overtakes the queued one, whose picture must then give way to the texture already
    // cached.
    const Texture* loaded = textures().addImage("a.png");
    step();
    EXPECT_EQ(answered, loaded);
}

TEST_F(TextureTest, OtherThreadsLookUpWhileTheEngineThreadChangesTheCache) {
    const RefPtr<Texture> kept = textures().addImage(quarters(), "m");
    std::atomic<int> misses = 0;
    // Declared after kept and misses, so it is stopped and joined before they are destroyed.
    const std::jthread worker([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) misses += textures().getTextureForKey("m") != kept;
    });
    const RefPtr<Image> dot = solid(kRed, 1);
    for (int round = 0; round < 100; ++round) {
        request(save(format("%d.png", round), dot));
        // The letters include "m", whose texture stays the kept one; the others are unheld, so
        // each round drops and remakes them under the worker.
        for (char key = 'a'; key <= 'z'; ++key) textures().addImage(dot, {key});
        textures().removeUnusedTextures();
    }
    step(100);
    EXPECT_EQ(answers.size(), 100u);
    EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace tavvy::test
