#include "ui/PictureFiles.h"

#include "app/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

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

void fillPictureSlot(const std::string& slotKey, const std::string& fileName, const std::string& countKey, int count) {
    Settings& settings = Settings::instance();
    const std::string replaced = fileNameOf(settings.getString(slotKey));
    settings.setString(slotKey, fileName);
    settings.setInt(countKey, count);
    if (settings.flush() && !replaced.empty()) FileSystem::remove(GameManager::getAtlasSavePath() + replaced);
}

}  // namespace tavvy
