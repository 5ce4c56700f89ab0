#!/usr/bin/python3
"""The page as a user meets it: served as the start command serves it,
opened in headless Chromium, used with the keyboard and the mouse.

Usage: page_test.py SERVE_PAGE PAGE_FOLDER OUTPUT_FOLDER DESKTOP_WINDOW AXE

DESKTOP_WINDOW is the desktop build's desktop_window, which tells how the
Qt window lays itself out and what its boxes say; AXE is axe-core's
axe.min.js. The server serves the folder above the page's, so that any
request outside the page's own folder would be seen. Leaves page.png, the
window after the start-up calculation, and page-print.pdf in OUTPUT_FOLDER.
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SERVE, PAGE, OUTPUT, DESKTOP_WINDOW, AXE = (pathlib.Path(argument) for argument in sys.argv[1:6])
DESKTOP = json.loads(subprocess.run([DESKTOP_WINDOW], check=True, capture_output=True, text=True,
                                    env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout)
TITLE = DESKTOP["title"]
VERSION = DESKTOP["version"].replace("\n\r", "\n")
WARNING = DESKTOP["warnings"]
BOXES = list(WARNING)  # the calculate command's order, which is also the tab order's start
TAB_ORDER = BOXES + ["cmdSimulation", "cmdClear", "cmdExit"]
START = ["500", "15", "40", "2.375", "35"]

# Before the page's first script: every policy violation, and every print.
WATCH = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
    (event) => window.violations.push(event.violatedDirective + ' ' + event.blockedURI));
window.printed = 0;
window.addEventListener('beforeprint', () => { window.printed += 1; });
"""

# What the user sees now: the open box, where the focus is, what is
# selected there, the five boxes and the result.
STATE = """
const dialog = document.querySelector('dialog[open]');
const focus = document.activeElement;
const menu = document.querySelector('[role=menu]:not([hidden])');
return {
  box: dialog ? [dialog.querySelector('.box-title').textContent, dialog.querySelector('p').textContent] : null,
  focus: dialog && dialog.contains(focus) ? 'OK' : focus.id,
  selection: focus.tagName === 'INPUT' ? [focus.selectionStart, focus.selectionEnd] : null,
  texts: [...document.querySelectorAll('#client input')].map((box) => [box.id, box.value]),
  result: document.querySelector('#lblDebt .text').textContent,
  heard: document.getElementById('lblDebt').textContent,
  menu: menu ? menu.id : null,
  shown: !document.getElementById('frmMain').hidden,
};
"""


