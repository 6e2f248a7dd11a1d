// SPDX-License-Identifier: GPL-3.0-or-later
// One tab of the game, driven as the desktop tests drive the program: the
// page's Module.control answers control mode's commands, and taps arrive as
// real touches at the places the dump gives. Opened with `control` in the
// address, the game moves only when `step` says, as in desktop control
// mode, while the page still takes its touches each frame; without it the
// game runs on the browser's own frames.
import assert from "node:assert/strict";
import { kipChoices, parseDump, scoreOf, toCss } from "./dump.mjs";

// Set before the page's own script: counts what the game asks WebGL to draw,
// so that a test can tell a frame drawn from one skipped.
function countDraws() {
  window.__nadiDraws = 0;
  const wrap = (proto) => {
    if (!proto) return;
    for (const name of ["drawArrays", "drawElements", "clear"]) {
      const own = proto[name];
      proto[name] = function (...args) {
        window.__nadiDraws++;
        return own.apply(this, args);
      };
    }
  };
  wrap(window.WebGLRenderingContext && WebGLRenderingContext.prototype);
  wrap(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype);
}

export const phone = { width: 360, height: 640, touch: true };

export async function openGame(context, url, { width = 360, height = 640, touch = true, page } = {}) {
  page = page || (await context.newPage());
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch });
  const game = new Game(page);
  await page.evaluateOnNewDocument(countDraws);
  await game.goto(url);
  return game;
}

export class Game {
  constructor(page) {
    this.page = page;
    this.logs = [];
    page.on("console", (m) => this.logs.push(m.text()));
    page.on("pageerror", (e) => this.logs.push("page error: " + e.message));
  }

  async goto(url) {
    this.controlled = new URL(url).searchParams.has("control");
    await this.page.goto(url, { waitUntil: "load" });
    await this.waitReady();
  }

  async reload() {
    // What the game wrote goes to IndexedDB a moment later; a person's
    // reload comes long after that moment.
    await this.page.waitForFunction(() => !(window.Module.nadiDataPending && window.Module.nadiDataPending()), {
      timeout: 30000,
      polling: 50,
    });
    await this.page.reload({ waitUntil: "load" });
    await this.waitReady();
  }

  async waitReady() {
    try {
      await this.page.waitForFunction(
        () => window.Module && window.Module.ready === true && typeof window.Module.control === "function",
        { timeout: 90000, polling: 100 }
      );
    } catch (e) {
      throw new Error(`the game did not start: ${e.message}\n${this.logs.slice(-20).join("\n")}`);
    }
  }

  // One command; its answer without the closing "ok". An error fails the test.
  async control(line) {
    const answer = await this.page.evaluate((l) => window.Module.control(l), line);
    assert.ok(typeof answer === "string", `control ${line}: no answer`);
    assert.ok(!answer.startsWith("error:"), `control ${line}: ${answer.trim()}`);
    return answer.replace(/(^|\n)ok\n?$/, "$1");
  }

  async dump(path) {
    return parseDump(await this.control(path ? `dump ${path}` : "dump"));
  }

  async pref(key) {
    const v = (await this.control(`pref ${key}`)).trim();
    return v === "none" ? null : Number(v);
  }

  // Game time on the engine's own clock, in frames of a sixtieth.
  async step(seconds) {
    await this.control(`step ${seconds}`);
  }

  // Waits for the page's next animation frames (the main loop runs in them).
  async frames(n = 1) {
    await this.page.evaluate(
      (count) =>
        new Promise((resolve) => {
          let left = count;
          const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
          requestAnimationFrame(next);
        }),
      n
    );
  }

  async draws() {
    return this.page.evaluate(() => window.__nadiDraws);
  }

  async canvasBox() {
    return this.page.$eval("#canvas", (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
  }

  // A finger on the node's centre, through the browser's touch events: down
  // in one game frame, up in a later one, as a child's tap is.
  async tap(node, tree) {
    assert.ok(node && node.rect, `no node to tap`);
    const box = await this.canvasBox();
    const p = toCss(node.rect, tree.referenceSize(), box);
    await this.page.touchscreen.touchStart(box.x + p.x, box.y + p.y);
    await this.frames(1);
    if (this.controlled) await this.step(1 / 60);
    await this.frames(1);
    await this.page.touchscreen.touchEnd();
    await this.frames(1);
    if (this.controlled) await this.step(1 / 60);
  }

  // Steps the game until `test(tree)` holds; fails after `seconds` of game
  // time. A page frame between steps lets the browser do what it does
  // beside the game (a touch arriving, a download answering).
  async until(what, test, { seconds = 10, every = 0.1 } = {}) {
    for (let t = 0; t <= seconds; t += every) {
      const tree = await this.dump();
      if (test(tree)) return tree;
      await this.step(every);
      await this.frames(1);
    }
    assert.fail(`${what}: not within ${seconds} s of game time`);
  }
}

export function visibleText(tree, name) {
  const n = tree.find(name);
  return n && n.visible ? n.text : undefined;
}

// Plays one board of the find game by touch: every copy of the target, each
// tapped where the dump says it is. Returns the score before and after.
export async function playOneKipBoard(game) {
  await game.step(1); // the board's entrance
  const tree = await game.dump();
  const before = scoreOf(tree);
  const { target, right, wrong } = kipChoices(tree);
  assert.ok(target, "the find game shows its target");
  assert.ok(right.length > 0 && wrong.length > 0, `copies of ${target} among other pictures`);
  for (const cell of right) {
    await game.tap(cell, tree);
    await game.step(0.3); // the found copy fades
  }
  // The board plays its outro, the score counts up and the next board comes.
  const done = await game.until("the score grows by the board's 100", (t) => scoreOf(t) >= before + 100, {
    seconds: 6,
  });
  return { target, before, after: scoreOf(done), tree: done, cells: right.length + wrong.length };
}
