// The keyword index: typing narrows the list to the keywords that hold the
// text and chooses the first that begins with it; Enter opens its page.
'use strict';
document.addEventListener('DOMContentLoaded', () => {
  const search = document.getElementById('search');
  const entries = [...document.querySelectorAll('#keywords li')];
  const none = document.getElementById('none');
  let chosen = null;

  const choose = (entry) => {
    if (chosen) {
      chosen.classList.remove('chosen');
      chosen.querySelector('a').removeAttribute('aria-current');
    }
    chosen = entry;
    if (chosen) {
      chosen.classList.add('chosen');
      chosen.querySelector('a').setAttribute('aria-current', 'true');
      chosen.scrollIntoView({block: 'nearest'});
    }
  };
  const shown = () => entries.filter((entry) => !entry.hidden);

  const narrow = () => {
    const text = search.value.trim().toLowerCase();
    for (const entry of entries) {
      entry.hidden = !entry.textContent.toLowerCase().includes(text);
    }
    const visible = shown();
    none.hidden = visible.length > 0;
    choose(visible.find((entry) => entry.textContent.toLowerCase().startsWith(text)) || visible[0] || null);
  };

  search.addEventListener('input', narrow);
  search.addEventListener('keydown', (event) => {
    const visible = shown();
    const at = visible.indexOf(chosen);
    if (event.key === 'Enter' && chosen) {
      event.preventDefault();
      window.location.href = chosen.querySelector('a').href;
    } else if (event.key === 'ArrowDown' && visible.length) {
      event.preventDefault();
      choose(visible[Math.min(at + 1, visible.length - 1)]);
    } else if (event.key === 'ArrowUp' && visible.length) {
      event.preventDefault();
      choose(visible[Math.max(at - 1, 0)]);
    }
  });
  search.focus();
  search.select();
  narrow();
});
