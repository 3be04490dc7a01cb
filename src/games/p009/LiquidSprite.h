#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"
#include "games/p009/MyContactListener.h"

namespace engine {
class ParticleFluid;
}

namespace tavvy {

/// The water's threshold shader, for the sprite vertex shader.
extern const char* const sprite_gray_frag;

/// Draws particle water as one body of water: each particle is stamped as a soft blob into a picture of the window,
/// wherever the node lies, which a threshold shader shows with a crisp edge over the part that holds water. Particles
/// that have just touched another are stamped large, unless they fly in a splash; spray is left out. Where the water is
/// thin, at its surface and round a splash, it is foam.
///
/// The stamps are laid on the processor, as blending would lay them: a rasteriser without a GPU pays dearly for
/// thousands of small overlapping quads, and far less for one upload of the rows that changed.
///
/// The fluid must outlive the node's last update.
class LiquidSprite : public Node {
public:
    static constexpr const char* kBlobFile = "game/03_minigame/p009/water.png";
    /// The blob's scale for a particle that began no contact in the last step.
    static constexpr Vec2 kRestingScale{0.15f, 0.3f};
    /// Drops in no body of water or a smaller one are spray, left out: each would be a dot of deep water.
    static constexpr int kLeastBody = 8;
    /// A body holding less than this share of all the water is a splash: its drops are stamped at rest size, however
    /// they touch, so that it reads as drops and not as a sheet.
    static constexpr float kSplashShare = 0.1f;
    /// The picture has half the window's resolution: the stamps are soft anyway, and cost their pixels.
    static constexpr float kPictureScale = 0.5f;
    /// Coverage that the threshold shows runs from foam at the first value to the blob's colour from the second.
    static constexpr int kFoamFrom = 128;
    static constexpr int kFoamTo = 230;
    static constexpr Color3B kFoam{242, 252, 255};

    /// `ptmRatio` is points a metre.
    static LiquidSprite* create(ParticleFluid* system, int ptmRatio);

    /// Reads the blob, makes the picture and its shader, and starts listening for contacts.
    void initLiquiSprite();
    /// Stamps the water. Its owner calls it each frame, right after stepping the fluid.
    void update(float seconds) override;

    /// Premultiplied, top row first; null if the blob is missing.
    const Image* getPicture() const { return picture_.get(); }
    /// Shows the part of the picture that holds water.
    Sprite* getPictureSprite() const { return pictureSprite_; }
    MyContactListener& getContactListener() { return *contactListener_; }

private:
    /// The blob's coverage at one size, made for a few positions within a pixel.
    struct Stamp {
        int width = 0;
        int height = 0;
        /// From the stamp's middle to its first column and row.
        int left = 0;
        int bottom = 0;
        /// One grid of width by height for each offset, bottom row first.
        std::vector<std::uint8_t> coverage;
    };

    /// Inclusive, in picture pixels with y up; empty while `last` < `first`.
    struct Span {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
        void add(int low, int high);
    };

    static Stamp makeStamp(const Image& blob, Vec2 size);
    bool isSpray(int index) const;
    void lay(const Stamp& stamp, Vec2 pixel);
    /// Uploads the rows that changed, and shows the part with water.
    void show();
    void writeRows();

    ParticleFluid* particleSystem_ = nullptr;
    int ptmRatio_ = 1;
    std::unique_ptr<MyContactListener> contactListener_ = std::make_unique<MyContactListener>();

    Stamp resting_;
    Stamp touched_;
    /// Premultiplied colour for each coverage: foam at the water's edge, the blob's colour within.
    std::array<std::array<std::uint8_t, 3>, 256> shades_{};
    int width_ = 0;
    int height_ = 0;
    /// The window's lower left corner in the node's space: the picture's first pixel.
    Vec2 windowCorner_;
    /// How much of each picture pixel the water covers, bottom row first.
    std::vector<std::uint8_t> coverage_;
    RefPtr<Image> picture_;
    RefPtr<Texture> texture_;
    Sprite* pictureSprite_ = nullptr;
    /// What the water covers in this frame, and the rows that the last one wrote.
    Span columns_;
    Span rows_;
    Span lastRows_;
    /// Scratch: which particles began a contact.
    std::vector<bool> touchedParticles_;
};

}  // namespace tavvy
