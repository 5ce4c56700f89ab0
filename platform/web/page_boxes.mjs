// The page's message boxes: a modal <dialog> with the box's title, icon, text
// and one OK button, one box at a time. The page shows the start-up version
// box with this before the window's module has loaded, so that it comes up
// at once; when Load then asks for that same box, it is given the box on
// the screen (or the one the user has already closed) instead of a second.
const icons = {48: 'warning', 64: 'information'};
let queue = Promise.resolve();
let early = null;

const element = (tag, attributes, parent) => {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    made.setAttribute(name, value);
  }
  parent.appendChild(made);
  return made;
};

function draw(prompt, style, title) {
  return new Promise((resolve) => {
    const dialog = element('dialog', {
      class: `box ${icons[style] || 'information'}`,
      role: style === 48 ? 'alertdialog' : 'dialog',
      'aria-labelledby': 'box-title',
      'aria-describedby': 'box-text',
    }, document.body);
    element('div', {class: 'box-title', id: 'box-title'}, dialog).textContent = title;
    const body = element('div', {class: 'box-body'}, dialog);
    element('div', {class: 'box-icon', 'aria-hidden': 'true'}, body);
    // The desktop's line separator is LF CR; a pair is one line break.
    element('p', {id: 'box-text'}, body).textContent = prompt.replace(/\n\r?/g, '\n');
    const buttons = element('div', {class: 'box-buttons'}, dialog);
    const ok = element('button', {type: 'button', class: 'default'}, buttons);
    ok.textContent = 'OK';
    ok.addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve();
    });
    dialog.showModal();
    // Over the middle of the window once it is up, as the desktop's boxes
    // stand over their window; in the middle of the page before.
    const owner = document.querySelector('.form:not([hidden])');
    if (owner) {
      const area = owner.getBoundingClientRect();
      const own = dialog.getBoundingClientRect();
      dialog.style.inset = 'auto';
      dialog.style.margin = '0';
      dialog.style.left = `${Math.max(0, area.left + (area.width - own.width) / 2)}px`;
      dialog.style.top = `${Math.max(0, area.top + (area.height - own.height) / 2)}px`;
    }
    ok.focus();
  });
}

// Shows a box after those before it; resolves once the user has closed it.
// `first` marks the box that the page shows before its module is up.
export function showBox(prompt, style, title, {first = false} = {}) {
  const key = JSON.stringify([prompt, style, title]);
  if (early && !first && early.key === key) {
    const closed = early.closed;
    early = null;
    // The module is up and waits on the box.
    document.body.dataset.started = '';
    return closed;
  }
  const closed = queue.then(() => draw(prompt, style, title));
  queue = closed;
  if (first) {
    early = {key, closed};
  }
  return closed;
}
