// The page: the window's module, then its start-up (Load's version box,
// then the window). Everything stays in the browser.
import createWindow from './velkar-window.mjs';

try {
  const module = await createWindow();
  await module.ccall('velkar_page_start', null, [], [], {async: true});
} catch (error) {
  const failure = document.getElementById('failure');
  failure.textContent = `このブラウザでは計算できません（${error}）`;
  failure.hidden = false;
}
