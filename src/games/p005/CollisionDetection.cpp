/*
 * Answers first from the bounding boxes, and goes on to the pixels only if these meet and the
 * caller asks for it. The pixel test stamps one sprite in red and the other in blue into the
 * scratch texture, then reads it back. A pixel that holds both colours is a hit. The one instance
 * keeps the shader program for all tests.
 */
#include "games/p005/CollisionDetection.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace tavvy {
namespace {

constexpr int kFullInk = 255;

// The edges are cut to whole numbers and the far one is left out: an area from 40.6 to 60.3 reads
// columns 40 to 59. One shared pixel, however faint, is enough.
bool hasRedOnBlue(const Image& image, const Rect& area) {
    for (int row = static_cast<int>(area.getMinY()); row < static_cast<int>(area.getMaxY()); ++row) {
        for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
            const Color4B pixel = image.getPixel(x, row);
            if (pixel.r != 0 && pixel.b != 0) return true;
        }
    }
    return false;
}

}  // namespace

CollisionDetection* CollisionDetection::GetInstance() {
    // Never destroyed: at exit the GL context has gone before it.
    static auto* const s_instance = new CollisionDetection;
    return s_instance;
}

CollisionDetection::CollisionDetection()
    : program_(Program::createWithFiles("shader/SolidVertexShader.vsh", "shader/SolidColorShader.fsh")) {}

bool CollisionDetection::areTheSpritesColliding(Sprite* a, Sprite* b, bool byPixels, RenderTexture* scratch) {
    const bool boxesMeet = a->getBoundingBox().intersectsRect(b->getBoundingBox());
    if (!boxesMeet || !byPixels) return boxesMeet;

    // Ink from an earlier test would otherwise count as a hit.
    scratch->clear(0, 0, 0, 0);
    stamp(*a, *scratch, kFullInk, 0);
    stamp(*b, *scratch, 0, kFullInk);
    const RefPtr<Image> image = scratch->newImage(false);
    const Rect overlap = a->getBoundingBox().intersection(b->getBoundingBox());
    // Sprites may reach beyond the texture, so the area is cut to the image before pixels are
    // read.
    return hasRedOnBlue(*image, overlap.intersection({0, 0, image->getWidth(), image->getHeight()}));
}

// The colour is a uniform of the shared program, so each sprite is rendered before the next is queued.
void CollisionDetection::stamp(Sprite& sprite, RenderTexture& target, int red, int blue) {
    program_->setUniformInt(program_->getUniformLocation("u_color_red"), red);
    program_->setUniformInt(program_->getUniformLocation("u_color_blue"), blue);
    sprite.setProgramState(ProgramState::create(program_));
    // Adding keeps the red under the blue; with plain blending the second sprite could cover the
    // first.
    sprite.setBlendFunc(kBlendAdditive);
    target.begin();
    static_cast<Node&>(sprite).visit();
    target.end();
    Director::instance().getRenderer().render();
    sprite.setProgramState(nullptr);
    sprite.setBlendFunc(kBlendPremultiplied);
}

}  // namespace tavvy
