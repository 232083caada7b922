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
  // The release bundle's renamed files, as the page passed them in the worker's address.
  try {
    var renamed = self.location.hash ? JSON.parse(decodeURIComponent(self.location.hash.slice(1))) : null;
    if (renamed) Module.locateFile = function (name, prefix) { return prefix + (renamed[name] || name); };
  } catch (e) { /* a plain build: the files keep their names */ }
  self.onmessage = function (e) { if (typeof e.data === 'string') Module.proofText = e.data; };
}
