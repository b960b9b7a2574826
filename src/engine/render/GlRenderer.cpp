// One frame: ground, opaque mesh batches, then particle renderers in their sort order, into the
// off-screen sRGB target with GL_FRAMEBUFFER_SRGB on (so blending happens in linear light), then
// a resolve and the present pass into the back buffer. Every draw call goes through DrawCall()
// so the counter reports what was really issued, not what was planned.
#include "engine/render/GlRenderer.h"

#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Entry u is looked up into Locations[u], which the draw code reads through the enumerators
// counted by UniformCount, so both must keep the same order. The array has a fixed size, so a
// forgotten entry would compile as a null pointer.
constexpr const char* UniformNames[GlRenderer::UniformCount] = {
    "uViewProjection", "uMaterialColor", "uSunDirection", "uSunColor", "uSkyAmbient", "uGroundAmbient",
    "uPointPositionRange", "uPointColor", "uCameraPosition", "uUnlit", "uShape", "uCameraRight", "uCameraUp",
    "uSoftEdge", "uLit", "uAdditive", "uGroundCenter", "uGroundExtent", "uGroundColor", "uAccentColor",
    "uTileSize", "uScene", "uVignette",
};

constexpr float GroundExtentMeters = 500.0f;

// Lights are given as sRGB colours but are scaled in linear light, so callers convert first and
// multiply by the intensity afterwards. The alpha of 1 only fills the vector and is dropped again.
glm::vec3 Linear(glm::vec3 srgb)
{
    return glm::vec3(SrgbToLinear(glm::vec4(srgb, 1.0f)));
}

} // namespace

std::unique_ptr<Renderer> CreateGlRenderer(Window& window, std::string& error)
{
    // Initialize calls OpenGL straight away, so a window without a context has to be turned away
    // before it.
    if (window.NativeGlContext() == nullptr) {
        error = "the window has no OpenGL context";
        return nullptr;
    }
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Initialize(error))
        return nullptr;
    return renderer;
}

