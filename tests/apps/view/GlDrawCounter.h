#pragma once
// Counts the GL draw calls this program really makes: the test program defines the GLES
// draw entry points itself, so every call from the engine's code lands here first and goes
// on to the driver's own function.
namespace viewtest {

int GlDrawCalls();
void ResetGlDrawCalls();

}  // namespace viewtest
