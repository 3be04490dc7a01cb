#pragma once

#include "framework/node/KXSpriteImageView.h"

namespace tavvy {

/// An image view with a click animation, an idle animation, a click sound and a title.
///
/// It keeps the first content size it is given, and animates around the scale it had when it came on screen.
class KXButton : public KXSpriteImageView {
public:
    /// A bouncing button drops the clicks that come while it bounces. A pressed one is squashed under the finger.
    enum class ClickAniType { None, Bounce, Press };
    enum class NormalAniType { None, Bounce, Breathe, Squash };

    static KXButton* create();
    static KXButton* create(const std::string& file);

    /// For the buttons made from now on.
    static void setDefaultClickAniType(ClickAniType type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(NormalAniType type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(std::string name) { s_defaultClickSoundName = std::move(name); }

    KXButton();

    void setClickAniType(ClickAniType type);
    ClickAniType getClickAniType() const { return clickAni_; }
    void setNormalAniType(NormalAniType type);
    NormalAniType getNormalAniType() const { return normalAni_; }
    /// The key of a sound effect; empty for none.
    void setClickSoundName(std::string name) { clickSound_ = std::move(name); }
    const std::string& getClickSoundName() const { return clickSound_; }

    void playNormalAni();
    /// False, and nothing happens, while the last bounce is still running.
    bool playClickAniScale();
    void playJumpAni();

    /// The title is centred on the size that the button has when it gets one. Empty text hides it.
    void setTitle(const std::string& text);
    /// These two do nothing if the button has a title already.
    void setTitle(const std::string& text, const std::string& fontFile, float fontSize, Color3B color);
    void setTitleSystemFont(const std::string& text, const std::string& fontName, float fontSize, Color3B color);
    void setTitleFont(const std::string& fontFile);
    void setTitleFontSize(float size);
    /// Tints the title's own colour.
    void setTitleColor(Color3B color);
    Label* getTitleControl() const { return title_; }

    void onEnterTransitionDidFinish() override;
    bool doEventTouchAble(Node* node, KXTouchEvent* event) override;
    void doEventClick(Node* node, KXTouchEvent* event) override;
    bool doEventWillMoveTo(Node* node, KXTouchEvent* event) override;
    void doEventTouchEnded(Node* node, KXTouchEvent* event) override;

private:
    static inline ClickAniType s_defaultClickAniType = ClickAniType::None;
    static inline NormalAniType s_defaultNormalAniType = NormalAniType::None;
    static inline std::string s_defaultClickSoundName;

    void press();
    void spring(const ActionPtr& bounce);
    void checkLabelControl();
    void adoptTitle(Label* label, Color3B color);

    Label* title_ = nullptr;
    ClickAniType clickAni_ = s_defaultClickAniType;
    NormalAniType normalAni_ = s_defaultNormalAniType;
    std::string clickSound_ = s_defaultClickSoundName;
    bool pressed_ = false;
};

}  // namespace tavvy