bool GlRenderer::Initialize(std::string& error)
{
    // The position in _programs is the ProgramKind value, which UseProgram and Present rely on
    // when they index the array.
    for (std::size_t kind = 0; kind < _programs.size(); ++kind) {
        Program& program = _programs[kind];
        program.Id = GlShaders::Build(static_cast<GlShaders::ProgramKind>(kind), error);
        if (program.Id == 0)
            return false;
        // A uniform that a program does not use gets location -1, and OpenGL silently ignores
        // values set there. That lets UseProgram set the same list for every program it selects.
        for (int u = 0; u < UniformCount; ++u)
            program.Locations[u] = glGetUniformLocation(program.Id, UniformNames[u]);
    }
    // A square with sides of length 1 around the origin, shared by the ground and by all particles
    // that are not meshes. Its two triangles share the diagonal from corner 0 to corner 2.
    MeshData quad;
    const glm::vec3 facing(0.0f, 0.0f, -1.0f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
        quad.Vertices.push_back({glm::vec3(corner, 0.0f), facing, glm::vec4(1.0f)});
    quad.Indices = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &_quad.VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _quad.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.Vertices.size() * sizeof(MeshVertex)), quad.Vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_quad.IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quad.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.Indices.size() * sizeof(std::uint32_t)), quad.Indices.data(), GL_STATIC_DRAW);
    _quad.IndexCount = 6;

    // The ground is the same quad lying on XZ, scaled in the vertex shader.
    glGenVertexArrays(1, &_groundArray);
    glBindVertexArray(_groundArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quad.VertexBuffer);
    // The index buffer binding is stored in the vertex array, so it has to be made while
    // _groundArray is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quad.IndexBuffer);
    glEnableVertexAttribArray(0);
    // Only the position is read; the stride steps over the normal and colour. The null offset
    // requires the position to be the first member of MeshVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glBindVertexArray(0);
    // Holds no attributes. The present pass needs it because a core profile context refuses to
    // draw without a bound vertex array.
    glGenVertexArrays(1, &_emptyArray);
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    // OpenGL keeps an error flag until it is read, so this one test covers the buffer and array
    // calls above.
    if (glGetError() != GL_NO_ERROR) {
        error = "the OpenGL driver failed while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderer::DrawCall()
{
    ++_drawCalls;
}

void GlRenderer::UseProgram(GlShaders::ProgramKind kind, const Camera& camera, const glm::mat4& viewProjection)
{
    // DrawGround, DrawMeshes and DrawParticles take their uniform locations from _current, so each
    // must run right after the UseProgram call for its own program.
    _current = &_programs[static_cast<std::size_t>(kind)];
    const auto& at = _current->Locations;
    glUseProgram(_current->Id);
    glUniformMatrix4fv(at[ViewProjection], 1, GL_FALSE, glm::value_ptr(viewProjection));
    const DirectionalLight& sun = _world.Sun();
    glUniform3fv(at[SunDirection], 1, glm::value_ptr(glm::normalize(sun.Direction)));
    glUniform3fv(at[SunColor], 1, glm::value_ptr(Linear(sun.Color) * sun.Intensity));
    const AmbientLight& ambient = _world.Ambient();
    glUniform3fv(at[SkyAmbient], 1, glm::value_ptr(Linear(ambient.SkyColor) * ambient.Intensity));
    glUniform3fv(at[GroundAmbient], 1, glm::value_ptr(Linear(ambient.GroundColor) * ambient.Intensity));
    const PointLight& point = _world.Point();
    glUniform4f(at[PointPositionRange], point.Position.x, point.Position.y, point.Position.z, point.RangeMeters);
    // A disabled light is sent as black, so its contribution vanishes without a separate switch in
    // the shader.
    const glm::vec3 pointColor = point.Enabled ? Linear(point.Color) * point.Intensity : glm::vec3(0.0f);
    glUniform3fv(at[PointColor], 1, glm::value_ptr(pointColor));
    glUniform3fv(at[CameraPosition], 1, glm::value_ptr(camera.Position));
    glUniform3fv(at[CameraRight], 1, glm::value_ptr(Engine::CameraRight(camera)));
    glUniform3fv(at[CameraUp], 1, glm::value_ptr(Engine::CameraUp(camera)));
    // White is a neutral start; the mesh and particle passes replace it for each batch.
    glUniform4f(at[MaterialColor], 1.0f, 1.0f, 1.0f, 1.0f);
}

void GlRenderer::Render(const Camera& camera, glm::ivec2 viewportPixels)
{
    // Cleared before the early return, so a skipped frame reports empty statistics instead of
    // those of the previous one.
    _stats = {};
    _drawCalls = 0;
    if (viewportPixels.x <= 0 || viewportPixels.y <= 0 || !EnsureTargets(viewportPixels))
        return;
    // Fills _frame, which the passes below and CountFrame read, so it must come before them.
    _world.PrepareFrame(_frame);

    glBindFramebuffer(GL_FRAMEBUFFER, _targets.SceneFramebuffer);
    glViewport(0, 0, viewportPixels.x, viewportPixels.y);
    glEnable(GL_FRAMEBUFFER_SRGB);
    // With GL_FRAMEBUFFER_SRGB on, the clear colour is encoded to sRGB as well, so it has to be
    // given in linear light.
    const glm::vec4 clear = SrgbToLinear(_world.ClearColor());
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask; with writes off the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
    const glm::mat4 viewProjection = ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
    if (_frame.DrawGround) {
        UseProgram(GlShaders::ProgramKind::Ground, camera, viewProjection);
        DrawGround(camera);
    }
    UseProgram(GlShaders::ProgramKind::Mesh, camera, viewProjection);
    DrawMeshes();
    // Particles come last because blending needs the opaque scene beneath them, and the
    // hidden-only ones compare against its depth.
    UseProgram(GlShaders::ProgramKind::Particle, camera, viewProjection);
    DrawParticles(camera);
    Present();

    // CountFrame builds its numbers from the prepared frame, so the draw count is overwritten
    // afterwards. Ground, 3 mesh batches, 2 particle batches and the present pass give 1 + 3 + 2 +
    // 1 = 7.
    const std::uint32_t issued = _drawCalls;
    _stats = CountFrame(_frame);
    _stats.DrawCalls = issued;
}

void GlRenderer::DrawGround(const Camera& camera)
{
    const GroundDesc& ground = _world.Ground();
    const auto& at = _current->Locations;
    // The centre follows the camera on X and Z, so the viewer never gets nearer to the edge of the
    // ground.
    const glm::vec3 center(camera.Position.x, ground.Height, camera.Position.z);
    glUniform3fv(at[GroundCenter], 1, glm::value_ptr(center));
    glUniform1f(at[GroundExtent], GroundExtentMeters);
    glUniform4fv(at[GroundColor], 1, glm::value_ptr(SrgbToLinear(ground.Color)));
    glUniform4fv(at[AccentColor], 1, glm::value_ptr(SrgbToLinear(ground.AccentColor)));
    glUniform1f(at[TileSize], ground.TileSizeMeters);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_groundArray);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    DrawCall();
}

