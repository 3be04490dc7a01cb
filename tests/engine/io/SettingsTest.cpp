/*
 * Checks that settings kept in an SQLite file survive kills, damage, locks, full disks and files
 * written by other versions. Tests save through Settings, change the file behind its back with raw
 * bytes or SQL, and open it again to see which values come back. Three places matter throughout:
 * the file itself, its ".good" copy made at a clean opening, and the ".damaged" names that bad
 * files are moved to. Values saved to the file and to the copy differ by design, so the number
 * read back tells which of the two was used.
 */
#include "engine/io/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/SettingsFile.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

// Gives each test an empty folder and unopened settings. The order of the members counts: `path`
// is built from `folder`, and `settings` comes last so that it is destroyed first, while its
// folder still exists.
class SettingsTest : public testing::Test {
protected:
    ScratchFolder folder;
    const std::string path = folder.path("settings.db");
    Settings settings;

    /// A file and its good copy as two launches leave them: the copy holds `inCopy`, the file `star` = `inCopy` + 1.
    struct Saved {
        std::string file;
        std::string goodCopy;
    };
    // The second opening must come before the second change, because the copy is taken from what
    // that opening reads. With 21 the copy holds 21 and the file 22. The settings end closed, so a
    // test may replace either file.
    Saved saveTwiceKeepingAGoodCopy(int inCopy) {
        settings.open(path);
        settings.setInt("star", inCopy);
        settings.close();
        settings.open(path);  // Read cleanly: this is the copy.
        settings.setInt("star", inCopy + 1);
        settings.close();
        return {FileSystem::read(path), FileSystem::read(path + ".good")};
    }

    /// Runs SQL on the file as another program would; the first column of the first row it gives, or -1.
    int runOnFile(const std::string& sql) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        int answer = -1;
        const auto firstRow = [](void* found, int, char** columns, char**) {
            int& first = *static_cast<int*>(found);
            // SQLite calls this for every row, so the answer is only filled while it is below
            // zero. Queries should therefore give counts, which are never negative. A NULL column
            // arrives as a null pointer and is passed over.
            if (first < 0 && columns[0]) first = static_cast<int>(std::strtol(columns[0], nullptr, 10));
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), firstRow, &answer, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
        return answer;
    }
};

