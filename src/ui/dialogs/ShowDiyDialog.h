#pragma once

#include "config/DiySaveType.h"
#include "ui/dialogs/TipDialog.h"

namespace tavvy {

class KXSprite;

/// Shows a saved creation in the layout's "diyplace", until a tap or for three seconds.
class ShowDiyDialog : public TipDialog {
public:
    /// `saveKey` is the setting that holds the picture's file name.
    static ShowDiyDialog* create(const std::string& file, const std::string& saveKey, DiySaveType type);
    virtual bool init(const std::string& file, const std::string& saveKey, DiySaveType type);

    const std::string& getDiySaveKey() const { return saveKey_; }
    void setDiySaveKey(std::string key) { saveKey_ = std::move(key); }
    DiySaveType getDiyType() const { return type_; }
    void setDiyType(DiySaveType type) { type_ = type; }
    /// Null when there was no picture to load.
    KXSprite* getDiySprite() const { return picture_; }
    void setDiySprite(KXSprite* sprite) { picture_ = sprite; }

    void onEnterTransitionDidFinish() override;

private:
    void loadPicture();

    KXSprite* picture_ = nullptr;
    DiySaveType type_ = DiySaveType::Other;
    std::string saveKey_;
};

}  // namespace tavvy
