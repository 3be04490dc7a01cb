#pragma once

#include <vector>

#include "ui/dialogs/TipDialog.h"

namespace tavvy {

class AnimalLayer;
class KXSprite;

/// The album at the end of a hunt: the animals found before, and this hunt's finds under covers that flip away. It
/// sends the finds to the hub's parade and closes itself after a while. Its layout has a slot sprite "icona_0" to
/// "icona_29" for each of the animals 1 to 30.
class AnimalAtlasDialog : public TipDialog {
public:
    static constexpr float kOpenAfter = 0.5f;
    static constexpr float kShowSeconds = 5;

    /// `found` is in the order of finding. Null when the layout can't be loaded.
    static AnimalAtlasDialog* create(const std::string& file, const std::vector<AnimalLayer*>& found);

    using TipDialog::init;
    bool init(const std::string& file, const std::vector<AnimalLayer*>& found);
    void onEnterTransitionDidFinish() override;

    void initFindedAnimal();
    /// Only for 1 to 30.
    void replceCardSprite(int animalNo);
    void onOpenCardSprite(float);
    void onCloseAnimalDialog(float);

    const RefVector<KXSprite>& getCoverSprites() const { return coverSprites_; }

private:
    /// The slot of an animal, or null.
    KXSprite* slotOf(int animalNo) const;
    void addIcon(KXSprite& slot, int animalNo);

    RefVector<KXSprite> coverSprites_;
};

}  // namespace tavvy
