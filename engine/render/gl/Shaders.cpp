#include "engine/render/gl/Shaders.h"

namespace engine::gl::shaders {

// Places each instance with its own model matrix. Normals use the inverse transpose so they stay
// perpendicular under uneven scaling: stretching x by 2 halves the normal's x part. The matrix
// must be invertible, so no axis may be scaled to zero. iUVRect holds offset in xy and size in zw:
// (0.5, 0, 0.5, 1) maps u from 0..1 to 0.5..1.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUVRect;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = inverse(transpose(mat3(model))) * aNormal;
    vUV = aUV * iUVRect.zw + iUVRect.xy;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// Blends up to four bones per vertex. A bone takes three texels, the rows of a 3 x 4 matrix, which
// Bone turns into columns. Rows of 768 texels hold 256 whole bones, so none straddles two rows:
// bone 300 starts at texel 900, which is (132, 1). Instances follow one another: with uFirstBone
// 10 and 30 bones each, bone 5 of instance 2 is number 75. Adding 0.5 before truncation rounds the
// float index. No model matrix is applied, so the bone matrices must lead straight to world space.
const char* const SkinnedMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 8) in vec4 iColor;
layout(location = 10) in vec4 aBoneIndex;
layout(location = 11) in vec4 aBoneWeight;
uniform mat4 uViewProjection;
uniform highp sampler2D uBones;
uniform int uFirstBone;
uniform int uBonesPerInstance;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
mat4 Bone(int i) {
    int t = (uFirstBone + gl_InstanceID * uBonesPerInstance + i) * 3;
    ivec2 p = ivec2(t % 768, t / 768);
    vec4 r0 = texelFetch(uBones, p, 0);
    vec4 r1 = texelFetch(uBones, p + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(uBones, p + ivec2(2, 0), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
    vec3 p = vec3(0.0);
    vec3 n = vec3(0.0);
    for (int k = 0; k < 4; ++k) {
        float w = aBoneWeight[k];
        int b = int(aBoneIndex[k] + 0.5);
        if (w == 0.0 || b >= uBonesPerInstance) continue;
        mat4 m = Bone(b);
        p += w * (m * vec4(aPosition, 1.0)).xyz;
        n += w * (inverse(transpose(mat3(m))) * aNormal);
    }
    vWorldPos = p;
    vNormal = n;
    vUV = aUV;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Unlit surfaces return texture times colour at once. For lit ones, uLightDir points the way the
// light travels and, like uHemisphereAxis, must have unit length, as neither is normalised here.
// Back faces flip the normal so both sides are lit. Wrapped diffuse reaches zero at a dot product
// of -0.4, not 0, and gives about 0.29 at a right angle. The highlight exponent runs from 8 at
// gloss 0 to 512 at gloss 1, and its strength is also scaled by gloss, so gloss 0 shows none.
// Lighting leaves alpha alone.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uHemisphereAxis;
uniform float uGloss;
uniform float uRim;
uniform int uLit;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUV) * vColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 l = -uLightDir;
    // Wrapped diffuse keeps the dark side soft, as painted toys look.
    float wrap = clamp((dot(n, l) + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * dot(n, uHemisphereAxis));
    vec3 color = base.rgb * (ambient * 0.72 + uLightColor * wrap * 0.55);
    // Glossy highlight: tighter and brighter as the gloss rises.
    vec3 h = normalize(l + v);
    float power = exp2(3.0 + 6.0 * uGloss);
    float specular = pow(max(dot(n, h), 0.0), power) * uGloss * 0.85;
    color += uLightColor * specular;
    // Rim light: a soft bright edge, tinted by the surface.
    float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.5);
    color += mix(vec3(1.0), base.rgb, 0.4) * fresnel * uRim * 0.55;
    fragColor = vec4(color, base.a);
}
)";

// Doubling the position makes a quad spanning -0.5 to 0.5 cover -1 to 1, the range in which
// BlobFragment measures distance. Only the alpha of the instance colour is used.
const char* const BlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vAlpha;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vLocal = aPosition.xy * 2.0;
    vAlpha = iColor.a;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Alpha fades smoothly from vAlpha at the centre through half at distance 0.5 to zero at 1, so the
