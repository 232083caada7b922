// tubula-web: the game as a WebAssembly page. The scene may be chosen with ?scene=FILE, the
// simulated ad network's behaviour with ?ads=fill=0.8,latency=1.5,... (as the desktop's --ads),
// a shared level with ?level=CODE (as the desktop's --level-code).
#include <memory>
#include <string>

#include <emscripten.h>

#include "apps/tubula-web/WebHost.h"
#include "apps/tubula-web/WorkerLevelProver.h"
#include "apps/tubula/host/SharedLevels.h"
#include "engine/base/Log.h"
#include "engine/services/SimulatedAdSettings.h"

using namespace tubula;

// A shared level's link is this page with its code; the player's browser copies it.
EM_JS(void, CopySharedLink, (const char* code), {
    var url = new URL(location.href);
    url.search = "";
    url.searchParams.set("level", UTF8ToString(code));
    var link = url.toString();
    Module.lastSharedLink = link;
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(link).catch(function(e) { console.warn("The link was not copied: " + e); });
    console.log("Shared level link: " + link);
});

int main() {
    // The same program in the level prover's worker: no page, no game, only proofs.
    if (IsProofWorker()) {
        RunProofWorker();
        return 0;
    }
    // Another tab took the game while this one was still loading (tab-hand-over.js).
    if (EM_ASM_INT({ return Module.tubulaHandedAway ? 1 : 0; })) return 0;
    HostOptions options;
    options.contentDir = "/content";  // preloaded into the page's file system
    const char* scene = emscripten_run_script_string(
        "(function(){var s=new URLSearchParams(location.search).get('scene');return s?s:'';})()");
    if (scene && *scene) options.scene = scene;
    const char* ads = emscripten_run_script_string(
        "(function(){var s=new URLSearchParams(location.search).get('ads');return s?s:'';})()");
    if (ads && *ads) {
        engine::services::SimulatedAdSettings check;
        std::string why;
        if (check.ApplyOverrides(ads, why))
            options.ads = ads;
        else
            engine::LogWarning("The page's ads parameter is not used: ", why);
    }

    InstallSharedLevels([](const std::string& code) { CopySharedLink(code.c_str()); });
    const char* level = emscripten_run_script_string(
        "(function(){var s=new URLSearchParams(location.search).get('level');return s?s:'';})()");
    if (level && *level) OfferSharedLevel(level);
    LevelProver::Install(std::make_unique<WorkerLevelProver>());

    WebHost::Mark("main");
    static WebHost host;
    if (!host.Open()) {
        EM_ASM({ if (Module.showProblem) Module.showProblem('webgl'); });
        return 1;
    }
    WebHost::Mark("graphics ready");
    // The loader scene starts in a task of its own: the browser gets a turn after the
    // module's start-up and the graphics.
    static HostOptions startOptions;
    startOptions = std::move(options);
    emscripten_async_call(
        [](void*) {
            auto session = std::make_unique<GameSession>();
            // Sound comes with the player's first touch (WebHost), not at load.
            if (!session->Start(startOptions, false)) {
                EM_ASM({ if (Module.showProblem) Module.showProblem('start'); });
                return;
            }
            WebHost::Mark("first scene loaded");
            host.Run(std::move(session));
        },
        nullptr, 0);
    return 0;
}
