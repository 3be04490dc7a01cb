uniform sampler2D u_texture;
// The turn about the grey axis, times the opacity.
uniform mat3 u_hue;
uniform float u_alpha;
varying vec3 v_tint;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float alpha = texel.a * u_alpha;
    // A turned colour may leave the colour cube; a premultiplied one must not outshine its alpha.
    gl_FragColor = vec4(clamp(u_hue * (texel.rgb * v_tint), 0.0, alpha), alpha);
}