// quad's corners, at about 1.41, stay invisible. With uIntoAlpha set to 1 the colour is black and
// only alpha carries the shape; otherwise uTint gives the colour and its own alpha is ignored.
const char* const BlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
uniform vec4 uTint;
uniform int uIntoAlpha;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = (1.0 - smoothstep(0.0, 1.0, d)) * vAlpha;
    fragColor = uIntoAlpha == 1 ? vec4(0.0, 0.0, 0.0, a) : vec4(uTint.rgb, a);
}
)";

// Needs no vertex buffer: drawing three vertices yields corners (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole viewport without a diagonal seam.
const char* const CompositeVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output alpha is fixed at 1 and uTint.a is not read, so any fading has to come from the blend
// state.
const char* const CompositeFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(uTint.rgb, 1.0); }
)";

const char* const CanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in vec4 aClip;
layout(location = 7) in float aSlot;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
out vec4 vColor2;
flat out vec4 vClip;
flat out int vSlot;
void main() {
    vUV = aUV;
    vClip = aClip;
    vSlot = int(aSlot + 0.5);
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vColor2 = aColor2;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Modes in vParams.y: 0 textured quad, 1 rounded rectangle (radius in vParams.x, local
// position and half size in vShape; with vParams.w > 0 a radial sweep of vParams.z from
// origin w - 1, counter-clockwise when w > 4), 2 distance-field text (outline threshold in
// vParams.x). Each quad names its texture unit (vSlot, one of CanvasTextureUnits) and its clip
// box in framebuffer pixels (x0, y0, x1, y1, rows from the bottom, as a scissor box), so one
// draw covers quads of several textures and clips.
const char* const CanvasFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
in vec4 vColor2;
flat in vec4 vClip;
flat in int vSlot;
uniform sampler2D uTextures[16];
out vec4 fragColor;
// Sampler arrays take constant indices only. The slot is the same across a primitive, so
// every texel fetch of a fragment's 2x2 block takes the same branch.
vec4 Texel(vec2 uv) {
    switch (vSlot) {
    case 0: return texture(uTextures[0], uv);
    case 1: return texture(uTextures[1], uv);
    case 2: return texture(uTextures[2], uv);
    case 3: return texture(uTextures[3], uv);
    case 4: return texture(uTextures[4], uv);
    case 5: return texture(uTextures[5], uv);
    case 6: return texture(uTextures[6], uv);
    case 7: return texture(uTextures[7], uv);
    case 8: return texture(uTextures[8], uv);
    case 9: return texture(uTextures[9], uv);
    case 10: return texture(uTextures[10], uv);
    case 11: return texture(uTextures[11], uv);
    case 12: return texture(uTextures[12], uv);
    case 13: return texture(uTextures[13], uv);
    case 14: return texture(uTextures[14], uv);
    default: return texture(uTextures[15], uv);
    }
}
void Shade() {
    float mode = vParams.y;
    if (mode < 0.5) {
        fragColor = Texel(vUV) * vColor;
    } else if (mode < 1.5) {
        float r = vParams.x;
        vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
        if (vParams.w > 0.5) {
            // Screen y points down, so atan's angle grows clockwise as seen.
            float code = vParams.w - 1.0;
            bool ccw = code > 3.5;
            float origin = mod(code, 4.0);
            float start = origin < 0.5 ? 1.5707963 : origin < 1.5 ? 0.0 : origin < 2.5 ? -1.5707963 : 3.1415927;
            float a = atan(vShape.y, vShape.x);
            float t = mod(ccw ? start - a : a - start, 6.2831853) / 6.2831853;
            if (t > vParams.z) coverage = 0.0;
        }
        vec4 c = Texel(vUV) * vColor;
        fragColor = vec4(c.rgb, c.a * coverage);
    } else {
        float s = Texel(vUV).a;
        float w = max(fwidth(s) * 0.7, 1e-4);
        float fill = smoothstep(0.5 - w, 0.5 + w, s);
        float o = vParams.x;
        if (o > 0.0) {
            float edge = smoothstep(0.5 - o - w, 0.5 - o + w, s);
            vec4 c = mix(vColor2, vColor, fill);
            fragColor = vec4(c.rgb, c.a * edge);
        } else {
            fragColor = vec4(vColor.rgb, vColor.a * fill);
        }
    }
}
void main() {
    Shade();
    // The clip test comes last: derivatives above need every fragment of the block.
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x >= vClip.z ||
        gl_FragCoord.y >= vClip.w)
        discard;
}
)";

}  // namespace engine::gl::shaders
