#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Vertex.h"

namespace engine {

/// Keeps what a node draws on the window where the last frame showed it until one of its vertices is a pixel away from
/// there, so that a slow motion is drawn in steps of a pixel rather than in every frame. Once it stops, it is drawn
/// where it stopped. A node's drawing is known by its key, which tells all of it but the places of its vertices, and
/// is held or let go as a whole, so that its pieces never part.
class MotionHold {
public:
    /// Motion by less than this, in pixels, waits to be drawn.
    static constexpr float kStep = 1;

    /// Starts a frame whose world points map to pixels as told by `mapping`; after another mapping nothing is held.
    void begin(uint64_t mapping);
    /// Puts back the vertices that the drawing with this key was shown with in the last frame, unless one of them has
    /// moved a step since or none has moved at all since the last frame. `pixels` are where the vertices lie on the
    /// window. The k-th drawing of a key in a frame is held to the k-th of the last frame.
    void hold(uint64_t key, std::span<Vertex> vertices, std::span<const Vec2> pixels);
    void forget();

private:
    struct Drawing {
        uint64_t key = 0;
        uint32_t occurrence = 0;
        size_t first = 0;
        size_t count = 0;
    };
    struct Frame {
        void clear();

        std::vector<Drawing> drawings;
        /// As shown, and where they were shown and where they really were.
        std::vector<Vertex> vertices;
        std::vector<Vec2> shown;
        std::vector<Vec2> real;
    };

    const Drawing* find(uint64_t key, uint32_t occurrence) const;
    bool isHeld(const Drawing& last, std::span<const Vec2> pixels) const;

    Frame last_;
    Frame current_;
    std::unordered_map<uint64_t, uint32_t> occurrences_;
    uint64_t mapping_ = 0;
};

}  // namespace engine
