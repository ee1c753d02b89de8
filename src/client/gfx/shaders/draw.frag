// The one fragment stage of all 2D drawing; a vertex's mode picks what it
// draws: 0 textured, 1 an antialiased disc or ring, 2 an additive glow, 3 an
// antialiased line. The output is premultiplied (blending: ONE,
// ONE_MINUS_SRC_ALPHA), so a glow's alpha of 0 adds light over whatever lies
// below. No version line: each device puts its own in front, and VULKAN
// selects the Vulkan forms.

#ifdef VULKAN
layout(set = 0, binding = 0) uniform sampler2D uTexture;
layout(location = 0) in vec2 vUV;
layout(location = 1) in vec4 vColor;
layout(location = 2) flat in vec2 vModeParam;
layout(location = 0) out vec4 outColor;
#else
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
flat in vec2 vModeParam;
out vec4 outColor;
#endif

void main() {
    // The texture fetch and the derivatives come before the choice of mode,
    // in uniform control flow, where their results are defined.
    vec4 texel = texture(uTexture, vUV);
    float d = length(vUV);
    float wd = max(fwidth(d), 0.0001);
    float across = abs(vUV.y);
    float wa = max(fwidth(vUV.y), 0.0001);
    int mode = int(vModeParam.x + 0.5);
    float p = vModeParam.y;

    if (mode == 0) {
        vec4 c = texel * vColor;
        outColor = vec4(c.rgb * c.a, c.a);
    } else if (mode == 1) {
        float outer = 1.0 - smoothstep(1.0 - wd, 1.0, d);
        float inner = p > 0.0 ? smoothstep(p - wd, p, d) : 1.0;
        float a = vColor.a * outer * inner;
        outColor = vec4(vColor.rgb * a, a);
    } else if (mode == 2) {
        float f = pow(clamp(1.0 - d, 0.0, 1.0), max(p, 0.01));
        outColor = vec4(vColor.rgb * vColor.a * f, 0.0);
    } else {
        float cover = 1.0 - smoothstep(1.0 - 1.5 * wa, 1.0, across);
        float a = vColor.a * cover;
        outColor = vec4(vColor.rgb * a, a);
    }
}
