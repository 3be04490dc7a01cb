#pragma once

#include <memory>

#include "framework/node/KXLayer.h"

class b2World;

namespace engine {
class ParticleFluid;
}

namespace tavvy {

class FontsSand;
class KXLayerJson;
class LabelEx;

/// A talk's first line written in sand, which blows away after five seconds. Place it at the window's centre.
class FontsShow : public KXLayer {
public:
    /// `talkKey` names a row of AnimeTemplate. Null when that or the dialogue layout is missing.
    static FontsShow* create(const std::string& talkKey);
    FontsShow();
    ~FontsShow() override;
    virtual bool init(const std::string& talkKey);

    /// Takes the first speaker's line, or the other's. False if its label is missing.
    bool resetTalk(bool first);
    void beginCleanFonts();
    /// Adds a hidden bottle beside the text, a tap on which starts the wind. Only once the sand has been poured.
    void initBottle();

    void onEnterTransitionDidFinish() override;
    void update(float seconds) override;

private:
    bool initJson(const std::string& file);
    void pourSand();
    void initBodyGround();
    void moveNodesWithBodies() const;

    std::string talkKey_;
    KXLayerJson* layout_ = nullptr;
    LabelEx* label_ = nullptr;
    FontsSand* sand_ = nullptr;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ParticleFluid> fluid_;
    bool cleaning_ = false;
};

}  // namespace tavvy
