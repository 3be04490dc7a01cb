/*
 * Puts broken, unreadable or odd things in place of the settings file and its good copy, and
 * checks what the next launch recovers. The fixture fills a ScratchFolder from the ready-made
 * ChildsSave, a test spoils it, and launchOn returns what the child then sees. The results are
 * compared with the save's newer state, or with the good copy's settings joined by the later
 * pictures. What stood in the way has to turn up under a name ending in .damaged, so nothing is
 * thrown away.
 */
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "ChildsSave.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

namespace fs = std::filesystem;

/// While this lives this thread reads and writes as any other user would, also as root.
class NoOverridingRights {
public:
    // Two capabilities have to go: CAP_DAC_OVERRIDE passes over all permission bits, and
    // CAP_DAC_READ_SEARCH alone would still let root read files and list folders. Both stay
    // permitted, so the destructor can make them effective again.
    NoOverridingRights() { set(false); }
    ~NoOverridingRights() { set(true); }

private:
    static void set(bool overriding) {
        __user_cap_header_struct thisThread{.version = _LINUX_CAPABILITY_VERSION_3};
        __user_cap_data_struct powers[_LINUX_CAPABILITY_U32S_3]{};
        syscall(SYS_capget, &thisThread, powers);
        const auto rights = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);
        powers[0].effective = overriding ? powers[0].permitted : powers[0].permitted & ~rights;
        syscall(SYS_capset, &thisThread, powers);
    }
};

/// Changes one value in a settings file as a flipped bit on the disk would: its checks are left as they were.
void changeValue(const std::string& file, const char* key, const char* value) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    const std::string sql = format("UPDATE settings SET value = '%s' WHERE key = '%s'", value, key);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // An UPDATE that matches no row also succeeds, so the count is what proves that the key was
    // there.
    EXPECT_EQ(sqlite3_changes(database), 1);
    sqlite3_close(database);
}

Keepsakes launchOn(const ScratchFolder& save) {
    Player child(save);
    child.launchWithoutGift();
    // The Keepsakes are made before the child is destroyed, so they show the running game; by the
    // time the caller has them the game is closed.
    return {};
}

class SaveTrouble : public testing::Test {
protected:
    void SetUp() override { made.copyTo(save); }

    const ChildsSave& made = ChildsSave::made();
    const ScratchFolder save;
    const std::string file = save.path("settings.db");
};

TEST_F(SaveTrouble, WhateverStandsInPlaceOfTheFileIsSetAsideAndTheGoodCopyWithTheLaterPicturesTakesOver) {
    const ScratchFolder elsewhere;
    const std::string target = elsewhere.path("settings.db");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"garbage", [&] { save.write("settings.db", std::string(4096, 'x')); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link to nowhere", [&] { fs::create_symlink(target, file); }},
        {"a file that can't be read",
         [&] {
             save.write("settings.db", made.file());
             fs::permissions(file, fs::perms::none);
         }},
        {"a folder that can't be read",
         [&] {
             fs::create_directory(file);
             fs::permissions(file, fs::perms::none);
         }},
    };
    for (const auto& [what, stand] : cases) {
        // Walks the folder itself, as folders, pipes and links may stand here as well as files.
        for (const fs::directory_entry& entry : fs::directory_iterator(save.path())) {
            if (entry.path().filename().string().starts_with("settings.db")) fs::remove_all(entry.path());
        }
        save.write("settings.db.good", made.goodCopy());
        stand();
        const LogCapture log;
        Keepsakes shown;
        {
            // Declared before the Player, so the rights come back only after the game has closed.
            const NoOverridingRights asAnyUser;
            Player child(save);
            child.launchWithoutGift();
            shown = Keepsakes();
            // A recovered game must also be able to save. The launch at the end of the loop looks
            // for this star on the disk.
            Star::addStar(1);
            EXPECT_TRUE(Settings::instance().flush()) << what;
        }
        EXPECT_EQ(shown, made.fromTheGoodCopy) << what;
        EXPECT_GT(log.count("Started from the last good copy"), 0) << what;
        // A recovery is no fault; the fault that led to it is one.
        EXPECT_THAT(log.errors(), testing::Each(testing::Not(testing::HasSubstr("Started from")))) << what;
        EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr(file))) << what;
        // Asks about the entry itself. A plain exists would follow the link to nowhere and report
        // that nothing is there.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".damaged"))) << what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << what;
        // Opening the dangling link with the right to create would have made a settings file in
        // the other folder.
        EXPECT_FALSE(fs::exists(target)) << what;
        EXPECT_EQ(launchOn(save).stars, made.older.stars + 1) << what;
    }
}

TEST_F(SaveTrouble, WhenBothCopiesAreDamagedTheRowsThatPassTheirChecksAreKeptAndBothFilesSetAside) {
    changeValue(file, "LanguageType", "7");
    const std::string damaged = FileSystem::read(file);
    // Half a database: the good copy can't take over whole, so the rows have to come from the
    // damaged file.
    const std::string cut = made.goodCopy().substr(0, made.goodCopy().size() / 2);
    save.write("settings.db.good", cut);
    {
        const LogCapture log;
        // One row fails its check, and all that the Keepsakes compare still comes from the newer
        // state, not from the older copy.
        EXPECT_EQ(launchOn(save), made.newer);
        EXPECT_EQ(log.count("Lost the settings that failed their checks: LanguageType"), 1);
        EXPECT_EQ(log.count("the game starts afresh"), 0);
    }
    EXPECT_EQ(FileSystem::read(file + ".damaged"), damaged);
    EXPECT_EQ(FileSystem::read(file + ".good.damaged"), cut);

    const LogCapture log;
    EXPECT_EQ(launchOn(save), made.newer);
    // The first launch left a sound file, so the second has nothing to recover and tells of no
    // damage.
    EXPECT_EQ(log.count("damaged"), 0);
}

