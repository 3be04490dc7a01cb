/*
 * Simulates a fluid of equal round particles that collide with the fixtures of a Box2D world and
 * push back on its bodies. Each iteration finds the close pairs, measures how crowded every
 * particle is, turns crowding into velocity, adds gravity and drag, corrects velocities at the
 * fixtures and moves the positions last. `positions_` and `particles_` run in parallel, and pairs
 * and contacts refer to them by index, so removing particles makes those indices stale until the
 * next search.
 */
#include "engine/fluid/ParticleFluid.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace engine {
namespace {

/// Of the diameter.
constexpr float kSpacing = 0.75f;
/// Keeps a heap of coinciding particles from exploding.
constexpr float kMostExcessCrowding = 4;
// A cell's number is row * 2^32 + column: the right neighbour is 1 further and the cell above 2^32
// further, so sorting goes row by row.
constexpr std::int64_t kCellsPerRow = 1LL << 32;
constexpr int kSerialBits = 32;

b2Vec2 toBox2D(Vec2 v) { return {v.x, v.y}; }
Vec2 fromBox2D(b2Vec2 v) { return {v.x, v.y}; }

/// The fixture's bounds, widened by so much.
Rect reachOf(const b2Fixture& fixture, int child, float margin) {
    const b2AABB& bounds = fixture.GetAABB(child);
    const Vec2 center = fromBox2D(bounds.GetCenter());
    const Vec2 halfReach = fromBox2D(bounds.GetExtents()) + Vec2{margin, margin};
    return {center - halfReach, {2 * halfReach.x, 2 * halfReach.y}};
}

struct SurfaceDistance {
    /// False within the shape's core.
    bool outside = false;
    float distance = 0;
    /// Out of the surface towards the point.
    Vec2 normal;
};

/// From the fixture's surface, its skin included, to a point outside it; 0 within the skin.
SurfaceDistance distanceFrom(const b2Fixture& fixture, int child, Vec2 point) {
    const b2Vec2 target = toBox2D(point);
    b2DistanceInput input;
    input.proxyA.Set(fixture.GetShape(), child);
    // The proxy keeps a pointer to `target`, which must therefore outlive the call to
    // `b2Distance`.
    input.proxyB.Set(&target, 1, 0);
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.SetIdentity();
    // Measures to the bare core, so a point within the skin still gets a normal. The skin is taken
    // off afterwards: 0.5 from the core with a radius of 0.2 gives 0.3.
    input.useRadii = false;
    b2SimplexCache cache{};  // Empty: no earlier simplex to start from.
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (output.distance <= 0) return {};
    return {true, std::max(output.distance - fixture.GetShape()->m_radius, 0.0f),
            (point - fromBox2D(output.pointA)) / output.distance};
}

}  // namespace

float ParticleFluid::getParticleMass() const { return settings_.density * std::pow(kSpacing * diameter(), 2.0f); }

void ParticleFluid::createBoxGroup(Vec2 center, Size halfSize) {
    const float spacing = kSpacing * diameter();
    // Rounds down, so the grid stays within the box. With a diameter of 1, a half size of 2 by 1
    // gives 2 columns and 1 row to each side: 5 * 3 = 15 particles. A half size of 0 still gives
    // one.
    const int columns = static_cast<int>(halfSize.width / spacing);
    const int rows = static_cast<int>(halfSize.height / spacing);
    for (int row = -rows; row <= rows; ++row) {
        for (int column = -columns; column <= columns; ++column) {
            positions_.push_back(center + Vec2{column, row} * spacing);
            // An infinite lifetime stays infinite however often `step` subtracts from it.
            particles_.push_back({nextSerial_++, std::numeric_limits<float>::infinity()});
        }
    }
    // Gives the new particles their crowding and body size before the first step; walls don't
    // count yet.
    findPairs();
    measureCrowding();
    measureBodies();
}

