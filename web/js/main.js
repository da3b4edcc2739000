// The page: a thin view of the host. Every state the host publishes is drawn
// as it comes; every action goes back to the host as an event.
import { onError, subscribe } from './api.js';
import { fitPage, initArtboard, renderArtboard, setTool, zoomBy } from './artboard.js';
import { renderChooser, renderModals } from './dialogs.js';
import { setLanguage, t } from './i18n.js';
import { renderMenubar } from './menubar.js';
import { renderPalettes } from './palettes.js';

let language = null;
let alertsShown = '';

function status(text) {
  const s = document.getElementById('status');
  const line = document.createElement('div');
  line.textContent = text;
  s.appendChild(line);
  setTimeout(() => line.remove(), 6000);
}

function toolbar() {
  const bar = document.getElementById('toolbar');
  bar.replaceChildren();
  const button = (label, onClick, toolName) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (toolName) {
      b.dataset.tool = toolName;
      b.setAttribute('aria-pressed', 'false');
    }
    b.addEventListener('click', onClick);
    bar.appendChild(b);
  };
  button(t('select'), () => setTool('select'), 'select');
  button(t('text'), () => setTool('text'), 'text');
  button(t('zoomOut'), () => zoomBy(1 / 1.25));
  button(t('zoomIn'), () => zoomBy(1.25));
  button(t('fit'), fitPage);
  setTool('select');
}

function render(state) {
  if (state.language !== language) {
    language = state.language;
    setLanguage(language);
    toolbar();
  }
  renderMenubar(state.menus, language);
  renderArtboard(state);
  renderPalettes(state.palettes);
  renderModals(state.modals);
  renderChooser(state.chooser);
  const alerts = JSON.stringify(state.alerts);
  if (alerts !== alertsShown) {
    alertsShown = alerts;
    for (const a of state.alerts) status(a);
  }
  window.varda.state = state;
}

onError((error) => status(error));
initArtboard();
fetch('/api/state').then((r) => r.json()).then(render);
subscribe(render);
