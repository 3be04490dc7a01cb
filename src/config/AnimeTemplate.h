#pragma once

#include <string>

namespace tavvy {

/// One of a game's three opening dialogues: the princess and a guest say a line each.
struct AnimeTemplate {
    /// The game word, ':' and the dialogue's number from 1, as in "P002:1".
    std::string TalkKey;
    bool PrincessFirst = false;

    std::string PrincessSound;
    std::string PrincessText;
    std::string PrincessAnimation;
    /// The label of the dialogue layout that shows the line.
    std::string PrincessLabel;
    /// Seconds.
    float PrincessDuration = 0;

    /// The guest's number in `QModelTemplate`.
    int GuestFigureNo = 0;
    std::string GuestSound;
    std::string GuestText;
    std::string GuestAnimation;
    std::string GuestLabel;
    float GuestDuration = 0;

    int SpareFigureNo = 0;

    static void InitData();
    static const AnimeTemplate* find(const std::string& key);
};

}  // namespace tavvy