void ParticleFluid::destroyInShape(const b2Shape& shape, const b2Transform& transform) {
    removeIf([&](int index) { return shape.TestPoint(transform, toBox2D(positions_[index])); });
}

void ParticleFluid::destroyBelow(float height) {
    removeIf([&](int index) { return positions_[index].y < height; });
}

// Closes the gaps in place and keeps the order. `doomed` is asked once for each index, before that
// particle moves; `step` needs this, as its filter also counts down the lifetimes.
void ParticleFluid::removeIf(const std::function<bool(int)>& doomed) {
    int kept = 0;
    for (int index = 0; index < getCount(); ++index) {
        if (doomed(index)) continue;
        positions_[kept] = positions_[index];
        particles_[kept++] = particles_[index];
    }
    positions_.resize(kept);
    particles_.resize(kept);
}

void ParticleFluid::step(float seconds, int iterations) {
    if (seconds <= 0) return;
    removeIf([&](int index) { return (particles_[index].secondsLeft -= seconds) <= 0; });
    for (int i = 0; i < iterations; ++i) iterate(seconds / static_cast<float>(iterations));
}

void ParticleFluid::iterate(float seconds) {
    findPairs();
    // The callback must not add or remove particles, because the rest of the iteration uses the
    // indices in `pairs_`.
    if (onBeginContact_) reportNewContacts();
    measureCrowding();
    findWallContacts();
    measureBodies();
    pushApart(seconds);

    const Vec2 fall = fromBox2D(world_.GetGravity()) * (settings_.gravityScale * seconds);
    // One diameter per iteration, which is also how far `collideWith` looks around a fixture. With
    // a diameter of 0.5 and 0.01 seconds that is 50.
    const float topSpeed = diameter() / seconds;
    for (Particle& particle : particles_) {
        particle.velocity += fall;
        // Implicit, so that no step turns a particle round however fast it goes.
        particle.velocity = particle.velocity / (1 + settings_.drag * particle.velocity.length() * seconds);
        if (particle.velocity.length() > topSpeed) particle.velocity = particle.velocity.normalized() * topSpeed;
    }

    // Twice, because sliding along one wall of a corner can lead into the other.
    for (int round = 0; round < 2; ++round) {
        for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                if (!body->IsEnabled() || fixture->IsSensor()) continue;
                for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                    collideWith(*fixture, child, seconds);
                }
            }
        }
    }
    for (int index = 0; index < getCount(); ++index) positions_[index] += particles_[index].velocity * seconds;
}

// On a grid of one diameter, each particle looks ahead in its own row and along the row above.
void ParticleFluid::findPairs() {
    const auto cellOf = [this](float coordinate) {
        return static_cast<std::int64_t>(std::floor(coordinate / diameter()));
    };
    cells_.clear();
    for (int index = 0; index < getCount(); ++index) {
        cells_.emplace_back(cellOf(positions_[index].y) * kCellsPerRow + cellOf(positions_[index].x), index);
    }
    std::ranges::sort(cells_);

    pairs_.clear();
    const auto meet = [this](int a, auto first, std::int64_t lastCell) {
        for (; first != cells_.end() && first->first <= lastCell; ++first) {
            const Vec2 offset = positions_[first->second] - positions_[a];
            const float distance = offset.length();
            if (distance >= diameter()) continue;
            // The overlap runs from 1 for coinciding centres towards 0 at one diameter: a quarter
            // of it apart gives 0.75. Coinciding particles get an arbitrary direction, as there is
            // none to normalize.
            pairs_.push_back(
                {a, first->second, 1 - distance / diameter(), distance > 0 ? offset / distance : Vec2{1, 0}});
        }
    };
    // Only moves forward, because the cells are sorted: the cell to the upper left never lies
    // before that of the previous particle.
    auto above = cells_.begin();
    for (auto own = cells_.begin(); own != cells_.end(); ++own) {
        const auto [cell, index] = *own;
        while (above != cells_.end() && above->first < cell + kCellsPerRow - 1) ++above;
        // From column 3 of row 2 this covers columns 3 and 4 there, then columns 2 to 4 of row 3.
        // Particles to the left and below have already looked this way, so each pair is found
        // once.
        meet(index, own + 1, cell + 1);
        meet(index, above, cell + kCellsPerRow + 1);
    }
}

