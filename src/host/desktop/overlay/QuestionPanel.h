#pragma once

#include "host/desktop/overlay/ModalPanel.h"

namespace tavvy {

struct Question;

/// A seaside card over the dimmed game, with picture buttons for a player who can't read.
class QuestionPanel : public ModalPanel {
public:
    using ModalPanel::init;
    bool init(const Question& question);

private:
    void addWords(const Question& question);
    void addButtons(const Question& question);

    Node* card_ = nullptr;
};

}  // namespace tavvy
