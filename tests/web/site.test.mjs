// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: it holds still under a child's fingers, can be
// put on a home screen, says plainly what a browser lacks, and keeps every
// file so that the game starts and plays with the network gone.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { launchBrowser } from "./lib/browser.mjs";
import { openGame, playOneKipBoard } from "./lib/game.mjs";
import { serveSite, sharedSite, siteDir } from "./lib/site.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function fresh(t) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return context;
}

// A copy of the site of its own, served on a port of its own: a test may
// rewrite it or stop its server.
async function ownSite(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "nadi-site-"));
  fs.cpSync(siteDir(), dir, { recursive: true });
  const server = await serveSite(dir);
  t.after(async () => {
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return server;
}

function siteFiles(dir, under = "") {
  return fs.readdirSync(path.join(dir, under), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? siteFiles(dir, path.join(under, e.name)) : [path.join(under, e.name).split(path.sep).join("/")]
  );
}

function versionOf(dir) {
  const m = /name="nadi-version" content="([^"]*)"/.exec(fs.readFileSync(path.join(dir, "index.html"), "utf8"));
  assert.ok(m, "index.html names its version");
  return m[1];
}

// Waits until the worker runs the page and has kept its files.
async function offlineReady(page) {
  await page.waitForFunction(
    async () => {
      if (!navigator.serviceWorker.controller) return false;
      const reg = await navigator.serviceWorker.ready;
      return reg.active && reg.active.state === "activated";
    },
    { timeout: 60000, polling: 200 }
  );
}

async function keptFiles(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname);
    }
    return out;
  });
}

describe("the page", () => {
  let site;
  before(async () => {
    site = await sharedSite();
  });
  after(() => site?.stop());

  test("fills the screen and neither scrolls, zooms nor selects under a finger", async (t) => {
    const game = await openGame(await fresh(t), site.url);
    const page = game.page;
    const html = fs.readFileSync(path.join(siteDir(), "index.html"), "utf8");
    assert.doesNotMatch(html, /emscripten/i, "nadi's own page");
    assert.match(await page.$eval('meta[name="viewport"]', (m) => m.content), /viewport-fit=cover/);
    const style = await page.evaluate(() => {
      const b = getComputedStyle(document.body);
      const h = getComputedStyle(document.documentElement);
      const c = document.getElementById("canvas").getBoundingClientRect();
      return {
        touchAction: b.touchAction,
        overscroll: h.overscrollBehaviorY,
        userSelect: b.userSelect,
        overflow: h.overflow,
        canvas: [c.left, c.top, c.width, c.height],
        view: [innerWidth, innerHeight],
        loadingShown: !document.getElementById("loading").hidden,
      };
    });
    assert.equal(style.touchAction, "none");
    assert.equal(style.overscroll, "none");
    assert.equal(style.userSelect, "none");
    assert.equal(style.overflow, "hidden");
    assert.deepEqual(style.canvas, [0, 0, ...style.view], "the canvas fills the page");
    assert.equal(style.loadingShown, false, "the loading screen goes once the game shows");

    // A swipe up and a pinch-sized drag: the page stays where it is.
    const cdp = await page.createCDPSession();
    await cdp.send("Input.synthesizeScrollGesture", { x: 180, y: 500, yDistance: -300, gestureSourceType: "touch" });
    await cdp.send("Input.synthesizePinchGesture", { x: 180, y: 320, scaleFactor: 2, gestureSourceType: "touch" });
    const after = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale, getSelection().toString()]);
    assert.deepEqual(after, [0, 0, 1, ""]);
  });

  test("can be put on a home screen: the manifest and its icons", async (t) => {
    const context = await fresh(t);
    const page = await context.newPage();
    await page.goto(site.url, { waitUntil: "domcontentloaded" });
    const href = await page.$eval('link[rel="manifest"]', (l) => l.href);
    const manifest = await page.evaluate(async (u) => (await fetch(u)).json(), href);
    assert.equal(manifest.name, "娜迪");
    assert.equal(manifest.short_name, "娜迪");
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.lang, "zh-TW");
    assert.equal(manifest.start_url, ".");
    assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9A-Fa-f]{6}$/);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size}`);
      const bytes = await page.evaluate(async (u) => Array.from(new Uint8Array(await (await fetch(u)).arrayBuffer())),
        new URL(icon.src, href).href);
      const png = PNG.sync.read(Buffer.from(bytes));
      assert.deepEqual([png.width, png.height], [size, size]);
    }
  });

  // What a browser lacks, the page says in words, instead of a blank screen.
  for (const c of [
    { lacks: "WebAssembly", take: () => { delete window.WebAssembly; }, says: /WebAssembly/ },
    {
      lacks: "WebGL",
      take: () => {
        const own = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : own.call(this, kind, ...rest);
        };
      },
      says: /WebGL/,
    },
  ]) {
    test(`says so when the browser has no ${c.lacks}`, async (t) => {
      const page = await (await fresh(t)).newPage();
      await page.evaluateOnNewDocument(c.take);
      await page.goto(site.url, { waitUntil: "load" });
      // The page looks for what it needs a frame after its loading screen is up.
      await page.waitForFunction(
        () => !document.getElementById("problem").hidden || document.querySelector('script[src$="nadi.js"]')
      );
      const shown = await page.evaluate(() => ({
        problem: !document.getElementById("problem").hidden,
        text: document.getElementById("problem-text").textContent,
        loading: !document.getElementById("loading").hidden,
        program: Boolean(document.querySelector('script[src$="nadi.js"]')),
      }));
      assert.deepEqual(
        { problem: shown.problem, loading: shown.loading, program: shown.program },
        { problem: true, loading: false, program: false }
      );
      assert.match(shown.text, c.says);
    });
  }
});

describe("offline", () => {
  test("after the first visit the game starts and plays with the server gone", async (t) => {
    const site = await ownSite(t);
    const context = await fresh(t);
    const url = site.url + "?scene=Nadi_Game1&seed=3&control";
    const game = await openGame(context, url);
    await offlineReady(game.page);
    const version = versionOf(site.dir);
    const kept = await keptFiles(game.page);
    assert.deepEqual(Object.keys(kept), ["nadi-" + version]);
    // The worker's own script the browser keeps itself.
    const missing = siteFiles(site.dir).filter((f) => f !== "sw.js" && !kept["nadi-" + version].includes("/" + f));
    assert.deepEqual(missing, [], "every file of the site is kept");

    await site.stop();
    await game.page.setOfflineMode(true);
    await game.reload();
    const played = await playOneKipBoard(game);
    assert.ok(played.after >= 100, `score ${played.after}`);
  });

  test("a new build takes the place of the kept one", async (t) => {
    const site = await ownSite(t);
    const context = await fresh(t);
    const game = await openGame(context, site.url);
    await offlineReady(game.page);
    const old = versionOf(site.dir);
    const next = old + "-next";
    for (const file of ["index.html", "sw.js"]) {
      const p = path.join(site.dir, file);
      fs.writeFileSync(p, fs.readFileSync(p, "utf8").split(old).join(next));
    }
    // The browser looks for a new worker on each visit; the new one keeps
    // the new files, takes over and drops the old copy.
    await game.reload();
    await game.page.waitForFunction(
      async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      },
      { timeout: 60000, polling: 200 },
      "nadi-" + next
    );
    await game.page.setOfflineMode(true);
    await site.stop();
    await game.reload();
    assert.equal(await game.page.$eval('meta[name="nadi-version"]', (m) => m.content), next);
    assert.equal((await game.control("scene")).trim(), "Nadi_StartMenu");
  });
});
