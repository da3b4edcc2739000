// A drop-down menu: the menu bar's menus, a palette's flyout menu and pop-ups.
// Entries: {text, enabled, checked, separator, items (a sub-menu)}.
let open = null;

export function closeMenus() {
  while (open) {
    const m = open;
    open = m.parentMenu;
    m.element.remove();
    if (m.onClose) m.onClose();
  }
}

function menuElement(entries, label, onChoose, parentMenu) {
  const menu = document.createElement('div');
  menu.className = 'menu';
  menu.setAttribute('role', 'menu');
  menu.setAttribute('aria-label', label);
  entries.forEach((entry, index) => {
    if (entry.separator) {
      const s = document.createElement('div');
      s.setAttribute('role', 'separator');
      menu.appendChild(s);
      return;
    }
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = entry.text;
    b.setAttribute('role', entry.checked ? 'menuitemcheckbox' : 'menuitem');
    if (entry.checked) b.setAttribute('aria-checked', 'true');
    if (!entry.enabled) b.setAttribute('aria-disabled', 'true');
    if (entry.items) b.setAttribute('aria-haspopup', 'menu');
    b.tabIndex = -1;
    b.dataset.index = index;
    b.addEventListener('click', (e) => {
      e.stopPropagation();
      if (b.getAttribute('aria-disabled') === 'true') return;
      if (entry.items) {
        const r = b.getBoundingClientRect();
        showMenu(entry.items, r.right, r.top, entry.text, onChoose, null, true);
        return;
      }
      closeMenus();
      onChoose(entry, index);
    });
    menu.appendChild(b);
  });
  menu.addEventListener('keydown', (e) => {
    const items = [...menu.querySelectorAll('[role^="menuitem"]')];
    const i = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown') items[(i + 1) % items.length]?.focus();
    else if (e.key === 'ArrowUp') items[(i - 1 + items.length) % items.length]?.focus();
    else if (e.key === 'Escape') closeMenus();
    else return;
    e.preventDefault();
    e.stopPropagation();
  });
  return menu;
}

// Shows a menu at a page point; onClose runs when it closes without a choice too.
export function showMenu(entries, x, y, label, onChoose, onClose, nested = false) {
  if (!nested) closeMenus();
  const element = menuElement(entries, label, onChoose);
  element.style.left = `${x}px`;
  element.style.top = `${y}px`;
  document.body.appendChild(element);
  open = { element, onClose, parentMenu: nested ? open : null };
  element.querySelector('[role^="menuitem"]:not([aria-disabled="true"])')?.focus();
  return element;
}

// Keeps an open menu's entries as the host's newest state has them (the
// plug-ins enable entries on their timer).
export function updateMenu(element, entries) {
  if (!element?.isConnected) return;
  for (const b of element.querySelectorAll('[role^="menuitem"]')) {
    const entry = entries[Number(b.dataset.index)];
    if (!entry) continue;
    b.textContent = entry.text;
    if (entry.enabled) b.removeAttribute('aria-disabled');
    else b.setAttribute('aria-disabled', 'true');
    b.setAttribute('role', entry.checked ? 'menuitemcheckbox' : 'menuitem');
    if (entry.checked) b.setAttribute('aria-checked', 'true');
    else b.removeAttribute('aria-checked');
  }
}

document.addEventListener('pointerdown', (e) => {
  if (open && !e.target.closest('.menu')) closeMenus();
}, true);
