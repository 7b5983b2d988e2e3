"""The suite's problems and deliverables, as their manifests state them.

A problem is a folder of the project root that holds a manifest, <problem>/problem.json:

    problem        the problem's name, which is also its folder's name and the stem of its
                   files <problem>.in and <problem>.out
    title          one line saying what the problem asks
    deliverables   [{name, binding, trace_lines, traits, limits, bench, ...}]: one program
                   each, built from <problem>/<name>.cpp; binding is the frame's binding its
                   `main` names (standard_streams, own_streams, late_output: the output
                   created late); trace_lines the lines its rules write to standard error on
                   every run; traits what tells it from its siblings, by the names and values
                   the problem's tools.py declares (TRAITS): how it reads, its integer width,
                   the switches of its rules; limits the fixed limits of its input, each named
                   as the constant its source (or a header it includes) defines, or, where the
                   source names none, with the text that holds the number (limit_texts); bench
                   its benchmark target, baseline, step timer and memory budget
    bench          the benchmark's instances of the problem and how to chart them

Beside the manifest the folder holds the problem's case table (<problem>.cases), its
generator / verifier / checker module (tools.py), its shipped example with the expected answer
of every deliverable (example/<problem>.in, example/<deliverable>.expected), its manual
(README.md) and its benchmark programs (bench/). Everything that needs to know the problems
asks this module; nothing else lists them.
"""

import functools
import importlib.util
import json
import os
import sys
from typing import Any, Dict, List, Mapping, Tuple, TypedDict, Union, cast

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = "problem.json"
BINDINGS = ("standard_streams", "own_streams", "late_output")


class UnknownName(Exception):
    """A problem or deliverable that no manifest names."""


class ManifestError(Exception):
    """A manifest entry that does not say what the tools need of it."""


class _Entry(TypedDict):
    name: str
    binding: str
    trace_lines: int
    traits: Dict[str, Any]
    limits: Dict[str, int]
    bench: Dict[str, Any]


class Deliverable(_Entry, total=False):
    """A deliverable's manifest entry, with the problem that lists it ("problem")."""

    problem: str
    limit_texts: Dict[str, str]
    reference: str
    reference_domain: Union[List[str], str]
    compile_options: List[str]
    compile_options_why: str


# What a problem's tools.py declares of a trait: the values it may take, or their type.
TraitSpec = Union[Tuple[Any, ...], type]


@functools.lru_cache(maxsize=None)
def problems():
    """The problems, sorted by name."""
    return tuple(sorted(name for name in os.listdir(ROOT)
                        if os.path.isfile(os.path.join(ROOT, name, MANIFEST))))


@functools.lru_cache(maxsize=None)
def manifest(problem):
    if problem not in problems():
        raise UnknownName("unknown problem '%s'; known: %s" % (problem, " ".join(problems())))
    with open(os.path.join(ROOT, problem, MANIFEST), encoding="utf-8") as f:
        return json.load(f)


def deliverables(problem: Union[str, None] = None) -> List[Deliverable]:
    """The deliverables' manifest entries (each with its "problem" added), of one problem or
    of all, in manifest order."""
    chosen = problems() if problem is None else (problem,)
    return [cast(Deliverable, dict(entry, problem=p)) for p in chosen
            for entry in manifest(p)["deliverables"]]


def names(problem=None):
    return [d["name"] for d in deliverables(problem)]


@functools.lru_cache(maxsize=None)
def _by_name():
    return {d["name"]: d for d in deliverables()}


def deliverable(name: str) -> Deliverable:
    """The manifest entry of a deliverable; UnknownName if no manifest lists it."""
    try:
        return _by_name()[name]
    except KeyError:
        raise UnknownName("unknown deliverable '%s'; known: %s" % (
            name, " ".join(names()))) from None


def problem_of(name: str) -> str:
    """The problem a deliverable solves: the one whose manifest lists it."""
    return deliverable(name)["problem"]


