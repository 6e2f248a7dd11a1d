// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser build costs a mid-range phone, measured in Debian's
// chromium (headless, WebGL in software) with the CPU slowed four times
// through the DevTools protocol:
//   - bytes sent on a first visit, compressed as the static server sends
//     them (counted between the browser and the server), and the program's
//     share (nadi.wasm and nadi.js);
//   - first content on the screen, and the first scene shown, from navigation;
//   - the tab's CPU share at rest on the menu and in play (the renderer's
//     main-thread task time over a window of seconds);
//   - WebAssembly memory after ten scenes.
// Run: bench/web/run.sh   (or node bench/web/web_bench.mjs [--json FILE] [--window SECONDS] [--throttle N])
import fs from "node:fs";
import http from "node:http";
import { launchBrowser } from "../../tests/web/lib/browser.mjs";
import { serveSite, siteDir } from "../../tests/web/lib/site.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const windowSeconds = Number(option("--window", "10"));
const jsonFile = option("--json", null);
const throttle = Number(option("--throttle", "4"));

const goals = {
  firstVisitBytes: 8 * 1024 * 1024,
  programBytes: 3 * 1024 * 1024,
  firstContentMs: 1500,
  restShare: 0.01,
  playShare: 0.1,
  memoryBytes: 64 * 1024 * 1024,
};

// Ten scenes of every kind: the menus, the level scenes, each game.
const scenes = [
  "Nadi_StartMenu", "Nadi_Game1", "Nadi_Game2", "KipMenu", "Nadi_Lum", "Nadi_DovPictures",
  "Nadi_Vek", "Nadi_Quiz", "Nadi_Puzzle", "Nadi_Parents",
];

// A counting relay in front of the server: every byte the server sends, by path.
async function countingRelay(upstream) {
  const sent = new Map();
  const target = new URL(upstream);
  const server = http.createServer((req, res) => {
    const out = http.request(
      { host: target.hostname, port: target.port, path: req.url, method: req.method, headers: req.headers },
      (up) => {
        const head = Object.entries(up.headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 0) + 20;
        const key = new URL(req.url, upstream).pathname;
        const entry = sent.get(key) || { bytes: 0, requests: 0, statuses: [] };
        entry.bytes += head;
        entry.requests++;
        entry.statuses.push(up.statusCode);
        sent.set(key, entry);
        up.on("data", (chunk) => (entry.bytes += chunk.length));
        res.writeHead(up.statusCode, up.headers);
        up.pipe(res);
      }
    );
    out.on("error", () => res.destroy());
    req.pipe(out);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}

// Finds the program's WebAssembly memory wherever it is made.
function watchMemory() {
  window.__nadiMemories = [];
  const own = WebAssembly.Memory;
  WebAssembly.Memory = function (...a) {
    const m = new own(...a);
    window.__nadiMemories.push(m);
    return m;
  };
  WebAssembly.Memory.prototype = own.prototype;
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const f = WebAssembly[name];
    if (!f) continue;
    WebAssembly[name] = async function (...a) {
      const r = await f.apply(this, a);
      const instance = r.instance || r;
      for (const v of Object.values(instance.exports || {})) if (v instanceof own) window.__nadiMemories.push(v);
      return r;
    };
  }
}

async function newTab(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(watchMemory);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await cdp.send("Performance.enable");
  return { page, cdp };
}

async function ready(page) {
  await page.waitForFunction(() => window.Module && window.Module.ready === true, { timeout: 180000, polling: 50 });
}

// CPU seconds so far of chromium's processes of one kind (renderer, gpu-process), from /proc.
function processSeconds(browserPid, type) {
  const tick = 100; // USER_HZ on Linux
  let total = 0;
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmd.includes(`--type=${type}`)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const ppidChain = Number(fields[1]);
      if (browserPid && ppidChain !== browserPid && !isDescendant(Number(pid), browserPid)) continue;
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

function isDescendant(pid, ancestor) {
  for (let p = pid, i = 0; p > 1 && i < 10; i++) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, "utf8");
      p = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (p === ancestor) return true;
    } catch {
      return false;
    }
  }
  return false;
}

// The share of one core the tab used over `seconds`: its main thread's task
// time (DevTools), and the renderer and GPU processes' CPU time (/proc; the
// GPU process draws WebGL in software here, which a phone's GPU does).
async function cpuShare(page, cdp, seconds, browserPid) {
  const metric = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const get = (n) => metrics.find((m) => m.name === n)?.value ?? 0;
    return {
      task: get("TaskDuration"),
      at: get("Timestamp"),
      renderer: processSeconds(browserPid, "renderer"),
      gpu: processSeconds(browserPid, "gpu-process"),
    };
  };
  // Settle first: the scene's first frames and its entrance are no rest.
  await page.evaluate((s) => new Promise((r) => setTimeout(r, s * 1000)), 2);
  const a = await metric();
  await page.evaluate((s) => new Promise((r) => setTimeout(r, s * 1000)), seconds);
  const b = await metric();
  const span = b.at - a.at;
  return { main: (b.task - a.task) / span, renderer: (b.renderer - a.renderer) / span, gpu: (b.gpu - a.gpu) / span };
}

