#pragma once

#include <optional>
#include <string>

#include "support/GameDriver.h"

namespace tavvy {
class ModelBase;
class P008_Stone;
}  // namespace tavvy

namespace tavvy::test {

/// The spa by touch: the terrace built, and each treatment played through to the way back.
class SpaSteps {
public:
    /// The games of the loungers, as the terrace's characters carry them in their user tags.
    static constexpr int kStones = 0;
    static constexpr int kCream = 1;
    static constexpr int kFace = 10;
    static constexpr int kDecorationCells = 9;

    explicit SpaSteps(GameDriver& game) : game_(game) {}

    static constexpr int kLoungers = 3;

    /// Mats by clicks, three decorations, and two guests; waits until the characters can be tapped. With a cell, that
    /// mat lies on every lounger.
    void buildTerrace(std::optional<int> matEverywhere = {});
    void layMats();
    /// Taps the cell once for each lounger: the mats go to the free loungers first, then over the one the terrace laid.
    void layMatEverywhere(int cell);
    void decorate(int count = 3);
    void layGuests();

    /// The character lying on the lounger of that game.
    static ModelBase& characterOf(int game);
    /// Taps her, and waits for her treatment to begin.
    void startTreatment(int game);
    /// Plays the treatment that is showing through to the terrace.
    /// Each of these begins at a stone, a tool or a flower, the first by default.
    void playStones(size_t first = 0);
    void playFace(size_t first = 0);
    void makeCream(int firstFlower = 1);
    /// A touch of each.
    void placeStone(size_t stone);
    void useFaceTool(size_t tool);
    void addFlower(int flower);
    void rubCream();
    /// The two halves of rubbing the cream in.
    void spreadCream();
    void rubInCream();
    void playTreatment(int game);
    void awaitTerrace();

private:
    static P008_Stone& stones();
    /// Takes a thing by touch to a point and keeps the finger there for a while.
    void carry(Vec2 from, Vec2 to, float hold = 0.2f);
    void awaitEnabled(const std::string& name);

    GameDriver& game_;
};

}  // namespace tavvy::test
