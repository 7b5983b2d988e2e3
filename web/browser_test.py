#!/usr/bin/env python3
"""The site in a real browser: headless Chromium driven by Selenium (Debian's chromium,
chromium-driver and python3-selenium).

  browser_test.py --site <folder> --bin-dir <native deliverables or none> [--screenshots DIR]

From file://, with every host but this machine unreachable (an unreachable proxy and a
resolver that finds no name): every page loads with nothing in the console and no request
but to file:, blob: and data: addresses; on every problem's page every deliverable solves
the shipped example and shows exactly the expected answer, status 0 and an empty standard
error (the trace lines of those that write them, counted); a rejected instance from the case
table, opened as a file, shows status 1 and exactly the table's error line; where the problem
has a picture, the SVG shown is read back against the answer (show/show_test.py's checks); a
large instance (about four seconds of compression_b) is cancelled while it runs, the page
answering meanwhile, and a run after it works. Then one page served by a local static server
(127.0.0.1) works the same. A screenshot of every problem's page with its picture, after a
generated instance of size 100, goes to DIR. Status 0 when every check passes, 77 where
Chromium, its driver or Selenium is missing (the test is then skipped).
"""

import argparse
import functools
import http.server
import json
import os
import random
import re
import shutil
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests"))
sys.path.insert(0, os.path.join(ROOT, "show"))
import archive  # noqa: E402
from checks import Checks  # noqa: E402  (the tally of checks)
import run_cases  # noqa: E402
import show_test  # noqa: E402
import suite  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    webdriver = None

# The site's own requests; chrome: is the browser's own new-tab page, served from inside it.
ALLOWED = ("file:", "blob:", "data:", "chrome:")


def start_browser(profile):
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--window-size=1280,1400", "--user-data-dir=" + profile,
                 # Nothing but this machine can be reached: no proxy answers, no name resolves.
                 "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=127.0.0.1",
                 "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                 "--allow-file-access-from-files"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    options.binary_location = shutil.which("chromium") or shutil.which("chromium-browser")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    service = Service(shutil.which("chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def requests_made(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def console_errors(driver):
    return [e for e in driver.get_log("browser") if e.get("level") in ("SEVERE", "WARNING")]


def wait_run(driver, timeout=60):
    WebDriverWait(driver, timeout).until(
        lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-run") in (
            "done", "cancelled") or d.find_element(By.ID, "state").text.startswith("the worker"))
    return driver.find_element(By.ID, "state").text


def text_of(driver, element_id):
    return driver.execute_script("return document.getElementById(arguments[0]).textContent",
                                 element_id)


def run(driver, deliverable, instance="example", file=None):
    if file is not None:
        driver.find_element(By.ID, "file").send_keys(file)
        WebDriverWait(driver, 30).until(
            lambda d: os.path.basename(file) in d.find_element(By.ID, "input-note").text)
    else:
        Select(driver.find_element(By.ID, "instance")).select_by_value(instance)
    Select(driver.find_element(By.ID, "deliverable")).select_by_value(deliverable)
    driver.find_element(By.ID, "run").click()
    state = wait_run(driver)
    return state, text_of(driver, "status"), text_of(driver, "answer"), text_of(driver, "stderr")


def picture_root(driver):
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("const p = document.getElementById('picture');"
                                   "return p.querySelector('svg') !== null || "
                                   "p.textContent.startsWith('no picture')"))
    svg = driver.execute_script("const s = document.querySelector('#picture svg');"
                                "return s ? s.outerHTML : null")
    return None if svg is None else ET.fromstring(svg)


def rejected_case(problem):
    """A case of the problem's table that a deliverable rejects with status 1 and a given
    error line, on a plain input: (deliverable, input bytes, error line or its pattern,
    whether it is the line itself)."""
    for case in run_cases.parse_table(suite.case_table(problem)):
        if not isinstance(case.input, bytes) or case.before is not None or case.out_path or \
                case.out_limit is not None or not case.input:
            continue
        for name, clauses in case.expect:
            err = clauses.get("err", clauses.get("err-match"))
            if clauses.get("status") == "1" and isinstance(err, bytes):
                return name, case.input, err, "err" in clauses
    return None


