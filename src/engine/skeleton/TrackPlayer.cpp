/*
 * Runs clips on tracks and tells a listener what happens. `play` and `queue` make entries, and
 * `start` puts an entry into a track's `current`, keeping the one it replaces in `fadingOut` while
 * their mix lasts. In a frame, `advance` moves the times, `apply` poses and marks entries as
 * shown, and `report` compares each shown entry's time with the one it last reported, then moves
 * on to what waits. A listener call may replace entries, so the code checks `isCurrent` before it
 * goes on with one.
 */
#include "engine/skeleton/TrackPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

using Kind = TrackNotice::Kind;

// Converting a double beyond the range of int is undefined, so pass counts are capped before the
// cast.
constexpr double kMostLoops = std::numeric_limits<int>::max();

}  // namespace

// With a length of 2, time 5 lies in pass 2. A loop rewound to -0.5 lies in pass -1, which
// `timeInPass` turns into 1.5.
double TrackEntry::passAt(double atTime) const { return loop && endTime > 0 ? std::floor(atTime / endTime) : 0; }

float TrackEntry::timeInPass(double atTime) const {
    return static_cast<float>(std::clamp<double>(atTime - passAt(atTime) * endTime, 0, endTime));
}

void TrackEntry::advance(double seconds) {
    const double step = seconds * timeScale;
    rewinding_ = step < 0;
    // There is no upper limit: a finished entry keeps counting, so that one queued behind it with
    // a delay still falls due.
    time = loop ? time + step : std::max(time + step, 0.0);
}

TrackEntryPtr TrackPlayer::play(int track, Clip clip, bool loop) {
    if (track < 0) return nullptr;
    if (track >= getTrackCount()) tracks_.resize(track + 1);
    tracks_[track].waiting.clear();
    auto entry = std::make_shared<TrackEntry>(std::move(clip), loop);
    start(track, entry);
    return entry;
}

TrackEntryPtr TrackPlayer::queue(int track, Clip clip, bool loop, float delay) {
    const TrackEntryPtr current = getCurrent(track);
    if (!current || (current->isFinished() && tracks_[track].waiting.empty()))
        return play(track, std::move(clip), loop);

    std::vector<TrackEntryPtr>& waiting = tracks_[track].waiting;
    const TrackEntry& ahead = waiting.empty() ? *current : *waiting.back();
    auto entry = std::make_shared<TrackEntry>(std::move(clip), loop);
    // Behind a loop of length 2 that is now at 5, a delay of 0.5 gives (2 + 1) * 2 + 0.5 = 6.5, on
    // the clock of the entry ahead.
    entry->takeOverTime_ = (ahead.passAt(ahead.time) + 1) * ahead.endTime + delay;
    waiting.push_back(entry);
    return entry;
}

void TrackPlayer::start(int track, const TrackEntryPtr& entry) {
    Track& state = tracks_[track];
    const TrackEntryPtr previous = std::exchange(state.current, entry);
    state.mixElapsed = 0;
    state.mixDuration = previous ? getMix(previous->animation.get(), entry->animation.get()) : 0;
    state.fadingOut = state.mixDuration > 0 ? previous : nullptr;

    if (previous) listener_({Kind::End, track});
    // The listener may have replaced this entry on hearing End; its Start is then not sent.
    if (isCurrent(track, *entry)) listener_({Kind::Start, track});
}

void TrackPlayer::clear(int track) {
    if (!getCurrent(track)) return;
    // Emptied before the notice, so that whatever the listener plays in reply stays.
    tracks_[track] = {};
    listener_({Kind::End, track});
}

void TrackPlayer::clearAll() {
    for (int track = 0, count = getTrackCount(); track < count; ++track) clear(track);
}

TrackEntryPtr TrackPlayer::getCurrent(int track) const {
    return track >= 0 && track < getTrackCount() ? tracks_[track].current : nullptr;
}

float TrackPlayer::getMix(const SkeletonClip* from, const SkeletonClip* to) const {
    const auto found = mixes_.find({from, to});
    return found == mixes_.end() ? 0 : found->second;
}

