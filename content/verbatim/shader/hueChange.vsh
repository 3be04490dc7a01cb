attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying vec3 v_tint;
varying vec2 v_texCoord;

void main() {
    gl_Position = u_modelViewProjection * a_position;
    // The opacity comes by the uniforms, so it is taken out of the premultiplied colour.
    v_tint = a_color.rgb / max(a_color.a, 0.001);
    v_texCoord = a_texCoord;
}
