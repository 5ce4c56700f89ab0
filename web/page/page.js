// The page: 計算 hands the five boxes to the core, as the window's command
// does, and shows what it leaves: the texts written back, the price, or the
// warning with the failing box selected. Everything stays in the browser.
import createCore from './velkar-core.mjs';

const form = document.getElementById('figures');
const boxes = [...form.querySelectorAll('input')]; // in the order of core.boxes()
const result = document.getElementById('result');
const warning = document.getElementById('warning');

function show(message) {
  warning.textContent = message ?? '';
  warning.hidden = message === null;
}

try {
  const core = await createCore();
  const names = core.boxes();
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const answer = core.simulate(boxes.map((box) => box.value), result.value);
    answer.texts.forEach((text, i) => {
      boxes[i].value = text;
    });
    result.value = answer.caption;
    show(answer.warning);
    if (answer.focus !== null) {
      const box = boxes[names.indexOf(answer.focus)];
      const [start, length] = answer.selection;
      box.focus();
      box.setSelectionRange(start, start + length);
    }
  });
  form.querySelector('button').disabled = false;
  document.body.dataset.ready = '';
} catch (error) {
  show(`このブラウザでは計算できません（${error}）`);
}