TEST_F(SettingsTest, EveryTypeSurvivesReopening) {
    settings.open(path);
    // "001" and "1" must stay two keys; comparing them as numbers would make them one.
    settings.setInt("001", -7);
    settings.setString("1", "007 'quoted'");
    settings.setFloat("volume", 0.1f);
    settings.setBool("muted", true);
    settings.setInt("gone", 1);
    settings.flush();
    // Removed after the flush, so it is the opening of another file below that has to save the
    // removal.
    settings.remove("gone");
    EXPECT_EQ(settings.getInt("never set", 5), 5);

    // Opening another file must drop the values of the first from memory, so the reads after the
    // next opening come from the disk.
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

TEST_F(SettingsTest, ATextThatIsNoNumberIsLoggedAtItsReadAsANumber) {
    struct Case {
        const char* stored;
        int asWhole;
        bool toldAsWhole;
        bool toldAsFraction;
    };
    // Each text is read both ways. "0.500000" is a proper fraction but no whole number, so only
    // the first read is told; "1e30" likewise gives 1 as a whole, since reading stops at the
    // letter. "12abc" is wrong for both and is told twice.
    const Case cases[] = {
        {"12", 12, false, false},  {"-7", -7, false, false}, {"true", 1, false, false}, {"0.500000", 0, true, false},
        {"12abc", 12, true, true}, {"1e30", 1, true, false}, {"", 0, true, true},       {"lots", 0, true, true},
    };
    for (const auto& [stored, asWhole, toldAsWhole, toldAsFraction] : cases) {
        settings.setString("star", stored);
        const tavvy::test::LogCapture log;
        EXPECT_EQ(settings.getInt("star"), asWhole) << stored;
        // The bool compares as 0 or 1, the number of lines due.
        EXPECT_EQ(log.count("should be a number"), toldAsWhole) << stored;
        settings.getFloat("star");
        // The capture runs on from the read before, so the counts add up: "12abc" stands at 1 and
        // then at 2, "0.500000" stays at 1.
        EXPECT_EQ(log.count("should be a number"), toldAsWhole + toldAsFraction) << stored;
    }
}

TEST_F(SettingsTest, AFlushedValueSurvivesBeingKilled) {
    // SIGKILL cannot be caught, so no destructor or close gets to save anything. What is found
    // afterwards was written by flush alone.
    const auto saveAndDie = [this] {
        settings.open(path);
        settings.setInt("star", 12);
        settings.flush();
        std::raise(SIGKILL);
    };
    // The child process does the saving and dies. The settings in this process have not been
    // opened yet, so the next opening has to read the file.
    EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");

    settings.open(path);
    EXPECT_EQ(settings.getInt("star"), 12);
}

TEST_F(SettingsTest, DamagedFilesAreSetAsideNeverOverwrittenAndTheNewestFewKept) {
    // Puts 500 equal letters, which are no database, in place of the file and opens it. The letter
    // later tells which round a file came from. Reading the fallback 3 shows that nothing was
    // recovered: no opening here is a clean one, so there is no good copy. The flush then has to
    // write a new file at the same path.
    const auto setAsideAgain = [&](char letter) {
        settings.close();
        folder.write("settings.db", std::string(500, letter));
        settings.open(path);
        EXPECT_EQ(settings.getInt("star", 3), 3) << letter;
        settings.setInt("star", 4);
        EXPECT_TRUE(settings.flush()) << letter;
    };
    setAsideAgain('a');
    setAsideAgain('b');
    EXPECT_EQ(FileSystem::read(path + ".damaged"), std::string(500, 'a'));
    EXPECT_EQ(FileSystem::read(path + ".damaged2"), std::string(500, 'b'));

    // Another's files, which only look alike, stay; so does a folder, which is never taken apart.
    for (const char* stray : {"settings.db.damaged02", "settings.db.damaged1", "settings.db.damagedx"}) {
        folder.write(stray, "stray");
    }
    setAsideAgain('c');
    setAsideAgain('d');
    // Four files have been set aside by now and three are kept, so the oldest is gone.
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    // The folder holds number 5, so 'e' must go on to 6, and 'f' and 'g' take 7 and 8. Those are
    // the newest three, which pushes out the files from 'b' to 'd'.
    std::filesystem::create_directory(folder.path("settings.db.damaged5"));
    for (const char letter : {'e', 'f', 'g'}) setAsideAgain(letter);
    std::vector<std::string> kept;
    for (const std::string& name : FileSystem::listFiles(folder.path())) {
        if (name.starts_with("settings.db.damaged")) kept.push_back(name + " " + FileSystem::read(folder.path(name)));
    }
    EXPECT_EQ(kept,
              (std::vector<std::string>{
                  "settings.db.damaged02 stray", "settings.db.damaged1 stray",
                  "settings.db.damaged6 " + std::string(500, 'e'), "settings.db.damaged7 " + std::string(500, 'f'),
                  "settings.db.damaged8 " + std::string(500, 'g'), "settings.db.damagedx stray"}));
    // Asked for separately, because listFiles gives no folders.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("settings.db.damaged5")));
}

TEST_F(SettingsTest, APipeOrAFolderWhereSQLiteLooksBesideEitherFileIsSetAsideAndNeverWaitedOn) {
    // Kept as bytes, so that each case can start from the same two files.
    const auto [whole, goodCopy] = saveTwiceKeepingAGoodCopy(21);

    struct Case {
        const char* what;
        std::vector<std::string> standIns;
        bool pipes;
        bool damaged;
        int star;
    };
    const std::string good = path + ".good";
    // `star` is the value that the opening should find: 22 if the file itself is read, 21 if the
    // good copy has to be used.
    const Case cases[] = {
        {"a pipe as the journal", {path + "-journal"}, true, false, 22},
        {"a folder as the journal", {path + "-journal"}, false, false, 22},
        {"a folder as the write-ahead log", {path + "-wal"}, false, false, 22},
        {"pipes as the write-ahead log and its index", {path + "-wal", path + "-shm"}, true, false, 22},
        {"a pipe as the good copy's journal", {good + "-journal"}, true, true, 21},
        {"a folder as the good copy's write-ahead log", {good + "-wal"}, false, true, 21},
        {"pipes as the good copy's write-ahead log and its index", {good + "-wal", good + "-shm"}, true, true, 21},
    };
    for (const auto& [what, standIns, pipes, damaged, star] : cases) {
        std::filesystem::remove_all(folder.path());
        // What lies beside the good copy only matters once the copy is needed, so those cases ruin
        // the file first.
        folder.write("settings.db", damaged ? std::string(700, 'x') : whole);
        folder.write("settings.db.good", goodCopy);
        for (const std::string& standIn : standIns) {
            if (pipes) {
                ASSERT_EQ(mkfifo(standIn.c_str(), 0600), 0) << what;
            } else {
                std::filesystem::create_directory(standIn);
            }
        }
        // Runs in a child process, so an opening that hangs is ended by the alarm and fails the
        // check of the exit code, instead of stopping the whole run.
        const auto openAndTell = [&] {
            alarm(10);  // SQLite would wait for ever for a writer to a pipe.
            settings.open(path);
            settings.setInt("star", settings.getInt("star") + 1);
            // The exit code carries the result out of the child: 22 read and raised gives 23. A
            // failed flush gives 0, which no case expects.
            std::exit(settings.flush() ? settings.getInt("star") : 0);
        };
        EXPECT_EXIT(openAndTell(), testing::ExitedWithCode(star + 1), "") << what;
        for (const std::string& standIn : standIns) {
            // The child's changes on the disk are visible here, though its settings are not.
            // symlink_status looks at the entry itself and doesn't open it, so a pipe can't block.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(standIn + ".damaged"))) << what;
        }
    }
}

TEST_F(SettingsTest, AFileThatALaterVersionWidenedTakesTheNextSaveAndKeepsWhatThatVersionAddedToIt) {
    settings.open(path);
    settings.setInt("star", 40);
    settings.setString("makeuphair", "P001_hair_011");
    settings.close();
    for (const char* table : {"settings", "checks"}) {
        // Marks the rows that exist now. Rows written afresh later would hold NULL in this column.
        runOnFile(format("ALTER TABLE %s ADD COLUMN since TEXT; UPDATE %s SET since = 'later'", table, table));
    }

    settings.open(path);
    EXPECT_FALSE(settings.wasRecovered());
    EXPECT_EQ(settings.getInt("star"), 40);
    settings.setInt("star", 41);
    settings.setInt("starsOwed", 2);
    EXPECT_TRUE(settings.flush());
    settings.close();

    settings.open(path);
    EXPECT_FALSE(settings.wasRecovered());
    EXPECT_EQ(settings.getInt("star"), 41);
    EXPECT_EQ(settings.getInt("starsOwed"), 2);
    EXPECT_EQ(settings.getString("makeuphair"), "P001_hair_011");
    settings.close();
    for (const char* table : {"settings", "checks"}) {
        // The row of "star" was saved again since, and must still carry its mark. Had it been
        // deleted and inserted anew, the mark would be lost and the count would be 1 instead of 2.
        const std::string kept =
            format("SELECT count(*) FROM %s WHERE since = 'later' AND key IN ('star', 'makeuphair')", table);
        EXPECT_EQ(runOnFile(kept), 2) << table;
    }
}

TEST_F(SettingsTest, AFileWhoseTablesPutTheKeyLastIsReadWholeUnlessAColumnThatMayHoldNoNullHoldsOne) {
    // SQLite's own check may report a NULL in such a table that holds none.
    const auto putKeysLast = [&](const char* nullCheckOf) {
        // Without a rowid, SQLite stores the primary key first in each row, whatever the declared
        // order, so here the stored order differs from the order of the columns.
        for (const char* table : {"settings", "checks"}) {
            runOnFile(
                format("CREATE TABLE moved (value TEXT, key TEXT PRIMARY KEY) WITHOUT ROWID;"
                       "INSERT INTO moved (key, value) SELECT key, value FROM %s; DROP TABLE %s;"
                       "ALTER TABLE moved RENAME TO %s",
                       table, table, table));
        }
        // Must come before the declaration changes, since a column that is NOT NULL would refuse
        // this update. Editing the schema text afterwards checks no rows, so the NULL stays in
        // place.
        runOnFile(format("UPDATE checks SET value = NULL WHERE key = '%s'", nullCheckOf));
        // As that version made them: the value may hold no NULL.
        runOnFile(
            "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'value TEXT,', 'value TEXT NOT "
            "NULL,') WHERE name IN ('settings', 'checks')");
    };
    struct Case {
        const char* nullCheckOf;
        bool damaged;
        int star;
    };
    // The file holds 21 and its copy 20, so `star` also tells which one was read.
    for (const auto& [nullCheckOf, damaged, star] : {Case{"", false, 21}, Case{"star", true, 20}}) {
        std::filesystem::remove_all(folder.path());
        // remove_all took the folder itself away, and the settings need it in order to save.
        std::filesystem::create_directories(folder.path());
        saveTwiceKeepingAGoodCopy(20);
        putKeysLast(nullCheckOf);
        // The premise of the test: if SQLite reported no NULL for these tables, the sound case
        // would pass without proving anything.
        ASSERT_GT(runOnFile("SELECT count(*) FROM pragma_quick_check WHERE quick_check LIKE 'NULL value in %'"), 0)
            << "SQLite's check is not misled by such a file";

        const tavvy::test::LogCapture log;
        settings.open(path);
        EXPECT_EQ(settings.wasRecovered(), damaged) << nullCheckOf;
        EXPECT_EQ(settings.getInt("star"), star) << nullCheckOf;
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), damaged) << nullCheckOf;
        EXPECT_EQ(log.count("NULL value in checks.value"), damaged) << nullCheckOf;
        settings.setInt("star", 30);
        // A table in this shape must also take a save and be copied, not just be read.
        EXPECT_TRUE(settings.refreshGoodCopy()) << nullCheckOf;
        settings.close();
        if (!damaged) {
            EXPECT_EQ(log.errors(), std::vector<std::string>());
        }
    }
}