def chromium(profile, size="800,600"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", f"--window-size={size}", "--lang=ja"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    return driver


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.requests = tempfile.TemporaryFile(mode="w+")
        cls.server = subprocess.Popen(
            [SERVE, "--port", "0", PAGE.parent], stdout=subprocess.PIPE, stderr=cls.requests, text=True)
        cls.address = cls.server.stdout.readline().strip() + PAGE.name + "/"
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = chromium(cls.profile.name)
        OUTPUT.mkdir(parents=True, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.profile.cleanup()

    def open(self):
        """The page afresh, up to its first box."""
        self.driver.get(self.address)
        WebDriverWait(self.driver, 60).until(lambda driver: driver.execute_script(
            "return document.querySelector('dialog[open]') !== null"))

    def started(self):
        """The page afresh, its version box closed."""
        self.open()
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return 'ready' in document.body.dataset"))

    def state(self):
        state = self.driver.execute_script(STATE)
        state["texts"] = [text for _, text in state["texts"]]
        return state

    def press(self, *keys, alt=False, shift=False):
        """Keys with Alt or Shift held, and what they set off done."""
        actions = ActionChains(self.driver)
        for modifier, held in ((Keys.ALT, alt), (Keys.SHIFT, shift)):
            if held:
                actions.key_down(modifier)
        for key in keys:
            actions.send_keys(key)
        for modifier, held in ((Keys.ALT, alt), (Keys.SHIFT, shift)):
            if held:
                actions.key_up(modifier)
        actions.perform()
        self.settled()

    def settled(self):
        # A handler waits while its box is open and goes on once it closes;
        # the page says when it is done.
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return !('busy' in document.body.dataset) || document.querySelector('dialog[open]') !== null"))

    def type_into(self, box, text):
        element = self.driver.find_element(By.ID, box)
        element.click()
        element.send_keys(Keys.CONTROL, "a")
        element.send_keys(Keys.DELETE)
        if text:
            element.send_keys(text)

    # Each step: what the user does, then what the page shows. A row's
    # expectations name what they check: the box (title and text, or None
    # for none), the focus, the selection in the focused box, the five
    # texts, the result, the open menu.
    def run_steps(self, steps):
        for number, (what, action, expected) in enumerate(steps, 1):
            with self.subTest(step=number, what=what):
                action()
                state = self.state()
                for field, value in expected.items():
                    self.assertEqual(value, state[field], f"step {number} ({what}): {field} in {state}")

    def test_1_steps(self):
        """The version box first, the start-up calculation, each warning,
        the tab order, Enter and the access keys, both menus, ｸﾘｱ."""
        def tab(count=1, back=False):
            return lambda: self.press(*([Keys.TAB] * count), shift=back)

        def warning_for(box, text):
            return [
                (f"{box}: {text}", lambda: (self.type_into(box, text), self.press(Keys.ENTER)),
                 {"box": [TITLE, WARNING[box]], "focus": "OK", "result": "6,675"}),
                (f"{box}: the warning closed", lambda: self.press(Keys.ENTER),
                 {"box": None, "focus": box, "selection": [0, len(text)], "result": "6,675"}),
                (f"{box}: put right", lambda: (self.type_into(box, START[BOXES.index(box)]), self.press(Keys.ENTER)),
                 {"box": None, "result": "6,675", "texts": START}),
            ]

        self.open()
        self.run_steps([
            ("the page opens", lambda: None,
             {"box": ["バージョン情報", VERSION], "focus": "OK", "shown": False}),
        ])
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return 'ready' in document.body.dataset"))
        steps = [
            ("the version box closed", lambda: None,
             {"box": None, "shown": True, "focus": "txtDeposit", "selection": [0, 3], "texts": START,
              "result": "0"}),
            ("Enter calculates", lambda: self.press(Keys.ENTER),
             {"box": None, "focus": "txtDeposit", "selection": [3, 3], "result": "6,675",
              "heard": "購入可能物件価格 6,675 万円"}),
        ]
        self.run_steps(steps)
        self.driver.save_screenshot(str(OUTPUT / "page.png"))
        steps = []
        for box, text in zip(BOXES, ["-1", "1000", "-5", "20", "60"]):
            steps += warning_for(box, text)
        # Full-width digits are read and written back as the desktop does.
        steps.append(("full-width digits", lambda: (self.type_into("txtDeposit", "３０００"), self.press(Keys.ENTER)),
                      {"box": None, "result": "9,175", "texts": ["3000"] + START[1:]}))
        steps.append(("a fifth digit is refused", lambda: self.type_into("txtDeposit", "12345"),
                      {"texts": ["1234"] + START[1:]}))
        steps.append(("back to the start", lambda: (self.type_into("txtDeposit", "500"), self.press(Keys.ENTER)),
                      {"result": "6,675", "texts": START}))
        self.run_steps(steps)

        self.driver.find_element(By.ID, "txtDeposit").click()
        steps = [(f"Tab to {name}", tab(), {"focus": name}) for name in TAB_ORDER[1:] + TAB_ORDER[:1]]
        steps += [(f"Shift+Tab to {name}", tab(back=True), {"focus": name}) for name in reversed(TAB_ORDER)]
        steps += [
            ("a box reached by Tab is all selected", tab(), {"focus": "txtPayMon", "selection": [0, 2]}),
            ("Alt+S calculates where the focus is", lambda: (self.type_into("txtPayMon", "16"),
                                                              self.press("s", alt=True)),
             {"box": None, "focus": "txtPayMon", "result": "6,960"}),
            ("Enter on a focused button clicks it", lambda: (tab(5)(), self.press(Keys.ENTER)),
             {"focus": "txtDeposit", "texts": [""] * 5, "result": "0"}),
            ("calculating five empty boxes", lambda: self.press(Keys.ENTER),
             {"box": [TITLE, WARNING["txtKinri"]], "texts": ["0"] * 5, "result": "0"}),
            ("the rate's warning closed", lambda: self.press(Keys.ENTER),
             {"box": None, "focus": "txtKinri", "selection": [0, 1]}),
            ("Alt+F opens the file menu", lambda: (self.type_into("txtKinri", "2.375"),
                                                   self.type_into("txtPayTrm", "35"),
                                                   self.press("f", alt=True)),
             {"menu": "mnuFile-entries", "focus": "mnuFileSimulation"}),
            ("S calculates, the focus back", lambda: self.press("s"),
             {"menu": None, "focus": "txtPayTrm", "box": None, "result": "0"}),
            ("Alt+H, A: the version box again", lambda: self.press("h", alt=True) or self.press("a"),
             {"menu": None, "box": ["バージョン情報", VERSION], "focus": "OK"}),
            ("closed, the focus where it was", lambda: self.press(Keys.ENTER),
             {"box": None, "focus": "txtPayTrm"}),
            ("the menus by the mouse", lambda: (self.driver.find_element(By.ID, "mnuFile").click(),
                                                self.driver.find_element(By.ID, "mnuFileClear").click(),
                                                self.settled()),
             {"menu": None, "texts": [""] * 5, "result": "0", "focus": "txtDeposit"}),
            ("a click on a label keeps the focus", lambda: self.driver.find_element(By.ID, "Label7").click(),
             {"focus": "txtDeposit"}),
            ("Escape changes nothing", lambda: self.press(Keys.ESCAPE),
             {"box": None, "texts": [""] * 5, "result": "0", "focus": "txtDeposit"}),
            ("Alt+F, Escape closes the menu", lambda: (self.press("f", alt=True), self.press(Keys.ESCAPE)),
             {"menu": None, "focus": "txtDeposit", "texts": [""] * 5}),
        ]
        self.run_steps(steps)
        for box, text in zip(BOXES, START):
            self.type_into(box, text)
        self.run_steps([
            ("ｸﾘｱ by its button", lambda: (self.press(Keys.ENTER), self.driver.find_element(By.ID, "cmdClear").click(),
                                          self.settled()),
             {"box": None, "texts": [""] * 5, "result": "0", "focus": "txtDeposit"}),
            ("Alt+C clears again", lambda: self.press("c", alt=True),
             {"box": None, "texts": [""] * 5, "result": "0", "focus": "txtDeposit"}),
        ])
        # 印刷 through the browser's print, the window in use again after it.
        printed = self.driver.execute_script("return window.printed")
        self.run_steps([
            ("Alt+F, P prints", lambda: self.press("f", alt=True) or self.press("p"),
             {"menu": None, "box": None, "texts": [""] * 5, "focus": "txtDeposit"}),
        ])
        self.assertEqual(printed + 1, self.driver.execute_script("return window.printed"))
        self.assertFalse(self.driver.find_element(By.ID, "mnuFilePrint").get_attribute("disabled"))

    def test_2_help(self):
        """目次, キーワードで検索 and F1 open the help in one tab of its own."""
        # While the start-up box is up, no help file is named yet: F1 does
        # nothing.
        self.open()
        self.press(Keys.F1)
        self.assertEqual(1, len(self.driver.window_handles))
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return 'ready' in document.body.dataset"))
        page = self.driver.current_window_handle
        self.press("h", alt=True)
        self.press("c")
        WebDriverWait(self.driver, 10).until(lambda driver: len(driver.window_handles) == 2)
        help_tab = next(handle for handle in self.driver.window_handles if handle != page)
        self.driver.switch_to.window(help_tab)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.current_url.endswith("/help/index.html"))
        self.assertIn("ヘルプ", self.driver.title)
        self.driver.switch_to.window(page)
        self.assertEqual("txtDeposit", self.state()["focus"])

        self.press("h", alt=True)
        self.press("s")
        self.driver.switch_to.window(help_tab)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.current_url.endswith("/help/keywords.html"))
        self.assertEqual(2, len(self.driver.window_handles))  # the same tab
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return document.activeElement.id") == "search")
        self.press("年")
        chosen = self.driver.find_element(By.CSS_SELECTOR, "#keywords li.chosen")
        self.assertTrue(chosen.text.startswith("年"), chosen.text)
        shown = [entry.text for entry in self.driver.find_elements(By.CSS_SELECTOR, "#keywords li:not([hidden])")]
        self.assertTrue(shown and all("年" in entry for entry in shown), shown)
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda driver: "keywords.html" not in driver.current_url)
        self.assertIn("#", self.driver.current_url)
        self.driver.switch_to.window(page)
        self.press(Keys.F1)
        self.driver.switch_to.window(help_tab)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.current_url.endswith("/help/index.html"))
        self.driver.close()
        self.driver.switch_to.window(page)

        # Every fact that the page's help states holds for the page: what
        # only the desktop has is left out, or marked as the desktop's.
        for path in sorted((PAGE / "help").glob("*.html")):
            text = path.read_text(encoding="utf-8")
            with self.subTest(page=path.name):
                for desktop_only in ["Qt Assistant", "CUPS", "通常使うプリンター", "印刷の設定画面は表示されず",
                                     "apt install", "パッケージをインストール", "ヘルプのウィンドウ", "velkar-print.so"]:
                    self.assertNotIn(desktop_only, text)
                if "velkar --" in text:
                    self.assertIn("デスクトップ版", text)
                self.assertIn('http-equiv="Content-Security-Policy"', text)

    def test_3_exit(self):
        """終了 closes a page that the browser lets close; any other says
        that the program has ended and how to start it again."""
        self.started()
        self.press("x", alt=True)
        ended = self.driver.find_element(By.ID, "ended")
        WebDriverWait(self.driver, 10).until(lambda driver: ended.is_displayed())
        self.assertIn("再読み込み", ended.text)
        self.assertEqual([], self.driver.find_elements(By.ID, "frmMain"))
        self.assertIn("終了", self.driver.title)
        self.driver.find_element(By.LINK_TEXT, "もう一度始める").click()
        WebDriverWait(self.driver, 60).until(lambda driver: driver.execute_script(
            "return document.querySelector('dialog[open]') !== null"))

        # Opened by a script, the page may close itself.
        page = self.driver.current_window_handle
        self.driver.execute_script("window.open(arguments[0], 'opened')", self.address)
        WebDriverWait(self.driver, 10).until(lambda driver: len(driver.window_handles) == 2)
        opened = next(handle for handle in self.driver.window_handles if handle != page)
        self.driver.switch_to.window(opened)
        WebDriverWait(self.driver, 60).until(lambda driver: driver.execute_script(
            "return document.querySelector('dialog[open]') !== null"))
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return 'ready' in document.body.dataset"))
        self.driver.find_element(By.ID, "cmdExit").click()
        WebDriverWait(self.driver, 10).until(lambda driver: len(driver.window_handles) == 1)
        self.driver.switch_to.window(page)

    def test_4_geometry_and_colours(self):
        """Each control where the Qt window puts it, within a pixel, on the
        same colour."""
        self.started()
        page = self.driver.execute_script("""
            const client = document.getElementById('client').getBoundingClientRect();
            const fill = (element) => {
              for (let at = element; at; at = at.parentElement) {
                const colour = getComputedStyle(at).backgroundColor;
                if (!colour.startsWith('rgba') || !colour.endsWith(', 0)')) return colour;
              }
              return null;
            };
            const box = (element) => {
              const rect = element.getBoundingClientRect();
              return {x: rect.left - client.left, y: rect.top - client.top, width: rect.width,
                      height: rect.height, background: fill(element)};
            };
            const controls = {};
            for (const element of document.querySelectorAll('#client > *')) controls[element.id] = box(element);
            return {client: box(document.getElementById('client')), controls};
        """)

        def hexadecimal(css):
            red, green, blue = (int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])
            return f"#{red:02x}{green:02x}{blue:02x}"

        self.assertEqual(set(DESKTOP["controls"]), set(page["controls"]))
        for name, desktop in [("client", DESKTOP["client"])] + list(DESKTOP["controls"].items()):
            shown = page["client"] if name == "client" else page["controls"][name]
            with self.subTest(control=name):
                for field in ["x", "y", "width", "height"]:
                    self.assertLessEqual(abs(desktop[field] - shown[field]), 1, f"{name} {field}: {shown}")
                self.assertEqual(desktop["background"], hexadecimal(shown["background"]), name)

    def test_5_accessibility(self):
        """axe-core in the page, with the window up and with a box open:
        no serious or critical finding."""
        self.started()
        self.driver.execute_script(AXE.read_text(encoding="utf-8"))
        audit = """
            const done = arguments[arguments.length - 1];
            axe.run(document).then((result) => done(result.violations.map(
                (v) => ({id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' '))}))));
        """
        for state in ["window", "menu", "warning"]:
            with self.subTest(state=state):
                if state == "menu":
                    self.press("f", alt=True)
                if state == "warning":
                    self.press(Keys.ESCAPE)
                    self.type_into("txtKinri", "0")
                    self.press(Keys.ENTER)
                violations = self.driver.execute_async_script(audit)
                grave = [v for v in violations if v["impact"] in ("serious", "critical")]
                self.assertEqual([], grave)

    def test_6_print_stylesheet(self):
        """Printed, the window alone: the client area at its size, at the
        top left, without the frame's caption, the menu bar or a box."""
        self.started()
        self.press(Keys.ENTER)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = self.driver.execute_script("""
                const visible = (id) => { const e = document.querySelector(id);
                                          return e !== null && e.getClientRects().length > 0; };
                const rect = document.getElementById('client').getBoundingClientRect();
                return {client: [rect.left, rect.top, rect.width, rect.height],
                        caption: visible('.caption'), menubar: visible('.menubar'),
                        caret: getComputedStyle(document.getElementById('txtDeposit')).caretColor};
            """)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.assertEqual([0, 0, DESKTOP["client"]["width"], DESKTOP["client"]["height"]], shown["client"])
        self.assertFalse(shown["caption"])
        self.assertFalse(shown["menubar"])
        self.assertIn(shown["caret"], ("transparent", "rgba(0, 0, 0, 0)"))
        # The PDF that the browser's print makes: one page, the window's
        # texts, not the menu's.
        pdf = self.driver.execute_cdp_cmd("Page.printToPDF", {})["data"]
        path = OUTPUT / "page-print.pdf"
        import base64
        path.write_bytes(base64.b64decode(pdf))
        text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True,
                              text=True).stdout
        self.assertEqual(1, subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True)
                         .stdout.count("Pages:           1"))
        self.assertIn("6,675", text)
        self.assertIn("資金と支払の情報を入力して下さい", text)
        self.assertNotIn("ファイル", text)
        self.assertNotIn(TITLE, text)

    def test_7_nothing_leaves_the_page(self):
        self.started()
        self.assertEqual([], self.driver.execute_script("return window.violations"))
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual([], errors)
        self.requests.seek(0)
        paths = {line.split('"')[1].split()[1] for line in self.requests if '"GET ' in line}
        folder = "/" + PAGE.name + "/"
        self.assertTrue(all(path.startswith(folder) for path in paths), paths)
        self.assertTrue({folder, folder + "page.css", folder + "page.js", folder + "velkar-window.mjs"} <= paths)
        # The page's policy refuses any request of a script, even to its own origin.
        self.driver.execute_script("fetch('/').catch(() => {}); fetch('http://127.0.0.2:9/').catch(() => {});")
        WebDriverWait(self.driver, 10).until(lambda driver: len(driver.execute_script("return window.violations")) == 2)
        self.assertTrue(all(v.startswith("connect-src") for v in self.driver.execute_script("return window.violations")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
