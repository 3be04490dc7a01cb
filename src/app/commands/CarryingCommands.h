#pragma once

#include <array>
#include <string>

#include "app/commands/GameCommand.h"
#include "engine/render/RenderTexture.h"
#include "framework/node/KXLayer.h"

/// The commands that carry what a child has made to the next scene. Each retains what it is given and hands on at once.
namespace tavvy {

class FishtailCommand : public GameCommand {
public:
    static FishtailCommand* create() { return engine::create<FishtailCommand>(); }

    const std::string& getColorFileName() const { return colorFileName_; }
    void setColorFileName(std::string file) { colorFileName_ = std::move(file); }
    const std::string& getPatternFileName() const { return patternFileName_; }
    void setPatternFileName(std::string file) { patternFileName_ = std::move(file); }
    const std::string& getBeltFileName() const { return beltFileName_; }
    void setBeltFileName(std::string file) { beltFileName_ = std::move(file); }

    /// In the order in which they were placed.
    RefVector<Node> decorations;

private:
    std::string colorFileName_;
    std::string patternFileName_;
    std::string beltFileName_;
};

/// Carries the fan.
class DinetteCommand : public GameCommand {
public:
    static DinetteCommand* create() { return engine::create<DinetteCommand>(); }

    Node* getDinetteNode() const { return dinetteNode_; }
    void setDinetteNode(Node* node) { dinetteNode_ = node; }

private:
    RefPtr<Node> dinetteNode_;
};

/// Puts the donuts, their adornments now fixed, in place of the layout's "layer".
class GameDonutsCommand : public GameCommand {
public:
    static GameDonutsCommand* create() { return engine::create<GameDonutsCommand>(); }

    KXLayer* getDonutLayer() const { return donutLayer_; }
    void setDonutLayer(KXLayer* layer) { donutLayer_ = layer; }

protected:
    void run(PBase& scene) override;

private:
    RefPtr<KXLayer> donutLayer_;
};

/// Keeps the spa's terrace during a treatment, and puts it back in place of the layout's "layer" and "deco_layer".
class GameSelect : public GameCommand {
public:
    static constexpr int kSeatCount = 3;
    static constexpr int kNone = -1;

    static GameSelect* create() { return engine::create<GameSelect>(); }

    KXLayer* getSelectLayer() const { return selectLayer_; }
    void setSelectLayer(KXLayer* layer) { selectLayer_ = layer; }
    KXLayer* getDecoLayer() const { return decoLayer_; }
    void setDecoLayer(KXLayer* layer) { decoLayer_ = layer; }
    bool getIsStarAction() const { return isStarAction_; }
    void setIsStarAction(bool on) { isStarAction_ = on; }
    /// The seat whose guest has gone to a treatment.
    int getMatIndex() const { return matIndex_; }
    void setMatIndex(int seat) { matIndex_ = seat; }

    /// For each seat: its game, its guest's model number, and whether its game has been chosen.
    std::array<int, kSeatCount> seatTags{kNone, kNone, kNone};
    std::array<int, kSeatCount> seatModels{kNone, kNone, kNone};
    std::array<bool, kSeatCount> seatDone{};

protected:
    void run(PBase& scene) override;

private:
    RefPtr<KXLayer> selectLayer_;
    RefPtr<KXLayer> decoLayer_;
    bool isStarAction_ = false;
    int matIndex_ = kNone;
};

class GameLetterCommand : public GameCommand {
public:
    static GameLetterCommand* create() { return engine::create<GameLetterCommand>(); }

    RenderTexture* getRenderLetter() const { return renderLetter_; }
    void setRenderLetter(RenderTexture* letter) { renderLetter_ = letter; }

private:
    RefPtr<RenderTexture> renderLetter_;
};

/// Carries the letter on, and puts its bottle in place of the layout's "layer".
class GameBottleCommand : public GameLetterCommand {
public:
    static GameBottleCommand* create() { return engine::create<GameBottleCommand>(); }

    KXLayer* getBottleLayer() const { return bottleLayer_; }
    void setBottleLayer(KXLayer* layer) { bottleLayer_ = layer; }

protected:
    void run(PBase& scene) override;

private:
    RefPtr<KXLayer> bottleLayer_;
};

}  // namespace tavvy
