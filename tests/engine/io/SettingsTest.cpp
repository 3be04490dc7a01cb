#include "engine/io/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "support/ScratchFolder.h"

namespace engine {
namespace {

class SettingsTest : public testing::Test {
protected:
    ScratchFolder folder;
    const std::string path = folder.path("settings.db");
    Settings settings;
};

TEST_F(SettingsTest, EveryTypeSurvivesReopening) {
    settings.open(path);
    settings.setInt("001", -7);
    settings.setString("1", "007 'quoted'");
    settings.setFloat("volume", 0.1f);
    settings.setBool("muted", true);
    settings.setInt("gone", 1);
    settings.flush();
    settings.remove("gone");
    EXPECT_EQ(settings.getInt("never set", 5), 5);

    settings.open(folder.path("other.db"));
    EXPECT_FALSE(settings.contains("001"));

    settings.open(path);
    EXPECT_EQ(settings.getInt("001"), -7);
    EXPECT_EQ(settings.getString("1"), "007 'quoted'");
    EXPECT_EQ(settings.getFloat("volume"), 0.1f);
    EXPECT_TRUE(settings.getBool("muted"));
    EXPECT_FALSE(settings.contains("gone"));
    EXPECT_FALSE(settings.contains("never set"));
}

TEST_F(SettingsTest, AFlushedValueSurvivesBeingKilled) {
    const auto saveAndDie = [this] {
        settings.open(path);
        settings.setInt("star", 12);
        settings.flush();
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");

    settings.open(path);
    EXPECT_EQ(settings.getInt("star"), 12);
}

TEST_F(SettingsTest, DamagedFilesAreSetAsideAndNeverOverwritten) {
    const std::string first(500, 'a');
    const std::string second(500, 'b');
    for (const std::string& garbage : {first, second}) {
        settings.close();
        folder.write("settings.db", garbage);
        settings.open(path);
        EXPECT_EQ(settings.getInt("star", 3), 3);
        settings.setInt("star", 4);
        EXPECT_TRUE(settings.flush());
    }
    EXPECT_EQ(FileSystem::read(path + ".damaged"), first);
    EXPECT_EQ(FileSystem::read(path + ".damaged2"), second);
}

TEST_F(SettingsTest, AFileThatWasLockedAtTheStartKeepsItsValues) {
    settings.open(path);
    settings.setInt("star", 80);
    settings.close();

    const int otherProgram = open(path.c_str(), O_RDWR);
    const struct flock wholeFile = {.l_type = F_WRLCK};
    ASSERT_EQ(fcntl(otherProgram, F_OFD_SETLK, &wholeFile), 0);
    settings.open(path);
    close(otherProgram);
    settings.setInt("star", settings.getInt("star") + 1);
    EXPECT_FALSE(settings.flush());

    settings.open(path);
    EXPECT_EQ(settings.getInt("star"), 80);
}

TEST_F(SettingsTest, ChangesWaitWhileTheFileCannotBeWritten) {
    const std::string unreachable = folder.path("later/settings.db");
    settings.open(unreachable);
    settings.setInt("star", 9);
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(settings.getInt("star"), 9);

    FileSystem::createDirectories(folder.path("later"));
    EXPECT_TRUE(settings.flush());
    settings.open(unreachable);
    EXPECT_EQ(settings.getInt("star"), 9);
}

}  // namespace
}  // namespace engine
