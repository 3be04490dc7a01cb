/*
 * Checks the config tables against each other and against keys, counts, paths and prices written
 * down here. Tables are static and filled on demand in the current language: InitData or a lookup
 * fills one, and a language switch by itself leaves the rows as they are until the next of these.
 * So the tests call speak() first and then look something up, or go through rowsOf when they need
 * to walk a whole table. Several tests take the keys of one table and look them up in another,
 * which catches a row added on one side only.
 */
#include <gmock/gmock.h>

#include <set>

#include "LanguageTest.h"
#include "config/AnimalTemplate.h"
#include "config/AnimeTemplate.h"
#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/GameRows.h"
#include "config/ModelTemplate.h"
#include "config/OutfitTemplates.h"
#include "config/SaveItemTemplate.h"
#include "config/ScrollDoubleTemplate.h"
#include "config/ScrollItemTemplate.h"
#include "engine/core/Log.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/PlatformHost.h"
#include "sound/SoundTemplate.h"

namespace tavvy {
namespace {

using engine::Language;
using ConfigTables = LanguageTest;

// Reading mapdata directly fills nothing, so InitData has to come first. The result refers to the
// table's own static map and isn't a copy.
template <class Row>
const std::map<std::string, Row>& rowsOf() {
    Row::InitData();
    return ConfigDataTemplate<Row>::mapdata;
}

/// Counts its fills, and adds one key twice.
struct Probe {
    int value;

    static inline int fills = 0;
    static void InitData() {
        // The guard turns a repeated call into a no-op while the rows already match the language,
        // so fills counts real fills and not calls.
        if (!ConfigDataTemplate<Probe>::beginFill()) return;
        ++fills;
        ConfigDataTemplate<Probe>::add("group:a", {1});
        ConfigDataTemplate<Probe>::add("group:a", {2});
    }
};

TEST_F(ConfigTables, FillOncePerLanguageName) {
    using Table = ConfigDataTemplate<Probe>;
    // Even a lookup that finds nothing fills the table. The lookups after it must reuse that fill,
    // which is why fills is still 1 below.
    EXPECT_EQ(Table::find("absent"), nullptr);
    // The first row of a repeated key wins: 1 stays, 2 is dropped, and the list and the map hold
    // one row each.
    EXPECT_EQ(Table::find("group:a")->value, 1);
    EXPECT_EQ(Table::Lis("group").size(), 1u);
    EXPECT_EQ(Table::mapdata.size(), 1u);
    EXPECT_EQ(Probe::fills, 1);

    ConfigLanguageSetting::instance()->setCurLanguage(6);
    Probe::InitData();
    EXPECT_EQ(Probe::fills, 2);
    // No list was asked for since the refill, so nothing from the earlier language may remain
    // here.
    EXPECT_TRUE(Table::arr.empty());

    // A refill depends on the language's name, not its number. Going from 6 to 13 and then to -1
    // changes the number twice, but the name stays "Default", so the count stays at 2.
    for (const int alsoUnnamed : {13, -1}) {
        ConfigLanguageSetting::instance()->setCurLanguage(alsoUnnamed);
        Probe::InitData();
    }
    EXPECT_EQ(Table::lastLoadLanguage, "Default");
    EXPECT_EQ(Probe::fills, 2);
}

TEST_F(ConfigTables, TheLanguageIsTheStoredOneOrElseTheDevices) {
    speak(Language::Arabic);
    // Dropping the instance makes the next instance() call start from what is stored, as a new
    // launch would.
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Arabic");

    engine::Settings::instance().remove("LanguageType");
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), static_cast<int>(engine::systemLanguage()));
    // Falling back to the device's language must not store it, or a later change on the device
    // would go unnoticed.
    EXPECT_FALSE(engine::Settings::instance().contains("LanguageType"));
}

TEST_F(ConfigTables, EachTableFollowsALanguageChangeAtItsOwnNextLookup) {
    const AnimeTemplate* english = AnimeTemplate::find("P002:1");
    speak(Language::Chinese);
    // This lookup refills another table in Chinese. The anime table hasn't been asked since the
    // switch, so the row found earlier must still be readable and English.
    ASSERT_NE(SaveItemTemplate::find("Save_006"), nullptr);
    EXPECT_EQ(english->GuestText, "I wanna become a mermaid.");
    // This find refills the anime table, so the older pointer must not be used after it.
    EXPECT_EQ(AnimeTemplate::find("P002:1")->GuestText, "好想变成一只美人鱼呀！");
}

