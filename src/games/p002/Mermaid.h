#pragma once

/// What the tail game's two scenes have in common.
namespace tavvy {

class KXSprite;
class ModelBase;
class PrincessModel;

/// Of a decoration on the tail.
inline constexpr float kTailDecorScale = 0.6f;
/// The user tag of a decoration anchor that holds nothing; any other is the index of a picker cell.
inline constexpr int kFreeAnchor = -1;

bool holdsDecoration(const KXSprite& anchor);

/// Gives a character the game's top and the mermaid's idle loop.
void turnIntoMermaid(ModelBase& model);
/// Tavvy without dress and shoes, posed as a mermaid. Her saved outfit is left alone. Never null.
PrincessModel* createMermaidPrincess();

}  // namespace tavvy
