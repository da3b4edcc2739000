// End-to-end: `varda serve` with the real plug-ins, driven in Chromium as a
// person would, on the bundled business cards.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { artworkToPage, median, openBrowser, startServer } from './serve_harness.mjs';

const source = process.env.VARDA_SOURCE_DIR ?? path.resolve(import.meta.dirname, '../..');
const varda = process.env.VARDA_BIN ?? path.join(source, 'build/bin/varda');
const artefacts = process.env.VARDA_ARTEFACTS ?? fs.mkdtempSync(path.join(os.tmpdir(), 'varda-web-'));
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'varda-serve-'));
const cards = path.join(root, 'cards');
fs.cpSync(path.join(source, 'examples/cards'), cards, { recursive: true });
// A data file as a spreadsheet saves an empty sheet.
fs.writeFileSync(path.join(cards, 'empty.csv'), '');

// Card groups of cards.svg: their centres in artwork coordinates.
const cardCentre = (n) => {
  const col = (n - 1) % 2, row = Math.floor((n - 1) / 2);
  return [168.66 + col * 257.95, 732.76 - row * 155.9];
};

let server, browser, page;

before(async () => {
  fs.mkdirSync(artefacts, { recursive: true });
  server = await startServer(varda, ['--lang', 'en', 'serve', path.join(cards, 'cards.svg')], root);
  browser = await openBrowser();
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
});

after(async () => {
  await browser?.close();
  const code = await server?.stop();
  fs.rmSync(root, { recursive: true, force: true });
  assert.equal(code, 0, `varda serve ended with ${code}: ${server?.stderr()}`);
});

const palette = (name) => page.locator(`section.palette[data-palette="${name}"]`);
const merge = () => palette('AI-QUORIN_AIPLVARDAPalette');
const tags = () => palette('AI-QUORIN_AIPLVARDATagPalette');
const cardText = (n) => page.locator(`#page svg g[id="card${n}"]`);

async function flyout(p, text) {
  await p.locator('button.flyout').click();
  await page.getByRole('menu').getByRole('menuitem', { name: text, exact: true }).click();
}

async function moveTitle(p, x, y) {
  const box = await p.locator('.title .name').boundingBox();
  await page.mouse.move(box.x + 20, box.y + 5);
  await page.mouse.down();
  await page.mouse.move(x, y, { steps: 4 });
  await page.mouse.up();
}

// Drags the record's row onto the artwork point and drops it.
async function dropRecord(name, [x, y]) {
  const row = merge().getByRole('option', { name: new RegExp(`^${name}`) });
  const box = await row.boundingBox();
  await page.mouse.move(box.x + 30, box.y + box.height / 2);
  await page.mouse.down();
  const [px, py] = await artworkToPage(page, x, y);
  await page.mouse.move(px, py, { steps: 5 });
  await page.mouse.up();
}

async function chooseInChooser(folder, name) {
  const chooser = page.getByRole('dialog', { name: /Open|Save/ });
  await chooser.getByRole('textbox', { name: 'Folder' }).fill(folder);
  await chooser.getByRole('textbox', { name: 'Folder' }).press('Enter');
  await chooser.getByRole('option', { name, exact: true }).dblclick();
  await chooser.waitFor({ state: 'detached' });
}

async function paginateByOrder() {
  const before = await page.evaluate(() => window.varda.drawn.version);
  await flyout(merge(), 'Auto-pagination ( by order )');
  await page.waitForFunction((v) => window.varda.drawn.version > v, before);
}

async function setDirection(item, buttonName) {
  await flyout(merge(), 'Setting...');
  const dialog = page.getByRole('dialog', { name: 'Setting' });
  await dialog.locator(`[data-item="${item}"]`).click();
  await dialog.getByRole('button', { name: buttonName }).click();
  await dialog.waitFor({ state: 'detached' });
}

test('the page loads with the document and shows both palettes', async () => {
  const t0 = performance.now();
  await page.goto(server.url);
  await page.waitForFunction(() => window.varda.drawn.version >= 1);
  console.log(`figure: page load to the drawn artboard ${(performance.now() - t0).toFixed(0)} ms`);
  await page.getByRole('menuitem', { name: 'Palettes' }).click();
  await page.getByRole('menuitem', { name: 'Show VARDA', exact: true }).click();
  await page.getByRole('menuitem', { name: 'Palettes' }).click();
  await page.getByRole('menuitem', { name: 'Show VARDA Tag', exact: true }).click();
  await merge().waitFor();
  await tags().waitFor();
  // Moved off the cards; the host keeps the new places.
  // The tag palette opened last lies on top of the other.
  await moveTitle(tags(), 1010, 420);
  await moveTitle(merge(), 1010, 90);
  await page.waitForFunction(() => window.varda.state.palettes.every((p) => !p.visible || p.bounds[0] > 900));
});

