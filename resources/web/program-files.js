// Runs inside the program's module: puts the files that the page fetched beside the program
// before it starts. A file that could not be fetched stays missing, and the program says so
// where it needs it, as it does on the desktop.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    addRunDependency("program files");
    Module["quorvaneFiles"].then(function (files) {
        files.forEach(function (file) {
            if (file.bytes)
                FS.writeFile("/" + file.name, new Uint8Array(file.bytes));
        });
        removeRunDependency("program files");
    });
});
