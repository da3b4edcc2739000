// What a plug-in's draw procedure drew, replayed from the drawer's recorded
// operations as SVG, with its texts as real text.
const NS = 'http://www.w3.org/2000/svg';

function el(name, attrs) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  return e;
}

export function drawingSvg(drawing, width, height) {
  const svg = el('svg', { width, height, viewBox: `0 0 ${width} ${height}` });
  const [bl, bt] = drawing.bounds;
  for (const op of drawing.ops) {
    if (op.op === 'fill' || op.op === 'frame') {
      const [l, t, r, b] = op.rect;
      const attrs = { x: l - bl, y: t - bt, width: Math.max(0, r - l), height: Math.max(0, b - t) };
      if (op.op === 'fill') attrs.fill = op.color;
      else Object.assign(attrs, { fill: 'none', stroke: op.color });
      svg.appendChild(el('rect', attrs));
    } else if (op.op === 'line') {
      svg.appendChild(el('line', {
        x1: op.from[0] - bl + 0.5, y1: op.from[1] - bt + 0.5, x2: op.to[0] - bl + 0.5, y2: op.to[1] - bt + 0.5,
        stroke: op.color,
      }));
    } else if (op.op === 'text') {
      const text = el('text', { x: op.at[0] - bl, y: op.at[1] - bt, fill: op.color, 'font-size': 12 });
      text.textContent = op.text;
      svg.appendChild(text);
    }
  }
  return svg;
}

// The texts drawn, for an accessible name.
export function drawingText(drawing) {
  return drawing.ops.filter((o) => o.op === 'text').map((o) => o.text).join(' ');
}
