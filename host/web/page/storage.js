// The player's progress lives in the browser's IndexedDB. Before the game starts, the
// progress folder is mounted there and read in; after each write of the settings file the
// game calls Module.syncProgress(), which stores the folder back in one transaction, so the
// stored copy is always a whole file, old or new. Without IndexedDB (a private window that
// refuses it) the game still runs, keeping its progress for the visit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/persist";
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.warn("Lumarids: the browser's storage cannot be used (" + e + "); progress lasts for this visit only");
    return;
  }
  addRunDependency("lumarids-progress");
  FS.syncfs(true, function (err) {
    if (err) console.warn("Lumarids: saved progress could not be read from the browser's storage (" + err + "); starting afresh");
    removeRunDependency("lumarids-progress");
  });

  // One store at a time; writes that come during one are stored together right after it.
  var storing = false, again = false;
  function store() {
    storing = true;
    again = false;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn("Lumarids: " + folder + "/settings.txt could not be saved in the browser's storage (" + err + ")");
      if (again) store();
    });
  }
  Module.syncProgress = function () {
    if (storing) again = true;
    else store();
  };
});