// Both lists sorted, one walk through them finds the pairs that weren't there before.
void ParticleFluid::reportNewContacts() {
    std::swap(lastContacts_, contacts_);
    contacts_.clear();
    for (const Pair& pair : pairs_) {
        // Serials survive removals, while indices shift. With the lower one in the upper bits, 7
        // and 3 give the same key as 3 and 7.
        const auto [low, high] = std::minmax(particles_[pair.a].serial, particles_[pair.b].serial);
        contacts_.push_back(
            {static_cast<std::uint64_t>(low) << kSerialBits | static_cast<std::uint32_t>(high), pair.a, pair.b});
    }
    std::ranges::sort(contacts_, {}, &Contact::serials);
    auto before = lastContacts_.begin();
    for (const Contact& contact : contacts_) {
        while (before != lastContacts_.end() && before->serials < contact.serials) ++before;
        if (before == lastContacts_.end() || before->serials != contact.serials) onBeginContact_(contact.a, contact.b);
    }
}

void ParticleFluid::measureCrowding() {
    for (Particle& particle : particles_) particle.crowding = 0;
    for (const Pair& pair : pairs_) {
        particles_[pair.a].crowding += pair.overlap;
        particles_[pair.b].crowding += pair.overlap;
    }
}

// Water pressed into a wall would otherwise lie on its surface in one line, squeezed, and could spread only along it:
// upwards, in a sheet that climbs the wall.
void ParticleFluid::findWallContacts() {
    wallContacts_.clear();
    const float radius = settings_.radius;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        // Fixtures of a disabled body have no proxies in Box2D, so their bounds can't be asked
        // for.
        if (!body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (fixture->IsSensor()) continue;
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                const Rect reach = reachOf(*fixture, child, radius);
                for (int index = 0; index < getCount(); ++index) {
                    if (!reach.containsPoint(positions_[index])) continue;
                    const auto [outside, distance, normal] = distanceFrom(*fixture, child, positions_[index]);
                    // Points within the core have no normal and are left to `collideWith`.
                    if (!outside || distance >= radius) continue;
                    const float overlap = 1 - distance / radius;
                    wallContacts_.push_back({index, fixture, overlap, normal, positions_[index] - normal * distance});
                    // Adds to the sums of `measureCrowding`, so it must run after that and before
                    // `measureBodies` and `pushApart`.
                    particles_[index].crowding += overlap;
                }
            }
        }
    }
}

// Union by the lower index, halving the paths on the way.
void ParticleFluid::measureBodies() {
    bodyLinks_.resize(particles_.size());
    std::iota(bodyLinks_.begin(), bodyLinks_.end(), 0);
    const auto first = [this](int index) {
        while (bodyLinks_[index] != index) index = bodyLinks_[index] = bodyLinks_[bodyLinks_[index]];
        return index;
    };
    const auto inBody = [this](int index) { return particles_[index].crowding >= kBodyCrowding; };
    for (const Pair& pair : pairs_) {
        if (!inBody(pair.a) || !inBody(pair.b)) continue;
        const int a = first(pair.a), b = first(pair.b);
        bodyLinks_[std::max(a, b)] = std::min(a, b);
    }
    bodySizes_.assign(particles_.size(), 0);
    for (int index = 0; index < getCount(); ++index) bodySizes_[first(index)] += inBody(index);
    for (int index = 0; index < getCount(); ++index) {
        particles_[index].bodySize = inBody(index) ? bodySizes_[first(index)] : 0;
    }
}

