/*
 * Declares the shader sources that the effect classes compile. The definitions must see these
 * `extern` lines, because a constant at namespace scope is otherwise private to its own source
 * file and the effects would fail to link.
 */
#pragma once

/// The effects' fragment shaders. Each pairs with the engine's sprite vertex shader.
namespace tavvy {

extern const char* const kxshader_sprite_mosaic_frag;
extern const char* const kxshader_sprite_blur_frag;
extern const char* const kxshader_sprite_blurquick_frag;
extern const char* const kxshader_sprite_gray_frag;
extern const char* const kxshader_sprite_color_hsl_frag;
extern const char* const kxshader_sprite_overlay_frag;
extern const char* const kxshader_sprite_multiply_frag;
extern const char* const kxshader_sprite_screen_frag;
extern const char* const kxshader_sprite_color_frag;
extern const char* const kxshader_sprite_luminosity_frag;
extern const char* const kxshader_sprite_saturation_frag;
extern const char* const kxshader_sprite_hue_frag;

}  // namespace tavvy
