#!/usr/bin/python3
"""The page's speed in headless Chromium, medians of one run.

Usage: web_page.py SERVE_PAGE PAGE_FOLDER RUNS

1. The version box on the screen, from the start of the page's loading to
   the first frame drawn with the box, against the same static page
   without the module: a copy of the page folder whose velkar-window.mjs
   never loads. Each real run also times how long after the box came up
   the module's Load was waiting on it, ready to calculate, then closes the
   box and times the first calculation.
   Loads alternate between the two pages, each first in every other pair.
   Target: at most 1.3 times the static page's.
2. One calculation, from the click on 計算 to the first frame drawn with the
   result, the figures changed before each click. Target: within one frame,
   16 ms.
Exits 1 when a target is missed.
"""
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SERVE, PAGE, RUNS = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])

# Before the page's first script: the frame in which the first box is drawn.
WATCH = """
window.boxShown = null;
window.started = null;
new MutationObserver(() => {
  if (window.started === null && 'started' in document.body.dataset) {
    window.started = performance.now();
  }
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-started']});
const showModal = HTMLDialogElement.prototype.showModal;
HTMLDialogElement.prototype.showModal = function () {
  showModal.call(this);
  if (window.boxShown === null) {
    requestAnimationFrame(() => { window.boxShown = performance.now(); });
  }
};
"""

# The static page's module: none, the page as it stands without it.
STATIC_MODULE = "export default () => new Promise(() => {});\n"

# Click 計算 and wait for the frame that shows the result.
CALCULATE = """
const done = arguments[arguments.length - 1];
const bonus = document.getElementById('txtPayBns');
bonus.value = String(arguments[0]);
const result = document.getElementById('lblDebt');
const button = document.getElementById('cmdSimulation');
let clicked = 0;
const observer = new MutationObserver(() => {
  observer.disconnect();
  requestAnimationFrame(() => done([performance.now() - clicked, result.querySelector('.text').textContent]));
});
observer.observe(result, {childList: true, characterData: true, subtree: true});
button.addEventListener('click', (event) => { clicked = event.timeStamp; }, {once: true, capture: true});
button.dispatchEvent(new MouseEvent('mousedown', {bubbles: true}));
button.click();
"""


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--window-size=800,600", "--lang=ja"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    return driver


def static_page(folder):
    """The page's folder, its module replaced by one that never loads."""
    shutil.copytree(PAGE, folder / PAGE.name)
    (folder / PAGE.name / "velkar-window.mjs").write_text(STATIC_MODULE, encoding="utf-8")


def main():
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        (work / "real").mkdir()
        shutil.copytree(PAGE, work / "real" / PAGE.name)
        (work / "static").mkdir()
        static_page(work / "static")
        servers = {}
        addresses = {}
        for kind in ("real", "static"):
            servers[kind] = subprocess.Popen([SERVE, "--port", "0", work / kind], stdout=subprocess.PIPE,
                                             stderr=subprocess.DEVNULL, text=True)
            addresses[kind] = servers[kind].stdout.readline().strip() + PAGE.name + "/"
        driver = chromium(work / "profile")
        try:
            shown = {"real": [], "static": []}
            ready = []
            for run in range(RUNS):
                # Each page first in every other pair, so neither gains by its place.
                for kind in (("static", "real") if run % 2 == 0 else ("real", "static")):
                    driver.get(addresses[kind])
                    WebDriverWait(driver, 60, poll_frequency=0.01).until(
                        lambda d: d.execute_script("return window.boxShown !== null"))
                    shown[kind].append(driver.execute_script("return window.boxShown"))
                    if kind == "real":
                        # When the module's Load waits on the box, after it came up.
                        WebDriverWait(driver, 10, poll_frequency=0.01).until(
                            lambda d: d.execute_script("return window.started !== null"))
                        up = driver.execute_script("return window.started - window.boxShown")
                        # Closed; the window comes up and calculates at once.
                        driver.execute_script("document.querySelector('dialog[open] button').click()")
                        WebDriverWait(driver, 10, poll_frequency=0.01).until(
                            lambda d: d.execute_script("return 'ready' in document.body.dataset"))
                        took, result = driver.execute_async_script(CALCULATE, 40)
                        assert result == "6,675", result
                        ready.append((up, took))
            calculations = []
            for run in range(max(RUNS, 21)):
                took, result = driver.execute_async_script(CALCULATE, 40 + run % 2)
                assert result in ("6,675", "6,723"), result
                calculations.append(took)
        finally:
            driver.quit()
            for server in servers.values():
                server.terminate()
                server.wait()

    real, static = statistics.median(shown["real"]), statistics.median(shown["static"])
    ratio = real / static
    calculation = statistics.median(calculations)
    print(f"version box shown: {real:.1f} ms with the module, {static:.1f} ms for the static page "
          f"(medians of {RUNS}); ratio {ratio:.2f} (target: at most 1.3)")
    print(f"the module ready, Load waiting on the box: {statistics.median(up for up, _ in ready):.1f} ms after the "
          f"box came up (longest {max(up for up, _ in ready):.1f} ms); the box closed then, the first calculation "
          f"{statistics.median(took for _, took in ready):.1f} ms (medians)")
    print(f"calculation, click to the result drawn: median {calculation:.1f} ms of {len(calculations)}, "
          f"longest {max(calculations):.1f} ms (target: at most 16 ms)")
    missed = ratio > 1.3 or calculation > 16
    if missed:
        print("a target is missed", file=sys.stderr)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
