// The page's half of the browser platform layer, run before the game starts:
// - builds the game's command line: the data folder, the packed content, and ?script=NAME (a script
//   packed from web/scripts; a name is letters, digits, '-' and '_' only, never a path);
// - mounts the data folder on IndexedDB and reads what was stored before the game starts;
// - copies the data folder back to IndexedDB whenever the game says it changed (one copy at a time;
//   writes during a copy are taken by one more copy right after it);
// - tells the page (Module.onGameFirstFrame / onGameFinished, set by index.html) what happened.
var shardpawsDataDir = '/data';

(function () {
  var args = ['--data-dir', shardpawsDataDir, '--content', '/content'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var name = query.get('script');
  if (name !== null) {
    if (/^[A-Za-z0-9_-]{1,64}$/.test(name)) {
      args.push('--script', '/scripts/' + name + '.txt');
    } else {
      console.error('shardpaws: refused script name "' + encodeURIComponent(name).slice(0, 80) +
                    '": letters, digits, - and _ only');
      Module['noInitialRun'] = true;
      Module['shardpawsRefused'] = true;
    }
  }
  // The service lines (navmesh bake and the like), which the smoke test waits for.
  if (query.get('verbose') === '1') args.push('--verbose');
  var seed = query.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
  Module['arguments'] = args;
})();

Module['preRun'] = Module['preRun'] || [];
Module['onRuntimeInitialized'] = function () {
  console.log('shardpaws: code and data loaded at ' + Math.round(performance.now()) + ' ms');
};
Module['preRun'].push(function () {
  // The renderer asks for OpenGL ES first: WebGL 2 is OpenGL ES 3.0.
  ENV['SHARDPAWS_GLES'] = '1';
  FS.mkdir(shardpawsDataDir);
  FS.mount(IDBFS, {}, shardpawsDataDir);
  addRunDependency('shardpaws-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('shardpaws: browser storage unavailable (' + err + '); progress will not be kept');
    removeRunDependency('shardpaws-data');
  });
});

(function () {
  var busy = false, again = false, finished = false;
  function persist() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('shardpaws: could not store the data folder in the browser (' + err + ')');
      if (again) { again = false; persist(); return; }
      if (finished && !err) console.log('shardpaws: data folder stored');
    });
  }
  Module['shardpawsPersist'] = persist;
  Module['shardpawsFirstFrame'] = function () {
    console.log('shardpaws: first frame at ' + Math.round(performance.now()) + ' ms');
    if (Module['onGameFirstFrame']) Module['onGameFirstFrame']();
  };
  Module['shardpawsFinished'] = function (status) {
    finished = true;
    persist();  // the quit notice saved; make sure the last copy reports when it is stored
    if (Module['onGameFinished']) Module['onGameFinished'](status);
  };
})();
