/*
 * Plays one looping background track and any number of short effects, and applies the two stored
 * mute switches to them. The track is known by its audio id, file name and wished volume, which
 * the functions here and the fades share. Effects are registered first with a key and a file, then
 * played by key or by index. A fade is a function object that `KXUtilsTimer` calls every frame
 * until it finishes or its key is cancelled. Muted music keeps running at volume 0 and its wished
 * volume is remembered, so unmuting needs no restart.
 */
#include <algorithm>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/KXUtilsTimer.h"

namespace tavvy {
namespace {

/// The music ignores the factor that mutes the effects.
constexpr bool kIgnoreVolumeAll = true;

/// A stored setting, read on first use.
class MuteSwitch {
public:
    // Stores only the pointer, so no setting is read during static initialisation and the key must
    // outlive the switch, as a string literal does.
    constexpr explicit MuteSwitch(const char* key) : key_(key) {}

    // Only a stored 1 counts as muted. The number is read once and then served from memory until
    // `forget()`.
    bool isMuted() {
        if (!value_) value_ = Settings::instance().getInt(key_);
        return value_ == kMuted;
    }

    /// False if it is known to stand that way already.
    bool set(bool mute) {
        const int value = mute ? kMuted : 0;
        // An empty `value_` differs from every number, so a first `set()` before any read always
        // writes and returns true.
        if (value_ == value) return false;
        value_ = value;
        Settings::instance().setInt(key_, value);
        Settings::instance().flush();
        return true;
    }

    // Drops only the copy in memory; the stored setting stays and is read again at the next
    // question.
    void forget() { value_.reset(); }

private:
    static constexpr int kMuted = 1;

    const char* key_;
    // Empty until the setting has been read or set.
    std::optional<int> value_;
};

// Keys need not be unique in the list; a lookup finds the entry that was added first.
struct Effect {
    std::string key;
    std::string file;
};

MuteSwitch s_bgMusicMute("isBGMusicMute");
MuteSwitch s_effectMute("isEffectMute");
bool s_volume0Mute = true;
std::string s_currentBGMusic;
int s_bgMusicEffectId = Audio::kInvalidId;
// The volume the music should have when it isn't muted. Muting leaves it alone.
float s_bgMusicVolume = 1;
std::vector<Effect> s_effectVector;
// Numbers the fades, so that each one gets a timer key of its own.
int s_fadeCount = 0;

float audibleMusicVolume() { return s_bgMusicMute.isMuted() ? 0 : s_bgMusicVolume; }

void applyMusicVolume() { Audio::setVolume(s_bgMusicEffectId, audibleMusicVolume(), kIgnoreVolumeAll); }

// Moves the volume in a straight line from `start` to `target`. A fade of 2 seconds from 1 to 0
// stands at 1 + 0.5 / 2 * (0 - 1) = 0.75 after half a second.
struct VolumeFade {
    std::string key;
    int audioId;
    float duration;
    float target;
    bool stopAtEnd;
    std::function<void()> onDone;
    // Filled by the first call, so the fade begins at the volume found after the delay, not at the
    // one found when it was requested.
    std::optional<float> start = std::nullopt;
    float elapsed = 0;

    void operator()(float dt) {
        if (start) {
            elapsed += dt;
        } else {
            // Muted music is audibly at 0, so its wished volume serves as the starting point
            // instead.
            start = isMutedMusic() ? s_bgMusicVolume : Audio::getVolume(audioId);
        }
        // Being below `duration` also means that `duration` isn't 0, so the division is sound; a
        // fade of zero length finishes on its first call.
        if (elapsed < duration) return setVolume(*start + elapsed / duration * (target - *start));
        finish();
    }

    // Asked anew at every step, so muting or unmuting the music in the middle of a fade takes
    // effect on the next frame.
    bool isMutedMusic() const { return audioId == s_bgMusicEffectId && s_bgMusicMute.isMuted(); }

    void setVolume(float volume) const { Audio::setVolume(audioId, isMutedMusic() ? 0 : volume); }