void TrackPlayer::advance(double seconds) {
    for (Track& track : tracks_) {
        if (track.current) track.current->advance(seconds);
        if (!track.fadingOut) continue;
        track.fadingOut->advance(seconds);
        // The fade follows the frame's time, not the entries' `timeScale`, and goes forwards even
        // in a rewind.
        track.mixElapsed += std::abs(seconds);
        if (track.mixElapsed >= track.mixDuration || track.current->isFinished()) track.fadingOut = nullptr;
    }
}

void TrackPlayer::apply(SkeletonPose& pose) {
    const auto show = [&pose](TrackEntry& entry, double weight) {
        entry.animation->apply(pose, entry.timeInPass(entry.time), static_cast<float>(weight));
        entry.applied_ = true;
    };
    for (const Track& track : tracks_) {
        // The old entry is applied in full and the new one over it: 0.1 seconds into a mix of 0.4
        // gives a weight of 0.25. `fadingOut` is set only with a positive duration, so the
        // division holds.
        if (track.fadingOut) show(*track.fadingOut, 1);
        if (track.current) show(*track.current, track.fadingOut ? track.mixElapsed / track.mixDuration : 1);
    }
}

void TrackPlayer::report() {
    for (int track = 0; track < getTrackCount(); ++track) {
        // A copy, which keeps the entry alive if a listener call drops it from the track.
        const TrackEntryPtr entry = tracks_[track].current;
        // One that a listener has just started waits until it has been shown.
        if (!entry || !entry->applied_) continue;

        const double to = entry->time;
        const std::optional<double> from = std::exchange(entry->reported_, to);
        if (!from || to > *from) reportEvents(track, *entry, from, to);
        if (isCurrent(track, *entry)) reportCompletion(track, *entry, from, to);
        if (isCurrent(track, *entry)) moveOn(track);
    }
}

void TrackPlayer::reportEvents(int track, const TrackEntry& entry, std::optional<double> from, double to) {
    const auto reportBetween = [&](float after, float upTo) {
        for (const SkeletonClip::Timeline& timeline : entry.animation->timelines) {
            const auto* events = std::get_if<EventTimeline>(&timeline);
            if (!events) continue;
            for (const SkeletonEvent& event : events->keys) {
                if (event.time > after && event.time <= upTo && isCurrent(track, entry)) {
                    listener_({.kind = Kind::Event, .track = track, .event = &event});
                }
            }
        }
    };
    constexpr float kBeforeStart = -1;
    // In a loop of length 2, going from 1.5 to 2.5 reports the keys in (1.5, 2], then those in
    // (-1, 0.5]. Starting below 0 lets a key at 0 count.
    float after = from ? entry.timeInPass(*from) : kBeforeStart;
    // Passes skipped whole report nothing, so a long step costs no more than a short one.
    if (entry.passAt(to) > entry.passAt(from.value_or(0)))
        reportBetween(std::exchange(after, kBeforeStart), entry.endTime);
    reportBetween(after, entry.timeInPass(to));
}

void TrackPlayer::reportCompletion(int track, const TrackEntry& entry, std::optional<double> from, double to) {
    if (!entry.loop) {
        if (to >= entry.endTime && (!from || *from < entry.endTime)) listener_({Kind::Complete, track, 1});
        return;
    }
    const double passes = entry.passAt(to);
    const double before = entry.passAt(from.value_or(0));
    if (entry.rewinding_ ? passes < before : passes > before) {
        listener_({Kind::Complete, track, static_cast<int>(std::min(std::abs(passes), kMostLoops))});
    }
}

void TrackPlayer::moveOn(int track) {
    Track& state = tracks_[track];
    if (state.waiting.empty()) {
        if (state.current->isFinished()) clear(track);
        return;
    }
    const TrackEntryPtr next = state.waiting.front();
    const double overdue = state.current->time - next->takeOverTime_;
    if (overdue < 0) return;
    state.waiting.erase(state.waiting.begin());
    // Taking over at 6.7 instead of 6.5 starts the next entry 0.2 in, so lateness doesn't add up
    // along a queue.
    next->time += overdue;
    start(track, next);
}

}  // namespace engine
