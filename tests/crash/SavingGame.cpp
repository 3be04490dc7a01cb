// saving-game DATA_FOLDER WHAT: starts the game and prints "found STATE", what the child would find: the save as the
// launch has read and repaired it. It doesn't wait for the hub, whose pictures take most of a launch. WHAT then says
// what it saves next, under the crash library (CrashAt.cpp), which it arms just before:
//   look       nothing
//   prepare    stars, a found animal and eight photos, a full album; then it goes to the background
//   settings   more stars and another animal, together; prints "saved STATE"
//   good-copy  the same, unarmed, and prints "saved STATE"; then, armed, goes to the background, which refreshes the
//              good copy of the settings
//   photo      one more photo, into the album
// When the library let it live, it prints "calls N", the calls that it counted, and ends with status 0.

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "support/GameDriver.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

constexpr int kAnimalOfThePreparation = 4;
constexpr int kAnimalOfTheSave = 9;

/// One line: the stars, two animals, the photos taken and the album, slot by slot, as the game shows it: a slot's
/// file when it can be shown, "-" when the slot is empty or its file is gone, and "damaged:" and its name when the
/// file is there and can't be read as a picture.
void print(const char* news) {
    GameManager& game = *GameManager::getInstance();
    std::string album;
    for (int slot = 1; slot <= GameManager::kPhotoSlotCount; ++slot) {
        const std::string name = GameManager::getSavePhotosFileFromIndex(slot);
        const std::string path = GameManager::savedFilePath(name);
        std::string shown = "-";
        if (!path.empty() && FileSystem::fileExists(path)) shown = Image::load(path) ? name : "damaged:" + name;
        album += (slot > 1 ? "," : "") + shown;
    }
    std::printf("%s stars=%d animals=%d%d taken=%d album=%s\n", news, Star::getTotalStar(),
                game.isAnimalHavedFinded(kAnimalOfThePreparation), game.isAnimalHavedFinded(kAnimalOfTheSave),
                Settings::instance().getInt("photosSum"), album.c_str());
    std::fflush(stdout);
}

/// The crash library's function, or nothing when it isn't there.
template <class Function>
Function* crashLibrary(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

void arm() {
    if (auto* armCrash = crashLibrary<void()>("tavvyCrashArm")) armCrash();
}

/// What the album button of the photo window does before the photo flies into the album.
void keepPhoto() {
    SavePhotoDialog::create("game/json/savealbum.json", Director::instance().getRunningScene())->savePhotos();
}

void saveSettings() {
    const Settings::Transaction together;
    Star::addStar(5);
    GameManager::getInstance()->setAnimalHavedFind(kAnimalOfTheSave);
}

int run(const std::string& folder, std::string_view what) {
    GameDriver game({.dataDir = folder});
    game.start();
    game.step();
    print("found");
    if (what == "look") return EXIT_SUCCESS;
    if (what == "prepare") {
        Star::addStar(20);
        GameManager::getInstance()->setAnimalHavedFind(kAnimalOfThePreparation);
        for (int photo = 0; photo < GameManager::kPhotoSlotCount; ++photo) keepPhoto();
        game.background(0);
        print("saved");
        return EXIT_SUCCESS;
    }
    if (what == "good-copy") {
        saveSettings();
        print("saved");
        arm();
        game.background(0);
    } else {
        arm();
        if (what == "settings") {
            saveSettings();
        } else if (what == "photo") {
            keepPhoto();
        } else {
            std::fprintf(stderr, "saving-game: no such save as %s\n", std::string(what).c_str());
            return EXIT_FAILURE;
        }
        print("saved");
    }
    if (auto* calls = crashLibrary<long()>("tavvyCrashCalls")) std::printf("calls %ld\n", calls());
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tavvy::test

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: saving-game DATA_FOLDER look|prepare|settings|good-copy|photo\n");
        return EXIT_FAILURE;
    }
    return tavvy::test::run(argv[1], argv[2]);
}
