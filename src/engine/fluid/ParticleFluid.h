#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"

class b2Fixture;
class b2Shape;
class b2World;
struct b2Transform;

namespace engine {

/// Lengths are in metres.
struct FluidSettings {
    float radius = 1;
    /// Kilograms per square metre.
    float density = 1;
    float gravityScale = 1;
    /// How hard crowded particles push apart.
    float pressure = 0.1f;
    /// The share of their closing speed that two overlapping particles lose in a step.
    float damping = 0.2f;
    /// How the air, and the water it ploughs through, slows a fast particle: a particle at speed v loses `drag` × v²
    /// of it a second. A drop struck by a fast body is thrown no higher than some ln(1 + drag × v² / g) / (2 × drag),
    /// and falls at no more than √(g / drag).
    float drag = 0;
};

/// Water as a cloud of discs in a Box2D world: it falls, levels out, stays outside fixtures and pushes dynamic bodies.
/// Step it right after the world, which must outlive it. No particle moves more than its diameter in one iteration.
class ParticleFluid {
public:
    /// Gets the indices of two particles that have just come to overlap.
    using ContactCallback = std::function<void(int a, int b)>;

    /// Inside water at rest a particle has a crowding of 1, and at its surface gravity presses it nearly as hard. One
    /// that is pressed on less has flown off as spray, or is in water spread too thin to hold together.
    static constexpr float kBodyCrowding = 0.95f;

    ParticleFluid(b2World& world, const FluidSettings& settings) : world_(world), settings_(settings) {}

    /// Fills an upright box with particles at rest.
    void createBoxGroup(Vec2 center, Size halfSize);
    /// Removing particles closes the gaps in the indices, keeping the order.
    void destroyInShape(const b2Shape& shape, const b2Transform& transform);
    /// For water that has fallen out of its container and would fall for ever.
    void destroyBelow(float height);
    void step(float seconds, int iterations = 1);

    int getCount() const { return static_cast<int>(positions_.size()); }
    float getRadius() const { return settings_.radius; }
    std::span<const Vec2> getPositions() const { return positions_; }
    /// Which particle, counted from the first one created, now has this index.
    int getSerial(int index) const { return particles_[index].serial; }
    /// The particle goes after this many more seconds.
    void setLifetime(int index, float seconds) { particles_[index].secondsLeft = seconds; }
    /// How closely the particle's neighbours press on it: the sum of their overlaps, from 0 for a lone drop to 1 at
    /// the spacing of a new group, and more where it is squeezed. A wall within the particle's radius presses as a
    /// neighbour would, so that water crowded against it is pushed back off it. As found in the last step, or at
    /// creation.
    float getCrowding(int index) const { return particles_[index].crowding; }
    /// How many particles the body of water holds that the particle is part of, itself included; 0 for spray. A body
    /// is made of particles pressed on at least as hard as `kBodyCrowding`, each overlapping another of them. As found
    /// in the last step, or at creation.
    int getBodySize(int index) const { return particles_[index].bodySize; }
    /// Kilograms: the water of a group's cell.
    float getParticleMass() const;
    void applyImpulse(int index, Vec2 impulse) { particles_[index].velocity += impulse / getParticleMass(); }
    void setOnBeginContact(ContactCallback callback) { onBeginContact_ = std::move(callback); }

private:
    struct Particle {
        int serial = 0;
        float secondsLeft = 0;
        Vec2 velocity;
        float crowding = 0;
        int bodySize = 0;
    };

    struct Pair {
        int a = 0;
        int b = 0;
        /// From 0 when they just touch to 1 when they coincide.
        float overlap = 0;
        Vec2 aToB;
    };

    /// A particle within its radius of a fixture, which presses on it as its mirror image beyond the surface would.
    struct WallContact {
        int index = 0;
        b2Fixture* fixture = nullptr;
        /// As a pair's, with the particle's mirror image.
        float overlap = 0;
        /// Out of the surface, towards the particle.
        Vec2 normal;
        Vec2 point;
    };

    float diameter() const { return 2 * settings_.radius; }
    void iterate(float seconds);
    void findPairs();
    void measureCrowding();
    void findWallContacts();
    void measureBodies();
    void reportNewContacts();
    void pushApart(float seconds);
    void collideWith(b2Fixture& fixture, int child, float seconds);
    void removeIf(const std::function<bool(int index)>& doomed);

    b2World& world_;
    FluidSettings settings_;
    std::vector<Vec2> positions_;
    std::vector<Particle> particles_;
    int nextSerial_ = 0;

    /// Each particle's grid cell and index, sorted by row and column.
    std::vector<std::pair<std::int64_t, int>> cells_;
    std::vector<Pair> pairs_;
    std::vector<WallContact> wallContacts_;
    /// For finding the bodies: each particle's link towards its body's first, and each body's size by that one.
    std::vector<int> bodyLinks_;
    std::vector<int> bodySizes_;
    /// A pair that overlaps, known by its two serials, lower first, and found by its indices.
    struct Contact {
        std::uint64_t serials;
        int a;
        int b;
    };

    /// The pairs that overlapped in this iteration and the last, sorted by their serials.
    std::vector<Contact> contacts_;
    std::vector<Contact> lastContacts_;
    ContactCallback onBeginContact_;
};

}  // namespace engine