void GlRenderer::DrawMeshes()
{
    // The view mirrors the world (see Camera.cpp), so outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    const auto& at = _current->Locations;
    for (const MeshBatchView& batch : _frame.Meshes) {
        // Slots are created on first use: index 4 in a list of 2 grows it to 5. The reference is
        // taken after the resize, which may move the elements.
        if (_batches.size() <= batch.BatchIndex)
            _batches.resize(batch.BatchIndex + 1);
        GpuInstances& gpu = _batches[batch.BatchIndex];
        const GpuMesh& mesh = MeshGeometry(batch.MeshIndex);
        // A vertex array of 0 marks a slot not built yet. The mesh is bound only at that moment,
        // so a batch index must keep standing for the same mesh; only the instance data is
        // uploaded each frame.
        if (gpu.VertexArray == 0) {
            glGenBuffers(1, &gpu.Buffer);
            gpu.VertexArray = BuildInstanceArray(mesh, gpu.Buffer, false);
            gpu.IndexCount = mesh.IndexCount;
        }
        Upload(gpu, batch.Instances.data(), batch.Instances.size_bytes());
        glUniform4fv(at[MaterialColor], 1, glm::value_ptr(_world.MaterialColorLinear(batch.MaterialIndex)));
        glUniform1i(at[Unlit], _world.MaterialUnlit(batch.MaterialIndex) ? 1 : 0);
        glBindVertexArray(gpu.VertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.Instances.size()));
        DrawCall();
    }
}

