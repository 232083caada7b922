// Injected by the browser tests' server (engines.js) at the top of the page it serves, for an
// engine whose WebDriver cannot read the console (WebKitGTK): every console line and
// uncaught error goes back to the server, in order, one post at a time. Never in a release.
(function () {
  var queue = [], sending = false;
  function flush() {
    if (sending || !queue.length) return;
    sending = true;
    var batch = queue.splice(0);
    fetch('/__test/console', { method: 'POST', body: JSON.stringify(batch), keepalive: true })
      .catch(function () {}).then(function () { sending = false; flush(); });
  }
  function add(text, problem) { queue.push({ text: String(text), problem: problem }); setTimeout(flush, 0); }
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      add(Array.prototype.map.call(arguments, String).join(' '), level === 'error');
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (e) { if (e.message) add('page error: ' + e.message, true); });
  window.addEventListener('unhandledrejection', function (e) { add('page error: ' + (e.reason && e.reason.message || e.reason), true); });
})();
