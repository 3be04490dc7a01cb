/*
 * Moves an endless map by moving one active piece and laying the others out from it, edge to edge,
 * along their links. The pieces must therefore be linked in a ring before the map is opened or
 * moved. When the active piece has gone too far to one side, its neighbour takes the role and the
 * rest are laid out again around that one.
 */
#include "world/hub/GameConsole.h"

#include <algorithm>

#include "app/VisibleRect.h"
#include "world/hub/Entity.h"

namespace tavvy {
namespace {

constexpr Vec2 kFirstOpeningOffset{350, 0};

using Link = Entity* (Entity::*)() const;

// Lays the pieces that follow `from` along `link` edge to edge in `direction`, up to and including `last`.
void layOutSide(Entity* from, const Entity* last, Link link, float direction) {
    do {
        Entity* piece = (from->*link)();
        // Positions are centres, so neighbours stand half of each width apart: pieces 1000 and 600
        // wide are 800 apart.
        const float step = (from->getContentSize().width + piece->getContentSize().width) / 2;
        piece->setPositionX(from->getPositionX() + direction * step);
        piece->setEntityOffset({});
        from = piece;
    } while (from != last);
}

}  // namespace

GameConsole* GameConsole::getInstance() {
    // Made on first use and never deleted, so the remembered place outlives each hub.
    static auto* instance = new GameConsole;
    return instance;
}

GameConsole::GameConsole() : activeEntityPosition(VisibleRect::getWinsize().center()) {}

void GameConsole::initGameMapPosition() {
    setGameMapPositionInHide();
    const auto remembered = std::ranges::find(entities, activeEntityName, &Entity::getName);
    if (remembered == entities.end()) return initActicaEntityAndMapOffset(0, kFirstOpeningOffset, true);
    initActicaEntityAndMapOffset(static_cast<int>(remembered - entities.begin()), {}, true);
}

void GameConsole::initActicaEntityAndMapOffset(int index, Vec2 offset, bool place) {
    if (entities.empty()) return;
    activeEntity_ = entities[index >= 0 && index < std::ssize(entities) ? index : 0];
    if (place) activeEntity_->setPositionWorld(activeEntityPosition);
    setGameMapOffset(offset);
}

void GameConsole::setGameMapOffset(Vec2 offset) {
    Entity* active = activeEntity_;
    if (!active) return;
    mapOffset_ = offset;
    active->setEntityOffset(offset);
    active->setPosition(active->getPosition() + offset);
    // Name and position are stored together before the role can pass on, so both describe the
    // piece just moved. Opening the map there runs the same test again.
    activeEntityPosition = active->getPositionWorld();
    activeEntityName = active->getName();
    resetBothSidesEntityPosition();

    const float width = active->getContentSize().width;
    // With a window 1000 wide and a piece 1200 wide, a centre at -200 or less hands over to the
    // next piece, and one at 1200 or more to the previous.
    if (activeEntityPosition.x <= VisibleRect::getWinsize().width - width) {
        activeEntity_ = active->getNextEntity();
    } else if (activeEntityPosition.x >= width) {
        activeEntity_ = active->getPreEntrty();
    }
    if (activeEntity_ != active) resetBothSidesEntityPosition();
}

void GameConsole::resetBothSidesEntityPosition() {
    setPreEntityPosX(activeEntity_);
    setNextEntityPosX(activeEntity_);
}

void GameConsole::setPreEntityPosX(Entity* entity) {
    layOutSide(entity, activeEntity_->getPreEntrty()->getPreEntrty(), &Entity::getPreEntrty, -1);
}

void GameConsole::setNextEntityPosX(Entity* entity) {
    layOutSide(entity, activeEntity_->getNextEntity()->getNextEntity(), &Entity::getNextEntity, 1);
}

void GameConsole::setGameMapPositionInHide() {
    const Vec2 offScreen{-VisibleRect::getWinsize().width, 0};
    for (Entity* piece : entities) piece->setPositionX(piece->getParent()->convertToNodeSpace(offScreen).x);
}

}  // namespace tavvy
