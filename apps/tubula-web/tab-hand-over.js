// One tab plays the game at a time, and the page saves whenever it may be gone next.
//
// Two tabs of the game share one save (localStorage): two playing at once would write over
// each other's coins and goods. So the game starts only in the tab that holds the Web Lock
// "tubula-game". A tab that finds it taken shows "The game is open in another tab." with a
// "Play here" button; the button asks the playing tab (BroadcastChannel "tubula-tabs") to
// hand over: that tab saves, stops for good (WebHost::HandOver), shows the same notice and
// lets the lock go, and this tab starts the game from what was just saved. A tab that had
// played before reloads to take the game back, so it starts from the other tab's save too.
// A playing tab that does not answer within 3 s (frozen in the background) has the lock taken
// from it; when it wakes it stops without saving and shows the notice.
// Without Web Locks or BroadcastChannel (old browsers) the game simply starts.
//
// pagehide and freeze save as a hidden page does (tubula_save_now).
//
// Linked into index.js with --pre-js: it runs before the game, with the loader's own calls.
(function () {
  'use strict';
  var LOCK = 'tubula-game';
  var TAKE = 'take';
  var PLAY_HERE = 'tubula.playHere';  // sessionStorage: this tab reloaded to take the game back
  var STEAL_AFTER_MS = 3000;
  var ANSWER_WITHIN_MS = 2000;  // a request older than this may be taken by force any moment
  var locks = typeof navigator !== 'undefined' ? navigator.locks : undefined;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tubula-tabs') : null;
  var started = false;   // the game ran in this tab
  var playing = false;   // ... and runs now
  var release = null;    // lets the lock go
  var notice = null;

  function save() {
    if (playing && Module._tubula_save_now) Module._tubula_save_now();
  }
  window.addEventListener('pagehide', save);
  document.addEventListener('freeze', save);

  function showNotice(onPlayHere) {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'tubula-elsewhere';
      notice.setAttribute('role', 'dialog');
      notice.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
        'align-items:center;justify-content:center;gap:18px;background:#EDE3F7;' +
        'font:bold 18px "DejaVu Sans",sans-serif;color:#5b4b7a;text-align:center;padding:24px';
      var text = document.createElement('div');
      text.textContent = 'The game is open in another tab.';
      var button = document.createElement('button');
      button.id = 'tubula-play-here';
      button.textContent = 'Play here';
      button.style.cssText = 'font:bold 18px "DejaVu Sans",sans-serif;color:#fff;background:#ff8a3d;border:0;' +
        'border-radius:12px;padding:14px 32px;min-width:160px';
      notice.appendChild(text);
      notice.appendChild(button);
      document.body.appendChild(notice);
    }
    notice.querySelector('button').onclick = onPlayHere;
    notice.style.display = 'flex';
  }

  function hideNotice() {
    if (notice) notice.style.display = 'none';
  }

  // Inside the lock: the game runs until another tab asks for it.
  function hold(startGame) {
    playing = true;
    hideNotice();
    if (!started) {
      started = true;
      startGame();
    }
    return new Promise(function (resolve) { release = resolve; });
  }

  // Holds the lock while the game plays here; a lock taken away by force stops the game here
  // without saving (the other tab plays on from the last save).
  function request(options, startGame) {
    return locks.request(LOCK, options, function (lock) {
      return lock ? hold(startGame) : undefined;
    }).catch(function () { stop(startGame, false); });
  }

  function take(startGame) {
    channel.postMessage({ type: TAKE, at: Date.now() });
    var waiting = typeof AbortController === 'function' ? new AbortController() : null;
    request(waiting ? { signal: waiting.signal } : {}, startGame);
    if (!waiting) return;
    setTimeout(function () {
      if (playing) return;
      waiting.abort();
      request({ steal: true }, startGame);
    }, STEAL_AFTER_MS);
  }

  function playHere(startGame) {
    return function () {
      if (!started) return take(startGame);
      // This tab's game ran on an older save: start afresh from the other tab's.
      sessionStorage.setItem(PLAY_HERE, '1');
      location.reload();
    };
  }

  function stop(startGame, save) {
    if (!playing) return;
    playing = false;
    // Asked before the game's main() ran (its data still loading): it must not start at all.
    Module.tubulaHandedAway = true;
    if (Module._tubula_hand_over) Module._tubula_hand_over(save ? 1 : 0);
    showNotice(playHere(startGame));
    if (release) release();
    release = null;
  }

  function start(startGame) {
    if (!locks || !channel) return startGame();
    channel.onmessage = function (e) {
      if (!e.data || e.data.type !== TAKE) return;
      // Heard late (this tab was frozen): the other tab may be playing already, so saving
      // now could write an older game over its one.
      stop(startGame, Date.now() - e.data.at < ANSWER_WITHIN_MS);
    };
    if (sessionStorage.getItem(PLAY_HERE)) {
      sessionStorage.removeItem(PLAY_HERE);
      return take(startGame);
    }
    locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold(startGame);
      showNotice(playHere(startGame));
      return undefined;
    }).catch(function () { stop(startGame, false); });
  }

  // The game's main() waits for the lock: its store is read only once this tab may play.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('tubula-tab');
    start(function () { removeRunDependency('tubula-tab'); });
  });
})();