test('typing in a text frame and inserting a tag at the caret', async () => {
  await page.getByRole('button', { name: 'Text tool' }).click();
  // The end of card 9's "<!--Title-->" line.
  const [x, y] = await artworkToPage(page, 110.4, 764.3 - 4 * 155.9);
  await page.mouse.click(x, y);
  await page.waitForFunction(() => window.varda.state.view.caret !== null);
  await page.keyboard.type(' XY');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelector('#page svg [id="title9"]')?.textContent.includes('<!--Title--> X'));
  // A name for the tag list, through the tag palette's own dialog.
  await tags().getByRole('button', { name: 'New Tag' }).click();
  const dialog = page.locator('[role="dialog"][aria-modal="true"]');
  await dialog.getByRole('textbox').first().fill('Company');
  await dialog.getByRole('textbox').first().press('Enter');
  await dialog.waitFor({ state: 'detached' });
  await tags().getByRole('option', { name: 'Company' }).click();
  await tags().getByRole('button', { name: 'Insert Tag' }).click();
  await page.waitForFunction(() => document.querySelector('#page svg [id="title9"]')?.textContent.includes('<!--Title--> X<!--Company-->'));
  await page.getByRole('button', { name: 'Selection tool' }).click();
});

test('data opened through the flyout and the chooser fills the record list', async () => {
  await flyout(merge(), 'Open...');
  const chooser = page.getByRole('dialog', { name: 'Open' });
  await chooser.getByRole('textbox', { name: 'Folder' }).fill(cards);
  await chooser.getByRole('textbox', { name: 'Folder' }).press('Enter');
  await chooser.getByRole('option', { name: 'members-en.csv', exact: true }).waitFor();
  // The plug-in's filter: a template is no data file.
  assert.equal(await chooser.getByRole('option', { name: 'cards.svg', exact: true }).count(), 0);
  await chooser.getByRole('option', { name: 'members-en.csv', exact: true }).dblclick();
  await chooser.waitFor({ state: 'detached' });
  await merge().getByRole('option', { name: /^Chen Wei/ }).waitFor();
  assert.equal(await merge().getByRole('option').count(), 12);
});

test('a record dragged onto a card composes it; another recomposes it; undo and redo', async () => {
  await dropRecord('Chen Wei', cardCentre(1));
  await cardText(1).getByText('Chen Wei').waitFor();
  await cardText(1).getByText('Engineer').waitFor();
  await dropRecord('Alice Martin', cardCentre(1));
  await cardText(1).getByText('Alice Martin').waitFor();
  assert.equal(await cardText(1).getByText('Chen Wei').count(), 0);
  await page.getByRole('menuitem', { name: 'Edit' }).click();
  await page.getByRole('menuitem', { name: 'Undo' }).click();
  await cardText(1).getByText('Chen Wei').waitFor();
  await page.getByRole('menuitem', { name: 'Edit' }).click();
  await page.getByRole('menuitem', { name: 'Redo' }).click();
  await cardText(1).getByText('Alice Martin').waitFor();
});

