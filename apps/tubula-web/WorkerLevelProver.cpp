#include "apps/tubula-web/WorkerLevelProver.h"

#include <string>

#include <emscripten.h>

namespace {

EM_JS(void, StartProofWorker, (const char* text), {
    if (!Module.proofWorker) {
        var worker = Module.newProofWorker();  // proof-worker.js
        Module.proofLines = [];
        worker.onmessage = function(e) { if (typeof e.data === "string") Module.proofLines.push(e.data); };
        worker.onerror = function(e) { Module.proofLines.push("proof failed: the prover stopped (" + e.message + ")"); };
        Module.proofWorker = worker;
    }
    Module.proofLines = [];
    Module.proofWorker.postMessage(UTF8ToString(text));
});

EM_JS(void, StopProofWorker, (), {
    if (Module.proofWorker) Module.proofWorker.terminate();
    Module.proofWorker = null;
    Module.proofLines = [];
});

EM_JS(void, PostProofLine, (const char* line), { postMessage(UTF8ToString(line)); });

void ProofTick() {
    const char* text = emscripten_run_script_string("(function(){var t=Module.proofText||'';Module.proofText='';return t;})()");
    if (!text || !*text) return;
    const std::string asked = text;
    const auto post = [](const std::string& line) { PostProofLine(line.c_str()); };
    // "daily:DATE" asks for the day's puzzle; anything else is a level text.
    if (asked.rfind("daily:", 0) == 0)
        tubula::MakeDailyLevel(asked.substr(6), "/content", post);
    else
        tubula::ProveLevelText(asked, "/content", post);
}

}  // namespace

namespace tubula {

void WorkerLevelProver::Start(const std::string& levelText) {
    _progress.Reset();
    StartProofWorker(levelText.c_str());
    _started = true;
}

void WorkerLevelProver::StartDaily(const std::string& date) { Start("daily:" + date); }

LevelProver::Progress WorkerLevelProver::Poll() {
    if (!_started) return {};
    for (;;) {
        const char* line = emscripten_run_script_string(
            "(Module.proofLines&&Module.proofLines.length)?Module.proofLines.shift():''");
        if (!line || !*line) break;
        _progress.Feed(line);
    }
    return _progress.Progress();
}

void WorkerLevelProver::Cancel() {
    // A proof under way cannot be told to stop: its worker goes, a new one comes next time.
    if (_started) StopProofWorker();
    _started = false;
    _progress = {};
}

bool IsProofWorker() {
    return EM_ASM_INT({ return typeof WorkerGlobalScope !== "undefined" && self instanceof WorkerGlobalScope ? 1 : 0; }) != 0;
}

void RunProofWorker() { emscripten_set_main_loop(ProofTick, 20, 0); }

}  // namespace tubula