TEST_F(ConfigTables, EveryListEndsAtItsLastRow) {
    std::map<std::string, size_t> lengths;
    // Groups keys by everything up to the last underscore: "P001_dress_003" counts towards
    // "P001_dress_". These counts are what list() is measured against.
    for (const auto& [key, row] : rowsOf<ScrollItemTemplate>()) ++lengths[key.substr(0, key.rfind('_') + 1)];
    EXPECT_EQ(rowsOf<ScrollItemTemplate>().size(), 415u);
    EXPECT_EQ(lengths.size(), 40u);

    for (const auto& [prefix, length] : lengths) {
        const auto rows = ScrollItemTemplate::list(prefix);
        // A list that stops early or runs on into the next one has another length. The match also
        // proves that rows isn't empty, which back() and front() need.
        ASSERT_EQ(rows.size(), length) << prefix;
        // The last row carries the end flag, except in lists whose prefix ends in "_left_", where
        // it must not.
        EXPECT_EQ(rows.back()->ItemEndFlag, !prefix.ends_with("_left_")) << prefix;
        // A cancel cell may stand only at the front of its list.
        for (const ScrollItemTemplate* row : rows) EXPECT_TRUE(!row->CalcelItem || row == rows.front()) << row->Key;
    }
    for (const auto& [key, menuCell] : rowsOf<ScrollDoubleTemplate>()) {
        EXPECT_NE(ScrollItemTemplate::find(key), nullptr) << key;
        // The prefix must match a counted one exactly, trailing underscore included.
        EXPECT_TRUE(lengths.contains(menuCell.ItemKeyPrefix)) << key;
    }
}

TEST_F(ConfigTables, PictureNumbersSkipTheCancelCellAndRestartWithEachRun) {
    // Pattern cell 010 shows picture 009, one lower because of the cancel cell. Draw cell 007
    // starts again at 001 in another folder, while the drop cells keep their own number: 002 gives
    // drop2 and 014 gives drop14.
    for (const auto& [key, file] : {std::pair{"P002_pattern_010", "game/03_minigame/p002/pattern/009.png"},
                                    {"P004_draw_007", "game/03_minigame/p004/kite_draw/gradual/001.png"},
                                    {"P003_drop_002", "game/skeleton/p003/drop/drop2"},
                                    {"P003_drop_014", "game/skeleton/p003/drop/drop14"},
                                    {"P001_hair_001", ""}}) {
        EXPECT_EQ(ScrollItemTemplate::find(key)->ItemFilePath, file);
    }
}

TEST_F(ConfigTables, WhateverTheDressingRoomOffersHasItsRow) {
    for (const auto* cell : ScrollItemTemplate::list("P001_dress_")) EXPECT_TRUE(ClothTemplate::find(cell->Key));
    for (const auto* cell : ScrollItemTemplate::list("P001_shoes_")) EXPECT_TRUE(ShoesTemplate::find(cell->Key));
    for (const auto* cell : ScrollItemTemplate::list("P001_bracelet_")) {
        // Compares two truths: a bracelet row is missing exactly when the cell is the cancel cell.
        // Dresses and shoes above have no such exception.
        EXPECT_EQ(BraceleTemplate::find(cell->Key) == nullptr, cell->CalcelItem);
    }
    const auto& wrists = BraceleTemplate::find("P001_bracelet_002")->Slots;
    EXPECT_EQ(wrists[0].SlotImage, "base/none.png");
    EXPECT_EQ(wrists[1].SlotImage, "game/03_minigame/p001/clothes/bracelet/braceletr/001.png");

    std::set<std::string> looks;
    // Kind and skin are joined into one string, so animals that look alike count once. The pet
    // list must be one cell longer than the number of looks.
    for (const auto& [key, animal] : rowsOf<AnimalTemplate>()) looks.insert(animal.AnimalKind + animal.SkinName);
    EXPECT_EQ(looks.size(), ScrollItemTemplate::list("P001_pet_").size() - 1);
    EXPECT_EQ(AnimalTemplate::find(6)->AnimalKind, "giraffe");
    EXPECT_EQ(AnimalTemplate::find(0), nullptr);
}

TEST_F(ConfigTables, EveryItemCostsItsOwnPriceAndEveryOtherIsFree) {
    // What each priced cell's badge says and what buying it takes, in stars. Every other item is free.
    // clang-format off
    const std::pair<int, std::vector<std::string_view>> itemsByPrice[] = {
        { 3, {"P001_acc_004", "P001_acc_007", "P001_headdress_004", "P003_blade_003", "P003_blade_006",
              "P003_sides_003", "P003_sides_007", "P003_deco_004", "P004_draw_003", "P004_draw_008", "P004_drop_003",
              "P004_deco_004", "P004_deco_008", "P004_deco_012", "P004_particle_003", "P010_tool_003"}},
        { 5, {"P001_acc_010", "P001_bracelet_004", "P001_bracelet_007", "P001_glass_004", "P001_hair_004",
              "P001_shoes_002", "P001_shoes_005", "P003_blade_009", "P003_blade_012", "P003_sides_011",
              "P003_drop_003", "P003_drop_007", "P003_deco_008", "P003_deco_011", "P004_draw_004", "P004_draw_009",
              "P004_draw_014", "P004_box_003", "P004_drop_006", "P006_candy_007"}},
        { 6, {"P003_drop_011"}},
        { 8, {"P001_dress_003", "P001_hair_007", "P001_dresstail_002", "P001_shoes_007"}},
        {10, {"P001_dress_006"}},
    };
    // clang-format on
    std::map<std::string_view, int> prices;
    for (const auto& [stars, items] : itemsByPrice) {
        // emplace refuses a key that is already there, so an item listed twice fails here, under
        // the same price or another.
        for (const std::string_view item : items) EXPECT_TRUE(prices.emplace(item, stars).second) << item << " twice";
    }
    std::vector<std::string> wrong;
    for (const auto& [key, row] : rowsOf<ScrollItemTemplate>()) {
        const auto price = prices.find(key);
        const int stars = price == prices.end() ? 0 : price->second;
        if (row.StarPrice != stars) wrong.push_back(format("%s costs %d, not %d", key.c_str(), row.StarPrice, stars));
        // Taking out each price that met its row leaves the ones whose item doesn't exist, and the
        // loop below reports those.
        if (price != prices.end()) prices.erase(price);
    }
    for (const auto& [key, stars] : prices) wrong.push_back(std::string(key) + " has a price but no row");
    EXPECT_THAT(wrong, testing::IsEmpty());
}

