// The one vertex stage of all 2D drawing. No version line: each device puts
// its own in front, and VULKAN selects the Vulkan forms.

#ifdef VULKAN
layout(push_constant) uniform PushConstants {
    mat4 uTransform;
} pushConstants;
#define TRANSFORM pushConstants.uTransform
layout(location = 0) out vec2 vUV;
layout(location = 1) out vec4 vColor;
layout(location = 2) flat out vec2 vModeParam;
#else
uniform mat4 uTransform;
#define TRANSFORM uTransform
out vec2 vUV;
out vec4 vColor;
flat out vec2 vModeParam;
#endif

layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aModeParam;

void main() {
    vUV = aUV;
    vColor = aColor;
    vModeParam = aModeParam;
    gl_Position = TRANSFORM * vec4(aPos, 0.0, 1.0);
}
