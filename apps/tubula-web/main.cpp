// tubula-web: the game as a WebAssembly page. The scene may be chosen with ?scene=FILE.
#include <memory>
#include <string>

#include <emscripten.h>

#include "apps/tubula-web/WebHost.h"
#include "engine/base/Log.h"

using namespace tubula;

int main() {
    HostOptions options;
    options.contentDir = "/content";  // preloaded into the page's file system
    const char* scene = emscripten_run_script_string(
        "(function(){var s=new URLSearchParams(location.search).get('scene');return s?s:'';})()");
    if (scene && *scene) options.scene = scene;

    static WebHost host;
    if (!host.Open()) return 1;
    auto session = std::make_unique<GameSession>();
    if (!session->Start(options, true)) {
        EM_ASM({ if (Module.showError) Module.showError('The game could not start: see the console.'); });
        return 1;
    }
    host.Run(std::move(session));
    return 0;
}
