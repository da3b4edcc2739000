// The items of a dialog or palette as DOM elements, each with its text and
// ARIA role, at its bounds. ctx carries the actions on the host:
// press(item), choose(item, entry), dismiss(item), setText(item, text),
// scroll(item, value), track(item, entry, action, point, modifiers), live
// (whether text is sent as it is typed: modal dialogs).
import { drawingSvg, drawingText } from './drawing.js';
import { showMenu } from './menu.js';
import { pressEntry } from './tracker.js';

const kinds = {
  button: 'button', 'ADM Text Push Button Type': 'button',
  'ADM Picture Push Button Type': 'picture-button', picture: 'picture-button',
  'ADM Picture Radio Button Type': 'picture-radio',
  static: 'static', 'ADM Text Static Type': 'static',
  text: 'text', 'ADM Text Edit Type': 'text', 'ADM Text Edit Popup Type': 'text',
  checkbox: 'checkbox', 'ADM Text Check Box Type': 'checkbox',
  radio: 'radio', 'ADM Text Radio Button Type': 'radio',
  frame: 'frame', 'ADM Frame Type': 'frame',
  'ADM Popup Menu Type': 'popup', popup: 'popup',
  'ADM List Box Type': 'list', list: 'list',
  'ADM Scrollbar Type': 'scrollbar',
};

export function itemKind(item) {
  return kinds[item.type] ?? 'static';
}

function place(e, item) {
  const [l, t, r, b] = item.bounds;
  e.style.left = `${l}px`;
  e.style.top = `${t}px`;
  e.style.width = `${Math.max(0, r - l)}px`;
  e.style.height = `${Math.max(0, b - t)}px`;
  e.classList.add('item');
  e.dataset.item = item.id;
  if (!item.visible) e.hidden = true;
  if (item.tip) e.title = item.tip;
}

function disable(e, item) {
  if (item.enabled) return;
  e.setAttribute('aria-disabled', 'true');
  if ('disabled' in e) e.disabled = true;
}

function modifiers(e) {
  return (e.shiftKey ? 1 : 0) | (e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.ctrlKey ? 8 : 0)
    | (e.detail >= 2 ? 16 : 0);
}

function listElement(item, ctx) {
  const box = document.createElement('div');
  box.className = 'list';
  box.setAttribute('role', 'listbox');
  box.setAttribute('aria-label', item.tip || `list ${item.id}`);
  box.tabIndex = 0;
  const entries = item.list.entries;
  let height = 0;
  entries.forEach((entry, index) => {
    const [l, t, r, b] = entry.rect;
    const row = document.createElement('div');
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', entry.selected ? 'true' : 'false');
    if (!entry.enabled) row.setAttribute('aria-disabled', 'true');
    row.dataset.index = index;
    row.style.top = `${t}px`;
    row.style.left = `${l}px`;
    row.style.width = `${r - l}px`;
    row.style.height = `${b - t}px`;
    height = Math.max(height, b);
    if (entry.drawing) {
      row.appendChild(drawingSvg(entry.drawing, r - l, b - t));
      row.setAttribute('aria-label', drawingText(entry.drawing) || entry.text);
    } else {
      row.textContent = entry.text;
    }
    row.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || !item.enabled) return;
      e.preventDefault();
      box.focus();
      const rect = row.getBoundingClientRect();
      const local = [Math.round(e.clientX - rect.left + l), Math.round(e.clientY - rect.top + t)];
      pressEntry(ctx, item, index, local, modifiers(e), e);
    });
    box.appendChild(row);
  });
  const spacer = document.createElement('div');
  spacer.style.height = `${height}px`;
  box.appendChild(spacer);
  return box;
}

function popupElement(item, ctx) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'popup';
  b.setAttribute('aria-haspopup', 'menu');
  const selected = item.list.entries.find((e) => e.selected);
  b.textContent = item.text || selected?.text || '\u25BE';
  b.setAttribute('aria-label', item.tip || item.text || `pop-up ${item.id}`);
  b.addEventListener('click', () => {
    const r = b.getBoundingClientRect();
    b.setAttribute('aria-expanded', 'true');
    let chosen = false;
    showMenu(item.list.entries, r.left, r.bottom, b.getAttribute('aria-label'), (entry, index) => {
      chosen = true;
      ctx.choose(item, index);
    }, () => {
      b.setAttribute('aria-expanded', 'false');
      if (!chosen) ctx.dismiss(item);
    });
  });
  return b;
}