def _valid(value: Any, spec: TraitSpec) -> bool:
    if isinstance(spec, type):
        return isinstance(value, spec) and (spec is bool or not isinstance(value, bool))
    return any(value == v and type(value) is type(v) for v in spec)


def _described(spec: TraitSpec) -> str:
    if isinstance(spec, type):
        return "a value of type %s" % spec.__name__
    return "one of " + ", ".join(json.dumps(v) for v in spec)


def trait_faults(entry: Mapping[str, Any], declared: Mapping[str, TraitSpec]) -> List[str]:
    """What is wrong with a manifest entry's traits, against the traits its problem's
    tools.py declares: every declared trait present with an allowed value, no other."""
    found = entry.get("traits")
    if not isinstance(found, dict):
        return ["traits must be an object"]
    faults = ["no trait %s (%s)" % (t, _described(spec)) for t, spec in declared.items()
              if t not in found]
    faults += ["the trait %s is %s, not %s" % (t, json.dumps(found[t]), _described(spec))
               for t, spec in declared.items() if t in found and not _valid(found[t], spec)]
    faults += ["the trait %s is none that its problem's tools.py declares (%s)" % (
        t, ", ".join(declared) or "none") for t in found if t not in declared]
    return faults


def traits(problem: str, name: str, declared: Mapping[str, TraitSpec]) -> Dict[str, Any]:
    """A deliverable's traits, checked against those its problem's tools.py declares:
    UnknownName for a deliverable that is not the problem's, ManifestError for traits the
    entry lacks or gives a value outside the declared ones."""
    entry = deliverable(name)
    if entry["problem"] != problem:
        raise UnknownName("%s is a deliverable of %s, not of %s; %s has %s" % (
            name, entry["problem"], problem, problem, " ".join(names(problem))))
    faults = trait_faults(entry, declared)
    if faults:
        raise ManifestError("%s/%s, %s: %s" % (problem, MANIFEST, name, "; ".join(faults)))
    return entry["traits"]


def limits(name: str) -> Dict[str, int]:
    """A deliverable's fixed limits, by their names in its source."""
    return deliverable(name)["limits"]


def folder(problem):
    return os.path.join(ROOT, problem)


def case_table(problem):
    return os.path.join(folder(problem), problem + ".cases")


def example_dir(problem):
    return os.path.join(folder(problem), "example")


def example_input(problem):
    return os.path.join(example_dir(problem), problem + ".in")


def expected_answer(name):
    """The file holding a deliverable's expected answer to its problem's shipped example."""
    return os.path.join(example_dir(problem_of(name)), name + ".expected")


@functools.lru_cache(maxsize=None)
def tools_module(problem):
    """The problem's generator / verifier / checker module, <problem>/tools.py."""
    manifest(problem)
    here = os.path.dirname(os.path.abspath(__file__))
    if here not in sys.path:
        sys.path.insert(0, here)  # the modules import what they share from archive.py
    spec = importlib.util.spec_from_file_location("problem_tools_" + problem,
                                                  os.path.join(folder(problem), "tools.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def installed():
    """True in an installed copy of the suite (<prefix>/share/solvers12), which carries a
    file layout.json naming where its programs are; False in a checkout."""
    return os.path.isfile(os.path.join(ROOT, "layout.json"))


def program_dir():
    """The folder holding the deliverables' programs: the optimised build's bin/ in a
    checkout; in an installed copy the folder its layout.json names ("programs", relative to
    the copy's root)."""
    if not installed():
        return os.path.join(ROOT, "build", "default", "bin")
    with open(os.path.join(ROOT, "layout.json"), encoding="utf-8") as f:
        return os.path.normpath(os.path.join(ROOT, json.load(f)["programs"]))


def program(name, directory=None):
    """The path of a deliverable's program, in `directory` or in program_dir()."""
    deliverable(name)
    suffix = ".exe" if os.name == "nt" else ""
    return os.path.join(directory or program_dir(), name + suffix)


def usable_cpus():
    """The CPUs this process may run on (a taskset or a container's share respected)."""
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return max(1, os.cpu_count() or 1)
