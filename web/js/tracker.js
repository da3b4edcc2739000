// The mouse on a list entry, as the host's tracker sees it: the press on the
// entry, then every move and the release until the button is up, wherever
// the mouse goes (over the artboard too, for a drag of a record). Points go
// to the host local to the list item as the host places it on the screen,
// so that the plug-in's conversions to the document's view hold.
let active = null;

function mods(e) {
  return (e.shiftKey ? 1 : 0) | (e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.ctrlKey ? 8 : 0);
}

function onMove(e) {
  if (!active) return;
  active.moved = true;
  active.ctx.track(active.item, active.index, 'move', pointFor(active, e), mods(e), 'track-move');
}

function onUp(e) {
  if (!active) return;
  const a = active;
  active = null;
  document.removeEventListener('pointermove', onMove, true);
  document.removeEventListener('pointerup', onUp, true);
  a.ctx.track(a.item, a.index, 'up', a.moved ? pointFor(a, e) : a.local, mods(e));
}

function pointFor(a, e) {
  const [x, y] = a.ctx.itemOrigin(a.item);
  return [Math.round(e.clientX - x), Math.round(e.clientY - y)];
}

export function pressEntry(ctx, item, index, local, modifiers) {
  active = { ctx, item, index, local, moved: false };
  ctx.track(item, index, 'down', local, modifiers);
  document.addEventListener('pointermove', onMove, true);
  document.addEventListener('pointerup', onUp, true);
}
