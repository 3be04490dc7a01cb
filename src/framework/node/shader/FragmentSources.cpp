/*
 * Builds the effects' fragment shaders as string literals. The macros hold the shared pieces: the
 * sprite's inputs, the HSL conversions, and a main function that blends by a given expression. The
 * blend modes are put together from these alone, while the other effects add a main function of
 * their own. The order of the pieces matters, because GLSL needs a name declared before its use.
 */
#include "framework/node/shader/FragmentSources.h"

// Only the preprocessor can join shared pieces of source into one literal.

#define SPRITE_INPUTS            \
    "varying vec4 v_color;\n"    \
    "varying vec2 v_texCoord;\n" \
    "uniform sampler2D u_texture;\n"

/// Hue, saturation and lightness each run from 0 to 1.
#define HSL_CONVERSIONS                                                          \
    "vec3 toHsl(vec3 c) {\n"                                                     \
    "    float high = max(c.r, max(c.g, c.b));\n"                                \
    "    float low = min(c.r, min(c.g, c.b));\n"                                 \
    "    float range = high - low;\n"                                            \
    "    float lightness = (high + low) / 2.0;\n"                                \
    "    if (range == 0.0) return vec3(0.0, 0.0, lightness);\n"                  \
    "    float sixths = high == c.r ? (c.g - c.b) / range\n"                     \
    "                 : high == c.g ? (c.b - c.r) / range + 2.0\n"               \
    "                               : (c.r - c.g) / range + 4.0;\n"              \
    "    float saturation = range / (1.0 - abs(high + low - 1.0));\n"            \
    "    return vec3(fract(sixths / 6.0), saturation, lightness);\n"             \
    "}\n"                                                                        \
    "vec3 toRgb(vec3 hsl) {\n"                                                   \
    "    vec3 sixths = fract(hsl.x + vec3(1.0, 0.0, -1.0) / 3.0) * 6.0;\n"       \
    "    vec3 pure = clamp(min(sixths, 4.0 - sixths), 0.0, 1.0);\n"              \
    "    return hsl.z + hsl.y * min(hsl.z, 1.0 - hsl.z) * (2.0 * pure - 1.0);\n" \
    "}\n"

/// A blend of the texel `t` with the mask's texel `m`.
#define MASK_BLEND(result)                             \
    "uniform sampler2D u_mask;\n"                      \
    "void main() {\n"                                  \
    "    vec4 t = texture2D(u_texture, v_texCoord);\n" \
    "    vec4 m = texture2D(u_mask, v_texCoord);\n"    \
    "    gl_FragColor = v_color * (" result            \
    ");\n"                                             \
    "}\n"

// The precision line stands first, because the float declarations after it take their precision
// from it.
#define CHANNEL_BLEND(result) "precision lowp float;\n" SPRITE_INPUTS MASK_BLEND(result)

/// `taken` marks with 1 which of hue, saturation and lightness come from the mask.
#define HSL_BLEND(taken)                      \
    SPRITE_INPUTS HSL_CONVERSIONS MASK_BLEND( \
        "m.a == 0.0 || t.a == 0.0 ? t : vec4(toRgb(mix(toHsl(t.rgb), toHsl(m.rgb), vec3(" taken "))), t.a)")

