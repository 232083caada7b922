// Run at the top of the page's program. In the page it notes the program's own address (the
// release bundle renames it), for WorkerLevelProver to start its worker from; in that worker
// (the same program) it takes the level text the page sends before the program has loaded,
// so no message is lost.
if (typeof document !== 'undefined' && document.currentScript) {
  Module.programUrl = document.currentScript.src;
}
if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  Module.proofText = '';
  self.onmessage = function (e) { if (typeof e.data === 'string') Module.proofText = e.data; };
}