def check_page(driver, checks, site, problem, shots, work):
    driver.get("file://" + os.path.join(site, problem + ".html"))
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-run") == "ready")
    picture = bool(driver.execute_script(
        "return JSON.parse(document.getElementById('config').textContent).picture"))
    for name in suite.names(problem):
        with open(suite.expected_answer(name), "rb") as f:
            expected = f.read().decode("utf-8")
        started = time.monotonic()
        state, status, answer, err = run(driver, name)
        trace = suite.deliverable(name)["trace_lines"]
        ok = state == "done" and status == "0" and answer == expected and (
            err == "" if not trace else err.count("\n") == trace)
        checks.expect(ok, "%s: the example: state %r, status %r, answer %r (expected %r), "
                          "stderr %r" % (name, state, status, answer, expected, err))
        if picture and ok:
            root = picture_root(driver)
            problems = []
            if root is None:
                problems.append("no picture: " + text_of(driver, "picture"))
            else:
                show_test.CHECKS[problem](root, expected.encode(), problems)
            checks.expect(not problems, "%s: the picture of the example: %s" % (name, problems))
        print("  %s: the example in %.1f s" % (name, time.monotonic() - started), flush=True)
    rejected = rejected_case(problem)
    if checks.expect(rejected is not None, "%s: no rejected case in the table" % problem):
        name, data, err, literal = rejected
        path = os.path.join(work, problem + "-rejected.in")
        with open(path, "wb") as f:
            f.write(data)
        state, status, _, shown = run(driver, name, file=path)
        same = shown == err.decode("utf-8") if literal else \
            re.fullmatch(err, shown.encode(), re.S) is not None
        checks.expect(state == "done" and status == "1" and same,
                      "%s: a rejected instance: state %r, status %r, stderr %r (expected %r)" % (
                          name, state, status, shown, err))
    if shots:
        # The first kind's instance of size 100, drawn: what a visitor would try first.
        options = Select(driver.find_element(By.ID, "instance")).options
        big = [o.get_attribute("value") for o in options if ", size 100 " in o.text]
        run(driver, suite.names(problem)[0], big[0] if big else "example")
        if picture:
            picture_root(driver)
            driver.execute_script("document.getElementById('run-panel').scrollIntoView()")
        driver.save_screenshot(os.path.join(shots, problem + ".png"))
    errors = console_errors(driver)
    checks.expect(not errors, "%s: the console holds %s" % (problem, errors))


def check_cancel(driver, checks, site, work):
    """A run of some seconds cancelled while the page keeps answering; a run after it works.
    The run is pattern's on a random text with many short segments (about 5 s in WebAssembly
    at this size); should the solver become fast there, another slow instance must take its
    place: the test needs a run that lasts well beyond 2 s."""
    path = os.path.join(work, "pattern.in")
    with open(path, "wb") as f:
        f.write(archive.generate(archive.load("pattern"), random.Random(1), 40000000, "segments",
                                 {"period": 0}))
    driver.get("file://" + os.path.join(site, "pattern.html"))
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-run") == "ready")
    driver.find_element(By.ID, "file").send_keys(path)
    WebDriverWait(driver, 60).until(
        lambda d: "pattern.in" in d.find_element(By.ID, "input-note").text)
    Select(driver.find_element(By.ID, "deliverable")).select_by_value("pattern")
    driver.find_element(By.ID, "run").click()
    time.sleep(1.5)
    began = time.monotonic()
    before = text_of(driver, "state")
    time.sleep(0.5)
    after = text_of(driver, "state")
    answered = time.monotonic() - began
    checks.expect(before.startswith("running") and after.startswith("running") and
                  before != after and answered < 1.5,
                  "the long run: the page did not answer while it ran (%r, then %r, %.1f s)" % (
                      before, after, answered))
    driver.find_element(By.ID, "cancel").click()
    state = wait_run(driver, 5)
    checks.expect(state == "cancelled" and text_of(driver, "status") == "",
                  "the long run was not cancelled: %r" % state)
    state, status, answer, _ = run(driver, "pattern")
    with open(suite.expected_answer("pattern"), "rb") as f:
        expected = f.read().decode()
    checks.expect(state == "done" and status == "0" and answer == expected,
                  "a run after the cancel: %r, %r, %r" % (state, status, answer))


def check_served(driver, checks, site):
    """The same site from a static server on this machine."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        driver.get(base + "blot.html")
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-run") == "ready")
        state, status, answer, _ = run(driver, "blot_b")
        with open(suite.expected_answer("blot_b"), "rb") as f:
            expected = f.read().decode()
        checks.expect(state == "done" and status == "0" and answer == expected,
                      "served: blot_b on the example: %r, %r, %r" % (state, status, answer))
        outside = [u for u in requests_made(driver) if not u.startswith(ALLOWED + (base,))]
        checks.expect(not outside, "served: requests left the machine: %s" % outside)
        checks.expect(not console_errors(driver), "served: the console holds %s" %
                      console_errors(driver))
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--screenshots")
    parser.add_argument("--only", help="comma-separated problems (default: all)")
    args = parser.parse_args()
    if webdriver is None or not shutil.which("chromedriver") or not (
            shutil.which("chromium") or shutil.which("chromium-browser")):
        print("SKIP: Chromium, chromedriver or Selenium is missing (.ci/web installs them)")
        return 77
    site = os.path.abspath(args.site)
    shots = os.path.abspath(args.screenshots) if args.screenshots else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    checks = Checks()
    problems = args.only.split(",") if args.only else list(suite.problems())
    with tempfile.TemporaryDirectory(prefix="browser-") as work:
        driver = start_browser(os.path.join(work, "profile"))
        try:
            requests_made(driver)  # the browser's own start page, before any of the site's
            driver.get("file://" + os.path.join(site, "index.html"))
            links = driver.find_elements(By.CSS_SELECTOR, ".problems a")
            checks.expect(len(links) == len(suite.problems()),
                          "the index links %d problems" % len(links))
            for problem in problems:
                print("%s:" % problem, flush=True)
                check_page(driver, checks, site, problem, shots, work)
            if "compression" in problems:
                check_cancel(driver, checks, site, work)
            outside = [u for u in requests_made(driver) if not u.startswith(ALLOWED)]
            checks.expect(not outside, "requests left the page: %s" % outside[:10])
            check_served(driver, checks, site)
        finally:
            driver.quit()
    print(checks.summary())
    return 0 if checks.failed == 0 and checks.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
