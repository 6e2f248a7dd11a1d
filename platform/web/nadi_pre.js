// SPDX-License-Identifier: GPL-3.0-or-later
// What the page does around the game before and while it runs: the data
// folder kept in IndexedDB, one tab at a time, the command line from the
// address, sound unlocked on the first touch, the back button held inside
// the game, and the test hooks (Module.control, Module.ready).
var Module = typeof Module !== 'undefined' ? Module : {};

// Two helpers of emscripten's library that SDL's audio calls from its own
// JavaScript, which the linker cannot see it use.
function autoResumeAudioContext(ctx) {
  ['keydown', 'mousedown', 'touchstart', 'pointerdown'].forEach(function (event) {
    document.addEventListener(event, function resume() {
      if (ctx.state === 'suspended') ctx.resume();
    }, { once: true, capture: true });
  });
}
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}

(function () {
  var DATA = '/data';

  // ?scene=Nadi_Game1&seed=3 is `--scene Nadi_Game1 --seed 3`; a key alone is a switch.
  if (!Module.arguments && typeof location !== 'undefined') {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (!/^[a-z][a-z-]*$/.test(key)) return;
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module.arguments = args;
  }

  // The data folder is written back to IndexedDB after every frame that
  // wrote into it, one write-back at a time: each frame's files are whole
  // when it starts (the game replaces a file by writing a new one and
  // renaming it, inside one frame), and IndexedDB takes a write-back in one
  // transaction, so a closed tab keeps either the old files or the new.
  var sync = { dirty: false, running: false, timer: null, failed: false };
  function writeBack() {
    sync.timer = null;
    if (sync.running || !sync.dirty) return;
    sync.dirty = false;
    sync.running = true;
    FS.syncfs(false, function (err) {
      sync.running = false;
      if (err && !sync.failed) {
        sync.failed = true;
        console.error('nadi: the game\'s data could not be kept in this browser (' + err + ')');
      }
      if (sync.dirty) schedule();
      if (Module.onDataKept) Module.onDataKept(!err);
    });
  }
  function schedule() {
    if (!sync.timer && !sync.running) sync.timer = setTimeout(writeBack, 0);
  }
  function touched(path) {
    if (typeof path === 'string' && (path === DATA || path.indexOf(DATA + '/') === 0)) {
      sync.dirty = true;
      schedule();
    }
  }
  function watchFileSystem() {
    ['write', 'truncate', 'ftruncate', 'unlink', 'rmdir', 'mkdir', 'symlink', 'rename'].forEach(function (name) {
      var original = FS[name];
      if (typeof original !== 'function') return;
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        var a = arguments[0];
        var path = a && typeof a === 'object' ? a.path : typeof a === 'number' && FS.getStream(a) ? FS.getStream(a).path : a;
        touched(path);
        if (name === 'rename') touched(arguments[1]);
        return result;
      };
    });
  }
  Module.nadiDataPending = function () { return sync.dirty || sync.running; };

  // One tab plays: a second one would write the same files over the
  // first's. It waits a moment (a reload lets go of the old page's hold
  // only as it goes), then says so and does not start.
  function oneTab(start) {
    if (typeof navigator === 'undefined' || !navigator.locks || !navigator.locks.request) {
      start();
      return;
    }
    var tries = 0;
    (function ask() {
      navigator.locks.request('nadi-data', { ifAvailable: true }, function (lock) {
        if (!lock) {
          if (++tries < 15) setTimeout(ask, 200);
          else secondTab();
          return;
        }
        start();
        return new Promise(function () {});  // held while the page lives
      });
    })();
  }
  function secondTab() {
    console.warn('nadi: the game is already open in another tab; this one does not start');
    if (Module.onSecondTab) {
      Module.onSecondTab();
      return;
    }
    var note = document.createElement('div');
    note.id = 'nadi-second-tab';
    note.textContent = '遊戲已經在另一個分頁開著了。';
    note.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
      'font:24px sans-serif;background:#fff;color:#333;z-index:10';
    document.body.appendChild(note);
  }

  Module.preRun = [].concat(Module.preRun || [], [function () {
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      console.error('nadi: no IndexedDB here; nothing the child does is kept (' + e + ')');
    }
    addRunDependency('nadi-data');
    oneTab(function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('nadi: the kept data could not be read (' + err + '); starting afresh');
        watchFileSystem();
        removeRunDependency('nadi-data');
      });
    });
    if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
      // Asks the browser not to clear the child's progress when space runs low.
      navigator.storage.persist().catch(function () {});
    }
  }]);

  if (typeof window !== 'undefined') {
    // Leaving the page: what is still to be written goes now.
    window.addEventListener('pagehide', function () { if (sync.dirty) writeBack(); });
    document.addEventListener('visibilitychange', function () { if (document.hidden && sync.dirty) writeBack(); });

    // Browsers keep sound off until the page is touched; the first touch,
    // click or key turns it on (and primes the voice, which iOS asks for).
    var unlockEvents = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
    var primed = false;
    function unlock() {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state === 'suspended' && ctx.resume) ctx.resume();
      if (!primed && typeof speechSynthesis !== 'undefined') {
        primed = true;
        var u = new SpeechSynthesisUtterance('');
        u.volume = 0;
        speechSynthesis.speak(u);
      }
      if (ctx && ctx.state === 'running') unlockEvents.forEach(function (t) { window.removeEventListener(t, unlock, true); });
    }
    unlockEvents.forEach(function (t) { window.addEventListener(t, unlock, true); });

    // The back button is the game's Escape: one step back inside the game,
    // never off the page while a child plays. A page of ours stays on top
    // of the history to be gone back from.
    var trapped = false;
    Module.nadiTrapBack = function () {
      if (trapped || !window.history || !history.pushState) return;
      trapped = true;
      history.pushState({ nadi: true }, '');
      window.addEventListener('popstate', function () {
        if (Module.nadiEnded) return;
        history.pushState({ nadi: true }, '');
        if (Module._nadi_back) Module._nadi_back();
      });
    };
  }

  // Test hook: one control-mode command, its answer as --control gives it.
  Module.control = function (line) {
    return Module.ccall('nadi_control', 'string', ['string'], [String(line)]);
  };
})();
