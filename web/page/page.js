// The page: the version box at once, from the page itself (page-boxes.mjs,
// its text made by the module when the page was built), then the window's
// module, loaded while the box is up, whose Load waits on that same box and
// then shows the window. Everything stays in the browser.
import {showBox} from './page-boxes.mjs';

// F1 is the window's help request, never the browser's: while a box is up
// it does nothing, as on the desktop.
document.addEventListener('keydown', (event) => {
  if (event.key === 'F1') {
    event.preventDefault();
  }
});

const first = document.getElementById('first-box').dataset;
showBox(first.text, Number(first.style), first.title, {first: true});

try {
  // After the frame that draws the box, so that loading does not hold it up.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  const createWindow = (await import('./velkar-window.mjs')).default;
  const module = await createWindow({showBox});
  await module.ccall('velkar_page_start', null, [], [], {async: true});
} catch (error) {
  const failure = document.getElementById('failure');
  failure.textContent = `このブラウザでは計算できません（${error}）`;
  failure.hidden = false;
}
