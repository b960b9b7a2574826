// All scene programs shade in linear light with the same soft model: hemispheric ambient (sky
// above, warm ground bounce below), a wrapped sun term so shadowed sides do not go black, one
// point light with a smooth range cut-off and a faint highlight. The sRGB framebuffer encodes
// on write; the present pass re-encodes by hand because the window's own framebuffer may not
// be sRGB-capable on every driver.
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <fmt/format.h>

#include <array>

namespace Engine::GlShaders {

namespace {

// Holds the GLSL text of the renderer's programs and turns a ProgramKind into a linked GL program.
// Build picks a vertex and fragment pair from Programs, has Compile assemble and compile each
// stage, then links them; either step reports failure as 0 with a message in error. Stages meet by
// name, so each fragment input must match a vertex output in name and type. Nothing is cached
// here: each successful call creates a new program that the caller must delete.
constexpr const char* Version = "#version 330 core\n";

constexpr const char* Lighting = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec4 uPointPositionRange;
uniform vec3 uPointColor;
uniform vec3 uCameraPosition;

vec3 Shade(vec3 albedo, vec3 normal, vec3 worldPosition)
{
    vec3 n = normalize(normal);
    vec3 l = -uSunDirection;
    float diffuse = max((dot(n, l) + 0.3) / 1.3, 0.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * diffuse;
    vec3 toPoint = uPointPositionRange.xyz - worldPosition;
    float distance = length(toPoint);
    float reach = clamp(1.0 - pow(distance / uPointPositionRange.w, 2.0), 0.0, 1.0);
    float facing = max(dot(n, toPoint / max(distance, 1e-4)), 0.0) * 0.8 + 0.2;
    light += uPointColor * reach * reach * facing;
    vec3 h = normalize(l + normalize(uCameraPosition - worldPosition));
    float highlight = pow(max(dot(n, h), 0.0), 40.0) * 0.08 * diffuse;
    return albedo * light + uSunColor * highlight;
}
)";

// iWorld fills locations 3 to 6, which is why the tint sits at 7, as in BuildInstanceArray. The
// inverse transpose keeps normals perpendicular under uneven scaling and needs a matrix that can
// be inverted, so no axis may be scaled to zero. The fragment stage normalizes the result.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iWorld;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProjection;
uniform vec4 uMaterialColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main()
{
    vec4 world = iWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iWorld))) * aNormal;
    vColor = aColor * uMaterialColor * iTint;
    gl_Position = uViewProjection * world;
}
)";

// Alpha is written as 1, so the alpha of vertex, material and tint has no effect on meshes.
constexpr const char* MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uUnlit;
out vec4 oColor;
void main()
{
    vec3 rgb = uUnlit == 1 ? vColor.rgb : Shade(vColor.rgb, vNormal, vWorld);
    oColor = vec4(rgb, 1.0);
}
)";

// With uShape 1 the particle is spanned by the camera's right and up vectors and only the Z
// rotation counts; otherwise the mesh is scaled, then turned by all three angles. Normals are
// divided by the size, the inverse of the scaling, with a floor that avoids dividing by zero. Only
// the instance colour is converted from sRGB; material and vertex colours are multiplied in as
// they are. vUv runs from 0 to 1 for positions from -0.5 to 0.5.
constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec3 iRotation;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec3 iSize;
uniform mat4 uViewProjection;
uniform vec4 uMaterialColor;
uniform int uShape;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;

// Rotation about Z, then X, then Y (world axes), angles in degrees.
mat3 Euler(vec3 degrees)
{
    vec3 r = radians(degrees);
    vec3 c = cos(r);
    vec3 s = sin(r);
    mat3 x = mat3(1.0, 0.0, 0.0, 0.0, c.x, s.x, 0.0, -s.x, c.x);
    mat3 y = mat3(c.y, 0.0, -s.y, 0.0, 1.0, 0.0, s.y, 0.0, c.y);
    mat3 z = mat3(c.z, s.z, 0.0, -s.z, c.z, 0.0, 0.0, 0.0, 1.0);
    return y * x * z;
}

