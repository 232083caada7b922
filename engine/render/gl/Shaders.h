#pragma once
// GLSL ES 3.00 sources (desktop GLES3 and WebGL2 alike).
namespace engine::gl::shaders {

// Meshes: per-vertex position, normal, uv, colour; per-instance model matrix, colour, uv
// rectangle. Lit: soft wrapped diffuse, hemisphere ambient, glossy highlight, rim light.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Skinned meshes deformed in the vertex shader: per-vertex bone indices and weights (up to
// four), per-instance colour, and each instance's bone matrices read from a float texture
// (three texels, the matrix's top three rows, per bone). Drawn with MeshFragment.
extern const char* const SkinnedMeshVertex;
// Texels per row of the bone texture; the shader's literal 768 must match. A multiple of
// three, so a bone never wraps a row.
constexpr int BoneTexelsPerRow = 768;
// Soft round blobs written into destination alpha (max-blended), then one full-screen
// pass tints the colour by that alpha, so overlapping blobs never get darker than one.
extern const char* const BlobVertex;
extern const char* const BlobFragment;
extern const char* const CompositeVertex;
extern const char* const CompositeFragment;
// The 2D overlay: textured quads, rounded rectangles and distance-field text.
// Textures one draw can sample (the GLES 3.0 minimum of fragment units); the shader's
// uTextures[16] and its switch must match.
constexpr int CanvasTextureUnits = 16;
extern const char* const CanvasVertex;
extern const char* const CanvasFragment;

}  // namespace engine::gl::shaders