TEST_F(SettingsTest, AFileIsWeighedByItsPagesSoThatALongerFileKeepsItsValuesAndTooManyPagesAreSetAside) {
    const auto [whole, goodCopy] = saveTwiceKeepingAGoodCopy(21);
    // Dropping the table leaves its pages in the file as free ones, so the file grows while its
    // values stay the same.
    const auto addFreePages = [&](uint64_t bytes) {
        runOnFile(format("CREATE TABLE filler (b); INSERT INTO filler VALUES (zeroblob(%llu)); DROP TABLE filler",
                         static_cast<unsigned long long>(bytes)));
    };

    struct Case {
        const char* what;
        std::function<void()> lengthen;
        int star;
    };
    const Case cases[] = {
        // A hole, which takes no room on the disk; SQLite reads no further than the pages that its header counts.
        {"a hole after its pages", [&] { std::filesystem::resize_file(path, uint64_t{64} << 30); }, 22},
        {"more free pages than any settings fill", [&] { addFreePages(uint64_t{17} << 20); }, 21},
    };
    for (const auto& [what, lengthen, star] : cases) {
        // The settings are still open from the case before, and must let go of the file before it
        // is replaced.
        settings.close();
        std::filesystem::remove_all(folder.path());
        folder.write("settings.db", whole);
        folder.write("settings.db.good", goodCopy);
        // Works on the file just written, so it has to follow the two writes and come before the
        // opening.
        lengthen();
        const tavvy::test::LogCapture log;
        settings.open(path);
        EXPECT_EQ(settings.getInt("star"), star) << what;
        // 22 can only come from the file itself; 21 means that the good copy stepped in.
        const bool setAside = star != 22;
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), setAside) << what;
        EXPECT_EQ(log.count("are more than any settings hold"), setAside ? 1 : 0) << what;
        // Nothing more than the pages is ever copied.
        EXPECT_LT(std::filesystem::file_size(path + ".good"), uint64_t{1} << 20) << what;
    }
}

