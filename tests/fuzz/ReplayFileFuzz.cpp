// Replay files (--replay) as anyone could hand them over: reading never crashes or overflows,
// and a recording that reads writes back to text that reads again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/tubula/host/PointerRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tubula::PointerRecording recording;
    std::string error;
    if (!tubula::PointerRecording::FromText(text, recording, error)) return 0;
    for (const auto& e : recording.events) (void)recording.FrameSeconds(e.frame);
    const std::string written = recording.ToText();
    tubula::PointerRecording again;
    if (!tubula::PointerRecording::FromText(written, again, error)) {
        std::fprintf(stderr, "a recording we wrote does not read back: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    if (again.ToText() != written) {
        std::fprintf(stderr, "a recording does not write back the same:\n%s\n---\n%s\n", written.c_str(),
                     again.ToText().c_str());
        std::abort();
    }
    return 0;
}
