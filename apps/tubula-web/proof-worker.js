// Run at the top of the page's program. In the page it does nothing; in the level prover's
// worker (the same program, started by WorkerLevelProver) it takes the level text the page
// sends before the program has loaded, so no message is lost.
if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  Module.proofText = '';
  self.onmessage = function (e) { if (typeof e.data === 'string') Module.proofText = e.data; };
}
