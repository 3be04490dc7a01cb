/*
 * Turns two compile-time lists into keyed tables, one of full-size characters and one of small
 * figures. Each `InitData` walks its list, builds the key and the file paths, and adds a row; the
 * `find` methods search the result. The two tables use the same keys for different characters, so
 * a number means nothing without its table.
 */
#include "config/ModelTemplate.h"

#include "config/ConfigDataTemplate.h"

namespace tavvy {
namespace {

using enum CharacterKind;

struct Model {
    int number;
    // Written by hand, not derived from the skeleton: model 14 shows the princess and yet is a
    // `Girl`.
    CharacterKind kind;
    float spare;
    // A path under game/skeleton/ without extension, as the .json and the .atlas share it. Models
    // may share a skeleton and differ by skin, as 2 and 3 do.
    const char* skeleton;
    const char* skin;
};

struct SmallFigure {
    int number;
    CharacterKind kind;
    float talkY;
    const char* namePlate;
    const char* skeleton;
    const char* skin;
};

// clang-format off
constexpr Model kModels[] = {
    { 1, Princess, -50, "p002/tavvymermaid/tavvymermaid", "hair10"},
    { 2, Boy,       50, "mguest/mguest",                  "a"},
    { 3, Boy,       50, "mguest/mguest",                  "b"},
    { 4, Girl,     100, "fguest/fguest",                  "a"},
    { 5, Girl,      80, "fguest/fguest",                  "b"},
    { 6, Girl,     100, "fguest/fguest",                  "c"},
    { 7, Dog,       50, "dog/dog",                        "a"},
    { 8, Cat,       50, "cat/cat",                        "a"},
    { 9, Sister,    50, "dodo/dodo",                      "hair10"},
    {10, Girl,       0, "p008/back/back",                 "02"},      // model 6, lying in the spa
    {11, Girl,       0, "p008/back/back",                 "04"},      // model 5
    {12, Girl,       0, "p008/back/back",                 "03"},      // model 4
    {13, Girl,       0, "p008/back/back",                 "01"},      // model 9
    {14, Girl,       0, "p008/tavroBig/tavrobig",         "skin000"}, // the princess in close-up
};

constexpr SmallFigure kSmallFigures[] = {
    {1, Princess, 150, "tavvy.png",    "Qbanjuese/gongzhu/gongzhu",             "tavvy"},
    {2, Boy,      150, "Joyce.png",    "Qbanjuese/wangzi/wangzi",               "baiwangzi"},
    {3, Boy,      150, "Kofi.png",     "Qbanjuese/wangzi/wangzi",               "heiwangzi"},
    {4, Girl,     150, "Mei.png",      "Qbanjuese/gongzhu/gongzhu",             "yazhougongzhu"},
    {5, Girl,     150, "Angela.png",   "Qbanjuese/gongzhu/gongzhu",             "heigongzhu"},
    {6, Girl,     150, "Michelle.png", "Qbanjuese/gongzhu/gongzhu",             "hongfagongzhu"},
    {7, Sister,   170, "Dodo.png",     "Qbanjuese/jiejiegongzhu/jiejiegongzhu", "default"},
};
// clang-format on

std::string skeletonFile(const char* skeleton, const char* extension) {
    // "dog/dog" with ".json" gives "game/skeleton/dog/dog.json".
    return std::string("game/skeleton/") + skeleton + extension;
}

}  // namespace

std::string modelKey(int number) { return "model" + std::to_string(number); }

void ModelTemplate::InitData() {
    using Table = ConfigDataTemplate<ModelTemplate>;
    if (!Table::beginFill()) return;
    // The names bind by position, so they must follow the member order of `Model`.
    for (const auto& [number, kind, spare, skeleton, skin] : kModels) {
        const std::string key = modelKey(number);
        const bool isAnimal = kind == Cat || kind == Dog;
        // Filled in the member order of `ModelTemplate`. The two paths are both strings, so
        // swapping them would compile. Model 7 becomes "model7", a `Dog` with `IsAnimal` true.
        Table::add(key, {key, number, kind, isAnimal, spare, skeletonFile(skeleton, ".json"),
                         skeletonFile(skeleton, ".atlas"), skin});
    }
}

const ModelTemplate* ModelTemplate::find(const std::string& key) {
    return ConfigDataTemplate<ModelTemplate>::find(key);
}

void QModelTemplate::InitData() {
    using Table = ConfigDataTemplate<QModelTemplate>;
    if (!Table::beginFill()) return;
    for (const auto& [number, kind, talkY, namePlate, skeleton, skin] : kSmallFigures) {
        const std::string key = modelKey(number);
        // `IsAnimal` is a plain false, as no small figure is a cat or a dog; adding one means
        // working it out as above. The name plate is stored as a bare file name, unlike the
        // skeleton paths.
        Table::add(key, {key, number, kind, false, talkY, namePlate, skeletonFile(skeleton, ".json"),
                         skeletonFile(skeleton, ".atlas"), skin});
    }
}

const QModelTemplate* QModelTemplate::find(const std::string& key) {
    return ConfigDataTemplate<QModelTemplate>::find(key);
}

}  // namespace tavvy
