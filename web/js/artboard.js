// The artboard: the host's document drawn as its own SVG, redrawn when the
// document changes; zoom and scroll of the host's view; selection by click;
// the overlay the plug-ins draw while a record is dragged; the text caret and
// typing into a text frame.
import { send } from './api.js';
import { t } from './i18n.js';

const NS = 'http://www.w3.org/2000/svg';
const board = () => document.getElementById('artboard');
let view = null;
let shownVersion = 0;
let fetching = 0;
let fittedFor = null;
let tool = 'select';

// What tests and the note's figures read: the document version drawn last and when.
window.varda = { drawn: { version: 0, at: 0 } };

export function setTool(name) {
  tool = name;
  for (const b of document.querySelectorAll('#toolbar [data-tool]'))
    b.setAttribute('aria-pressed', b.dataset.tool === tool ? 'true' : 'false');
  if (tool === 'text') document.getElementById('text-input').focus();
}

function boardRect() {
  const r = board().getBoundingClientRect();
  return { left: Math.round(r.left), top: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
}

function sendView(zoom, cx, cy) {
  const r = boardRect();
  return send({ type: 'view', zoom, centerX: cx, centerY: cy, left: r.left, top: r.top, width: r.width, height: r.height });
}

export function fitPage() {
  if (!view) return;
  const r = boardRect();
  const [pw, ph] = view.page;
  const zoom = Math.min(r.width / pw, r.height / ph) * 0.95;
  sendView(zoom, pw / 2, ph / 2);
}

export function zoomBy(factor) {
  if (view) sendView(view.zoom * factor, view.center[0], view.center[1]);
}

function placePage() {
  const svg = document.querySelector('#page > svg');
  if (!svg || !view) return;
  const r = boardRect();
  const [pw, ph] = view.page;
  const z = view.zoom;
  svg.setAttribute('width', pw * z);
  svg.setAttribute('height', ph * z);
  svg.setAttribute('preserveAspectRatio', 'none');
  svg.style.left = `${(0 - view.center[0]) * z + r.width / 2}px`;
  svg.style.top = `${(view.center[1] - ph) * z + r.height / 2}px`;
}

async function redraw(version) {
  const mine = ++fetching;
  const response = await fetch(`/api/document.svg?v=${version}`);
  const text = await response.text();
  if (mine !== fetching) return;
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  const svg = document.importNode(parsed.documentElement, true);
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', t('artboard'));
  document.getElementById('page').replaceChildren(svg);
  placePage();
  shownVersion = version;
  window.varda.drawn = { version, at: performance.now() };
}

function rect(parent, [l, tp, r, b], attrs) {
  const e = document.createElementNS(NS, 'rect');
  e.setAttribute('x', Math.min(l, r));
  e.setAttribute('y', Math.min(tp, b));
  e.setAttribute('width', Math.max(1, Math.abs(r - l)));
  e.setAttribute('height', Math.max(1, Math.abs(b - tp)));
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  parent.appendChild(e);
}

function drawOverlay() {
  const o = document.getElementById('overlay');
  o.replaceChildren();
  if (!view) return;
  for (const s of view.selection) rect(o, s, { fill: 'none', stroke: '#3875d7', 'stroke-dasharray': '4 2', class: 'selection' });
  for (const h of view.highlight) rect(o, h, { fill: 'rgba(56,117,215,.3)', class: 'highlight' });
  for (const f of view.overlay) rect(o, f.rect, { fill: 'none', stroke: '#000', 'stroke-width': f.pen, class: 'drag-outline', 'mix-blend-mode': 'difference' });
  if (view.caret) {
    const [l, tp, , b] = view.caret;
    const line = document.createElementNS(NS, 'line');
    Object.entries({ x1: l, y1: tp, x2: l, y2: b, stroke: '#000', 'stroke-width': 1, class: 'caret' })
      .forEach(([k, v]) => line.setAttribute(k, v));
    o.appendChild(line);
  }
}

export function renderArtboard(state) {
  view = state.view;
  const doc = state.document;
  if (!doc.open) {
    document.getElementById('page').replaceChildren();
    drawOverlay();
    return;
  }
  // A new document is fitted to the artboard once; after that the view
  // changes only by the user's zoom and scroll (and the window's size).
  if (fittedFor !== doc.path) {
    fittedFor = doc.path;
    fitPage();
  }
  if (doc.version !== shownVersion) redraw(doc.version).catch((e) => console.error('redraw', e));
  placePage();
  drawOverlay();
}

function localPoint(e) {
  const r = board().getBoundingClientRect();
  return { x: Math.round(e.clientX - r.left), y: Math.round(e.clientY - r.top) };
}

export function initArtboard() {
  const b = board();
  const input = document.getElementById('text-input');
  b.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    const p = localPoint(e);
    send({ type: 'artClick', tool, shift: e.shiftKey, ...p });
    if (tool !== 'text') return;
    e.preventDefault();
    input.focus();
    const up = (u) => {
      document.removeEventListener('pointerup', up);
      const q = localPoint(u);
      if (Math.abs(q.x - p.x) + Math.abs(q.y - p.y) > 3) send({ type: 'artClick', tool, shift: true, ...q });
    };
    document.addEventListener('pointerup', up);
  });
  b.addEventListener('wheel', (e) => {
    if (!view) return;
    e.preventDefault();
    if (e.ctrlKey) zoomBy(e.deltaY < 0 ? 1.1 : 1 / 1.1);
    else sendView(view.zoom, view.center[0] + e.deltaX / view.zoom, view.center[1] - e.deltaY / view.zoom);
  }, { passive: false });
  window.addEventListener('resize', () => view && sendView(view.zoom, view.center[0], view.center[1]));
  // Typing goes to the host's text selection.
  let composing = false;
  input.addEventListener('compositionstart', () => { composing = true; });
  input.addEventListener('compositionend', (e) => {
    composing = false;
    if (e.data) send({ type: 'textInput', text: e.data });
    input.value = '';
  });
  input.addEventListener('input', () => {
    if (composing || !input.value) return;
    send({ type: 'textInput', text: input.value });
    input.value = '';
  });
  input.addEventListener('keydown', (e) => {
    if (composing) return;
    if (['Backspace', 'Delete', 'Enter', 'ArrowLeft', 'ArrowRight'].includes(e.key)) {
      e.preventDefault();
      send({ type: 'textKey', key: e.key, shift: e.shiftKey });
    }
  });
}
