#pragma once

#include "ui/dialogs/TipDialog.h"

namespace tavvy {

class KXSkeletonAnimation;

/// Shows the animal to find next, walking, and closes itself after a moment. Its layout's node "animal" becomes the
/// animal's skeleton, whose user tag is the animal's number.
class AnimalDialog : public TipDialog {
public:
    static constexpr float kShowSeconds = 1.5f;

    /// Null when the layout can't be loaded.
    static AnimalDialog* create(const std::string& file, int animalNo);

    using TipDialog::init;
    bool init(const std::string& file, int animalNo);
    void onEnterTransitionDidFinish() override;
    void onCloseAnimalDialog(float);

    /// Null for an animal without a skeleton.
    KXSkeletonAnimation* getAnimalSkeleton() const;
};

/// Runs the creator's close callback with a sound, and closes.
void closeTimedDialog(TipDialog& dialog);

}  // namespace tavvy