    // Music is stopped through `stopBackgroundMusic()`, which also clears its id and name; other
    // sounds need only `Audio::stop`. The timer is cancelled last, after `onDone`, so no member is
    // used here once the timer has been given up.
    void finish() const {
        setVolume(target);
        if (audioId == s_bgMusicEffectId) {
            s_bgMusicVolume = target;
            if (stopAtEnd) KXUtils::stopBackgroundMusic();
        } else if (stopAtEnd) {
            Audio::stop(audioId);
        }
        if (onDone) onDone();
        KXUtils::breakEffectVolumeFade(key);
    }
};

}  // namespace

bool KXUtils::getIsBGMusicMute() { return s_bgMusicMute.isMuted(); }

void KXUtils::setIsBGMusicMute(bool mute) {
    if (s_bgMusicMute.set(mute)) applyMusicVolume();
}

bool KXUtils::getIsEffectMute() { return s_effectMute.isMuted(); }

void KXUtils::setIsEffectMute(bool mute) {
    if (s_effectMute.set(mute)) Audio::setAllVolume(mute ? 0 : 1, s_bgMusicEffectId);
}

void KXUtils::setVolume0ToMute(bool on) { s_volume0Mute = on; }

// Asking for the track that is already playing or paused returns its id and leaves its position,
// state and volume alone. Otherwise the old track is stopped first, since there is only one id to
// remember. While muted, the new track starts at volume 0.
int KXUtils::playBackgroundMusic(const std::string& file, float volume) {
    if (file == s_currentBGMusic && isEffectPlayingOrPaused(s_bgMusicEffectId)) return s_bgMusicEffectId;
    stopBackgroundMusic();
    s_currentBGMusic = file;
    s_bgMusicVolume = volume;
    s_bgMusicEffectId = Audio::play2d(file, /*loop=*/true, audibleMusicVolume(), kIgnoreVolumeAll);
    return s_bgMusicEffectId;
}

// Clearing the name along with the id lets the same file be started again later.
void KXUtils::stopBackgroundMusic() {
    Audio::stop(s_bgMusicEffectId);
    s_bgMusicEffectId = Audio::kInvalidId;
    s_currentBGMusic.clear();
}

void KXUtils::pauseBackgroundMusic() { Audio::pause(s_bgMusicEffectId); }

void KXUtils::resumeBackgroundMusic() { Audio::resume(s_bgMusicEffectId); }

// While the music is muted this only records the wish, because the volume applied is still 0.
void KXUtils::setBackgroundMusicVolume(float volume) {
    s_bgMusicVolume = volume;
    applyMusicVolume();
}

float KXUtils::getBackgroundMusicVolume() { return s_bgMusicVolume; }

int KXUtils::getBackgroundMusicId() { return s_bgMusicEffectId; }

void KXUtils::pauseGameSound() { Audio::setAllVolume(0); }

// Both mute switches are respected: muted music is set to 0 again, and the common factor returns
// to 1 only if effects aren't muted.
void KXUtils::resumeGameSound() {
    applyMusicVolume();
    if (!getIsEffectMute()) Audio::setAllVolume(1, s_bgMusicEffectId);
}

void KXUtils::pauseSound3x() { Audio::pauseAll(); }

void KXUtils::resumeSound() { Audio::resumeAll(); }

// A missing file is reported and gets no entry, so its key stays unknown. Adding the same key
// twice makes two entries.
void KXUtils::addEffect(const std::string& key, const std::string& file) {
    if (!FileSystem::fileExists(file)) {
        logDebug("KXUtils", "WARNING addEffect: Not found sound file: %s", file.c_str());
        // A sound that a row names and that isn't there is as missing as a picture would be.
        return FileSystem::reportMissing(file);
    }
    s_effectVector.push_back({key, file});
    Audio::preload(file);
}

void KXUtils::addEffect(const std::string& file) { addEffect(getEffectKeyByFileName(file), file); }

void KXUtils::addEffectOnce(const std::string& file) {
    if (getEffectIndexByKey(getEffectKeyByFileName(file)) < 0) addEffect(file);
}

// Cuts the folder and the last extension: "sounds/click.mp3" gives "click". Without a dot, `rfind`
// returns `npos` and the whole name is kept.
std::string KXUtils::getEffectKeyByFileName(std::string_view file) {
    const std::string name = getFileName(file);
    return name.substr(0, name.rfind('.'));
}

int KXUtils::getEffectIndexByKey(std::string_view key) {
    const auto found = std::ranges::find(s_effectVector, key, &Effect::key);
    return found == s_effectVector.end() ? -1 : static_cast<int>(found - s_effectVector.begin());
}

std::string KXUtils::getEffectFileNameByKey(std::string_view key) {
    const int index = getEffectIndexByKey(key);
    return index < 0 ? std::string() : s_effectVector[index].file;
}

// Frees the cached audio only; the entry stays in the list and its key still resolves.
void KXUtils::releaseEffect(const std::string& file) { Audio::uncache(file); }

void KXUtils::releaseEffectByKey(std::string_view key) {
    if (const std::string file = getEffectFileNameByKey(key); !file.empty()) releaseEffect(file);
}

// Compares file names, not keys. An empty list removes every effect.
void KXUtils::clearAllEffectExcept(const std::vector<std::string>& files) {
    std::erase_if(s_effectVector, [&](const Effect& effect) {
        const bool unwanted = std::ranges::find(files, effect.file) == files.end();
        if (unwanted) releaseEffect(effect.file);
        return unwanted;
    });
}

int KXUtils::playEffect(std::string_view key, bool loop, float volume) {
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int KXUtils::playEffectForce(std::string_view key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

// A muted effect is still started, after the common volume has been set to 0, so the caller gets
// an id to stop or fade.
int KXUtils::playEffectByIndex(int index, bool loop, float volume) {
    if (getIsEffectMute()) Audio::setAllVolumeValue(0);
    return playEffectForceByIndex(index, loop, volume);
}

// Doesn't look at the mute switch. The range check also catches the -1 of an unknown key, which
// ends as `kInvalidId`.
int KXUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    if (index < 0 || index >= std::ssize(s_effectVector)) return Audio::kInvalidId;
    return Audio::play2d(s_effectVector[index].file, loop, volume);
}

void KXUtils::stopEffect(int audioId) { Audio::stop(audioId); }

void KXUtils::pauseEffect(int audioId) { Audio::pause(audioId); }

void KXUtils::resumeEffect(int audioId) { Audio::resume(audioId); }

void KXUtils::stopAllEffect() { Audio::stopAllExcept(s_bgMusicEffectId); }

// Takes the list by value, so the music's id can be added without changing the caller's list.
void KXUtils::stopAllEffectExcept(std::vector<int> audioIds) {
    audioIds.push_back(s_bgMusicEffectId);
    Audio::stopAllExcept(audioIds);
}

void KXUtils::pauseAllEffect() { Audio::pauseAllExcept(s_bgMusicEffectId); }

void KXUtils::resumeAllEffect() { Audio::resumeAllExcept(s_bgMusicEffectId); }

bool KXUtils::isEffectPlaying(int audioId) { return isEffectPlayingOrPaused(audioId) && !isEffectPaused(audioId); }

bool KXUtils::isEffectPaused(int audioId) { return Audio::getState(audioId) == AudioState::Paused; }

bool KXUtils::isEffectPlayingOrPaused(int audioId) { return Audio::getState(audioId) != AudioState::Unknown; }

// The returned key cancels the fade through `breakEffectVolumeFade()`. A fade cancelled that way
// leaves the volume where it stood and doesn't call `onDone`.
std::string KXUtils::setEffectVolumeFadeTo(int audioId, float duration, float volume, float delay, bool stopAtEnd,
                                           std::function<void()> onDone) {
    std::string key = stringAddInt("_effectTimer", ++s_fadeCount);
    KXUtilsTimer::instance().repeat(key, delay,
                                    VolumeFade{key, audioId, duration, volume, stopAtEnd, std::move(onDone)});
    return key;
}

std::string KXUtils::stopEffectFadeOut(int audioId, float duration, float delay, std::function<void()> onDone) {
    return setEffectVolumeFadeTo(audioId, duration, 0, delay, /*stopAtEnd=*/true, std::move(onDone));
}

void KXUtils::breakEffectVolumeFade(const std::string& key) { KXUtilsTimer::instance().cancel(key); }

// The mute settings are read from storage again on next use. `s_fadeCount` goes on counting, so a
// new fade can't take the key of an earlier one.
void KXUtils::resetSound() {
    stopBackgroundMusic();
    s_bgMusicVolume = 1;
    clearAllEffect();
    s_bgMusicMute.forget();
    s_effectMute.forget();
}

}  // namespace tavvy
