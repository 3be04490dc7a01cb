#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/Prelude.h"

namespace tavvy {

class Entity;

/// Moves the hub's endless map, a ring of background pieces, and remembers between hubs where it should open.
class GameConsole {
public:
    static GameConsole* getInstance();

    /// The linked pieces in order. They belong to the hub, and each new hub replaces them.
    std::vector<WeakPtr<Entity>> entities;
    /// The piece that the next hub opens on, and the world point of its centre. Every move of the map rewrites both.
    std::string activeEntityName;
    Vec2 activeEntityPosition;

    /// Opens the map at the remembered place, or at its start.
    void initGameMapPosition();
    /// An index out of range is the first piece. With `place` it goes to the remembered position before it moves.
    void initActicaEntityAndMapOffset(int index, Vec2 offset, bool place);
    /// Moves the active piece and lays the others out beside it. One that drifts out of its band hands the role on.
    void setGameMapOffset(Vec2 offset);
    void resetBothSidesEntityPosition();
    /// These two lay out the pieces on one side of `entity`, edge to edge, as far as the active piece's next but one.
    void setPreEntityPosX(Entity* entity);
    void setNextEntityPosX(Entity* entity);
    /// Sends every piece off to the left.
    void setGameMapPositionInHide();

    Vec2 getMapOffset() const { return mapOffset_; }
    void setMapOffset(Vec2 offset) { mapOffset_ = offset; }
    float getMaxWidth() const { return maxWidth_; }
    void setMaxWidth(float width) { maxWidth_ = width; }

private:
    GameConsole();

    WeakPtr<Entity> activeEntity_;
    Vec2 mapOffset_;
    float maxWidth_ = 5452;
};

}  // namespace tavvy
