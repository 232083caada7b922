#include "tests/apps/view/GlDrawCounter.h"

#include <dlfcn.h>

#include "engine/render/gl/GlHeaders.h"

namespace viewtest {
namespace {
int drawCalls = 0;

// The driver's function of that name, found past this program's own definition.
template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

int GlDrawCalls() { return drawCalls; }
void ResetGlDrawCalls() { drawCalls = 0; }

}  // namespace viewtest

extern "C" {

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto next = viewtest::Next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++viewtest::drawCalls;
    next(mode, first, count);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto next = viewtest::Next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++viewtest::drawCalls;
    next(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    static auto next = viewtest::Next<void (*)(GLenum, GLint, GLsizei, GLsizei)>("glDrawArraysInstanced");
    ++viewtest::drawCalls;
    next(mode, first, count, instances);
}

GL_APICALL void GL_APIENTRY glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                    GLsizei instances) {
    static auto next =
        viewtest::Next<void (*)(GLenum, GLsizei, GLenum, const void*, GLsizei)>("glDrawElementsInstanced");
    ++viewtest::drawCalls;
    next(mode, count, type, indices, instances);
}

GL_APICALL void GL_APIENTRY glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                                const void* indices) {
    static auto next =
        viewtest::Next<void (*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*)>("glDrawRangeElements");
    ++viewtest::drawCalls;
    next(mode, start, end, count, type, indices);
}

}  // extern "C"
