// A grain has the colour of the spot of the text where it started.
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec2 v_texCoord;

void main() {
    if (clamp(v_texCoord, 0.0, 1.0) != v_texCoord) discard;
    gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(u_color.rgb * u_color.a, u_color.a);
}