namespace tavvy {

// Alpha is multiplied too. A channel of 0.8 with a mask of 0.5 gives 0.4.
const char* const kxshader_sprite_multiply_frag = CHANNEL_BLEND("t * m");
// A channel of 0.8 with a mask of 0.5 gives 1 - 0.2 * 0.5 = 0.9. A black mask changes nothing.
const char* const kxshader_sprite_screen_frag = CHANNEL_BLEND("vec4(1.0 - (1.0 - t.rgb) * (1.0 - m.rgb), t.a)");
// `step` picks the multiplied form below 0.5 and the screened one from there on. At 0.5 both give
// the mask's value, so there is no jump between them.
const char* const kxshader_sprite_overlay_frag =
    CHANNEL_BLEND("vec4(mix(2.0 * t.rgb * m.rgb, 1.0 - 2.0 * (1.0 - t.rgb) * (1.0 - m.rgb), step(0.5, t.rgb)), t.a)");

// In toHsl, (0.2, 0.4, 0.6) gets the hue (4 - 0.5) / 6 = 0.583, the saturation 0.4 / 0.8 = 0.5 and
// the lightness 0.4. Greys get hue 0, so an opaque grey mask turns a coloured texel red.
const char* const kxshader_sprite_hue_frag = HSL_BLEND("1, 0, 0");
const char* const kxshader_sprite_saturation_frag = HSL_BLEND("0, 1, 0");
const char* const kxshader_sprite_luminosity_frag = HSL_BLEND("0, 0, 1");
const char* const kxshader_sprite_color_frag = HSL_BLEND("1, 1, 0");

// Pure red as c_mask has lightness 0.5, so a texel of lightness 0.6 comes out at 0.3; an l_scale
// of 2 brings it back to 0.6.
const char* const kxshader_sprite_color_hsl_frag = SPRITE_INPUTS HSL_CONVERSIONS R"(
uniform vec3 c_mask;
uniform float s_scale;
uniform float l_scale;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 own = toHsl(texel.rgb);
    vec3 dyed = toHsl(c_mask) * vec3(1.0, own.y * s_scale, own.z * l_scale);
    gl_FragColor = v_color * vec4(toRgb(dyed), texel.a);
})";

// The weights add up to 1, so white stays white, while pure green becomes 0.587. The node's colour
// is applied first and so affects only the brightness.
const char* const kxshader_sprite_gray_frag = SPRITE_INPUTS R"(
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
})";

// Radius 5 with a step of 5/3 samples at -10/3, -5/3, 0, 5/3 and 10/3 on each axis, 25 points in
// all. Points at the radius itself would weigh 0. The early return is needed because a step of 0
// would never end the loops.
const char* const kxshader_sprite_blur_frag = SPRITE_INPUTS R"(
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleStep;

void main() {
    if (sampleStep <= 0.0) {
        gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
        return;
    }
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (float x = sampleStep - blurRadius; x < blurRadius; x += sampleStep) {
        for (float y = sampleStep - blurRadius; y < blurRadius; y += sampleStep) {
            float weight = (blurRadius - abs(x)) * (blurRadius - abs(y));
            sum += weight * texture2D(u_texture, v_texCoord + vec2(x, y) * resolution);
            weights += weight;
        }
    }
    gl_FragColor = v_color * sum / weights;
})";

// The weights 1, 2, 3, 2, 1 add up to 9, hence a division by 9 for each row and another for the
// sum of rows. They keep the ratio of the adjustable blur's 5/3, 10/3 and 5.
const char* const kxshader_sprite_blurquick_frag = SPRITE_INPUTS R"(
uniform vec2 resolution;

const float kStep = 5.0 / 3.0;

vec4 tap(float x, float y) { return texture2D(u_texture, v_texCoord + vec2(x, y) * kStep * resolution); }

vec4 row(float y) { return (tap(-2.0, y) + 2.0 * tap(-1.0, y) + 3.0 * tap(0.0, y) + 2.0 * tap(1.0, y) + tap(2.0, y)) / 9.0; }

void main() {
    gl_FragColor = v_color * (row(-2.0) + 2.0 * row(-1.0) + 3.0 * row(0.0) + 2.0 * row(1.0) + row(2.0)) / 9.0;
})";

// Here `resolution` is the texture's size, not that of one texel as in the blurs. A block side of
// 12 reads 144 texels for each fragment, so the cost grows with the square of `mosaic`.
const char* const kxshader_sprite_mosaic_frag = SPRITE_INPUTS R"(
uniform vec2 resolution;
uniform float mosaic;

void main() {
    vec2 intoBlock = mod(gl_FragCoord.xy, mosaic);
    // A picture's rows run down, the surface's up.
    vec2 pixel = vec2(1.0, -1.0) / resolution;
    vec4 sum = vec4(0.0);
    for (float x = 0.0; x < mosaic; x += 1.0) {
        for (float y = 0.0; y < mosaic; y += 1.0) {
            sum += texture2D(u_texture, v_texCoord - (intoBlock + vec2(x, y)) * pixel);
        }
    }
    gl_FragColor = sum / (mosaic * mosaic);
})";

}  // namespace tavvy