// First content on screen from navigation, in a fresh profile each time.
async function firstContent(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const { page } = await newTab(context);
    await page.goto(url, { waitUntil: "load", timeout: 180000 });
    await page.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0, {
      timeout: 60000,
    });
    return await page.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0].startTime);
  } finally {
    await context.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const site = await serveSite(siteDir());
  const relay = await countingRelay(site.url);
  const browser = await launchBrowser();
  const result = { throttle, window_seconds: windowSeconds };
  try {
    // The browser's graphics process starts with its first WebGL page; a
    // phone's is already running, so that start is kept out of the figures.
    const warm = await browser.newPage();
    await warm.setContent("<canvas></canvas><script>document.querySelector('canvas').getContext('webgl')</script>");
    await warm.close();

    // A first visit: an empty profile, the whole site over the relay.
    const context = await browser.createBrowserContext();
    const { page, cdp } = await newTab(context);
    const start = Date.now();
    await page.goto(relay.url, { waitUntil: "load", timeout: 180000 });
    await ready(page);
    const readyMs = Date.now() - start;
    const paint = await page.evaluate(() => {
      const nav = performance.getEntriesByType("navigation")[0];
      const fcp = performance.getEntriesByName("first-contentful-paint")[0];
      return { fcp: fcp ? fcp.startTime : null, load: nav ? nav.loadEventEnd : null, now: performance.now() };
    });
    // The worker keeps its copy after the game is up: part of the first visit.
    await page.waitForFunction(
      async () => navigator.serviceWorker.controller && (await caches.keys()).length > 0,
      { timeout: 180000, polling: 200 }
    ).catch(() => {});
    await page.evaluate(() => new Promise((r) => setTimeout(r, 1000)));
    const files = Object.fromEntries([...relay.sent].map(([k, v]) => [k, v]));
    const total = [...relay.sent.values()].reduce((n, v) => n + v.bytes, 0);
    const program = ["/nadi.wasm", "/nadi.js"].reduce((n, k) => n + (relay.sent.get(k)?.bytes ?? 0), 0);
    result.first_visit = { bytes: total, program_bytes: program, files };
    result.first_content_ms = paint.fcp;
    result.first_scene_ms = readyMs;

    const pid = browser.process()?.pid;
    result.rest_menu = await cpuShare(page, cdp, windowSeconds, pid);
    await page.evaluate(() => window.Module.control("load Nadi_Game1"));
    result.play = await cpuShare(page, cdp, windowSeconds, pid);

    for (const scene of scenes) {
      const answer = await page.evaluate((s) => window.Module.control(`load ${s}`), scene);
      if (!/ok\s*$/.test(answer)) throw new Error(`load ${scene}: ${answer}`);
      await page.evaluate(() => window.Module.control("step 1"));
    }
    result.memory_bytes = await page.evaluate(() => {
      const sizes = (window.__nadiMemories || []).map((m) => m.buffer.byteLength);
      if (window.Module && window.Module.HEAP8) sizes.push(window.Module.HEAP8.buffer.byteLength);
      return sizes.length ? Math.max(...sizes) : null;
    });
    result.scenes = scenes;
    await context.close();

    // First content again, four more times: the median stands for it.
    const times = [paint.fcp];
    for (let i = 0; i < 4; i++) times.push(await firstContent(browser, site.url));
    result.first_content_runs_ms = times.map(Math.round);
    result.first_content_ms = median(times);
  } finally {
    await browser.close();
    await relay.close();
    await site.stop();
  }

  const mb = (b) => (b / 1024 / 1024).toFixed(2) + " MB";
  const pct = (s) => (s * 100).toFixed(2) + " %";
  const rows = [
    ["first visit, bytes sent", mb(result.first_visit.bytes), "≤ 8 MB", result.first_visit.bytes <= goals.firstVisitBytes],
    ["  of which the program", mb(result.first_visit.program_bytes), "≤ 3 MB", result.first_visit.program_bytes <= goals.programBytes],
    ["first content on screen (median of 5)", `${Math.round(result.first_content_ms)} ms`, "≤ 1500 ms", result.first_content_ms <= goals.firstContentMs],
    ["first scene shown", `${result.first_scene_ms} ms`, "", null],
    ["at rest on the menu, main thread", pct(result.rest_menu.main), "≤ 1 %", result.rest_menu.main <= goals.restShare],
    ["  renderer process (/proc)", pct(result.rest_menu.renderer), "", null],
    ["  GPU process (software WebGL)", pct(result.rest_menu.gpu), "", null],
    ["in play (Nadi_Game1), main thread", pct(result.play.main), "≤ 10 %", result.play.main <= goals.playShare],
    ["  renderer process (/proc)", pct(result.play.renderer), "", null],
    ["  GPU process (software WebGL)", pct(result.play.gpu), "", null],
    ["WebAssembly memory, ten scenes", result.memory_bytes ? mb(result.memory_bytes) : "unknown", "≤ 64 MB",
      result.memory_bytes ? result.memory_bytes <= goals.memoryBytes : false],
  ];
  console.log(`nadi in the browser, CPU slowed ${throttle}×, 360×640 at 2 device pixels a CSS pixel`);
  for (const [what, value, goal, met] of rows)
    console.log(`${what.padEnd(38)} ${value.padStart(12)}  ${goal.padEnd(10)} ${met === null ? "" : met ? "met" : "MISSED"}`);
  console.log(`first content, each run: ${result.first_content_runs_ms.join(", ")} ms`);
  console.log("sent by file:");
  for (const [file, v] of Object.entries(result.first_visit.files))
    console.log(`  ${file.padEnd(28)} ${mb(v.bytes).padStart(10)}  ${v.requests} request(s), ${v.statuses.join(" ")}`);
  if (jsonFile) fs.writeFileSync(jsonFile, JSON.stringify(result, null, 2) + "\n");
}

main().catch((e) => {
  console.error("web bench: " + (e.stack || e));
  process.exit(1);
});
