// The host's menu bar: its own File and Edit menus, then the host's menu
// groups with the plug-ins' items, enabled and checked as the plug-ins'
// update requests say (asked for each time a menu opens).
import { send } from './api.js';
import { showMenu } from './menu.js';
import { t } from './i18n.js';

let shownJson = '';

function hostMenus() {
  const item = (text, event, enabled = true) => ({ text, enabled, event });
  return [
    { name: 'file', items: [item(t('open'), { type: 'file', op: 'open' }), item(t('save'), { type: 'file', op: 'save' }),
      item(t('saveAs'), { type: 'file', op: 'saveAs' }), { separator: true },
      item(t('exportSvg'), { type: 'file', op: 'exportSvg' }), item(t('exportPdf'), { type: 'file', op: 'exportPdf' })] },
    { name: 'edit', items: [item(t('undo'), { type: 'undo' }), item(t('redo'), { type: 'redo' })] },
  ];
}

// Host menu items as menu entries; a chosen one sends its number.
function entries(items) {
  return items.map((m) => ({
    text: m.text, enabled: m.enabled, checked: m.checked, separator: m.separator,
    items: m.items ? entries(m.items) : undefined, event: { type: 'menu', number: m.number },
  }));
}

export function renderMenubar(menus, language) {
  const json = JSON.stringify([menus, language]);
  if (json === shownJson) return;
  shownJson = json;
  const bar = document.getElementById('menubar');
  bar.replaceChildren();
  const tops = hostMenus().map((m) => ({ label: t(m.name), host: m.items }));
  for (const g of menus) if (g.items.length) tops.push({ label: t(g.name), group: g.name });
  for (const top of tops) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'menu-title';
    b.setAttribute('role', 'menuitem');
    b.setAttribute('aria-haspopup', 'menu');
    b.setAttribute('aria-expanded', 'false');
    b.textContent = top.label;
    b.addEventListener('click', async () => {
      let list = top.host;
      if (!list) {
        const answer = await send({ type: 'menusShown' });
        const g = (answer?.menus ?? menus).find((x) => x.name === top.group);
        list = entries(g ? g.items : []);
      }
      const r = b.getBoundingClientRect();
      b.setAttribute('aria-expanded', 'true');
      showMenu(list, r.left, r.bottom, top.label, (entry) => send(entry.event), () => b.setAttribute('aria-expanded', 'false'));
    });
    bar.appendChild(b);
  }
}
