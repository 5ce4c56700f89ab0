// The forms toolkit in a page, the script half of platform::web::PageForm
// (page_form.h): it builds a window's elements from the layout that the
// C++ side makes of its description, and gives them the toolkit's own
// behaviour, as Qt does on the desktop: the tab order's cycle, Enter for the
// default button, access keys, the menus; its boxes are the page's
// (page_boxes.mjs). The events that the window's handlers answer go back
// through ccall, asynchronously, so that a handler may wait on a box; while
// one runs, the window takes no other event, as a desktop window under a
// modal box takes none. The compiler's own tools read this file and know no
// syntax newer than ES2019 (no ?. or ??).
Module.pageForm = (() => {
  let layout = null;
  let form = null;
  let client = null;
  const elements = new Map();
  let busy = false;
  let openMenu = null;
  let focusBeforeMenu = null;

  const element = (tag, attributes = {}, parent = null) => {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      made.setAttribute(name, value);
    }
    if (parent) {
      parent.appendChild(made);
    }
    return made;
  };

  // A caption with its access key underlined, as the desktop shows it.
  const showCaption = (target, caption) => {
    target.textContent = '';
    if (caption.keyAt < 0) {
      target.textContent = caption.text;
      return;
    }
    target.append(caption.text.slice(0, caption.keyAt));
    element('u', {}, target).textContent = caption.text.slice(caption.keyAt, caption.keyAt + 1);
    target.append(caption.text.slice(caption.keyAt + 1));
  };

  const setFont = (target, font) => {
    if (font) {
      target.style.fontFamily = font.family;
      target.style.fontSize = `${font.size}px`;
      target.style.fontWeight = String(font.weight);
    }
  };

  const place = (target, control) => {
    target.style.left = `${control.left}px`;
    target.style.top = `${control.top}px`;
    target.style.width = `${control.width}px`;
    target.style.height = `${control.height}px`;
  };

  // One event for the window's handlers, none while another runs.
  const raise = async (exported, args = []) => {
    if (busy || !form || form.hidden) {
      return;
    }
    busy = true;
    document.body.dataset.busy = '';
    try {
      await Module.ccall(exported, null, args.map(() => 'string'), args, {async: true});
    } finally {
      busy = false;
      delete document.body.dataset.busy;
    }
  };
  const click = (name) => raise('velkar_page_click', [name]);

  const tabStops = () => layout.tabOrder.map((name) => elements.get(name));

  const buildControl = (control) => {
    let made;
    if (control.kind === 'textbox') {
      made = element('input', {
        type: 'text',
        autocomplete: 'off',
        spellcheck: 'false',
        'aria-label': control.accessibleName,
      });
      made.value = control.caption.text;
      if (control.maxLength > 0) {
        made.maxLength = control.maxLength;
      }
      made.style.borderColor = control.borderColor;
    } else if (control.kind === 'button') {
      made = element('button', {type: 'button', 'aria-label': control.accessibleName});
      showCaption(made, control.caption);
      if (control.caption.key) {
        made.setAttribute('aria-keyshortcuts', `Alt+${control.caption.key}`);
      }
      made.classList.toggle('default', control.isDefault);
      made.addEventListener('click', () => click(control.name));
    } else {
      made = element('div', {});
      // A label that the program writes is heard with what it shows, and
      // when it changes.
      if (control.heard) {
        made.setAttribute('role', 'status');
        made.setAttribute('aria-atomic', 'true');
        element('span', {class: 'heard'}, made).textContent = control.heard.before;
      }
      element('span', {class: 'text'}, made).textContent = control.caption.text;
      if (control.heard) {
        element('span', {class: 'heard'}, made).textContent = control.heard.after;
      }
      made.classList.toggle('bordered', control.border);
      made.style.justifyContent = {left: 'flex-start', right: 'flex-end', center: 'center'}[control.align];
    }
    made.id = control.name;
    made.classList.add(control.kind);
    made.dataset.key = control.caption.key;
    place(made, control);
    made.style.textAlign = control.align;
    if (control.color) {
      made.style.color = control.color;
    }
    if (control.background) {
      made.style.backgroundColor = control.background;
    }
    setFont(made, control.font);
    return made;
  };

  const menuEntries = (menu) => [...menu.querySelectorAll('[role=menuitem]')];

  const closeMenu = (restoreFocus) => {
    if (!openMenu) {
      return;
    }
    openMenu.popup.hidden = true;
    openMenu.title.setAttribute('aria-expanded', 'false');
    openMenu.title.classList.remove('open');
    openMenu = null;
    if (restoreFocus && focusBeforeMenu) {
      focusBeforeMenu.focus({preventScroll: true});
    }
  };

  const showMenu = (title, popup, focusFirst) => {
    if (!openMenu) {
      focusBeforeMenu = document.activeElement;
    }
    closeMenu(false);
    openMenu = {title, popup};
    popup.hidden = false;
    title.setAttribute('aria-expanded', 'true');
    title.classList.add('open');
    const entries = menuEntries(popup).filter((entry) => !entry.disabled);
    (focusFirst && entries.length ? entries[0] : title).focus({preventScroll: true});
  };

  // A menu command: the menu closes and the focus goes back where it was
  // before the command is raised, as on the desktop.
  const choose = (entry) => {
    if (entry.disabled) {
      return;
    }
    closeMenu(true);
    click(entry.id);
  };

  const buildMenus = (bar) => {
    for (const menu of layout.menus) {
      const holder = element('div', {class: 'menu-holder'}, bar);
      const title = element('button', {
        type: 'button',
        role: 'menuitem',
        id: menu.name,
        tabindex: '-1',
        'aria-haspopup': 'menu',
        'aria-expanded': 'false',
        'aria-controls': `${menu.name}-entries`,
        'aria-keyshortcuts': `Alt+${menu.caption.key}`,
      }, holder);
      showCaption(title, menu.caption);
      title.dataset.key = menu.caption.key;
      const popup = element('div', {
        role: 'menu',
        id: `${menu.name}-entries`,
        class: 'menu',
        'aria-labelledby': menu.name,
      }, holder);
      popup.hidden = true;
      for (const entry of menu.entries) {
        if (!entry.caption) {
          element('div', {role: 'separator', id: entry.name, class: 'separator'}, popup);
          continue;
        }
        const item = element('button', {type: 'button', role: 'menuitem', id: entry.name, tabindex: '-1'}, popup);
        showCaption(item, entry.caption);
        item.dataset.key = entry.caption.key;
        item.addEventListener('click', () => choose(item));
        // Only a moving pointer chooses: a menu that opens under a still one
        // keeps its first entry.
        item.addEventListener('mousemove', () => item.focus({preventScroll: true}));
      }
      title.addEventListener('mousedown', (event) => event.preventDefault());
      title.addEventListener('click', () => {
        if (openMenu && openMenu.title === title) {
          closeMenu(true);
        } else {
          showMenu(title, popup, false);
        }
      });
      title.addEventListener('mouseenter', () => {
        if (openMenu && openMenu.title !== title) {
          showMenu(title, popup, false);
        }
      });
      elements.set(menu.name, title);
    }
  };

  const menuKey = (event) => {
    const entries = menuEntries(openMenu.popup).filter((entry) => !entry.disabled);
    const at = entries.indexOf(document.activeElement);
    const titles = layout.menus.map((menu) => elements.get(menu.name));
    const here = titles.indexOf(openMenu.title);
    const other = (step) => {
      const title = titles[(here + step + titles.length) % titles.length];
      showMenu(title, document.getElementById(`${title.id}-entries`), true);
    };
    switch (event.key) {
    case 'Escape':
      closeMenu(true);
      break;
    case 'ArrowDown':
      if (entries.length) {
        entries[(at + 1) % entries.length].focus();
      }
      break;
    case 'ArrowUp':
      if (entries.length) {
        entries[(at - 1 + entries.length) % entries.length].focus();
      }
      break;
    case 'ArrowLeft':
      other(-1);
      break;
    case 'ArrowRight':
      other(1);
      break;
    case 'Enter':
    case ' ':
      if (at >= 0) {
        choose(entries[at]);
      }
      break;
    case 'Tab':
      break;
    default: {
      const chosen = entries.find((entry) => entry.dataset.key.toLowerCase() === event.key.toLowerCase());
      if (chosen) {
        choose(chosen);
      } else if (!event.altKey) {
        return; // neither handled nor refused
      }
    }
    }
    event.preventDefault();
    event.stopPropagation();
  };

  // The window's keys, before the browser's own.
  const onKey = (event) => {
    if (!form || form.hidden || document.querySelector('dialog[open]')) {
      return;
    }
    if (openMenu) {
      menuKey(event);
      return;
    }
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
    if (event.key === 'F1' && plain && !event.shiftKey) {
      event.preventDefault();
      raise('velkar_page_help');
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
      const key = event.code.startsWith('Key') ? event.code.slice(3) : event.key.toUpperCase();
      for (const menu of layout.menus) {
        if (menu.caption.key.toUpperCase() === key) {
          event.preventDefault();
          const title = elements.get(menu.name);
          showMenu(title, document.getElementById(`${menu.name}-entries`), true);
          return;
        }
      }
      for (const control of layout.controls) {
        const target = elements.get(control.name);
        if (control.kind === 'button' && control.caption.key.toUpperCase() === key) {
          event.preventDefault();
          if (!target.disabled) {
            target.click();
          }
          return;
        }
      }
      return;
    }
    const stops = tabStops();
    const at = stops.indexOf(document.activeElement);
    if (event.key === 'Tab' && !event.ctrlKey && !event.metaKey && !event.altKey && at >= 0) {
      // The tab order goes round, as in the desktop's window.
      const step = event.shiftKey ? -1 : 1;
      for (let i = 1; i <= stops.length; ++i) {
        const next = stops[(at + step * i + stops.length * i) % stops.length];
        if (!next.disabled) {
          event.preventDefault();
          next.focus();
          if (next.select) {
            next.select();
          }
          return;
        }
      }
    }
    if ((event.key === 'Enter') && plain && !event.shiftKey) {
      // Enter clicks the focused button, and the default button from
      // anywhere else in the window.
      const target = document.activeElement;
      if (target && target.tagName === 'BUTTON' && form.contains(target) && !target.closest('[role=menubar]')) {
        event.preventDefault();
        target.click();
        return;
      }
      if (at >= 0 || target === document.body) {
        const button = client.querySelector('button.default');
        event.preventDefault();
        if (button && !button.disabled) {
          button.click();
        }
      }
    }
  };

  // The page's message boxes (page-boxes.mjs), handed to the module by the
  // page that loads it.
  const showBox = (prompt, style, title) => {
    closeMenu(false);
    return Module.showBox(prompt, style, title);
  };

  return {
    build(given) {
      layout = given;
      form = element('div', {id: layout.name, class: 'form'});
      form.hidden = true;
      form.style.left = `${layout.left}px`;
      form.style.top = `${layout.top}px`;
      setFont(form, layout.font);
      const caption = element('div', {class: 'caption'}, form);
      element('span', {class: 'caption-icon', 'aria-hidden': 'true'}, caption);
      element('h1', {}, caption).textContent = layout.caption;
      const bar = element('div', {role: 'menubar', class: 'menubar', 'aria-label': 'メニュー'}, form);
      buildMenus(bar);
      client = element('div', {id: 'client', class: 'client'}, form);
      client.style.width = `${layout.clientWidth}px`;
      client.style.height = `${layout.clientHeight}px`;
      client.style.backgroundColor = layout.background;
      client.style.color = layout.color;
      // The elements that take the focus first, in tab order, so that the
      // page's own order is the window's; the labels after them.
      const controls = [...layout.controls];
      const order = (control) => {
        const at = layout.tabOrder.indexOf(control.name);
        return at < 0 ? layout.tabOrder.length : at;
      };
      controls.sort((a, b) => order(a) - order(b));
      for (const control of controls) {
        const made = buildControl(control);
        elements.set(control.name, made);
        client.appendChild(made);
      }
      // A click beside the controls, on a label or the window's caption
      // leaves the focus where it is, as on the desktop.
      form.addEventListener('mousedown', (event) => {
        if (!event.target.closest('input, button')) {
          event.preventDefault();
        }
      });
      document.getElementById('window').appendChild(form);
      document.addEventListener('keydown', onKey, true);
      document.addEventListener('mousedown', (event) => {
        if (openMenu && !event.target.closest('.menu-holder')) {
          closeMenu(false);
        }
      }, true);
    },
    show(first) {
      form.hidden = false;
      const stop = tabStops()[0];
      if (first && stop) {
        stop.focus();
        if (stop.select) {
          stop.select();
        }
      }
      document.body.dataset.ready = '';
    },
    text: (name) => elements.get(name).value,
    // The caret at the end and nothing selected, as the desktop's box
    // leaves it, even when the text stays the same.
    setText(name, text) {
      const box = elements.get(name);
      box.value = text;
      box.setSelectionRange(box.value.length, box.value.length);
    },
    focus(name) {
      elements.get(name).focus();
    },
    selection(name) {
      const box = elements.get(name);
      return [box.selectionStart || 0, box.selectionEnd || 0];
    },
    select(name, start, end) {
      elements.get(name).setSelectionRange(start, end);
    },
    caption: (name) => elements.get(name).querySelector('.text').textContent,
    setCaption(name, caption) {
      elements.get(name).querySelector('.text').textContent = caption;
    },
    // A button, or a menu command (an element of the menus by its id).
    setEnabled(name, enabled) {
      (elements.get(name) || document.getElementById(name)).disabled = !enabled;
    },
    setTop(pixels) {
      form.style.top = `${pixels}px`;
    },
    setLeft(pixels) {
      form.style.left = `${pixels}px`;
    },
    print() {
      closeMenu(false);
      window.print();
    },
    close() {
      closeMenu(false);
      // A page that the browser lets close itself goes; any other is left
      // saying that the program has ended.
      window.close();
      form.remove();
      document.getElementById('ended').hidden = false;
      document.title = document.getElementById('ended-title').textContent;
      document.removeEventListener('keydown', onKey, true);
      form = null;
    },
    openTab(address, target) {
      const opened = window.open(address, target);
      if (opened) {
        opened.focus();
      }
      return opened !== null;
    },
    showBox,
  };
})();