export function itemElement(item, ctx) {
  const kind = itemKind(item);
  let e;
  switch (kind) {
    case 'button': {
      e = document.createElement('button');
      e.type = 'button';
      e.textContent = item.text;
      e.addEventListener('click', () => ctx.press(item));
      break;
    }
    case 'picture-button':
    case 'picture-radio': {
      e = document.createElement('button');
      e.type = 'button';
      const src = item.value && item.selectedPicture ? item.selectedPicture : item.picture;
      if (src) {
        const img = document.createElement('img');
        img.src = src;
        img.alt = '';
        e.appendChild(img);
      }
      e.setAttribute('aria-label', item.tip || item.text || `${kind === 'picture-radio' ? 'option' : 'button'} ${item.id}`);
      if (kind === 'picture-radio' || item.radioGroup) {
        e.setAttribute('role', 'radio');
        e.setAttribute('aria-checked', item.value ? 'true' : 'false');
      } else if (item.value) {
        e.setAttribute('aria-pressed', 'true');
      }
      e.addEventListener('click', () => ctx.press(item));
      e.className = 'picture-button';
      break;
    }
    case 'text': {
      e = document.createElement('input');
      e.type = 'text';
      e.value = item.text;
      e.setAttribute('aria-label', item.tip || `text ${item.id}`);
      if (ctx.live) e.addEventListener('input', () => ctx.setText(item, e.value));
      else e.addEventListener('change', () => ctx.setText(item, e.value));
      break;
    }
    case 'checkbox':
    case 'radio': {
      e = document.createElement('label');
      const input = document.createElement('input');
      input.type = kind;
      input.checked = !!item.value;
      input.name = `group-${item.radioGroup || item.id}`;
      input.addEventListener('click', (ev) => {
        ev.preventDefault();
        ctx.press(item);
      });
      input.disabled = !item.enabled;
      e.append(input, document.createTextNode(item.text));
      e.className = kind;
      break;
    }
    case 'frame':
      e = document.createElement('div');
      e.className = 'frame';
      e.setAttribute('role', 'separator');
      break;
    case 'popup':
      e = popupElement(item, ctx);
      break;
    case 'list':
      e = listElement(item, ctx);
      break;
    case 'scrollbar': {
      e = document.createElement('input');
      e.type = 'range';
      e.className = 'scrollbar';
      e.min = item.min;
      e.max = Math.max(item.min, item.max);
      e.value = item.value;
      e.setAttribute('role', 'scrollbar');
      e.setAttribute('aria-label', item.tip || `scrollbar ${item.id}`);
      e.setAttribute('aria-valuenow', item.value);
      e.setAttribute('aria-valuemin', item.min);
      e.setAttribute('aria-valuemax', item.max);
      e.addEventListener('input', () => ctx.scroll(item, Number(e.value)));
      break;
    }
    default:
      e = document.createElement('div');
      e.className = 'static';
      e.textContent = item.text;
      if (item.drawing) {
        const [l, t, r, b] = item.bounds;
        e.textContent = '';
        e.appendChild(drawingSvg(item.drawing, r - l, b - t));
      }
  }
  place(e, item);
  disable(e, item);
  return e;
}

// Draws a dialog's or palette's items into content, keeping the elements of
// unchanged items (and a text field being typed into) as they are.
export function renderItems(content, items, ctx) {
  const cache = content._items ?? (content._items = new Map());
  const seen = new Set();
  for (const item of items) {
    if (item.id === -5) continue;  // the flyout menu has its own button
    const key = String(item.id);
    seen.add(key);
    const json = JSON.stringify(item);
    const old = cache.get(key);
    if (old && old.json === json) continue;
    if (old && old.element === document.activeElement && old.element.tagName === 'INPUT' && old.element.type === 'text') {
      old.json = json;
      continue;
    }
    const fresh = itemElement(item, ctx);
    const scroll = old?.element.scrollTop;
    const focused = old && old.element === document.activeElement;
    if (old) old.element.replaceWith(fresh);
    else content.appendChild(fresh);
    if (scroll) fresh.scrollTop = scroll;
    if (focused) fresh.focus();
    cache.set(key, { json, element: fresh });
  }
  for (const [key, old] of cache) {
    if (!seen.has(key)) {
      old.element.remove();
      cache.delete(key);
    }
  }
}
