// A picture file, as any loader of the game reads one: the header is checked, then the file decoded, and a page of
// pieces read from its chunks; a photo is then shrunk for the show case.
#include "Stage.h"
#include "engine/render/Image.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kPhotoShrink = 4;
    if (const RefPtr<Image> image = Image::load(fuzz::writeInput("picture.png", fuzz::bytesOf(data, size)))) {
        image->shrunk(kPhotoShrink);
    }
    return 0;
}