/// How the files spoken in each kind of figure's voice are named.
std::string voiceFilesOf(CharacterKind kind) {
    switch (kind) {
        case CharacterKind::Princess: return "sound/Tavvy_";
        case CharacterKind::Sister: return "sound/Ninaprincess_";
        case CharacterKind::Girl: return "sound/Otherprincess_";
        case CharacterKind::Boy: return "sound/Prince_";
        // An empty string would match any file, as starts_with("") is true. These words make a
        // figure of another kind fail instead.
        default: return "no voice";
    }
}

TEST_F(ConfigTables, EveryDialogueHasItsGuestAndGivesEachSpeakerTheRightVoice) {
    constexpr int kTavvysFigure = 1;
    for (const Language language : {Language::English, Language::Chinese}) {
        speak(language);
        size_t talks = 0;
        for (const GameRow& game : kGames) {
            if (!game.talks) continue;
            // Talks are numbered from 1, as in "P002:1". The running total must then equal the
            // table's size, so a row that belongs to no game's talks shows up too.
            for (size_t number = 1; number <= game.talks->size(); ++number, ++talks) {
                EXPECT_TRUE(AnimeTemplate::find(gameGroupWord(game.group) + ":" + std::to_string(number)));
            }
        }
        EXPECT_EQ(rowsOf<AnimeTemplate>().size(), talks);
        for (const auto& [key, talk] : rowsOf<AnimeTemplate>()) {
            const QModelTemplate* guest = QModelTemplate::find(talk.GuestFigureNo);
            if (!guest) {
                // Records the failure and moves on, so one run names each broken row and the
                // missing guest is never dereferenced below.
                ADD_FAILURE() << key << ": no figure " << talk.GuestFigureNo;
                continue;
            }
            const struct {
                const QModelTemplate& figure;
                const std::string& sound;
                const std::string& text;
            } lines[] = {{*QModelTemplate::find(kTavvysFigure), talk.PrincessSound, talk.PrincessText},
                         {*guest, talk.GuestSound, talk.GuestText}};
            for (const auto& [figure, sound, text] : lines) {
                const std::string speaker = figure.NameImageFile.substr(0, figure.NameImageFile.rfind('.'));
                const std::string line = key + ": " + speaker + "'s line \"" + text + "\" (" + sound + ")";
                const SoundTemplate* voice = SoundTemplate::find(sound);
                if (!voice) {
                    ADD_FAILURE() << line << " has no row in the sound table";
                    continue;
                }
                EXPECT_TRUE(voice->SoundFiles.starts_with(voiceFilesOf(figure.ModelKind)))
                    << line << " is spoken as " << voice->SoundFiles << ", which isn't " << speaker << "'s voice";
            }
        }
    }
}

TEST_F(ConfigTables, OnlyChineseMailsFromTheStoreWithoutWebPagesLinkIntoItsApp) {
    struct Store : PlatformHost {
        void perform(PlatformAction, const std::string&) override {}
        void request(PlatformAction, int, const std::string&) override {}
        std::string query(PlatformAction, const std::string&) override { return "VIVO"; }
    } store;
    // Speaks first, so that both values are looked up in the given language.
    const auto linksIntoApp = [](Language language) {
        speak(language);
        return CommonTemplate::valueOf("THIS_APP_STORE_URL_LONG") == CommonTemplate::valueOf("THIS_APP_STORE_URL");
    };
    EXPECT_FALSE(linksIntoApp(Language::Chinese));
    KXUtils::setHost(&store);
    // Asking in English in between means the last Chinese check can't rest on rows left from
    // before the host was set.
    EXPECT_FALSE(linksIntoApp(Language::English));
    EXPECT_TRUE(linksIntoApp(Language::Chinese));
    // The host is a local object, so the pointer to it must be cleared before the test ends.
    KXUtils::setHost(nullptr);
}

}  // namespace
}  // namespace tavvy
