// Starts `varda serve` on a private profile and opens it in Debian's Chromium.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

// Chromium as the system installs it, found on PATH; never a downloaded one.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch { /* not this name */ }
  }
  throw new Error('chromium is not on PATH (scripts/setup-deps.sh installs it)');
}

export async function startServer(varda, args, root) {
  const profile = path.join(root, `profile-${Math.random().toString(36).slice(2)}`);
  fs.mkdirSync(profile, { recursive: true });
  const env = { ...process.env, VARDA_DOCUMENTS_DIR: profile, XDG_CONFIG_HOME: profile, HOME: profile };
  const child = spawn(varda, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const line = out.split('\n').find((l) => l.startsWith('http://'));
      if (line) resolve(line.trim());
    });
    child.on('exit', (code) => reject(new Error(`varda serve ended with ${code}: ${stderr}`)));
    setTimeout(() => reject(new Error(`varda serve printed no address: ${stderr}`)), 20000);
  });
  const port = Number(new URL(url).port);
  return {
    url, port, child, profile,
    stderr: () => stderr,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve(child.exitCode);
      const timer = setTimeout(() => child.kill('SIGKILL'), 15000);
      child.on('exit', (code, signal) => {
        clearTimeout(timer);
        resolve(signal === 'SIGKILL' ? `killed after 15 s (${stderr})` : code);
      });
      child.kill('SIGTERM');
    }),
  };
}

export async function openBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), args: ['--no-sandbox', '--font-render-hinting=none'] });
}

// The window point of an artwork point, as the host's view maps it.
export async function artworkToPage(page, x, y) {
  const v = await page.evaluate(() => window.varda.state.view);
  const [left, top, width, height] = v.window;
  return [left + (x - v.center[0]) * v.zoom + width / 2, top + (v.center[1] - y) * v.zoom + height / 2];
}

export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