void GlRenderer::DrawParticles(const Camera& camera)
{
    (void)camera;
    // Culling is off so that flat particles show from both sides. The hidden-only case below turns
    // it on again and relies on the face and winding set in DrawMeshes, which must therefore run
    // first.
    glDisable(GL_CULL_FACE);
    const auto& at = _current->Locations;
    for (const ParticleBatchView& batch : _frame.Particles) {
        const ParticleRendererDesc& desc = *batch.Desc;
        if (_particles.size() <= batch.Renderer.Index)
            _particles.resize(batch.Renderer.Index + 1);
        GpuInstances& gpu = _particles[batch.Renderer.Index];
        // A different generation means the index now belongs to another particle renderer, whose
        // shape may differ, so the old objects are dropped and rebuilt. A new slot takes the same
        // path: deleting name 0 does nothing. This relies on a live generation differing from the
        // one in a default GpuInstances.
        if (gpu.Generation != batch.Renderer.Generation) {
            glDeleteVertexArrays(1, &gpu.VertexArray);
            glDeleteBuffers(1, &gpu.Buffer);
            gpu = {};
            gpu.Generation = batch.Renderer.Generation;
            const GpuMesh& mesh = desc.Shape == ParticleShape::Mesh ? MeshGeometry(desc.Mesh.Index) : _quad;
            glGenBuffers(1, &gpu.Buffer);
            gpu.VertexArray = BuildInstanceArray(mesh, gpu.Buffer, true);
            gpu.IndexCount = mesh.IndexCount;
        }
        Upload(gpu, batch.Particles.data(), batch.Particles.size_bytes());
        const bool flat = desc.Shape != ParticleShape::Mesh;
        glUniform1i(at[Shape], desc.Shape == ParticleShape::Billboard ? 1 : 0);
        // Soft edges apply to flat shapes only; the setting is ignored for meshes.
        glUniform1i(at[SoftEdge], flat && desc.SoftEdge ? 1 : 0);
        glUniform1i(at[Lit], desc.Lit ? 1 : 0);
        glUniform1i(at[Additive], desc.Blend == ParticleBlend::Additive ? 1 : 0);
        // A null material handle falls back to the material at index 0.
        const std::uint32_t material = desc.Material.IsNull() ? 0 : desc.Material.Index;
        glUniform4fv(at[MaterialColor], 1, glm::value_ptr(_world.MaterialColorLinear(material)));
        if (desc.Blend == ParticleBlend::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            // Among blended particles only alpha ones may write depth, and only on request.
            // Additive ones never do, so they cannot hide each other.
            glDepthMask(desc.DepthWrite && desc.Blend == ParticleBlend::Alpha ? GL_TRUE : GL_FALSE);
            // Additive output is summed without being weighted by alpha. Alpha blending weights
            // the colour by it but uses a factor of one for the alpha channel itself, so coverage
            // builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            if (desc.Blend == ParticleBlend::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (desc.OnlyWhereHidden) {
            // A fragment passes only behind what is already drawn; back faces would pass
            // behind the front faces of the same mesh.
            glEnable(GL_CULL_FACE);
            glDepthFunc(GL_GREATER);
        }
        glBindVertexArray(gpu.VertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.Particles.size()));
        DrawCall();
        // Puts back what the other batches expect, since they set neither culling nor the depth
        // function themselves.
        if (desc.OnlyWhereHidden) {
            glDisable(GL_CULL_FACE);
            glDepthFunc(GL_LEQUAL);
        }
    }
    // The last batch may have left blending on or depth writes off. Present does not turn blending
    // off itself, so it depends on this reset.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Present()
{
    const glm::ivec2 size = _targets.Size;
    // The two framebuffers differ when the scene needs a resolve; otherwise it was already drawn
    // into the texture shown below. Source and target rectangles are equal because a multisample
    // resolve cannot scale.
    if (_targets.SceneFramebuffer != _targets.ResolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _targets.SceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _targets.ResolveFramebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // From here on the present shader's output reaches the back buffer without a further sRGB
    // conversion.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Program& present = _programs[static_cast<std::size_t>(GlShaders::ProgramKind::Present)];
    glUseProgram(present.Id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _targets.ResolveTexture);
    // The sampler is given the number of the texture unit, 0, matching GL_TEXTURE0 above.
    glUniform1i(present.Locations[Scene], 0);
    glUniform1f(present.Locations[Vignette], 0.18f);
    glBindVertexArray(_emptyArray);
    // Three vertices without any attributes: the vertex shader has to produce the positions
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    DrawCall();
    glBindVertexArray(0);
    glUseProgram(0);
    // Returns to OpenGL's default winding, which DrawMeshes had changed.
    glFrontFace(GL_CCW);
}

// Call it after Render and before the buffers are swapped, as the back buffer's content is
// undefined after a swap. Before any targets exist the image comes back empty.
RenderImage GlRenderer::ReadBackBuffer()
{
    RenderImage image;
    if (_targets.Size.x <= 0 || _targets.Size.y <= 0)
        return image;
    image.Width = _targets.Size.x;
    image.Height = _targets.Size.y;
    // The cast comes first so that the whole product is computed in std::size_t and not in int.
    image.Rgba.resize(static_cast<std::size_t>(image.Width) * image.Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // An alignment of 1 leaves no padding between rows, which the row size used for the flip
    // relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
    // GL rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < image.Height / 2; ++y) {
        std::uint8_t* top = image.Rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.Rgba.data() + static_cast<std::size_t>(image.Height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

} // namespace Engine
