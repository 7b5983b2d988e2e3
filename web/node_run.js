// Runs a program of the WebAssembly build under Node as its native twin runs: the current
// folder is its working directory (mounted into Emscripten's file system), its standard error
// is written byte for byte, and its exit status is this process's.
//
//   node --no-experimental-fetch web/node_run.js <program>.js [arguments...]
//
// A program that traps (a fault the native build would crash on) ends with status 134, as an
// abort ends a native program under a shell, and one line saying so.
"use strict";
const fs = require("fs");
const path = require("path");

const [program, ...args] = process.argv.slice(2);
if (!program) {
    process.stderr.write("usage: node_run.js <program>.js [arguments...]\n");
    process.exit(64);
}
const createProgram = require(path.resolve(program));
const name = path.basename(program, ".js");

function writeAll(fd, bytes) {
    let offset = 0;
    while (offset < bytes.length) {
        try {
            offset += fs.writeSync(fd, bytes, offset, bytes.length - offset);
        } catch (error) {
            if (error.code !== "EAGAIN") throw error;
        }
    }
}

createProgram({
    noInitialRun: true,
    frameErrorBytes: (bytes) => writeAll(2, bytes),
    print: (text) => writeAll(1, Buffer.from(text + "\n")),
    printErr: (text) => writeAll(2, Buffer.from(text + "\n")),
    quit: (status, toThrow) => { throw toThrow; },
}).then((module) => {
    const FS = module.FS;
    FS.mkdir("/cwd");
    FS.mount(FS.filesystems.NODEFS, { root: process.cwd() }, "/cwd");
    FS.chdir("/cwd");
    let status;
    try {
        status = module.callMain(args);
    } catch (error) {
        status = error && typeof error.status === "number" ? error.status : null;
        if (status === null) {
            writeAll(2, Buffer.from(name + ": the program trapped: " + error + "\n"));
            status = 134;
        }
    }
    process.exitCode = status;
}, (error) => {
    writeAll(2, Buffer.from(name + ": the program did not start: " + error + "\n"));
    process.exitCode = 134;
});
