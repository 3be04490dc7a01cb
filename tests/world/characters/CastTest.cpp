/*
 * Loads the rigs of the cast and checks that they hold the animations, bones, skins and pictures
 * that the game looks up by name. A hand-written list gives the names that scenes use, and the
 * configuration tables add skins and talk gestures to a copy of it. Each skin is then put on in
 * turn and its slots are inspected. A new rig needs an entry in the list; new table rows are
 * picked up without one.
 */
#include <iterator>
#include <map>
#include <sstream>

#include "config/AnimalTemplate.h"
#include "config/AnimeTemplate.h"
#include "config/GameRows.h"
#include "config/ModelTemplate.h"
#include "engine/core/Log.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

/// What the scenes ask of a rig by name, in lists parted by blanks. The tables add the skins and the talks' gestures.
struct Needs {
    // Names are parted by blanks and may repeat; a repeated name is merely checked again.
    std::string animations;
    // The empty defaults let an entry name just the lists it needs.
    std::string imageSlots = {};
    std::string bones = {};
    std::string skins = {};
    // Asks for the four tail meshes on top of the image slots, in all skins of the rig.
    bool hasTail = false;
};

// Starts with a blank so that it can be appended to another list without joining two names.
const std::string kFan = " aniFanidle aniFan1 aniFan2 aniFan3";
const std::string kGuest =
    "aniIdle aniSmile aniNod aniShake aniClick aniSalute aniWryneck aniEat1 aniEat2 aniEat3 aniClick2";
// Fills only the animations; the skins of these figures have to come from the tables.
const Needs kSmallFigure{"aniIdle aniTalk aniMark01 aniMark02 aniMark03 aniNod aniSalute aniSmile aniWave aniWow"};
const Needs kAnimal{"aniWalk aniEscape aniJump aniSad aniStruggle"};

/// By path under game/skeleton/.
const std::map<std::string, Needs> kRigs = {
    {"p002/tavvymermaid/tavvymermaid",
     {.animations = "aniIdle aniClick1 aniClick2 aniHair aniLookdown aniLookup aniNod aniSalute aniShake aniSmile "
                    "aniWave aniWow aniSell aniMermaidIdle aniMermaidkiss aniMermaidlookdown aniMermaidnod "
                    "aniMermaidsmile aniMermasalute aniMermaidFanidle aniMermaidFan1 aniMermaidFan2 aniMermaidFan3" +
                    kFan,
      .imageSlots = "yi qun ling lingr lingl yih shoesl shoesr shoesls shoesrs shoeslh shoesrh braceletl braceletr "
                    "acc glass headdressq headdressh fish deco sz",
      .bones = "deco k001 k002 k003 k004",
      .skins =
          "skin001 skin002 skin003 skin004 skin005 skin006 skin007 skin008 skin009 skin010 skin011 skin012 skin013",
      .hasTail = true}},
    {"fguest/fguest",
     {.animations = kGuest + kFan + " aniMermaidIdle aniMermaidsmile aniMermaidsalute",
      .imageSlots = "bg mht sz fish deco",
      .bones = "k001 k002 k003 k004",
      .hasTail = true}},
    {"mguest/mguest", {.animations = kGuest, .imageSlots = "bg mht sz"}},
    {"dodo/dodo", {.animations = "aniIdle aniSell aniSmile" + kFan, .imageSlots = "sz"}},
    {"dog/dog", {"aniIdle"}},
    {"cat/cat", {"aniIdle"}},
    {"Qbanjuese/gongzhu/gongzhu", kSmallFigure},
    {"Qbanjuese/wangzi/wangzi", kSmallFigure},
    {"Qbanjuese/jiejiegongzhu/jiejiegongzhu", kSmallFigure},
    {"p012/animal/cat", kAnimal},
    {"p012/animal/giraffe", kAnimal},
    {"p012/animal/mouse", kAnimal},
    {"p012/animal/pig", kAnimal},
    {"p012/animal/rabbit", kAnimal},
    {"p012/animal/squirrel", kAnimal},
    {"carriage/carriage", {.animations = "aniRun aniIdle", .skins = "02"}},
};

/// The slots of a tail, and the meshes that the game repaints.
const std::map<std::string, std::string> kTailMeshes = {{"fishtail01", "fishtail/01/fishtail000"},
                                                        {"fishtail02", "fishtail/02/fishtail000"},
                                                        {"fishtail03", "fishtail/03/fishtail000"},
                                                        {"pattern", "pattern/pattern000"}};