void ParticleFluid::pushApart(float seconds) {
    // Sparse particles give 0 rather than a negative value, so they don't attract each other.
    const auto excess = [](const Particle& p) { return std::clamp(p.crowding - 1, 0.0f, kMostExcessCrowding); };
    const float stiffness = settings_.pressure * diameter() / seconds;
    for (const Pair& pair : pairs_) {
        Particle& a = particles_[pair.a];
        Particle& b = particles_[pair.b];
        const float closingSpeed = std::max(0.0f, (a.velocity - b.velocity).dot(pair.aToB));
        // Each side takes half of the damping: at a closing speed of 4 and a damping of 0.5, both
        // change by 1 and 2 remains. Equal and opposite changes keep the momentum, since all
        // particles weigh the same.
        const float push = stiffness * pair.overlap * (excess(a) + excess(b)) + settings_.damping * closingSpeed / 2;
        a.velocity -= pair.aToB * push;
        b.velocity += pair.aToB * push;
    }
    for (const WallContact& wall : wallContacts_) {
        Particle& particle = particles_[wall.index];
        b2Body& body = *wall.fixture->GetBody();
        const Vec2 surfaceVelocity = fromBox2D(body.GetLinearVelocityFromWorldPoint(toBox2D(wall.point)));
        const float closingSpeed = std::max(0.0f, (surfaceVelocity - particle.velocity).dot(wall.normal));
        // The wall counts as a neighbour just as crowded as the particle, hence the 2. The damping
        // isn't halved, because the particle's velocity takes the whole correction.
        const float push = stiffness * wall.overlap * 2 * excess(particle) + settings_.damping * closingSpeed;
        particle.velocity += wall.normal * push;
        body.ApplyLinearImpulse(toBox2D(wall.normal * (-push * getParticleMass())), toBox2D(wall.point), true);
    }
}

// A particle whose step would cross the surface slides along it instead, and one that a moving body has run over is
// pushed out. The body takes the recoil.
void ParticleFluid::collideWith(b2Fixture& fixture, int child, float seconds) {
    const b2AABB& bounds = fixture.GetAABB(child);
    const Vec2 center = fromBox2D(bounds.GetCenter());
    const Vec2 halfReach = fromBox2D(bounds.GetExtents()) + Vec2{diameter(), diameter()};
    const Rect reach{center - halfReach, {2 * halfReach.x, 2 * halfReach.y}};
    for (int index = 0; index < getCount(); ++index) {
        Vec2 from = positions_[index];
        if (!reach.containsPoint(from)) continue;
        Particle& particle = particles_[index];
        const Vec2 to = from + particle.velocity * seconds;
        // Box2D reports no hit for a ray that starts inside a shape, so a buried particle's ray
        // starts beyond the bounds, on the particle's side of the centre.
        if (fixture.TestPoint(toBox2D(from))) from += (from - center).normalized() * (2 * halfReach.length());
        // Reaches slightly past the target, so that a particle about to stop just short of the
        // surface also counts as a hit.
        const Vec2 beyond = to + (to - from).normalized() * b2_linearSlop;
        b2RayCastOutput hit;
        if (!fixture.RayCast(&hit, {toBox2D(from), toBox2D(beyond), 1}, child)) continue;

        const Vec2 normal = fromBox2D(hit.normal);
        const Vec2 surface = from.lerp(beyond, hit.fraction);
        // How far the step would end behind the surface, plus a small gap. The limit of one
        // diameter brings a deeply buried particle out over several iterations instead of flinging
        // it.
        const float depth = std::min((surface - to).dot(normal), diameter()) + b2_linearSlop;
        // Acts along the normal only, which leaves the sliding part of the velocity as it was. A
        // depth of 0.1 in 0.01 seconds adds a speed of 10.
        const Vec2 change = normal * (depth / seconds);
        particle.velocity += change;
        fixture.GetBody()->ApplyLinearImpulse(toBox2D(change * -getParticleMass()), toBox2D(surface), true);
    }
}

}  // namespace engine
