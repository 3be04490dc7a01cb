#pragma once

#include <string>

namespace tavvy {

/// A sound id's files and how they are played.
struct SoundTemplate {
    /// A group word, ':' and a name, as in "Common:001".
    std::string SoundId;
    /// Paths separated by ':'. Blanks belong to the names.
    std::string SoundFiles;
    /// `kOrder`, `kNoRepetitionRandom`, or anything else for a free random pick.
    std::string PlayMode;
    /// Seconds after which the sound is stopped; 0 lets it play out.
    float Duration = 0;
    /// Seconds before the sound starts.
    float Delay = 0;
    bool Loop = false;
    /// Ids separated by ','. The sound is refused while one of them sounds or is within its duration.
    std::string ConflictIds;
    float Volume = 0;

    static constexpr const char* kOrder = "Order";
    static constexpr const char* kNoRepetitionRandom = "NoRepetitionRandom";

    static void InitData();
    static const SoundTemplate* find(const std::string& soundId);
};

bool isExistSoundId(const std::string& soundId);

}  // namespace tavvy
