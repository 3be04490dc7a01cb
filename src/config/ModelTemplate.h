#pragma once

#include <string>

namespace tavvy {

enum class CharacterKind { None, Princess, Boy, Girl, Cat, Dog, Sister };

/// The key of a number in the model, small-figure and animal tables: "model7".
std::string modelKey(int number);

/// A full-size character, numbered 1 to 14.
struct ModelTemplate {
    std::string ModelKey;
    int ModelNo = 0;
    CharacterKind ModelKind = CharacterKind::None;
    bool IsAnimal = false;
    float ModelSpareFloat = 0;
    std::string SkeletonFile;
    std::string AtlasFile;
    std::string SkinName;

    static void InitData();
    static const ModelTemplate* find(const std::string& key);
    static const ModelTemplate* find(int number) { return find(modelKey(number)); }
};

/// A small figure of the curtain and the opening dialogues, numbered 1 to 7 (not as the full-size characters are).
struct QModelTemplate {
    std::string ModelKey;
    int ModelNo = 0;
    CharacterKind ModelKind = CharacterKind::None;
    bool IsAnimal = false;
    /// The height at which the figure stands in a dialogue.
    float TalkPositionY = 0;
    /// The name plate, a file under game/01_common/.
    std::string NameImageFile;
    std::string SkeletonFile;
    std::string AtlasFile;
    std::string SkinName;

    static void InitData();
    static const QModelTemplate* find(const std::string& key);
    static const QModelTemplate* find(int number) { return find(modelKey(number)); }
};

}  // namespace tavvy
