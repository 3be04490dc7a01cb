#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AudioState { Unknown = -1, Starting = 0, Playing = 1, Paused = 2 };

/// Plays MP3 files, any number at once. Engine thread only.
///
/// Ids start at 1 and are never reused; an id that is unknown or has finished is harmless everywhere. Sounds last as
/// long as their files by `Clock`, whether or not anything is heard. What is heard of a sound is its own volume times
/// `volumeAll`, unless the call that set the volume passed `ignoreVolumeAll`.
class Audio {
public:
    static constexpr int kInvalidId = -1;

    /// Told of every sound that starts.
    using Observer = std::function<void(int id, const std::string& file, bool loop)>;

    Audio() = delete;

    /// Retires the sounds that have ended. The director calls it every frame.
    static void update();
    /// Stops everything, closes the sound card and returns to the state at start-up. Ids go on counting.
    static void end();
    static void setObserver(Observer observer);

    /// A missing or damaged file gives `kInvalidId` and one log line.
    static int play2d(const std::string& file, bool loop = false, float volume = 1, bool ignoreVolumeAll = false);
    /// Checks the file and learns its length; decodes nothing.
    static bool preload(const std::string& file);
    /// Stops the file's sounds and frees what is kept of it.
    static void uncache(const std::string& file);
    /// In seconds; 0 for a file that can't be played.
    static float getDuration(const std::string& file);

    static AudioState getState(int id);
    static std::vector<int> getLiveIds();

    /// The sound's own volume, 0 to 1; 0 for an unknown id.
    static float getVolume(int id);
    /// What is heard of the sound.
    static float getOutputVolume(int id);
    static void setVolume(int id, float volume, bool ignoreVolumeAll = false);
    static float getAllVolume();
    /// Clamps and stores `volumeAll` and applies it to every sound but one. Does nothing before the first play or
    /// preload.
    static void setAllVolume(float volume, int exceptId = kInvalidId);
    /// Stores `volumeAll` unclamped, and leaves the present sounds as they are.
    static void setAllVolumeValue(float volume);

    static void pause(int id);
    static void pauseAll() { pauseAllExcept(kInvalidId); }
    static void pauseAllExcept(int exceptId);
    static void resume(int id);
    static void resumeAll() { resumeAllExcept(kInvalidId); }
    static void resumeAllExcept(int exceptId);
    static void stop(int id);
    static void stopAll() { stopAllExcept(kInvalidId); }
    static void stopAllExcept(int exceptId);
    static void stopAllExcept(const std::vector<int>& exceptIds);
};

}  // namespace engine