TEST_F(SettingsTest, WhatIsSavedReadsBackAndAValueThatWouldTakeTheFilePastWhatALaunchReadsIsRefused) {
    // Adds rows until the next one would go past the limit, and returns the room left. It starts
    // from what "star" takes, as that is set before. The six digits keep all keys equally long, so
    // each row is weighed alike.
    const auto fillWith = [&](const std::string& value) {
        long long taken = SettingsFile::bytesTaken("star", "5");
        for (int row = 0;; ++row) {
            const std::string key = format("k%06d", row);
            if (taken + SettingsFile::bytesTaken(key, value) > SettingsFile::kMostBytesTaken) break;
            settings.setString(key, value);
            taken += SettingsFile::bytesTaken(key, value);
        }
        return SettingsFile::kMostBytesTaken - taken;
    };
    struct Case {
        const char* what;
        /// Fills the settings and gives the room that is left.
        std::function<long long()> fill;
    };
    const Case cases[] = {
        {"one long value",
         [&] {
             const long long room = SettingsFile::kMostBytesTaken - SettingsFile::bytesTaken("star", "5");
             std::string value;
             // Finds the longest value that fits without trying each length: the step halves from
             // 16 MiB down to 1 byte, and each step is taken as often as it still fits. After the
             // last step not even one byte more has room.
             for (long long step = 1 << 24; step > 0; step /= 2) {
                 while (SettingsFile::bytesTaken("long", std::string(value.size() + step, 'x')) <= room) {
                     value.resize(value.size() + step, 'x');
                 }
             }
             settings.setString("long", value);
             return room - SettingsFile::bytesTaken("long", value);
         }},
        {"many short values", [&] { return fillWith("v"); }},
        {"many values of a page each", [&] { return fillWith(std::string(4000, 'p')); }},
        {"many values just too long to share a page", [&] { return fillWith(std::string(1000, 'q')); }},
        {"nothing more", [] { return SettingsFile::kMostBytesTaken - SettingsFile::bytesTaken("star", "5"); }},
    };
    for (const auto& [what, fill] : cases) {
        settings.close();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        settings.open(path);
        settings.setInt("star", 5);
        const long long left = fill();
        ASSERT_TRUE(settings.flush()) << what;
        const std::string saved = FileSystem::read(path);

        const tavvy::test::LogCapture log;
        // One byte more than the room left, even before its key is counted, so it must be refused
        // in every case, also when nothing is left.
        const std::string past(left + 1, 'y');
        settings.setString("past", past);
        settings.setString("fifty", std::string(50 << 20, 'z'));
        EXPECT_EQ(log.count("more than a launch reads"), 2) << what;
        EXPECT_FALSE(settings.contains("past")) << what;
        EXPECT_FALSE(settings.contains("fifty")) << what;
        // A refused value leaves nothing behind that would make later saves fail.
        EXPECT_TRUE(settings.flush()) << what;
        // Compared inside EXPECT_TRUE so that a failure doesn't print megabytes of file.
        EXPECT_TRUE(FileSystem::read(path) == saved) << what << ": the file changed";

        // The other half of the rule: whatever was accepted, right up to the limit, must still
        // open as a sound file.
        settings.open(path);
        EXPECT_FALSE(settings.wasRecovered()) << what;
        EXPECT_EQ(settings.getInt("star"), 5) << what;
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << what;
    }
}