TEST_F(SaveTrouble, AKillAfterTheRecoveredValuesAreWrittenLosesNoPicture) {
    save.write("settings.db", std::string(4096, 'x'));
    // Runs in a process of its own, which SIGKILL ends without destructors or a last flush. What
    // it wrote to the folder stays for the launch below.
    const auto recoverAndDie = [this] {
        Settings::instance().open(file);
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(recoverAndDie(), testing::KilledBySignal(SIGKILL), "");
    // Makes sure that the recovery had begun before the kill; otherwise the next launch would
    // merely do all of it itself.
    ASSERT_TRUE(fs::exists(file + ".damaged"));
    EXPECT_EQ(launchOn(save), made.fromTheGoodCopy);
}

TEST_F(SaveTrouble, APipeInPlaceOfTheGoodCopyIsNeverOpened) {
    save.write("settings.db", std::string(4096, 'x'));
    fs::remove(file + ".good");
    ASSERT_EQ(mkfifo((file + ".good").c_str(), 0600), 0);
    const LogCapture log;
    const Keepsakes shown = launchOn(save);
    // Neither copy of the settings can be used, yet the pictures are all there. The stars are not
    // compared, as they have no such second source.
    EXPECT_EQ(shown.photos, made.newer.photos);
    EXPECT_EQ(shown.dreamcatchers, made.newer.dreamcatchers);
    EXPECT_EQ(log.count("it is a pipe"), 1);
    // The pipe was renamed as it stood, not replaced by a file with its contents.
    EXPECT_EQ(fs::status(file + ".good.damaged").type(), fs::file_type::fifo);
}

TEST_F(SaveTrouble, WhatStandsWhereTheGoodCopyGoesIsSetAsideSoThatTheCopyIsKeptAndTakesOverAfterDamage) {
    const std::string places[] = {file + ".good", file + ".good-new"};
    for (const std::string& place : places) {
        for (const fs::directory_entry& entry : fs::directory_iterator(save.path())) {
            if (entry.path().filename().string().starts_with("settings.db")) fs::remove_all(entry.path());
        }
        save.write("settings.db", made.file());
        save.write("settings.db.good", made.goodCopy());
        // Clears the name for the folder that the next line makes there. For .good-new there is
        // nothing to remove, which is no error, and the good copy stays beside it.
        fs::remove(place);
        save.write(fs::path(place).filename().string() + "/drawing.png", "pixels");
        Keepsakes played;
        {
            Player child(save);
            child.launchWithoutGift();
            EXPECT_EQ(Keepsakes(), made.newer) << place;
            Star::addStar(1);
            child.enterRoom();
            child.chooseHair(2);
            child.background(1);
            played = Keepsakes();
            // Had the hair not changed, an old good copy could pass for a refreshed one.
            ASSERT_NE(played.hair, made.newer.hair);
        }
        EXPECT_EQ(FileSystem::read(place + ".damaged/drawing.png"), "pixels") << place;
        save.write("settings.db", std::string(4096, 'x'));
        // The settings file is garbage now, so star and hair can only come from a good copy
        // written during this play, in spite of the folder in its way.
        EXPECT_EQ(launchOn(save), played) << place;
    }
}

TEST_F(SaveTrouble, TheGoodCopyIsRefreshedWhenTheGameGoesToTheBackground) {
    std::string hair;
    {
        Player child(save);
        child.launchWithoutGift();
        child.enterRoom();
        hair = child.chooseHair(2);
        child.background(1);
        // The new hair must differ from the one in the ready-made save, or the last check would
        // prove nothing.
        ASSERT_NE(hair, made.newer.hair);
    }
    save.write("settings.db", std::string(4096, 'x'));
    EXPECT_EQ(launchOn(save).hair, hair);
}

TEST_F(SaveTrouble, PhotosThatClaimAHugeSizeInAFormatWithoutACheckedHeaderAreRefusedUndecoded) {
    std::string name;
    for (const auto& [kept, bytes] : made.files) {
        if (kept.starts_with("photos_")) name = kept;
    }
    ASSERT_FALSE(name.empty());
    // A QOI header gives width and height as four bytes each, high byte first: 16000 is 0x3E80, so
    // 00 00 3E 80. The whole file has 22 bytes, yet decoded at four bytes a pixel it would take
    // 1,024,000,000.
    std::string qoi = "qoif";
    for (const int side : {16000, 16000}) {
        for (const int shift : {24, 16, 8, 0}) qoi += static_cast<char>(side >> shift & 0xFF);
    }
    // The explicit length keeps the zero byte, at which the literal would otherwise end.
    qoi += std::string("\x04\x00", 2) + std::string(7, '\0') + '\x01';
    const std::pair<const char*, std::string> claims[] = {
        {"SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16000" height="16000">)"
                R"(<rect width="16000" height="16000" fill="#e04040"/></svg>)"},
        {"QOI", qoi},
    };
    for (const auto& [format, bytes] : claims) {
        made.copyTo(save);  // The first showing takes a refused photo out of the album.
        save.write(name, bytes);
        const LogCapture log;
        const Keepsakes shown = launchOn(save);
        // Only the photo is refused; the rest of the save loads as before.
        EXPECT_EQ(shown.stars, made.newer.stars) << format;
        EXPECT_GT(log.count("Refused the image " + save.path(name)), 0) << format;
    }
}

}  // namespace
}  // namespace tavvy::test