vec3 SrgbToLinear(vec3 c)
{
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

void main()
{
    vec3 local = aPosition * iSize;
    vec3 world;
    vec3 normal;
    if (uShape == 1) {
        float a = radians(iRotation.z);
        vec2 spun = vec2(local.x * cos(a) - local.y * sin(a), local.x * sin(a) + local.y * cos(a));
        world = iPosition + uCameraRight * spun.x + uCameraUp * spun.y;
        normal = cross(uCameraRight, uCameraUp);
    } else {
        mat3 rotation = Euler(iRotation);
        world = iPosition + rotation * local;
        normal = rotation * (aNormal / max(iSize, vec3(1e-4)));
    }
    vUv = aPosition.xy + 0.5;
    vWorld = world;
    vNormal = normal;
    vColor = vec4(SrgbToLinear(iColor.rgb), iColor.a) * uMaterialColor * aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The soft edge measures 0 at the centre and 1 at the middle of each side: alpha is untouched up
// to 0.3, halved at 0.65 and zero from 1, so the corners disappear. Nearly transparent fragments
// are discarded and so write neither colour nor depth. Additive output has its colour already
// multiplied by alpha, the other kind has not.
constexpr const char* ParticleFragment = R"(
in vec2 vUv;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uSoftEdge;
uniform int uLit;
uniform int uAdditive;
out vec4 oColor;
void main()
{
    vec4 color = vColor;
    if (uSoftEdge == 1)
        color.a *= 1.0 - smoothstep(0.3, 1.0, length(vUv - 0.5) * 2.0);
    if (color.a <= 0.002)
        discard;
    vec3 rgb = uLit == 1 ? Shade(color.rgb, vNormal, vWorld) : color.rgb;
    oColor = uAdditive == 1 ? vec4(rgb * color.a, color.a) : vec4(rgb, color.a);
}
)";

// The quad's x and y become world x and z at the height of uGroundCenter. The factor 2 makes the
// extent a half-width: a corner at 0.5 with an extent of 50 lands 50 units from the centre.
constexpr const char* GroundVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uGroundCenter;
uniform float uGroundExtent;
out vec3 vWorld;
void main()
{
    vWorld = uGroundCenter + vec3(aPosition.x, 0.0, aPosition.y) * 2.0 * uGroundExtent;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Tiles of slightly varied tone with soft seams, over large patches that mix in the accent
// colour, so that movement reads clearly without the pattern drawing the eye; faint tufts and
// bare specks break up the flat tiles up close.
constexpr const char* GroundFragment = R"(
in vec3 vWorld;
uniform vec4 uGroundColor;
uniform vec4 uAccentColor;
uniform float uTileSize;
out vec4 oColor;

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main()
{
    vec2 p = vWorld.xz / uTileSize;
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 width = max(fwidth(p), vec2(1e-4));
    vec2 edge = min(f, 1.0 - f) / width;
    float seam = clamp(min(edge.x, edge.y) / 1.5, 0.0, 1.0);
    float patches = Noise(vWorld.xz * 0.06) * 0.65 + Noise(vWorld.xz * 0.23) * 0.35;
    vec3 base = mix(uGroundColor.rgb, uAccentColor.rgb, smoothstep(0.35, 0.75, patches));
    float tone = 0.92 + 0.12 * Hash(cell);
    // Sparse tufts and bare specks a few centimetres across, faint enough that nothing on
    // the ground is ever mistaken for one, and faded out where they would shimmer.
    vec2 q = vWorld.xz * 2.5;
    vec2 speckCell = floor(q);
    float speck = Hash(speckCell + 17.0);
    float near = 1.0 - smoothstep(0.35, 0.9, max(fwidth(q).x, fwidth(q).y));
    float dot = 1.0 - smoothstep(0.12, 0.3, length(fract(q) - 0.5 - 0.25 * (vec2(Hash(speckCell), Hash(speckCell + 5.0)) - 0.5)));
    float tuft = step(0.93, speck) * dot * near;
    float bare = step(speck, 0.05) * dot * near;
    vec3 albedo = base * tone * mix(0.84, 1.0, seam);
    albedo = mix(albedo, albedo * vec3(0.78, 0.9, 0.7), tuft * 0.8);
    albedo = mix(albedo, albedo * vec3(1.12, 1.08, 1.0), bare * 0.7);
    oColor = vec4(Shade(albedo, vec3(0.0, 1.0, 0.0), vWorld), 1.0);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give p of (0,0), (2,0) and (0,2), hence clip positions
// (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole screen, and vUv runs from 0 to 1
// across the visible part.
constexpr const char* PresentVertex = R"(
out vec2 vUv;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sampling the sRGB scene texture yields linear values, so the vignette works on linear light
// before the encoding. Darkening starts at a distance of 0.35; a corner lies at about 0.78 and
// gets some 95 percent of uVignette, so 0.2 leaves roughly 0.81 of the colour there.
constexpr const char* PresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uVignette;
out vec4 oColor;
void main()
{
    vec3 c = texture(uScene, vUv).rgb;
    float d = length((vUv - 0.5) * vec2(1.2, 1.0));
    c *= mix(1.0, 1.0 - uVignette, smoothstep(0.35, 0.85, d));
    c = clamp(c, 0.0, 1.0);
    vec3 encoded = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
    oColor = vec4(encoded, 1.0);
}
)";

// Lit decides whether the fragment stage gets the Lighting text, and must be true for a fragment
// body that calls Shade.
struct Sources {
    const char* Vertex;
    const char* Fragment;
    bool Lit;
};

// Indexed by ProgramKind, so the rows must keep the order Mesh, Particle, Ground, Present. A new
// kind without a row would leave null source pointers.
constexpr std::array<Sources, static_cast<std::size_t>(ProgramKind::Count)> Programs{{
    {MeshVertex, MeshFragment, true},
    {ParticleVertex, ParticleFragment, true},
    {GroundVertex, GroundFragment, true},
    {PresentVertex, PresentFragment, false},
}};

GLuint Compile(GLenum stage, const char* body, bool lit, std::string& error)
{
    // GL joins the parts into one source. The version directive has to come first, and Lighting
    // must precede the body because Shade has to be declared before it is called.
    const char* parts[] = {Version, lit && stage == GL_FRAGMENT_SHADER ? Lighting : "", body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // A longer log is cut to fit and still ends in a terminator.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = fmt::format("a {} shader did not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::uint32_t Build(ProgramKind kind, std::string& error)
{
    const Sources& sources = Programs[static_cast<std::size_t>(kind)];
    const GLuint vertex = Compile(GL_VERTEX_SHADER, sources.Vertex, sources.Lit, error);
    // The fragment stage is skipped once the vertex stage has failed, so error keeps the first
    // message.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, sources.Fragment, sources.Lit, error) : 0;
    // A zero here covers failure of either stage. If the vertex shader itself failed, its name is
    // 0 and the delete is ignored.
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and live on until the program goes, so
    // deleting the program later frees everything.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    error = fmt::format("a shader program did not link: {}", log);
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine::GlShaders
