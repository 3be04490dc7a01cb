// The settings file as the game finds it at launch: opened (checked page by page, set aside or recovered), repaired,
// saved, its good copy refreshed, and opened again. An input that ends in an odd byte also stands as the good copy,
// so that a damaged input leaves both damaged, and only the rows that pass their own checks are kept.
#include "Stage.h"
#include "app/SaveRepair.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = fuzz::stage().dataDir();
    const std::string file = folder + "settings.db";
    Settings& settings = Settings::instance();
    settings.close();
    for (const std::string& name : FileSystem::listFiles(folder)) FileSystem::remove(folder + name);
    FileSystem::write(file, fuzz::bytesOf(data, size));
    if (size > 0 && data[size - 1] % 2 == 1) FileSystem::write(file + ".good", fuzz::bytesOf(data, size));

    settings.open(file);
    repairSave();
    settings.setInt("star", settings.getInt("star") + 1);
    settings.flush();
    settings.refreshGoodCopy();
    settings.open(file);
    return 0;
}
