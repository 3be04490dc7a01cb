/*
 * Keeps the books on sounds by the clock and passes each change on to a speaker if there is one.
 * Playing a file looks up or creates its clip, records a sound under a new id and then starts it
 * on the speaker. State, volume and pause queries are answered from the records alone, so they
 * work the same in silence. Records go when their time is up, when they are stopped or when
 * everything ends.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/audio/Mp3.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

struct Clip {
    std::string fullPath;
    /// 0 for a damaged file.
    double seconds = 0;
};

struct Sound {
    std::string file;
    bool loop = false;
    bool paused = false;
    float ownVolume = 1;
    float outputVolume = 1;
    /// While paused, the time at which it would have ended.
    double endsAt = 0;
    // Meaningful only while paused; resuming uses it to push endsAt back.
    double pausedAt = 0;
};

struct Player {
    bool started = false;
    float volumeAll = 1;
    std::map<std::string, Clip> clips;
    std::map<int, Sound> sounds;
    /// Null when nothing is heard.
    std::unique_ptr<Speaker> speaker;
};

// Never destroyed: static objects stop their sounds as the process exits.
Player& player() {
    static auto* instance = new Player;
    return *instance;
}

// Kept outside Player, as is the observer, so that both outlive end().
int lastId = 0;
Audio::Observer soundObserver;

// Written so that NaN fails the comparison and becomes 0.
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.f) : 0; }

void startPlayer() {
    // The flag is set before opening, so a speaker that fails to open isn't tried again until
    // end() resets the player.
    if (std::exchange(player().started, true)) return;
    if (!Clock::isVirtual()) player().speaker = Speaker::open();
}

const Clip* playableClip(const std::string& file) {
    startPlayer();
    auto entry = player().clips.find(file);
    if (entry == player().clips.end()) {
        const std::string fullPath = FileSystem::fullPath(file);
        if (fullPath.empty()) {
            FileSystem::reportMissing(file);
            return nullptr;
        }
        // A damaged file is stored too, with 0 seconds, so it is read and logged just once. A
        // missing file isn't stored and is looked for again on the next call.
        entry = player().clips.emplace(file, Clip{fullPath, mp3Seconds(fullPath).value_or(0)}).first;
        if (entry->second.seconds == 0) logError("Damaged sound file: %s", file.c_str());
    }
    // Map entries don't move, so the pointer holds until the clip is uncached or the player ends.
    return entry->second.seconds > 0 ? &entry->second : nullptr;
}

Sound* findSound(int id) {
    const auto entry = player().sounds.find(id);
    return entry != player().sounds.end() ? &entry->second : nullptr;
}

void storeVolume(Sound& sound, float volume, bool ignoreVolumeAll) {
    sound.ownVolume = clampVolume(volume);
    // With an own volume of 0.5 and volumeAll at 0.5 the output is 0.25. The choice to ignore
    // volumeAll isn't remembered.
    sound.outputVolume = ignoreVolumeAll ? sound.ownVolume : sound.ownVolume * player().volumeAll;
}

void setPaused(int id, bool paused) {
    Sound* sound = findSound(id);
    // A second pause must not overwrite pausedAt, or the time already spent paused would be lost.
    if (!sound || sound->paused == paused) return;
    sound->paused = paused;
    if (paused) {
        sound->pausedAt = Clock::seconds();
    } else {
        // Paused at 10 with its end at 12 and resumed at 15, a sound now ends at 17.
        sound->endsAt += Clock::seconds() - sound->pausedAt;
    }
    if (player().speaker) player().speaker->setPaused(id, paused);
}

void setAllPaused(bool paused, int exceptId) {
    // Walking the map directly is fine here, as setPaused changes entries but adds or removes
    // none.
    for (const auto& [id, sound] : player().sounds) {
        if (id != exceptId) setPaused(id, paused);
    }
}

}  // namespace

// The speaker isn't told: it runs a little behind the clock, and stopping it would clip every sound's tail.
void Audio::update() {
    const double now = Clock::seconds();
    std::erase_if(player().sounds, [now](const auto& entry) {
        const Sound& sound = entry.second;
        // A paused sound may be past its endsAt, which is only corrected on resuming, so it has to
        // be spared here.
        return !sound.loop && !sound.paused && sound.endsAt <= now;
    });
}

// Assigning a fresh Player also destroys the speaker and clears the started flag, so the next play
// or preload opens a new one.
void Audio::end() { player() = {}; }

void Audio::setObserver(Observer observer) { soundObserver = std::move(observer); }

int Audio::play2d(const std::string& file, bool loop, float volume, bool ignoreVolumeAll) {
    const Clip* clip = playableClip(file);
    if (!clip) return kInvalidId;

    const int id = ++lastId;
    Sound& sound = player().sounds[id] = {.file = file, .loop = loop, .endsAt = Clock::seconds() + clip->seconds};
    storeVolume(sound, volume, ignoreVolumeAll);
    if (player().speaker) player().speaker->play(id, clip->fullPath, clip->seconds, loop, sound.outputVolume);
    // Comes last, so the observer finds the sound recorded and may even stop it: neither sound nor
    // clip is used afterwards.
    if (soundObserver) soundObserver(id, file, loop);
    return id;
}

bool Audio::preload(const std::string& file) { return playableClip(file) != nullptr; }

void Audio::uncache(const std::string& file) {
    // getLiveIds returns a copy, which is needed because stop erases from the map.
    for (const int id : getLiveIds()) {
        if (findSound(id)->file == file) stop(id);
    }
    // extract takes the entry out but keeps it alive, so its full path can still be given to the
    // speaker. For an unknown file it is empty.
    const auto clip = player().clips.extract(file);
    if (clip && player().speaker) player().speaker->forget(clip.mapped().fullPath);
}

float Audio::getDuration(const std::string& file) {
    const Clip* clip = playableClip(file);
    return clip ? static_cast<float>(clip->seconds) : 0;
}

AudioState Audio::getState(int id) {
    const Sound* sound = findSound(id);
    if (!sound) return AudioState::Unknown;
    return sound->paused ? AudioState::Paused : AudioState::Playing;
}

std::vector<int> Audio::getLiveIds() {
    std::vector<int> ids;
    for (const auto& [id, sound] : player().sounds) ids.push_back(id);
    return ids;
}

float Audio::getVolume(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->ownVolume : 0;
}

float Audio::getOutputVolume(int id) {
    const Sound* sound = findSound(id);
    return sound ? sound->outputVolume : 0;
}

void Audio::setVolume(int id, float volume, bool ignoreVolumeAll) {
    Sound* sound = findSound(id);
    if (!sound) return;
    storeVolume(*sound, volume, ignoreVolumeAll);
    if (player().speaker) player().speaker->setVolume(id, sound->outputVolume);
}

float Audio::getAllVolume() { return player().volumeAll; }

void Audio::setAllVolume(float volume, int exceptId) {
    if (!player().started) return;
    player().volumeAll = clampVolume(volume);
    for (const auto& [id, sound] : player().sounds) {
        // Uses the default for ignoreVolumeAll, so a sound that was started ignoring volumeAll
        // follows it from here on.
        if (id != exceptId) setVolume(id, sound.ownVolume);
    }
}

void Audio::setAllVolumeValue(float volume) { player().volumeAll = volume; }

void Audio::pause(int id) { setPaused(id, true); }

void Audio::pauseAllExcept(int exceptId) { setAllPaused(true, exceptId); }

void Audio::resume(int id) { setPaused(id, false); }

void Audio::resumeAllExcept(int exceptId) { setAllPaused(false, exceptId); }

void Audio::stop(int id) {
    // The speaker hears of it only if a record was erased, so a sound that has been retired still
    // plays out its tail.
    if (player().sounds.erase(id) > 0 && player().speaker) player().speaker->stop(id);
}

// kInvalidId matches no sound, since ids start at 1; that is how stopAll spares none.
void Audio::stopAllExcept(int exceptId) { stopAllExcept(std::vector{exceptId}); }

void Audio::stopAllExcept(const std::vector<int>& exceptIds) {
    for (const int id : getLiveIds()) {
        if (std::ranges::find(exceptIds, id) == exceptIds.end()) stop(id);
    }
}

}  // namespace engine