TEST_F(SettingsTest, ASaveThatWouldTakeTheFilePastWhatALaunchReadsIsRefusedWhateverFillsIt) {
    settings.open(path);
    settings.setInt("star", 5);
    settings.close();
    // What a later version keeps in a table of its own, which the values don't count.
    runOnFile("CREATE TABLE later (b); INSERT INTO later VALUES (randomblob(15 * 1024 * 1024))");
    settings.open(path);
    // The 15 MiB of the other table still open cleanly, so the refusal below is due to the added
    // value.
    ASSERT_FALSE(settings.wasRecovered());
    const std::string saved = FileSystem::read(path);

    const tavvy::test::LogCapture log;
    // These 2 MiB are within the limit for values and are accepted. Only the save can notice that
    // together with the other table they make 17 MiB.
    settings.setString("long", std::string(2 << 20, 'x'));
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(log.count("more than a launch reads"), 1);
    EXPECT_TRUE(FileSystem::read(path) == saved) << "the file changed";
    settings.open(path);
    EXPECT_FALSE(settings.wasRecovered());
    EXPECT_EQ(settings.getInt("star"), 5);
}

TEST_F(SettingsTest, TheGoodCopyIsWrittenAgainOnlyWhenSomethingWasSavedSince) {
    settings.open(path);
    settings.setInt("star", 30);
    settings.close();
    settings.open(path);  // Read cleanly: this is the copy.
    const std::string copy = path + ".good";
    // A marker in place of the copy: any rewriting would replace these bytes, so finding them
    // again shows that nothing was written.
    folder.write("settings.db.good", "as it was");
    EXPECT_TRUE(settings.refreshGoodCopy());
    EXPECT_EQ(FileSystem::read(copy), "as it was");

    settings.setInt("star", 31);
    EXPECT_TRUE(settings.refreshGoodCopy());
    // Looked at through SQLite and not through Settings, whose opening may write a copy of its
    // own. Opening it read-only keeps this look from changing the copy.
    sqlite3* database = nullptr;
    sqlite3_open_v2(copy.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM settings WHERE key = 'star'", -1, &select, nullptr);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "31");
    sqlite3_finalize(select);
    sqlite3_close(database);
}

TEST_F(SettingsTest, AFileLockedAtTheStartIsWaitedForAndThenPlayedOn) {
    settings.open(path);
    settings.setInt("star", 80);
    settings.close();

    const int otherProgram = open(path.c_str(), O_RDWR);
    // With start and length left at zero, the lock runs from the first byte to the end, however
    // long the file grows.
    const struct flock wholeFile = {.l_type = F_WRLCK};
    // This kind of lock belongs to the open file and not to the process. An ordinary record lock
    // would not conflict with the ones SQLite takes in the same process, and the test would find
    // the file free.
    ASSERT_EQ(fcntl(otherProgram, F_OFD_SETLK, &wholeFile), 0);
    std::thread letGo([otherProgram] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // Closing the only descriptor of this open file is what releases the lock.
        close(otherProgram);
    });
    // Has to outlast the 600 ms. Giving up or starting afresh would lose the 80 and end at 1 in
    // place of 81.
    settings.open(path);
    letGo.join();
    settings.setInt("star", settings.getInt("star") + 1);
    EXPECT_TRUE(settings.flush());

    settings.open(path);
    EXPECT_EQ(settings.getInt("star"), 81);
}