// Splits at white space, so leading or doubled blanks do no harm and an empty text gives no words.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Takes the needs by value, so the entry in the list stays as written and the additions last for
// one check.
Needs withWhatTheTablesName(const std::string& rig, Needs needs) {
    const auto addSkin = [&](const auto& row) {
        // Table rows give the whole path with its ending, so the rig must already carry the
        // game/skeleton/ prefix for the two to match.
        if (row.SkeletonFile == rig + ".json") needs.skins += " " + row.SkinName;
    };
    const auto addGesture = [&](int figure, const std::string& animation) {
        // The figure is used without a check, so a number in a talk must have a row in
        // QModelTemplate.
        if (QModelTemplate::find(figure)->SkeletonFile == rig + ".json") needs.animations += " " + animation;
    };
    // Rows are numbered from 1 and the loop ends at the first missing number; rows after a gap
    // would go unnoticed. The loops below work alike.
    for (int n = 1; const auto* row = ModelTemplate::find(n); ++n) addSkin(*row);
    for (int n = 1; const auto* row = QModelTemplate::find(n); ++n) addSkin(*row);
    for (int n = 1; const auto* row = AnimalTemplate::find(n); ++n) {
        // Animal rows name a kind instead of a file. The kind cat matches p012/animal/cat but not
        // cat/cat, which lacks the animal folder.
        if (rig.ends_with("/animal/" + row->AnimalKind)) needs.skins += " " + row->SkinName;
    }
    for (const GameRow& game : kGames) {
        const std::string word = gameGroupWord(game.group);
        // Builds keys from the game's word and a running number, such as word:1 and word:2, until
        // no talk is found.
        for (int n = 1; const auto* talk = AnimeTemplate::find(format("%s:%d", word.c_str(), n)); ++n) {
            // The princess's gestures go to figure 1, while the guest's go to the figure that the
            // talk names.
            addGesture(1, talk->PrincessAnimation);
            addGesture(talk->GuestFigureNo, talk->GuestAnimation);
        }
    }
    return needs;
}

// Reads the figure's present pose, so the caller must have put the skin on and reset the pose
// beforehand.
void expectDressable(KXSkeletonAnimation& figure, const Needs& needs) {
    // Gives null both for a slot that does not exist and for one that shows nothing, and either
    // makes the expectation fail.
    const auto shownIn = [&](const std::string& name) {
        const Slot* slot = figure.getPose().findSlot(name);
        return slot ? slot->attachment : nullptr;
    };
    for (const std::string& slot : wordsOf(needs.imageSlots)) {
        // Dressing works on plain pictures, so a mesh in one of these slots fails even though it
        // would be visible.
        EXPECT_TRUE(shownIn(slot) && shownIn(slot)->kind == Attachment::Kind::Region) << slot;
    }
    if (!needs.hasTail) return;
    for (const auto& [slot, mesh] : kTailMeshes) {
        // The kind and the name must both fit, because the game repaints these meshes by name.
        EXPECT_TRUE(shownIn(slot) && shownIn(slot)->kind == Attachment::Kind::WeightedMesh &&
                    shownIn(slot)->name == mesh)
            << slot;
    }
}

using CastTest = EngineTest;

TEST_F(CastTest, EveryRigHasWhatTheGameAsksOfIt) {
    for (const auto& [path, listed] : kRigs) {
        SCOPED_TRACE(path);
        const std::string rig = "game/skeleton/" + path;
        const Needs needs = withWhatTheTablesName(rig, listed);
        KXSkeletonAnimation* figure = KXSkeletonAnimation::createWithFile(rig);
        // Stops the whole test, since the figure is used from here on.
        ASSERT_TRUE(figure);

        for (const std::string& name : wordsOf(needs.animations)) {
            // An animation that exists but has no length fails too.
            EXPECT_TRUE(figure->getAnimation(name) && figure->getAnimation(name)->duration > 0) << name;
        }
        for (const std::string& bone : wordsOf(needs.bones)) EXPECT_TRUE(figure->getPose().findBone(bone)) << bone;
        // Without a skin the loop below would run zero times and the rig would pass with its slots
        // unseen.
        EXPECT_FALSE(needs.skins.empty()) << "no table names this rig";
        for (const std::string& skin : wordsOf(needs.skins)) {
            SCOPED_TRACE(skin);
            EXPECT_TRUE(figure->getSkeletonData()->findSkin(skin));
            figure->setSkin(skin);
            // The reset follows the change of skin, so that the slots are read as this skin fills
            // them and not as the previous round left them.
            figure->setToSetupPose();
            expectDressable(*figure, needs);
        }
    }
}

}  // namespace
}  // namespace tavvy::test
