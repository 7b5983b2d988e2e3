// A problem's page: the run panel. The input (the example, a generated instance, a file
// opened or dropped, or typed) runs in a Web Worker made from the worker's text and the
// deliverable's program (programs/<name>.js, loaded by the page as text, so that the site
// works from file:// too); Cancel ends the worker. The answer, the exit status and standard
// error are shown as the command line gives them, and the picture where the problem has one.
"use strict";

(function () {
    const config = JSON.parse(document.getElementById("config").textContent);
    const $ = (id) => document.getElementById(id);
    const shownBytes = 200000;
    let bytes = new Uint8Array();
    let worker = null;
    let timer = null;

    function fromBase64(text) {
        const raw = atob(text);
        const out = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; ++i) out[i] = raw.charCodeAt(i);
        return out;
    }

    // The text of `data` when it is UTF-8, else null.
    function asText(data) {
        try {
            return new TextDecoder("utf-8", { fatal: true }).decode(data);
        } catch (error) {
            return null;
        }
    }

    function setInput(data, origin) {
        bytes = data;
        const text = data.length <= shownBytes ? asText(data) : null;
        const box = $("input");
        if (text !== null) {
            box.value = text;
            box.readOnly = false;
            $("input-note").textContent = origin + ": " + data.length + " bytes";
        } else {
            const head = new TextDecoder("utf-8").decode(data.subarray(0, 4000));
            box.value = head + (data.length > 4000 ? "\n..." : "");
            box.readOnly = true;
            $("input-note").textContent = origin + ": " + data.length + " bytes, " +
                (data.length > shownBytes ? "too large to edit" : "not UTF-8 text") +
                "; the whole file is run, its beginning is shown";
        }
    }

    // The instance menu names an input of the visitor's own (a file, an edit) as such.
    function ownInput(label) {
        let option = $("instance").querySelector('option[value="own"]');
        if (!option) {
            option = document.createElement("option");
            option.value = "own";
            $("instance").appendChild(option);
        }
        option.textContent = label;
        $("instance").value = "own";
    }

    function openFile(file) {
        const reader = new FileReader();
        reader.onload = () => {
            ownInput("the file " + file.name);
            setInput(new Uint8Array(reader.result), file.name);
        };
        reader.readAsArrayBuffer(file);
    }

    function source(name) {
        const text = window.SOLVERS_SOURCES && window.SOLVERS_SOURCES[name];
        if (typeof text !== "string") throw new Error("the program " + name + " is not loaded");
        return text;
    }

    function factory(name) {
        return "(function () {\n" + source(name) + "\nreturn createProgram;\n})()";
    }

    function makeWorker(deliverable) {
        const text = "const programs = { solver: " + factory(deliverable) + ", show: " +
            (config.picture ? factory("show_" + config.problem) : "null") + " };\n" +
            source("worker");
        const url = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
        const made = new Worker(url);
        URL.revokeObjectURL(url);
        return made;
    }

    function showText(element, data) {
        const text = new TextDecoder("utf-8").decode(data.subarray(0, shownBytes));
        element.textContent = text;
        return data.length > shownBytes;
    }

    function finish(state) {
        clearInterval(timer);
        timer = null;
        worker = null;
        $("run").disabled = false;
        $("cancel").disabled = true;
        $("state").textContent = state;
        document.body.dataset.run = state;
    }

    function run() {
        if (worker) return;
        const deliverable = $("deliverable").value;
        $("answer").textContent = "";
        $("status").textContent = "";
        $("stderr").textContent = "";
        $("picture").textContent = "";
        $("answer-note").textContent = "";
        $("save").hidden = true;
        $("run").disabled = true;
        $("cancel").disabled = false;
        document.body.dataset.run = "running";
        const started = performance.now();
        $("state").textContent = "running " + deliverable + "...";
        timer = setInterval(() => {
            $("state").textContent = "running " + deliverable + ": " +
                ((performance.now() - started) / 1000).toFixed(1) + " s";
        }, 100);
        worker = makeWorker(deliverable);
        worker.onerror = (event) => {
            event.preventDefault();
            if (worker) worker.terminate();
            finish("the worker failed: " + event.message);
        };
        worker.onmessage = (event) => {
            const m = event.data;
            if (m.kind === "answer") {
                $("status").textContent = String(m.status);
                $("stderr").textContent = new TextDecoder("utf-8").decode(m.err);
                if (m.answer === null) {
                    $("answer-note").textContent = "no " + config.problem + ".out was written";
                } else {
                    const cut = showText($("answer"), m.answer);
                    $("answer-note").textContent = config.problem + ".out: " + m.answer.length +
                        " bytes" + (cut ? ", the first " + shownBytes + " shown" : "");
                    const link = $("save");
                    if (link.href) URL.revokeObjectURL(link.href);
                    link.href = URL.createObjectURL(new Blob([m.answer]));
                    link.download = config.problem + ".out";
                    link.hidden = false;
                }
                $("seconds").textContent = m.seconds.toFixed(3) + " s";
                if (config.picture && m.status === 0) $("picture").textContent = "drawing...";
                else if (!config.picture) $("picture").textContent =
                    "This problem has no picture: its answer is the text above.";
            } else if (m.kind === "picture") {
                if (m.status === 0 && m.svg) {
                    $("picture").innerHTML = m.svg;
                } else {
                    $("picture").textContent = "no picture: " + m.err.trim();
                }
            } else if (m.kind === "done") {
                worker.terminate();
                finish("done");
            }
        };
        worker.postMessage({ problem: config.problem, deliverable, input: bytes });
    }

    function cancel() {
        if (!worker) return;
        worker.terminate();
        finish("cancelled");
        $("status").textContent = "";
    }

    function chooseInstance() {
        const choice = $("instance").value;
        if (choice === "own") return;
        if (choice === "example") {
            setInput(fromBase64(config.example), "the shipped example");
            return;
        }
        const instance = window.SOLVERS_INSTANCES[Number(choice)];
        setInput(fromBase64(instance.data), instance.label);
    }

    const select = $("instance");
    (window.SOLVERS_INSTANCES || []).forEach((instance, index) => {
        const option = document.createElement("option");
        option.value = String(index);
        option.textContent = instance.label;
        option.title = instance.about;
        select.appendChild(option);
    });
    select.addEventListener("change", chooseInstance);
    $("input").addEventListener("input", () => {
        bytes = new TextEncoder().encode($("input").value);
        ownInput("the text in the box");
        $("input-note").textContent = "edited: " + bytes.length + " bytes";
    });
    $("file").addEventListener("change", () => {
        if ($("file").files.length) openFile($("file").files[0]);
    });
    const drop = $("input");
    drop.addEventListener("dragover", (event) => event.preventDefault());
    drop.addEventListener("drop", (event) => {
        event.preventDefault();
        if (event.dataTransfer.files.length) openFile(event.dataTransfer.files[0]);
    });
    $("run").addEventListener("click", run);
    $("cancel").addEventListener("click", cancel);
    setInput(fromBase64(config.example), "the shipped example");
    document.body.dataset.run = "ready";
})();