TEST_F(SettingsTest, AProgramReadingTheFileAtTheStartIsWaitedForAndNoFaultIsTold) {
    settings.open(path);
    settings.setInt("star", 40);
    settings.close();

    std::vector<std::string> told;
    settings.setOnSavingFails([&told](const std::string& reason) { told.push_back(reason); });
    sqlite3* otherProgram = nullptr;
    sqlite3_open(path.c_str(), &otherProgram);
    // Reading in a transaction lets others read too, but nobody write.
    ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN; SELECT * FROM settings;", nullptr, nullptr, nullptr), SQLITE_OK);
    // Holds the read lock until COMMIT, so the opening can read at once but could write nothing
    // for the first 600 ms.
    std::thread letGo([otherProgram] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sqlite3_exec(otherProgram, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(otherProgram);
    });
    settings.open(path);
    letGo.join();
    settings.setInt("star", settings.getInt("star") + 1);
    EXPECT_TRUE(settings.flush());
    // The callback refers to `told`, which ends with this function, while the settings live on in
    // the fixture and may still save when destroyed.
    settings.setOnSavingFails({});
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(told.empty()) << told.front();
    settings.open(path);
    EXPECT_EQ(settings.getInt("star"), 41);
}

TEST_F(SettingsTest, AFileHeldForLongerThanAFewSecondsIsGivenUpOnAndNeverWritten) {
    settings.open(path);
    settings.setInt("star", 80);
    settings.close();
    const std::string before = FileSystem::read(path);

    const int otherProgram = open(path.c_str(), O_RDWR);
    const struct flock wholeFile = {.l_type = F_WRLCK};
    ASSERT_EQ(fcntl(otherProgram, F_OFD_SETLK, &wholeFile), 0);
    const auto start = std::chrono::steady_clock::now();
    settings.open(path);
    // Waiting must have an end, or the player would never get past the start while another program
    // keeps the file.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(settings.isHeldElsewhere());
    // Changes are held in memory only; with the file given up, the flush must say that they were
    // not saved.
    settings.setInt("star", 1);
    EXPECT_FALSE(settings.flush());
    // The lock is released before the settings close, so the unchanged bytes show that giving up
    // lasts, not merely that the lock kept writes out.
    close(otherProgram);
    settings.close();
    EXPECT_EQ(FileSystem::read(path), before);
}

