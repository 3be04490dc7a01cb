// Paints every texel that isn't transparent in one flat colour. Red and blue run from 0 to 255.
uniform sampler2D u_texture;
uniform int u_color_red;
uniform int u_color_blue;
varying vec2 v_texCoord;

void main() {
    float covered = ceil(texture2D(u_texture, v_texCoord).a);
    gl_FragColor = vec4(float(u_color_red), 0.0, float(u_color_blue), 255.0) / 255.0 * covered;
}
