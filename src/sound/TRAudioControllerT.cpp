/*
 * Plays a sound id by its table row: one of the row's files is picked, and the id's record in
 * `conParamMap_` follows the effect from there. A repeating tick moves the records through their
 * states, starting delayed sounds and stopping timed ones. The same records tell whether a
 * conflicting id is still busy, and mark an id whose files are already registered. Music is played
 * without a record, so neither `stop` nor the conflict check reaches it.
 */
#include "sound/TRAudioControllerT.h"

#include "config/ConfigDataTemplate.h"
#include "engine/core/Random.h"
#include "engine/scene/Scheduler.h"
#include "framework/platform/KXUtils.h"

#include <algorithm>

namespace tavvy {
namespace {

using State = ConParam::State;

constexpr const char* kTickKey = "tick";
constexpr float kTickSeconds = 0.1f;

std::vector<std::string> piecesOf(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    SoundController::split(text, separator, pieces);
    return pieces;
}

void start(ConParam& record) {
    record.effectId = KXUtils::playEffect(record.fileKey, record.loop, record.volume);
    record.state = record.duration > 0 ? State::Timed : State::Resting;
}

void rest(ConParam& record) {
    record.paused = false;
    record.state = State::Resting;
}

}  // namespace

template <class Row>
TRAudioControllerT<Row>::~TRAudioControllerT() {
    // The scheduled callback holds `this`, so it must be gone before the controller is.
    if (isTickScheduled_) engine::Scheduler::instance().unschedule(this, kTickKey);
}

template <class Row>
int TRAudioControllerT<Row>::play(const std::string& soundId) {
    const Row* row = Row::find(soundId);
    return row ? play(soundId, row->Duration, row->Delay, row->Loop, row, row->Volume) : kNoSound;
}

template <class Row>
int TRAudioControllerT<Row>::play(const std::string& soundId, float duration, float delay, bool loop, const Row* row,
                                  float volume) {
    scheduleTick();
    if (!row) row = Row::find(soundId);
    // Checked before the record is touched: a refused play leaves a running sound's countdown as
    // it was. An id that lists itself as a conflict can't be restarted while it sounds.
    if (!row || isBlocked(*row)) return kNoSound;

    // Must come before `getFreeConParam`. `preloadOne` takes an existing record as proof that the
    // files are registered, so with the two swapped it would return early and never register them.
    preloadOne(soundId);
    ConParam& record = *getFreeConParam(soundId);
    record.fileKey = KXUtils::getEffectKeyByFileName(getSoundFilePath(soundId, row));
    record.paused = false;
    record.loop = loop;
    record.duration = duration;
    record.delay = delay;
    record.volume = volume;
    if (delay > 0)
        record.state = State::Delayed;
    else
        start(record);

    if (onPlay_) onPlay_(soundId);
    return record.effectId;
}

template <class Row>
void TRAudioControllerT<Row>::playBackgroundMusic(const std::string& soundId, float volume) {
    const Row* row = Row::find(soundId);
    if (!row) return;
    // The exact comparison works because the default is passed on unchanged. A volume of 0 counts
    // as given and isn't replaced by the row's.
    KXUtils::playBackgroundMusic(getSoundFilePath(soundId, row), volume == kRowVolume ? row->Volume : volume);
    if (onPlay_) onPlay_(soundId);
}

template <class Row>
void TRAudioControllerT<Row>::stop(const std::string& soundId) {
    if (const auto entry = conParamMap_.find(soundId); entry != conParamMap_.end()) {
        // Resting keeps the tick from starting a delayed sound later. The effect id is then still
        // that of the id's previous sound, which is stopped as well.
        rest(entry->second);
        KXUtils::stopEffect(entry->second.effectId);
    }
}

template <class Row>
void TRAudioControllerT<Row>::stopAll() {
    for (auto& [soundId, record] : conParamMap_) rest(record);
    KXUtils::stopAllEffect();
}

template <class Row>
void TRAudioControllerT<Row>::preload(const std::string& group) {
    for (const Row* row : ConfigDataTemplate<Row>::Lis(group)) preloadOne(row->SoundId);
}

template <class Row>
void TRAudioControllerT<Row>::preloadOne(const std::string& soundId) {
    const Row* row = Row::find(soundId);
    if (!row || conParamMap_.contains(soundId)) return;
    getFreeConParam(soundId);
    // The count rises for each listing of a file, and only the first one registers it: two ids
    // that share a file bring it to 2 with one `addEffect`.
    for (const std::string& file : piecesOf(row->SoundFiles, ':')) {
        // A row without files plays nothing, and has nothing to ask for.
        if (!file.empty() && fileUseCountMap_[file]++ == 0) KXUtils::addEffect(file);
    }
}

template <class Row>
void TRAudioControllerT<Row>::unloadAll() {
    // Records and counts go together. A record left behind would make `preloadOne` skip files
    // whose effects have been cleared.
    conParamMap_.clear();
    KXUtils::clearAllEffect();
    fileUseCountMap_.clear();
    playIndexMap_.clear();
}

template <class Row>
std::string TRAudioControllerT<Row>::getSoundFilePath(const std::string& soundId, const Row* row) {
    if (!row) row = Row::find(soundId);
    if (!row) return {};
    const std::vector<std::string> files = piecesOf(row->SoundFiles, ':');
    // The index is always valid, as `split` yields at least one piece. A row without files gives a
    // single empty path.
    return files[pickIndex(soundId, row->PlayMode, static_cast<int>(files.size()))];
}

template <class Row>
ConParam* TRAudioControllerT<Row>::getFreeConParam(const std::string& soundId) {
    // A new id gets a record in state `New`. The address survives later insertions, as `std::map`
    // doesn't move its entries, but not `unloadAll`.
    return &conParamMap_[soundId];
}

template <class Row>
void TRAudioControllerT<Row>::split(const std::string& text, char separator, std::vector<std::string>& pieces) {
    // Opening a piece before reading is what keeps empty ones: "a::b" gives "a", "" and "b", and
    // an empty text gives one empty piece.
    pieces.emplace_back();
    for (const char character : text) {
        if (character == separator)
            pieces.emplace_back();
        else
            pieces.back() += character;
    }
}

template <class Row>
void TRAudioControllerT<Row>::tick(float elapsedSeconds) {
    for (auto& [soundId, record] : conParamMap_) {
        if (record.paused) continue;
        if (record.state == State::Delayed) {
            // The record's own copy is used up; the row keeps its value. With ticks of 0.1
            // seconds, a delay of 0.25 falls to 0.15, 0.05 and -0.05, so the sound starts on the
            // third tick. Its duration is first counted on the tick after that.
            record.delay -= elapsedSeconds;
            if (record.delay <= 0) start(record);
        } else if (record.state == State::Timed) {
            record.duration -= elapsedSeconds;
            if (record.duration < 0) {
                KXUtils::stopEffect(record.effectId);
                record.state = State::Resting;
            }
        }
    }
}

template <class Row>
void TRAudioControllerT<Row>::scheduleTick() {
    if (isTickScheduled_) return;
    KXUtils::randomize();
    engine::Scheduler::instance().schedule(
        this, kTickKey, [this](float seconds) { tick(seconds); }, kTickSeconds);
    isTickScheduled_ = true;
}

template <class Row>
bool TRAudioControllerT<Row>::isBlocked(const Row& row) const {
    // A timed record blocks by its state alone, even if its effect has already ended. For the
    // others the platform is asked, so a delayed record blocks only while the id's previous sound
    // is still heard.
    return std::ranges::any_of(piecesOf(row.ConflictIds, ','), [this](const std::string& otherId) {
        const auto other = conParamMap_.find(otherId);
        return other != conParamMap_.end() &&
               (other->second.state == State::Timed || KXUtils::isEffectPlayingOrPaused(other->second.effectId));
    });
}

template <class Row>
int TRAudioControllerT<Row>::pickIndex(const std::string& soundId, const std::string& playMode, int fileCount) {
    const int freePick = engine::Random::c() % fileCount;
    const bool inOrder = playMode == Row::kOrder;
    if (!inOrder && playMode != Row::kNoRepetitionRandom) return freePick;

    // The first pick is stored as it is: the first file in order mode, a random one otherwise.
    // Later picks start from the stored index, so three files in order give 0, 1, 2, 0.
    const auto [entry, isFirstPick] = playIndexMap_.try_emplace(soundId, inOrder ? 0 : freePick);
    int& index = entry->second;
    if (isFirstPick) return index;
    if (inOrder) return index = (index + 1) % fileCount;
    // A single file has to repeat, and the modulo below would divide by zero.
    if (fileCount < 2) return freePick;
    // Draws among the other files and steps over the last one. With 4 files and a last index of 1,
    // the draws 0, 1 and 2 become 0, 2 and 3.
    const int amongOthers = engine::Random::c() % (fileCount - 1);
    return index = amongOthers < index ? amongOthers : amongOthers + 1;
}

// The members are defined in this file only, so another row type needs its own instantiation here.
template class TRAudioControllerT<SoundTemplate>;

}  // namespace tavvy