TEST_F(SettingsTest, AFolderThatCanNeverBeWrittenIsToldOfOnceWhileTheValuesLast) {
    settings.open(path);
    settings.setInt("star", 5);
    settings.close();
    // A plain file, so no folder can ever be made under this name.
    folder.write("a file", "");
    struct Case {
        const char* what;
        std::string path;
        bool full;
        bool fillsAfterTheOpening;
    };
    const Case cases[] = {
        {"a file in place of the folder", folder.path("a file/settings.db"), false, false},
        {"a full disk", path, true, false},
        {"a disk that fills in play", path, false, true},
    };
    for (const auto& [what, file, full, fillsAfterTheOpening] : cases) {
        std::vector<std::string> told;
        settings.setOnSavingFails([&told](const std::string& reason) { told.push_back(reason); });
        const tavvy::test::LogCapture log;
        {
            // Optional so that the disk can fill either before or after the opening. The block
            // ends it before the next case writes.
            std::optional<tavvy::test::FullDisk> disk;
            if (full) disk.emplace();
            settings.open(file);
            if (fillsAfterTheOpening) disk.emplace();
            // Three saves fail in a row, yet the callback and the log are each expected to hold
            // one entry.
            for (int star = 6; star < 9; ++star) {
                settings.setInt("star", star);
                EXPECT_FALSE(settings.flush()) << what;
            }
            // The last value set, still held in memory although no save went through.
            EXPECT_EQ(settings.getInt("star"), 8) << what;
            // Taken off before `told` goes out of scope at the end of this round, as the settings
            // are used again in the next.
            settings.setOnSavingFails({});
            settings.close();
        }
        ASSERT_EQ(told.size(), 1u) << what;
        EXPECT_FALSE(told[0].empty()) << what;
        EXPECT_EQ(log.count("Cannot save the settings"), 1) << what << ": the same failure logged at every save";
        for (const std::string& error : log.errors()) {
            // "sav" finds both "save" and "saving".
            EXPECT_EQ(error.find("sav"), std::string::npos)
                << what << ": told plainly, and as an error besides: " << error;
        }
    }
}

