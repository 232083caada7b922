// Run at the top of the page's program. In the page it notes the program's own address (the
// release bundle renames it) and gives Module.newProofWorker(): the program once more in a
// Web Worker, where its main() only proves levels (WorkerLevelProver). The worker starts from
// a small script of its own that sets up the program's Module before the program runs: where
// its wasm and data are (under the bundle's names when renamed) and the first level text,
// which may come before the program has loaded.
if (typeof document !== 'undefined' && document.currentScript) {
  Module.programUrl = document.currentScript.src;
  Module.newProofWorker = function () {
    var program = new URL(Module.programUrl || 'index.js', location.href).href;
    var folder = program.substring(0, program.lastIndexOf('/') + 1);
    var renamed = typeof TUBULA_BUNDLE !== 'undefined' ? TUBULA_BUNDLE : {};
    var boot = 'var Module = { proofText: "", locateFile: function (name) { var r = ' + JSON.stringify(renamed) +
               '; return ' + JSON.stringify(folder) + ' + (r[name] || name); } };\n' +
               'self.onmessage = function (e) { if (typeof e.data === "string") Module.proofText = e.data; };\n' +
               'importScripts(' + JSON.stringify(program) + ');\n';
    return new Worker(URL.createObjectURL(new Blob([boot], { type: 'text/javascript' })));
  };
}
