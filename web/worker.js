// The run panel's worker: runs one deliverable on one input in Emscripten's in-memory file
// system, as the command line runs it in a folder, then, after an answer, the problem's
// drawing. The page builds the worker from this text with the programs before it, each a
// factory in `programs` (programs.solver, programs.show or null), and ends it to cancel a run.
"use strict";

const encoder = new TextEncoder();

function concat(chunks) {
    const size = chunks.reduce((sum, chunk) => sum + chunk.length, 0);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
    }
    return bytes;
}

// Runs `factory`'s program with `args` in a folder holding `files`; its status, its standard
// error byte for byte, and the file system to read what it wrote.
async function runProgram(name, factory, args, files) {
    const err = [];
    const module = await factory({
        noInitialRun: true,
        frameErrorBytes: (bytes) => err.push(bytes),
        print: () => {},
        printErr: (text) => err.push(encoder.encode(text + "\n")),
        quit: (status, toThrow) => { throw toThrow; },
    });
    const FS = module.FS;
    FS.mkdir("/run");
    FS.chdir("/run");
    for (const [file, bytes] of Object.entries(files)) FS.writeFile(file, bytes);
    let status;
    try {
        status = module.callMain(args);
    } catch (error) {
        if (error && typeof error.status === "number") {
            status = error.status;
        } else {
            err.push(encoder.encode(name + ": the program trapped: " + error + "\n"));
            status = 134;
        }
    }
    return { status, err: concat(err), FS };
}

function readFile(FS, name) {
    try {
        return FS.readFile(name);
    } catch (error) {
        return null;  // not written
    }
}

self.onmessage = async (event) => {
    const { problem, deliverable, input } = event.data;
    const started = performance.now();
    const run = await runProgram(deliverable, programs.solver, [], { [problem + ".in"]: input });
    const answer = readFile(run.FS, problem + ".out");
    self.postMessage({ kind: "answer", status: run.status, answer, err: run.err,
                       seconds: (performance.now() - started) / 1000 });
    if (programs.show && run.status === 0 && answer !== null) {
        const picture = await runProgram("show", programs.show,
                                         [deliverable, "p.in", "p.out", "p.svg"],
                                         { "p.in": input, "p.out": answer });
        const svg = readFile(picture.FS, "p.svg");
        self.postMessage({ kind: "picture", status: picture.status,
                           svg: svg === null ? null : new TextDecoder().decode(svg),
                           err: new TextDecoder().decode(picture.err) });
    }
    self.postMessage({ kind: "done" });
};
