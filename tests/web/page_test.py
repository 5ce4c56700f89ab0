#!/usr/bin/python3
"""The page as a user meets it: served as the start command serves it,
opened in headless Chromium, calculated with the five figures typed in.

Usage: page_test.py SERVE_PAGE PAGE_FOLDER OUTPUT_FOLDER

The server serves the folder above the page's, so that any request outside
the page's own folder would be seen. Leaves page.png, the page after a
calculation, in OUTPUT_FOLDER.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SERVE, PAGE, OUTPUT = (pathlib.Path(argument) for argument in sys.argv[1:4])
FIGURES = ["500", "15", "40", "2.375", "35"]

# Every policy violation on the page, from its first script on.
WATCH_POLICY = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
    (event) => window.violations.push(event.violatedDirective + ' ' + event.blockedURI));
"""


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.requests = tempfile.TemporaryFile(mode="w+")
        cls.server = subprocess.Popen(
            [SERVE, "--port", "0", PAGE.parent], stdout=subprocess.PIPE, stderr=cls.requests, text=True)
        cls.address = cls.server.stdout.readline().strip() + PAGE.name + "/"
        cls.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         f"--user-data-dir={cls.profile.name}", "--window-size=800,600", "--lang=ja"]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_POLICY})
        cls.driver.get(cls.address)
        WebDriverWait(cls.driver, 60).until(
            lambda driver: driver.execute_script("return 'ready' in document.body.dataset"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.profile.cleanup()

    def boxes(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#figures input")

    def enter(self, texts):
        for box, text in zip(self.boxes(), texts, strict=True):
            box.clear()
            box.send_keys(text)

    def result(self):
        return self.driver.find_element(By.ID, "result").text

    def warning(self):
        element = self.driver.find_element(By.ID, "warning")
        return element.text if element.is_displayed() else None

    def test_1_calculates_and_warns(self):
        self.assertEqual(self.driver.title, self.driver.find_element(By.TAG_NAME, "h1").text)
        self.assertTrue(self.driver.title)

        # Full-width digits as an input method types them are written back.
        self.enter(["５００", "15", "40", "2.3750", "35"])
        self.driver.find_element(By.CSS_SELECTOR, "#figures button").click()
        self.assertEqual("6,675", self.result())
        self.assertEqual(FIGURES, [box.get_attribute("value") for box in self.boxes()])
        self.assertIsNone(self.warning())
        OUTPUT.mkdir(parents=True, exist_ok=True)
        self.driver.save_screenshot(str(OUTPUT / "page.png"))

        # Enter in a box calculates; a rate out of range warns, its box takes
        # the focus with its text selected, and the price stays.
        self.enter(["500", "15", "40", "20", "35"])
        self.boxes()[4].send_keys(Keys.ENTER)
        self.assertIn("年利", self.warning())
        self.assertEqual("6,675", self.result())
        focus = self.driver.execute_script(
            "const box = document.activeElement; return [box.id, box.selectionStart, box.selectionEnd];")
        self.assertEqual([self.boxes()[3].get_attribute("id"), 0, 2], focus)
        self.driver.save_screenshot(str(OUTPUT / "page-warning.png"))

        # Put right, the warning goes.
        self.enter(["3000", "15", "40", "2.375", "35"])
        self.boxes()[0].send_keys(Keys.ENTER)
        self.assertEqual("9,175", self.result())
        self.assertIsNone(self.warning())

    def test_2_nothing_leaves_the_page(self):
        self.assertEqual([], self.driver.execute_script("return window.violations"))
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual([], errors)
        self.requests.seek(0)
        paths = {line.split('"')[1].split()[1] for line in self.requests if '"GET ' in line}
        folder = "/" + PAGE.name + "/"
        self.assertEqual({folder, folder + "page.css", folder + "page.js", folder + "velkar-core.mjs"}, paths)
        # The page's policy refuses any request of a script, even to its own origin.
        self.driver.execute_script("fetch('/').catch(() => {}); fetch('http://127.0.0.2:9/').catch(() => {});")
        WebDriverWait(self.driver, 10).until(lambda driver: len(driver.execute_script("return window.violations")) == 2)
        self.assertTrue(all(v.startswith("connect-src") for v in self.driver.execute_script("return window.violations")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
