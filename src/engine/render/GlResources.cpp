// GPU resources of the OpenGL renderer, all made lazily on first use: mesh buffers by mesh
// index, one instance buffer and vertex array per batch or particle renderer, and the scene
// targets, rebuilt when the window size changes. Instance buffers grow by half again when too
// small and are orphaned before each upload so the driver never stalls on a buffer in flight.
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

// Creates, fills and frees the GL objects the renderer draws with. MeshGeometry puts a mesh on the
// GPU, BuildInstanceArray ties its buffers and one instance buffer together in a vertex array, and
// Upload refills that instance buffer under the same name, so the array stays valid. EnsureTargets
// is the entry to the framebuffers and drives BuildTargets and FreeTargets, which share _targets.
// Attribute locations 0 to 2 carry the mesh vertex and 3 upwards the instance; they must agree
// with the layout locations in the shaders.
void VertexAttributes()
{
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, Color)));
}

// Reads from whichever buffer is bound to GL_ARRAY_BUFFER at the time of the call and records that
// in the bound vertex array. The divisor of 1 advances the attribute once per instance instead of
// once per vertex.
void InstanceAttribute(GLuint location, GLint size, GLenum type, GLboolean normalized, GLsizei stride, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
}

} // namespace

// Needs the GL context to be current still. The glDelete calls ignore the name 0, so objects that
// were not created need no check.
GlRenderer::~GlRenderer()
{
    FreeTargets();
    for (const GpuMesh& mesh : _meshes) {
        glDeleteBuffers(1, &mesh.VertexBuffer);
        glDeleteBuffers(1, &mesh.IndexBuffer);
    }
    for (auto* list : {&_batches, &_particles}) {
        for (const GpuInstances& gpu : *list) {
            glDeleteVertexArrays(1, &gpu.VertexArray);
            glDeleteBuffers(1, &gpu.Buffer);
        }
    }
    glDeleteBuffers(1, &_quad.VertexBuffer);
    glDeleteBuffers(1, &_quad.IndexBuffer);
    glDeleteVertexArrays(1, &_groundArray);
    glDeleteVertexArrays(1, &_emptyArray);
    for (const Program& program : _programs)
        glDeleteProgram(program.Id);
}

// Uploads every mesh up to meshIndex, not just the one asked for, so that positions in _meshes
// match the world's mesh indices: with 2 loaded, asking for index 4 uploads 2, 3 and 4. The
// returned reference lasts only until a later call grows the vector.
const GlRenderer::GpuMesh& GlRenderer::MeshGeometry(std::uint32_t meshIndex)
{
    // The element buffer binding belongs to the bound vertex array: unbind it before uploading.
    if (_meshes.size() <= meshIndex)
        glBindVertexArray(0);
    while (_meshes.size() <= meshIndex) {
        const MeshData& data = _world.MeshAt(static_cast<std::uint32_t>(_meshes.size()));
        GpuMesh mesh;
        glGenBuffers(1, &mesh.VertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)), data.Vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.IndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)), data.Indices.data(), GL_STATIC_DRAW);
        mesh.IndexCount = static_cast<int>(data.Indices.size());
        _meshes.push_back(mesh);
    }
    return _meshes[meshIndex];
}

std::uint32_t GlRenderer::BuildInstanceArray(const GpuMesh& mesh, std::uint32_t buffer, bool particles)
{
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer);
    VertexAttributes();
    // The attribute pointers set above keep the mesh's vertex buffer; switching the binding now
    // affects only the instance attributes that follow.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (particles) {
        const GLsizei stride = sizeof(Particle);
        InstanceAttribute(3, 3, GL_FLOAT, GL_FALSE, stride, offsetof(Particle, Position));
        InstanceAttribute(4, 3, GL_FLOAT, GL_FALSE, stride, offsetof(Particle, RotationDegrees));
        // Four normalized bytes reach the shader as floats from 0 to 1, so 255 arrives as 1.0.
        InstanceAttribute(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(Particle, Color));
        InstanceAttribute(6, 3, GL_FLOAT, GL_FALSE, stride, offsetof(Particle, Size));
    } else {
        const GLsizei stride = sizeof(InstanceData);
        // A mat4 attribute takes four consecutive locations, one per column: column 2 goes to
        // location 5 at 32 bytes past the start of World. The tint therefore starts at 7.
        for (GLuint column = 0; column < 4; ++column)
            InstanceAttribute(3 + column, 4, GL_FLOAT, GL_FALSE, stride, offsetof(InstanceData, World) + column * sizeof(glm::vec4));
        InstanceAttribute(7, 4, GL_FLOAT, GL_FALSE, stride, offsetof(InstanceData, Tint));
    }
    // Unbinding keeps later element buffer bindings from being recorded in this array.
    glBindVertexArray(0);
    return array;
}

// Capacity only grows: a first upload of 1000 bytes reserves 1500, a later 1200 fits, and 1600
// raises it to 2400. Only the first bytes hold valid data afterwards, so a draw must not read more
// instances than were uploaded.
void GlRenderer::Upload(GpuInstances& gpu, const void* data, std::size_t bytes)
{
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffer);
    if (bytes > gpu.CapacityBytes)
        gpu.CapacityBytes = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.CapacityBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool GlRenderer::EnsureTargets(glm::ivec2 size)
{
    if (_targets.Size == size && _targets.SceneFramebuffer != 0)
        return true;
    FreeTargets();
    // At most 4 samples are tried, fewer if _maxSamples is lower. With _maxSamples of 0 or 1 the
    // multisampled attempt is skipped.
    const int wanted = std::min(4, _maxSamples);
    if (wanted > 1 && BuildTargets(size, wanted))
        return true;
    // A failed attempt leaves its objects in _targets; they must go before BuildTargets overwrites
    // the names, or they would leak.
    FreeTargets();
    return BuildTargets(size, 0);
}

bool GlRenderer::BuildTargets(glm::ivec2 size, int samples)
{
    _targets.Size = size;
    _samples = samples;
    glGenTextures(1, &_targets.ResolveTexture);
    glBindTexture(GL_TEXTURE_2D, _targets.ResolveTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and the default minifying filter expects mipmaps, so
    // sampling it needs this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_targets.ResolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.ResolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _targets.ResolveTexture, 0);

    if (samples > 1) {
        glGenFramebuffers(1, &_targets.SceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _targets.SceneFramebuffer);
        glGenRenderbuffers(1, &_targets.SceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _targets.SceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_SRGB8_ALPHA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _targets.SceneColor);
    } else {
        // Without multisampling both names refer to one framebuffer that draws straight into the
        // texture. FreeTargets compares the two names to avoid deleting it twice.
        _targets.SceneFramebuffer = _targets.ResolveFramebuffer;
    }
    glGenRenderbuffers(1, &_targets.SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _targets.SceneDepth);
    // The sample count must equal that of the colour attachment or the framebuffer is incomplete.
    // The depth buffer goes to the scene framebuffer, which is the one bound after either branch.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _targets.SceneDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlRenderer::FreeTargets()
{
    if (_targets.SceneFramebuffer != _targets.ResolveFramebuffer)
        glDeleteFramebuffers(1, &_targets.SceneFramebuffer);
    glDeleteFramebuffers(1, &_targets.ResolveFramebuffer);
    glDeleteRenderbuffers(1, &_targets.SceneColor);
    glDeleteRenderbuffers(1, &_targets.SceneDepth);
    glDeleteTextures(1, &_targets.ResolveTexture);
    // Zeroed names make a repeated call harmless, which EnsureTargets relies on when it frees
    // twice in a row.
    _targets = {};
}

} // namespace Engine
