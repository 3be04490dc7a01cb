/*
 * Keeps picture files and the settings that name them in step, so that a file left over by a kill
 * can still be found by name and deleted. To save a picture, a caller takes a number from
 * `nextPictureNumber`, passes it to `writePictureFile` and hands the resulting name to
 * `fillPictureSlot`, which makes the slot's old file the loose one. A second setting lists
 * pictures that are barred from the album. All state lives in `Settings`, so the order of writes
 * and flushes matters throughout.
 */
#include "ui/PictureFiles.h"

#include <algorithm>
#include <climits>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// Names the one picture file that no slot holds: a new one on its way in, or a replaced one on its way out.
constexpr const char* kLoosePictureKey = "loosePicture";
// Far enough below the largest int that `count + 1` can't overflow.
constexpr int kMostPictures = INT_MAX / 2;
/// The names of the pictures that could not be shown, each followed by a slash.
constexpr const char* kRefusedPicturesKey = "refusedPictures";

// The random letters keep names apart even when counting starts again at 1 and a number comes up a
// second time.
std::string newPictureFileName(const std::string& word, int number) {
    constexpr int kRandomLetters = 6;
    constexpr int kAlphabet = 26;
    std::string name = word + "_" + std::to_string(number) + "_";
    for (int i = 0; i < kRandomLetters; ++i) {
        const char first = KXUtils::randomInt(2) == 1 ? 'a' : 'A';
        name += static_cast<char>(first + KXUtils::randomInt(kAlphabet));
    }
    return name + ".png";
}

// Only after a flush, because until then a slot on the disk may still name the file.
void deleteLoosePicture() {
    const std::string name = fileNameOf(Settings::instance().getString(kLoosePictureKey));
    // If the flush fails, the file stays. The check for ".png" also turns away the empty name that
    // stands for no loose picture.
    if (Settings::instance().flush() && name.ends_with(".png")) FileSystem::remove(GameManager::savedFilePath(name));
}

}  // namespace

int nextPictureNumber(const std::string& countKey) {
    const int count = Settings::instance().getInt(countKey);
    // A count of 0 gives 1 and 7 gives 8, while -3 is logged and gives 1. Nothing is stored here;
    // the new count is saved by `fillPictureSlot`.
    if (count >= 0 && count < kMostPictures) return count + 1;
    logError("The setting %s can't be %d; counting starts again", countKey.c_str(), count);
    return 1;
}

std::string writePictureFile(const Image& picture, bool dropAlpha, const std::string& word, int number) {
    // The earlier loose file has to go first, because the setting that names it is overwritten
    // just below.
    deleteLoosePicture();
    std::string name = newPictureFileName(word, number);
    Settings::instance().setString(kLoosePictureKey, name);
    // The name is flushed before the file exists, so that a kill in the middle of writing leaves a
    // record of what to delete.
    Settings::instance().flush();
    const std::string path = GameManager::getAtlasSavePath() + name;
    bool written = false;
    {
        // One plain line tells of the fault, after which the file system's own are the developer's.
        HeldErrors held;
        written = picture.saveToFile(path, dropAlpha);
        if (!written) held.demote();
    }
    if (written) return name;
    logError("The %s could not be saved: %s", word == "photos" ? "photo" : "creation",
             FileSystem::whyNotWritten(path).c_str());
    // The name stays on record as loose, so whatever part of the file was written goes with the
    // next picture.
    return "";
}

void fillPictureSlot(const std::string& slotKey, const std::string& fileName, const std::string& countKey, int count) {
    Settings& settings = Settings::instance();
    // The old name must be moved before the slot is overwritten, or its file could no longer be
    // found. If the slot holds picture 1 and picture 4 comes in, 4 stops being loose, 1 takes its
    // place on record, and 1 is deleted once the flush succeeds.
    settings.setString(kLoosePictureKey, settings.getString(slotKey));
    settings.setString(slotKey, fileName);
    settings.setInt(countKey, count);
    deleteLoosePicture();
}

std::string loosePicture() { return fileNameOf(Settings::instance().getString(kLoosePictureKey)); }

void refusePicture(const std::string& fileName, const std::string& slotKey) {
    Settings& settings = Settings::instance();
    if (!isRefusedPicture(fileName)) {
        settings.setString(kRefusedPicturesKey, settings.getString(kRefusedPicturesKey) + fileName + "/");
    }
    // The slot is emptied only if it still names this picture; by now it may hold another.
    if (!slotKey.empty() && fileNameOf(settings.getString(slotKey)) == fileName) {
        settings.setString(slotKey, "");
        logNote("Took %s, which can't be shown, out of the album; the next picture takes its slot", fileName.c_str());
    }
    settings.flush();
}

bool isRefusedPicture(const std::string& fileName) {
    // Slashes on both sides let only whole names match: with "ab.png/" stored, the text searched
    // is "/ab.png/", and a search for "/b.png/" finds nothing.
    return !fileName.empty() &&
           ("/" + Settings::instance().getString(kRefusedPicturesKey)).find("/" + fileName + "/") != std::string::npos;
}

void forgetRefusedPicturesBut(const std::vector<std::string>& files) {
    Settings& settings = Settings::instance();
    const std::string refused = settings.getString(kRefusedPicturesKey);
    std::string kept;
    // For "a.png/b.png/" the slashes are found at 5 and 11, so the names start at 0 and 6; the
    // third search finds none and ends the loop.
    for (size_t start = 0, end = 0; (end = refused.find('/', start)) != std::string::npos; start = end + 1) {
        const std::string name = refused.substr(start, end - start);
        if (std::ranges::find(files, name) != files.end()) kept += name + "/";
    }
    if (kept != refused) settings.setString(kRefusedPicturesKey, kept);
}

void claimLoosePicture(const std::string& fileName) {
    Settings& settings = Settings::instance();
    // Another loose name stays on record, so that its file is still deleted later.
    if (fileNameOf(settings.getString(kLoosePictureKey)) == fileName) settings.setString(kLoosePictureKey, "");
}

}  // namespace tavvy
