#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

/// A row of page dots with a marker over the current one, centred on its position.
/// It is empty until it has both a count and its pictures.
class KXTrackBar : public KXLayer {
public:
    static KXTrackBar* create();
    bool init() override;

    void setSpriteFile(std::string dotFile, std::string selectedFile, float scale, float spacing);
    /// Ignores counts below 1. Moves the marker to the second dot, so follow it with `setSelectIndex`.
    void setCount(int count);
    int getCount() const { return count_; }
    void setSelectIndex(int index);
    /// −1 until a dot is selected.
    int getSelectedIndex() const { return selectedIndex_; }
    /// Leaves the marker hidden.
    void recreateSprites();

    KXBase* clone(bool copyTouch, bool deep) override;

private:
    Node* addDot(const std::string& file, int z, int tag);

    int selectedIndex_ = -1;
    int count_ = 0;
    std::string dotFile_;
    std::string selectedFile_;
    float dotScale_ = 1;
    float spacing_ = 0;
    WeakPtr<Node> marker_;
};

}  // namespace tavvy
