#pragma once

#include <string>

/// The pictures of a mermaid tail, on the princess or a girl guest. A null skeleton or a file that doesn't load changes
/// nothing. Colour and pattern are painted into the atlas, so every skeleton of the same rig shows them.
namespace tavvy {

class KXSkeletonAnimation;

inline constexpr const char* kBlankTailPattern = "game/03_minigame/p002/pattern/000.png";
/// The name of the belt's slot, and of its bone.
inline constexpr const char* kTailBelt = "deco";

void paintTailBody(KXSkeletonAnimation* skeleton, const std::string& file);
/// The hip fins that go with a colour: its file with "_r" and with "_l".
void paintTailFins(KXSkeletonAnimation* skeleton, const std::string& colorFile);
void paintPlainTailFins(KXSkeletonAnimation* skeleton);
void paintTailPattern(KXSkeletonAnimation* skeleton, const std::string& file);

}  // namespace tavvy