test('figure: time from a drop to the recomposed artboard', async () => {
  const times = [];
  for (let i = 0; i < 50; ++i) {
    const name = i % 2 ? 'Alice Martin' : 'Chen Wei';
    const row = merge().getByRole('option', { name: new RegExp(`^${name}`) });
    const box = await row.boundingBox();
    const [px, py] = await artworkToPage(page, ...cardCentre(2));
    await page.mouse.move(box.x + 30, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(px, py, { steps: 2 });
    const t0 = performance.now();
    await page.mouse.up();
    await page.waitForFunction((n) => document.querySelector('#page svg g[id="card2"]')?.textContent.includes(n), name);
    times.push(performance.now() - t0);
  }
  console.log(`figure: drop to recomposed artboard, median of ${times.length} drops ${median(times).toFixed(1)} ms`);
});

test('pagination by order follows the direction of the settings dialog; Cancel changes nothing', async () => {
  await paginateByOrder();
  // Rows, left to right: the second record goes right of the first.
  await cardText(2).getByText('Bruno Costa').waitFor();
  await cardText(3).getByText('Chen Wei').waitFor();
  // Columns, left to right: the second record goes below the first.
  await setDirection(10, 'OK');
  await paginateByOrder();
  await cardText(3).getByText('Bruno Costa').waitFor();
  await cardText(1).getByText('Alice Martin').waitFor();
  // Rows chosen, then Cancel: the next pagination still goes by columns.
  await setDirection(8, 'Cancel');
  await paginateByOrder();
  await cardText(3).getByText('Bruno Costa').waitFor();
  // Escape is the dialog's Cancel too.
  await flyout(merge(), 'Setting...');
  const dialog = page.getByRole('dialog', { name: 'Setting' });
  await dialog.locator('[data-item="8"]').click();
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  await paginateByOrder();
  await cardText(3).getByText('Bruno Costa').waitFor();
});

test('an empty data file shows the error dialog in English', async () => {
  await flyout(merge(), 'Open...');
  await chooseInChooser(cards, 'empty.csv');
  const dialog = page.getByRole('dialog').filter({ hasText: 'is empty' });
  await dialog.getByText(`The data file "${path.join(cards, 'empty.csv')}" is empty.`).waitFor();
  await page.keyboard.press('Enter');
  await dialog.waitFor({ state: 'detached' });
});

test('export PDF through the save chooser; poppler reads the composed text', async () => {
  await page.getByRole('menuitem', { name: 'File' }).click();
  await page.getByRole('menuitem', { name: 'Export PDF...' }).click();
  const chooser = page.getByRole('dialog', { name: 'Save' });
  await chooser.getByRole('textbox', { name: 'Folder' }).fill(root);
  await chooser.getByRole('textbox', { name: 'Folder' }).press('Enter');
  await chooser.getByRole('textbox', { name: 'Name:' }).fill('sheet.pdf');
  await chooser.getByRole('button', { name: 'Save' }).click();
  await chooser.waitFor({ state: 'detached' });
  const { execFileSync } = await import('node:child_process');
  const pdf = path.join(root, 'sheet.pdf');
  for (let i = 0; i < 50 && !fs.existsSync(pdf); ++i) await page.waitForTimeout(100);
  const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
  assert.match(text, /Bruno Costa/);
});

test('screenshot with both palettes open', async () => {
  await merge().waitFor();
  await tags().waitFor();
  const file = path.join(artefacts, 'serve-palettes.png');
  await page.screenshot({ path: file });
  assert.ok(fs.statSync(file).size > 10000);
  console.log(`artefact: ${file}`);
});

test('requests without the token, or naming another host, get 403', async () => {
  const get = (headers) => new Promise((resolve, reject) => {
    const r = http.request({ host: '127.0.0.1', port: server.port, path: '/api/state', headers }, (res) => {
      res.resume();
      resolve(res.statusCode);
    });
    r.on('error', reject);
    r.end();
  });
  const cookies = await page.context().cookies();
  const token = cookies.find((c) => c.name === 'varda_token').value;
  const cookie = `varda_token=${token}`;
  const rows = [
    [{}, 403],
    [{ Cookie: 'varda_token=0000' }, 403],
    [{ Cookie: cookie, Host: `evil.example:${server.port}` }, 403],
    [{ Cookie: cookie, Host: `127.0.0.1:${server.port + 1}` }, 403],
    [{ Cookie: cookie, Origin: 'http://evil.example' }, 403],
    [{ Cookie: cookie }, 200],
  ];
  for (const [i, [headers, status]] of rows.entries())
    assert.equal(await get(headers), status, `row ${i}: ${JSON.stringify(headers)}`);
});

test('the plug-ins in Japanese: the error dialog speaks Japanese', async () => {
  const ja = await startServer(varda, ['--lang', 'ja', 'serve', path.join(cards, 'cards.svg'), '--data', path.join(cards, 'empty.csv')], root);
  const p = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  try {
    await p.goto(ja.url);
    const dialog = p.getByRole('dialog').filter({ hasText: 'は空です' });
    await dialog.getByText(`データファイル「${path.join(cards, 'empty.csv')}」は空です。`).waitFor();
    await p.keyboard.press('Enter');
    await dialog.waitFor({ state: 'detached' });
    await p.getByRole('menuitem', { name: 'ファイル' }).waitFor();
  } finally {
    await p.close();
    assert.equal(await ja.stop(), 0);
  }
});
