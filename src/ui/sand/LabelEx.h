#pragma once

#include "engine/text/Label.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A system-font label that lends out the picture of its text.
class LabelEx : public Label {
public:
    static LabelEx* createWithSystemFontEx(const std::string& text, const std::string& fontName, float fontSize,
                                           Size dimensions) {
        auto* label = engine::create<LabelEx>();
        label->setSystemFontName(fontName);
        label->setSystemFontSize(fontSize);
        label->setDimensions(dimensions.width, dimensions.height);
        label->setString(text);
        return label;
    }

    /// Null for an empty text.
    Sprite* getLabelSprite() { return getTextSprite(); }
};

}  // namespace tavvy
