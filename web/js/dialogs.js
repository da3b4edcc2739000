// Modal dialogs of the plug-ins and the host's file choosers. A modal dialog
// keeps the rest of the page waiting behind it; the keyboard works as in a
// desktop dialog: Tab moves between items (and stays inside), Return presses
// the default button, Escape the cancel button.
import { send } from './api.js';
import { renderItems } from './items.js';
import { t } from './i18n.js';

const layer = () => document.getElementById('dialogs');
let shown = [];  // {key, element}
let chooserShown = null;

const modalCtx = {
  live: true,
  press: (item) => send({ type: 'modalPress', item: item.id }),
  choose: (item, entry) => send({ type: 'modalChoose', item: item.id, entry }),
  dismiss: () => {},
  setText: (item, text) => send({ type: 'modalSetText', item: item.id, text }),
  scroll: (item, value) => send({ type: 'modalSetValue', item: item.id, value }),
  track: () => {},
  itemOrigin: () => [0, 0],
};

function focusables(root) {
  return [...root.querySelectorAll('button, input, [tabindex="0"], [role="listbox"]')]
    .filter((e) => !e.disabled && !e.hidden && e.offsetParent !== null);
}

function trapKeys(box, onReturn, onEscape) {
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Tab') {
      const f = focusables(box);
      if (!f.length) return;
      const i = f.indexOf(document.activeElement);
      const next = e.shiftKey ? (i <= 0 ? f.length - 1 : i - 1) : (i + 1) % f.length;
      f[next].focus();
      e.preventDefault();
    } else if (e.key === 'Enter') {
      e.preventDefault();
      onReturn(document.activeElement);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      onEscape();
    } else {
      return;
    }
    e.stopPropagation();
  });
}

function modalBox(d) {
  const back = document.createElement('div');
  back.className = 'modal-back';
  const box = document.createElement('div');
  box.className = 'dialog';
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
  const [l, tp, r, b] = d.bounds;
  const w = Math.max(120, r - l), h = Math.max(60, b - tp);
  box.style.width = `${w}px`;
  box.style.height = `${h + 20}px`;
  box.style.left = `${Math.max(0, (window.innerWidth - w) / 2)}px`;
  box.style.top = `${Math.max(30, (window.innerHeight - h) / 3)}px`;
  const title = document.createElement('h2');
  title.id = `dialog-title-${shown.length}`;
  title.textContent = d.title || d.name;
  box.setAttribute('aria-labelledby', title.id);
  box.dataset.dialog = d.id;
  const content = document.createElement('div');
  content.className = 'content';
  box.append(title, content);
  back.appendChild(box);
  trapKeys(box, (focused) => {
    if (focused && focused.tagName === 'BUTTON' && box.contains(focused)) focused.click();
    else send({ type: 'modalPress', item: d.defaultItem });
  }, () => {
    if (box._d.items.some((i) => i.id === box._d.cancelItem)) send({ type: 'modalPress', item: box._d.cancelItem });
  });
  return back;
}

function markButtons(content, d) {
  for (const b of content.querySelectorAll('button')) {
    b.classList.toggle('default', Number(b.dataset.item) === d.defaultItem);
  }
}

export function renderModals(modals) {
  // The stack as the host has it: dialogs opened from a dialog lie above it.
  while (shown.length > modals.length || (shown.length && shown[shown.length - 1].key !== keyOf(modals[shown.length - 1], shown.length - 1))) {
    shown.pop().element.remove();
  }
  modals.forEach((d, i) => {
    let entry = shown[i];
    if (!entry) {
      const element = modalBox(d);
      layer().appendChild(element);
      entry = { key: keyOf(d, i), element };
      shown.push(entry);
      const box = element.querySelector('.dialog');
      box._d = d;
      const content = box.querySelector('.content');
      renderItems(content, d.items, modalCtx);
      markButtons(content, d);
      (content.querySelector('input[type="text"]') ?? content.querySelector('button.default') ?? focusables(box)[0])?.focus();
      return;
    }
    const box = entry.element.querySelector('.dialog');
    box._d = d;
    const content = box.querySelector('.content');
    renderItems(content, d.items, modalCtx);
    markButtons(content, d);
  });
}

function keyOf(d, i) {
  return d ? `${i}:${d.id}:${d.name}` : '';
}

