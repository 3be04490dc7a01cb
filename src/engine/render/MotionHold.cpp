/*
 * Compares this frame's drawings with the last frame's and puts back the old vertices while a
 * motion stays below a step. begin must open the frame: it turns the current frame into the last
 * one and sorts it for find. Then hold looks its drawing up there, lets isHeld decide, and records
 * what was shown and what was real for the next frame.
 */
#include "engine/render/MotionHold.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

auto placeOf(uint64_t key, uint32_t occurrence) { return std::tuple(key, occurrence); }

}  // namespace

void MotionHold::Frame::clear() {
    drawings.clear();
    vertices.clear();
    shown.clear();
    real.clear();
}

void MotionHold::begin(uint64_t mapping) {
    if (mapping != mapping_) forget();
    mapping_ = mapping;
    std::swap(last_, current_);
    current_.clear();
    occurrences_.clear();
    // Just the drawings are reordered; each finds its vertices by first, so those arrays stay as
    // they were filled.
    std::ranges::sort(last_.drawings, {},
                      [](const Drawing& drawing) { return placeOf(drawing.key, drawing.occurrence); });
}

void MotionHold::hold(uint64_t key, std::span<Vertex> vertices, std::span<const Vec2> pixels) {
    const uint32_t occurrence = occurrences_[key]++;
    std::span<const Vec2> shown = pixels;
    const Drawing* last = find(key, occurrence);
    if (last && last->count == vertices.size() && isHeld(*last, pixels)) {
        const auto first = static_cast<long>(last->first);
        std::copy_n(last_.vertices.begin() + first, last->count, vertices.begin());
        shown = std::span(last_.shown).subspan(last->first, last->count);
    }
    current_.drawings.push_back({key, occurrence, current_.vertices.size(), vertices.size()});
    current_.vertices.insert(current_.vertices.end(), vertices.begin(), vertices.end());
    current_.shown.insert(current_.shown.end(), shown.begin(), shown.end());
    current_.real.insert(current_.real.end(), pixels.begin(), pixels.end());
}

void MotionHold::forget() {
    last_.clear();
    current_.clear();
}

const MotionHold::Drawing* MotionHold::find(uint64_t key, uint32_t occurrence) const {
    const auto found =
        std::ranges::lower_bound(last_.drawings, placeOf(key, occurrence), {},
                                 [](const Drawing& drawing) { return placeOf(drawing.key, drawing.occurrence); });
    if (found == last_.drawings.end() || placeOf(found->key, found->occurrence) != placeOf(key, occurrence)) {
        return nullptr;
    }
    return &*found;
}

// Distance is measured from where the drawing was shown, which a held drawing carries along, so
// small moves add up. Shown at 0 and really at 0.4, then 0.8, it stays at 0; at 1.2 it is let go.
bool MotionHold::isHeld(const Drawing& last, std::span<const Vec2> pixels) const {
    bool moving = false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Vec2 shown = last_.shown[last.first + i];
        if (!(std::abs(pixels[i].x - shown.x) < kStep && std::abs(pixels[i].y - shown.y) < kStep)) return false;
        moving |= pixels[i] != last_.real[last.first + i];
    }
    return moving;
}

}  // namespace engine
