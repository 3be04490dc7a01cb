// One point sprite for each grain; positions arrive in metres.
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
uniform float u_ratio;
uniform float u_pointSize;
varying vec2 v_texCoord;

void main() {
    v_texCoord = a_texCoord;
    gl_PointSize = u_pointSize;
    gl_Position = u_modelViewProjection * vec4(a_position.xy * u_ratio, 0.0, 1.0);
}