// The host's chooser: folders to browse, the names the plug-in's filter lets through.
export function renderChooser(c) {
  if (!c) {
    if (chooserShown) chooserShown.element.remove();
    chooserShown = null;
    return;
  }
  if (!chooserShown) {
    const back = document.createElement('div');
    back.className = 'modal-back';
    const box = document.createElement('div');
    box.className = 'dialog chooser';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.style.left = `${Math.max(0, (window.innerWidth - 520) / 2)}px`;
    box.style.top = '60px';
    back.appendChild(box);
    layer().appendChild(back);
    chooserShown = { element: back, box, selected: null, kind: null, folder: null };
    trapKeys(box, (focused) => {
      if (focused && focused.tagName === 'BUTTON') focused.click();
      else if (focused && focused.classList.contains('path')) send({ type: 'chooserBrowse', folder: focused.value });
      else box.querySelector('button.default')?.click();
    }, () => send({ type: 'chooserCancel' }));
  }
  const s = chooserShown;
  const box = s.box;
  if (s.folder === c.folder && s.kind === c.kind && s.entriesJson === JSON.stringify(c.entries)) return;
  const nameBefore = box.querySelector('.name input')?.value;
  s.folder = c.folder;
  s.kind = c.kind;
  s.entriesJson = JSON.stringify(c.entries);
  s.selected = null;
  box.replaceChildren();
  const title = document.createElement('h2');
  title.id = 'chooser-title';
  title.textContent = c.kind === 'open' ? t('chooseFile') : c.kind === 'folder' ? t('chooseFolder') : t('saveFile');
  box.setAttribute('aria-labelledby', 'chooser-title');
  const where = document.createElement('div');
  where.className = 'where';
  const up = document.createElement('button');
  up.type = 'button';
  up.textContent = t('up');
  up.addEventListener('click', () => send({ type: 'chooserBrowse', folder: c.parent }));
  // The folder shown; a path typed here is browsed with Return.
  const path = document.createElement('input');
  path.type = 'text';
  path.className = 'path';
  path.value = c.folder;
  path.setAttribute('aria-label', t('folder'));
  where.append(up, path);
  const list = document.createElement('div');
  list.setAttribute('role', 'listbox');
  list.setAttribute('aria-label', c.folder);
  list.tabIndex = 0;
  const choose = document.createElement('button');
  choose.type = 'button';
  choose.className = 'default';
  choose.textContent = c.kind === 'save' ? t('saveFile') : c.kind === 'folder' ? t('choose') : t('chooseFile');
  for (const entry of c.entries) {
    const row = document.createElement('div');
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', 'false');
    row.textContent = entry.name;
    if (entry.folder) row.classList.add('folder');
    if (!entry.offered && !entry.folder) row.setAttribute('aria-disabled', 'true');
    row.addEventListener('click', () => {
      for (const o of list.children) o.setAttribute('aria-selected', 'false');
      row.setAttribute('aria-selected', 'true');
      s.selected = entry;
      if (c.kind === 'save' && !entry.folder) box.querySelector('.name input').value = entry.name;
    });
    row.addEventListener('dblclick', () => {
      if (entry.folder) send({ type: 'chooserBrowse', folder: `${c.folder.replace(/\/$/, '')}/${entry.name}` });
      else if (entry.offered) send({ type: 'chooserChoose', name: entry.name });
    });
    list.appendChild(row);
  }
  box.append(title, where, list);
  let nameInput = null;
  if (c.kind === 'save') {
    const name = document.createElement('label');
    name.className = 'name';
    name.textContent = t('name');
    nameInput = document.createElement('input');
    nameInput.type = 'text';
    nameInput.value = nameBefore ?? c.proposed;
    name.appendChild(nameInput);
    box.appendChild(name);
  }
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  const cancel = document.createElement('button');
  cancel.type = 'button';
  cancel.textContent = t('cancel');
  cancel.addEventListener('click', () => send({ type: 'chooserCancel' }));
  choose.addEventListener('click', () => {
    const sel = s.selected;
    if (c.kind === 'save') send({ type: 'chooserChoose', name: nameInput.value });
    else if (sel && sel.folder && c.kind === 'open') send({ type: 'chooserBrowse', folder: `${c.folder.replace(/\/$/, '')}/${sel.name}` });
    else if (c.kind === 'folder') send({ type: 'chooserChoose', name: sel && sel.folder ? sel.name : '' });
    else if (sel && sel.offered) send({ type: 'chooserChoose', name: sel.name });
  });
  buttons.append(cancel, choose);
  box.appendChild(buttons);
  (nameInput ?? list).focus();
}
