#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "app/GameManager.h"
#include "config/SaveItemTemplate.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/nodes/Sprite.h"
#include "support/Player.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {

constexpr int kFoundAnimal = 7;

/// What the child has made and earned, as the game shows it after a launch.
struct Keepsakes {
    int stars = Star::getTotalStar();
    std::string hair = savedOutfitKey(MakeItemType::Hair);
    int photos = GameManager::getInstance()->getSavePhotosFileNum();
    bool animal = GameManager::getInstance()->isAnimalHavedFinded(kFoundAnimal);
    int dreamcatchers = savedDreamcatchers();

    bool operator==(const Keepsakes&) const = default;

    static int savedDreamcatchers() {
        const SaveItemTemplate& row = *SaveItemTemplate::find(DiySaveType::Dreamcatcher);
        int count = 0;
        for (int slot = 1; slot <= row.SlotCount; ++slot) {
            const std::string path =
                GameManager::savedFilePath(Settings::instance().getString(row.ItemWord + std::to_string(slot)));
            count += !path.empty() && FileSystem::fileExists(path);
        }
        return count;
    }
};

inline void PrintTo(const Keepsakes& kept, std::ostream* out) {
    *out << kept.stars << " stars, hair " << kept.hair << ", " << kept.photos << " photos, animal " << kept.animal
         << ", " << kept.dreamcatchers << " dream catchers";
}

/// A save made by touch over two launches. The first leaves stars, a hairdo and a found animal, and its file becomes
/// the good copy at the second, which earns more stars, keeps a photo and saves a dream catcher.
class ChildsSave {
public:
    /// Made once for all the tests of a program.
    static const ChildsSave& made() {
        static const ChildsSave save;
        return save;
    }

    /// What the first launch left, and so the good copy.
    Keepsakes older;
    /// What the second launch left.
    Keepsakes newer;
    /// The good copy's values with the pictures saved since, as a launch shows them after starting from it.
    Keepsakes fromTheGoodCopy;
    /// Every file, by its name.
    std::map<std::string, std::string> files;

    const std::string& file() const { return files.at("settings.db"); }
    const std::string& goodCopy() const { return files.at("settings.db.good"); }

    void copyTo(const ScratchFolder& folder) const {
        for (const auto& [name, bytes] : files) folder.write(name, bytes);
    }

private:
    ChildsSave() {
        const ScratchFolder save;
        {
            Player child(save);
            child.launchWithoutGift();
            child.enterRoom();
            child.chooseHair(1);
            Star::addStar(105);
            GameManager::getInstance()->setAnimalHavedFind(kFoundAnimal);
            child.goHome();
            older = Keepsakes();
        }
        {
            Player child(save);  // Reads the save cleanly, so keeps it as the last good copy.
            child.launchWithoutGift();
            Star::addStar(3);
            child.enterRoom();
            child.keepPhoto();
            // No scene saves creations yet; this is what the star show does for one.
            const RefPtr<ShowStar> show = makeRef<ShowStar>();
            show->saveItem(DiySaveType::Dreamcatcher, Sprite::create("game/02_main/chutu/defaultwindows001.png"));
            child.goHome();
            newer = Keepsakes();
        }
        fromTheGoodCopy = older;
        fromTheGoodCopy.photos = newer.photos;
        fromTheGoodCopy.dreamcatchers = newer.dreamcatchers;
        EXPECT_EQ(newer.photos, 1);
        EXPECT_EQ(newer.dreamcatchers, 1);
        EXPECT_NE(older, newer);
        for (const std::string& name : FileSystem::listFiles(save.path()))
            files[name] = FileSystem::read(save.path(name));
    }
};

}  // namespace tavvy::test
