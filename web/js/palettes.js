// The floating palettes of the UI model at their screen rectangles, movable by
// their title bars and resizable by their grips; each with its items and its
// flyout menu. Geometry changes go to the host, which keeps it for the plug-ins.
import { send } from './api.js';
import { renderItems } from './items.js';
import { showMenu, updateMenu } from './menu.js';
import { t } from './i18n.js';

const layer = () => document.getElementById('palettes');
const frames = new Map();  // palette number -> element

function paletteCtx(p) {
  const base = { palette: p.number };
  return {
    live: false,
    press: (item) => send({ ...base, type: 'press', item: item.id }),
    choose: (item, entry) => send({ ...base, type: 'choose', item: item.id, entry }),
    dismiss: (item) => send({ ...base, type: 'dismiss', item: item.id }),
    setText: (item, text) => send({ ...base, type: 'setText', item: item.id, text }),
    scroll: (item, value) => send({ ...base, type: 'scroll', item: item.id, value }),
    track: (item, entry, action, [x, y], modifiers, coalesce) =>
      send({ ...base, type: 'track', item: item.id, entry, action, x, y, modifiers, coalesce }),
    // The item's top left on the screen as the host has it.
    itemOrigin: (item) => {
      const bounds = frames.get(p.number)?._bounds ?? p.bounds;
      return [bounds[0] + item.bounds[0], bounds[1] + item.bounds[1]];
    },
  };
}

// Drags the frame (move) or its size (resize); the host hears the end.
function dragGeometry(frame, p, resize, e) {
  e.preventDefault();
  const start = [e.clientX, e.clientY];
  const b0 = [...frame._bounds];
  const move = (ev) => {
    const dx = ev.clientX - start[0], dy = ev.clientY - start[1];
    const b = resize ? [b0[0], b0[1], Math.max(b0[0] + 40, b0[2] + dx), Math.max(b0[1] + 20, b0[3] + dy)]
      : [b0[0] + dx, Math.max(18, b0[1] + dy), b0[2] + dx, Math.max(18, b0[1] + dy) + (b0[3] - b0[1])];
    setBounds(frame, b);
  };
  const up = () => {
    document.removeEventListener('pointermove', move);
    document.removeEventListener('pointerup', up);
    const b = frame._bounds;
    frame._dragging = false;
    send({ type: 'paletteBounds', palette: p.number, left: b[0], top: b[1], width: b[2] - b[0], height: b[3] - b[1] });
  };
  frame._dragging = true;
  document.addEventListener('pointermove', move);
  document.addEventListener('pointerup', up);
}

function setBounds(frame, b) {
  frame._bounds = b;
  frame.style.left = `${b[0]}px`;
  frame.style.top = `${b[1]}px`;
  frame.style.width = `${b[2] - b[0]}px`;
  frame.style.height = `${b[3] - b[1]}px`;
}

function makeFrame(p) {
  const frame = document.createElement('section');
  frame.className = 'palette';
  frame.setAttribute('role', 'dialog');
  frame.dataset.palette = p.name;
  const title = document.createElement('div');
  title.className = 'title';
  const name = document.createElement('span');
  name.className = 'name';
  name.id = `palette-title-${p.number}`;
  frame.setAttribute('aria-labelledby', name.id);
  const menuButton = document.createElement('button');
  menuButton.type = 'button';
  menuButton.className = 'flyout';
  menuButton.textContent = '\u2630';
  menuButton.setAttribute('aria-haspopup', 'menu');
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = '\u00D7';
  title.append(name, menuButton, close);
  const content = document.createElement('div');
  content.className = 'content';
  const grip = document.createElement('div');
  grip.className = 'grip';
  grip.setAttribute('aria-hidden', 'true');
  frame.append(title, content, grip);
  title.addEventListener('pointerdown', (e) => {
    if (e.target === title || e.target === name) dragGeometry(frame, frame._p, false, e);
  });
  grip.addEventListener('pointerdown', (e) => dragGeometry(frame, frame._p, true, e));
  close.addEventListener('click', () => send({ type: 'paletteClose', palette: frame._p.number }));
  menuButton.addEventListener('click', () => {
    const p2 = frame._p;
    const flyout = p2.items.find((i) => i.id === -5);
    if (!flyout) return;
    const r = menuButton.getBoundingClientRect();
    menuButton.setAttribute('aria-expanded', 'true');
    let chosen = false;
    frame._menu = showMenu(flyout.list.entries, r.left, r.bottom, t('paletteMenu'), (entry, index) => {
      chosen = true;
      send({ type: 'choose', palette: p2.number, item: -5, entry: index });
    }, () => {
      menuButton.setAttribute('aria-expanded', 'false');
      if (!chosen) send({ type: 'dismiss', palette: p2.number, item: -5 });
    });
  });
  layer().appendChild(frame);
  return frame;
}

export function renderPalettes(palettes) {
  const live = new Set();
  for (const p of palettes) {
    if (!p.visible) continue;
    live.add(p.number);
    let frame = frames.get(p.number);
    if (!frame) {
      frame = makeFrame(p);
      frames.set(p.number, frame);
    }
    frame._p = p;
    const label = p.title || p.name;
    frame.querySelector('.name').textContent = label;
    frame.querySelector('.flyout').setAttribute('aria-label', `${t('paletteMenu')} ${label}`);
    frame.querySelector('.title button:last-child').setAttribute('aria-label', `${t('close')} ${label}`);
    if (!frame._dragging) setBounds(frame, p.bounds);
    renderItems(frame.querySelector('.content'), p.items, paletteCtx(p));
    const flyout = p.items.find((i) => i.id === -5);
    if (flyout && frame._menu) updateMenu(frame._menu, flyout.list.entries);
  }
  for (const [n, frame] of frames) {
    if (!live.has(n)) {
      frame.remove();
      frames.delete(n);
    }
  }
}