/// Writes a settings file as SQLite would, but with rows that a damaged page can produce.
void writeRowsWithoutValues(const std::string& path) {
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    // The table declares neither a primary key nor NOT NULL, so SQLite accepts a row without a key
    // and one without a value. The row of "star" is sound, so a reader that stops there would miss
    // the damage.
    sqlite3_exec(database,
                 "CREATE TABLE settings (key TEXT, value TEXT);"
                 "INSERT INTO settings VALUES ('star', '108'), (NULL, '5'), ('makeuphair', NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

TEST_F(SettingsTest, ADamagedFileGivesWayToTheCopyKeptAtTheLastCleanOpening) {
    settings.open(path);
    settings.setInt("star", 108);
    settings.setString("makeuphair", "P001_hair_011");
    settings.close();
    settings.open(path);  // Read cleanly: this is the copy.
    settings.setInt("star", 111);
    settings.close();

    // Two kinds of damage: bytes that are no database at all, and a database that opens well but
    // holds unusable rows.
    const std::function<void()> damages[] = {
        [&] { folder.write("settings.db", std::string(700, 'x')); },
        [&] {
            // The old file must go first, or creating the table would fail because it already
            // exists.
            std::filesystem::remove(path);
            writeRowsWithoutValues(path);
        },
    };
    for (const auto& damage : damages) {
        const tavvy::test::LogCapture log;
        damage();
        settings.open(path);
        EXPECT_TRUE(settings.wasRecovered());
        // The 111 was saved after the copy was made and is lost with the file.
        EXPECT_EQ(settings.getInt("star"), 108);
        // This tells the copy from the file in the second round, where the damaged file also holds
        // 108 for "star" but no value here.
        EXPECT_EQ(settings.getString("makeuphair"), "P001_hair_011");
        EXPECT_GT(log.count("Started from the last good copy"), 0);
        settings.close();

        settings.open(path);  // The copy's values are in the file now, and it reads cleanly again.
        EXPECT_FALSE(settings.wasRecovered());
        EXPECT_EQ(settings.getInt("star"), 108);
        settings.close();
    }
    // Each round sets one file aside, so the second takes the numbered name.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged2"));
}

TEST_F(SettingsTest, AFileFromBeforeTheChecksOfSingleRowsGetsThemSoThatItsSoundRowsOutliveDamage) {
    settings.open(path);
    settings.setInt("star", 50);
    settings.setString("makeuphair", "P001_hair_011");
    settings.close();
    runOnFile("DROP TABLE checks");  // As an earlier version wrote it.
    // Nothing is changed before the close, so this opening alone has to bring the checks back.
    settings.open(path);
    EXPECT_FALSE(settings.wasRecovered());
    EXPECT_EQ(settings.getInt("star"), 50);
    settings.close();

    // Changes the value but not its check, so this row no longer agrees with it while that of
    // "star" still does.
    runOnFile("UPDATE settings SET value = 'P001_hair_099' WHERE key = 'makeuphair'");
    // The copy is ruined as well. Otherwise its values would be used, and nothing would be learned
    // about saving single rows.
    folder.write("settings.db.good", std::string(700, 'x'));
    settings.open(path);
    EXPECT_TRUE(settings.wasRecovered());
    EXPECT_EQ(settings.getInt("star"), 50);
    // A row that fails its check is left out, so the caller gets its fallback and not the altered
    // text.
    EXPECT_FALSE(settings.contains("makeuphair"));
}

TEST_F(SettingsTest, WithoutAGoodCopyADamagedFileStartsAfreshAndSaysSo) {
    const tavvy::test::LogCapture log;
    writeRowsWithoutValues(path);
    settings.open(path);
    EXPECT_TRUE(settings.wasRecovered());
    // The row of "star" has both key and value but is not kept either: this file has no table of
    // checks, unlike the one in the test before.
    EXPECT_FALSE(settings.contains("star"));
    EXPECT_GT(log.count("a row without a key or a value"), 0);
    EXPECT_GT(log.count("no good copy"), 0);
}

TEST_F(SettingsTest, ChangesWaitWhileTheFileCannotBeWritten) {
    // The folder "later" does not exist yet, so the file can't be created.
    const std::string unreachable = folder.path("later/settings.db");
    settings.open(unreachable);
    settings.setInt("star", 9);
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(settings.getInt("star"), 9);

    FileSystem::createDirectories(folder.path("later"));
    // The same change is tried again without being set anew, so the failed flush must have left it
    // pending.
    EXPECT_TRUE(settings.flush());
    // Opening again replaces what is in memory, so the 9 has to come from the file.
    settings.open(unreachable);
    EXPECT_EQ(settings.getInt("star"), 9);
}

}  // namespace
}  // namespace engine
