// The OpenGL entry points the renderer uses, loaded through SDL_GL_GetProcAddress once a context is
// current (core 3.3 and ES 3.0 share these names). Call as gl::DrawElements(...).
#pragma once
#include <GL/glcorearb.h>

// The one list behind the declarations, the definitions and the loading: each use passes its own
// macro as X, which receives a pointer type and a name without the gl prefix. X(PFNGLCLEARPROC,
// Clear) thus gives an extern declaration here, a null-initialised pointer in GLFunctions.cpp and
// a lookup of "glClear" in Load. A new entry point needs just one line here, with a trailing
// backslash on every line but the last. The type must belong to the name: the lookup result goes
// through reinterpret_cast, so the compiler accepts a mismatched pair and the call would then go
// through the wrong signature. Every entry is mandatory, since one failed lookup makes Load return
// false.
#define SHARDPAWS_GL_FUNCTIONS(X)                                                 \
    X(PFNGLGETERRORPROC, GetError)                                                \
    X(PFNGLGETSTRINGPROC, GetString)                                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                          \
    X(PFNGLVIEWPORTPROC, Viewport)                                                \
    X(PFNGLSCISSORPROC, Scissor)                                                  \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                            \
    X(PFNGLCLEARPROC, Clear)                                                      \
    X(PFNGLENABLEPROC, Enable)                                                    \
    X(PFNGLDISABLEPROC, Disable)                                                  \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                              \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                              \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                              \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                              \
    X(PFNGLCULLFACEPROC, CullFace)                                                \
    X(PFNGLFRONTFACEPROC, FrontFace)                                              \
    X(PFNGLCOLORMASKPROC, ColorMask)                                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                          \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                            \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                            \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                            \
    X(PFNGLBUFFERDATAPROC, BufferData)                                            \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                  \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                          \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                          \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                        \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                      \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                            \
    X(PFNGLCREATESHADERPROC, CreateShader)                                        \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                        \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                      \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                          \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                      \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                      \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                        \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                          \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                              \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                            \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                              \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                              \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                              \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                              \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                          \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                            \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                      \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                    \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                  \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                  \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                    \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                          \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)    \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                  \
    X(PFNGLREADBUFFERPROC, ReadBuffer)

namespace engine::gl {

// The extern matters because this header can be included from several source files: each then
// refers to the one pointer defined in GLFunctions.cpp, where without it every includer would
// define its own copy and linking would fail. The semicolon sits inside the macro because the list
// entries are separated by nothing but whitespace.
#define SHARDPAWS_GL_DECLARE(type, name) extern type name;
// The entry Clear becomes "extern PFNGLCLEARPROC Clear;", a variable and not a function, so
// gl::Clear(mask) is a call through a pointer. The pointers start out null, so none may be called
// before Load has returned true. Load assigns them in list order and returns at the first failure:
// if Viewport, the fourth entry, were missing on a first call, GetError, GetString and GetIntegerv
// would be set, while Viewport and everything after it would still be null. A partly filled set is
// therefore possible, and the result of Load has to be checked before drawing. There is one set
// for the whole process, shared by all code in it, and a later Load overwrites the pointers in
// place.
SHARDPAWS_GL_FUNCTIONS(SHARDPAWS_GL_DECLARE)
#undef SHARDPAWS_GL_DECLARE

// Loads every entry point; false (with the first missing name) when one is unavailable.
bool Load(const char** missing);

}  // namespace engine::gl
