// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a real browser: Debian's chromium, headless, a phone's touch
// screen of 360×640, against the site as a static host serves it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { launchBrowser } from "./lib/browser.mjs";
import { kipChoices, scoreOf } from "./lib/dump.mjs";
import { openGame, playOneKipBoard, visibleText } from "./lib/game.mjs";
import { repoRoot, sharedSite } from "./lib/site.mjs";

let browser;
let site;
before(async () => {
  site = await sharedSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

// Each test its own profile-like context: no storage or worker from another.
async function fresh(t) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return context;
}

describe("the game in the browser", () => {
  test("the start menu appears: its nodes in the dump and a drawn canvas", async (t) => {
    const game = await openGame(await fresh(t), site.url);
    const tree = await game.dump();
    assert.equal((await game.control("scene")).trim(), "Nadi_StartMenu");
    assert.equal(visibleText(tree, "Title"), "娜迪");
    const first = tree.get("Levels/Button1");
    assert.ok(first && first.visible && first.interactable, "level 1 is open");
    assert.equal(tree.get("Levels/Button2")?.interactable, false, "level 2 is locked");

    // The canvas shows the menu: many colours, the backdrop's sky among them.
    const shot = PNG.sync.read(await game.page.screenshot({ type: "png" }));
    const colours = new Set();
    let sky = 0;
    for (let i = 0; i < shot.data.length; i += 4) {
      const [r, g, b] = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
      colours.add((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
      if (Math.abs(r - 0x8e) < 6 && Math.abs(g - 0xd1) < 6 && Math.abs(b - 0xfc) < 6) sky++;
    }
    assert.ok(colours.size > 50, `only ${colours.size} colours on the canvas`);
    assert.ok(sky > 0.05 * shot.width * shot.height, "the sky backdrop shows");
    assert.ok(sky < 0.95 * shot.width * shot.height, "something is drawn on the backdrop");
  });

  test("a whole find-the-picture board played by touch raises the score", async (t) => {
    const game = await openGame(await fresh(t), site.url + "?scene=Nadi_Game1&seed=3&control");
    const first = await playOneKipBoard(game);
    assert.equal(first.before, 0);
    assert.ok(first.after >= 100, `score ${first.after}`);
    // The next, denser board comes, and a wrong tap there changes nothing.
    const board = await game.until("the next board", (tr) => kipChoices(tr).right.length > 0, { seconds: 5 });
    const next = kipChoices(board);
    assert.ok(next.right.length + next.wrong.length > first.cells, "the next board has more cells");
    const wrong = next.wrong[0];
    await game.tap(wrong, board);
    await game.step(0.5);
    const tree = await game.dump();
    assert.equal(scoreOf(tree), first.after);
    assert.equal(tree.get(wrong.path)?.interactable, true, "a wrong picture stays in the grid");
  });

  test("a reload keeps the high score and the sound setting", async (t) => {
    const game = await openGame(await fresh(t), site.url + "?scene=Nadi_Game1&seed=3&control");
    const { after: score, tree } = await playOneKipBoard(game);
    await game.tap(tree.get("SoundSwitchBack/SoundSwitch"), tree);
    await game.step(0.2);
    assert.equal(await game.pref("SoundVolume"), 0);
    // Let the clock run out: the game-over card stores the high score.
    await game.until("the game-over card", (tr) => tr.get("GameOverCanvas")?.visible === true, { seconds: 90, every: 1 });
    assert.equal(await game.pref("Nadi_Game1HighScore"), score);

    await game.reload();
    assert.equal(await game.pref("Nadi_Game1HighScore"), score);
    assert.equal(await game.pref("SoundVolume"), 0);
    const again = await game.dump();
    assert.equal(again.get("SoundSwitchBack/SoundSwitch")?.picture, "sound_off");
  });

  describe("the quiz reads its document from a web address", () => {
    let server;
    let base;
    const document = fs.readFileSync(new URL("./fixtures/questions.xml", import.meta.url));
    before(async () => {
      server = http.createServer((req, res) => {
        const cors = { "Access-Control-Allow-Origin": "*" };
        if (req.url === "/questions.xml") res.writeHead(200, { ...cors, "Content-Type": "application/xml" }).end(document);
        else if (req.url === "/no-cors.xml") res.writeHead(200, { "Content-Type": "application/xml" }).end(document);
        else res.writeHead(404, cors).end("not here");
      });
      await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
      base = `http://127.0.0.1:${server.address().port}`;
    });
    after(() => new Promise((resolve) => server.close(resolve)));

    // Another port is another site, as a parent's own server would be.
    for (const c of [
      { what: "a served document is played", file: "/questions.xml", question: "網路來的題目" },
      { what: "a missing document shows the panel", file: "/missing.xml", panel: "404" },
      { what: "a document without CORS shows the panel, no hang", file: "/no-cors.xml", panel: "" },
    ]) {
      test(c.what, async (t) => {
        const url = `${site.url}?scene=Nadi_Quiz&control&questions-url=${encodeURIComponent(base + c.file)}`;
        const game = await openGame(await fresh(t), url);
        const start = await game.dump();
        await game.tap(start.get("StartCanvas/ButtonStart"), start);
        // While the document comes the question says so; then the document's
        // first question, or the panel.
        const shown = await game.until(
          "the document's question or the panel",
          (tr) =>
            Boolean(tr.get("XmlLoadErrorCanvas")?.visible || (c.question && tr.get("QuestionObject/Text")?.text === c.question)),
          { seconds: 30 }
        );
        if (c.question) {
          assert.equal(shown.get("QuestionObject/Text").text, c.question);
        } else {
          assert.equal(shown.get("XmlLoadErrorCanvas")?.visible, true, "the download panel");
          assert.match(shown.get("XmlLoadErrorCanvas/Text")?.text ?? "", new RegExp(c.panel));
          assert.equal(shown.get("XmlLoadErrorCanvas/ButtonOwnQuestions")?.interactable, true);
        }
      });
    }
  });

  // The same scene and seed, drawn by the desktop program's --screenshot and
  // by the page at the same size after the same game time.
  const desktop = process.env.NADI_DESKTOP || path.join(repoRoot, "build", "app", "nadi");
  async function lookAlike(t, scene) {
    if (!fs.existsSync(desktop)) return t.skip(`no desktop program at ${desktop}`);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "nadi-shot-"));
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    const size = { width: 360, height: 640 };
    const file = path.join(folder, scene + ".png");
    execFileSync(desktop, ["--screenshot", file, "--after", "1", "--window", `${size.width}x${size.height}`,
      "--scene", scene, "--seed", "3", "--mute", "--data-dir", path.join(folder, "data")], { stdio: "pipe" });
    const theirs = PNG.sync.read(fs.readFileSync(file));

    const game = await openGame(await fresh(t), `${site.url}?scene=${scene}&seed=3&control`, size);
    await game.step(1);
    await game.frames(3);
    const ours = PNG.sync.read(await game.page.screenshot({ type: "png" }));
    if (process.env.NADI_SHOTS) {
      // Kept for a person to look at: NADI_SHOTS=DIR tests/web/run.sh
      fs.mkdirSync(process.env.NADI_SHOTS, { recursive: true });
      fs.writeFileSync(path.join(process.env.NADI_SHOTS, `${scene}-browser.png`), PNG.sync.write(ours));
      fs.copyFileSync(file, path.join(process.env.NADI_SHOTS, `${scene}-desktop.png`));
    }
    assert.deepEqual([ours.width, ours.height], [theirs.width, theirs.height]);
    const d = compare(ours, theirs);
    t.diagnostic(`${scene} ${size.width}x${size.height}: mean difference ${d.mean.toFixed(2)} of 255, ` +
      `${(d.close * 100).toFixed(2)}% of pixels within 32, ${(d.exact * 100).toFixed(2)}% within 4`);
    assert.ok(d.close >= 0.97, `${scene}: only ${(d.close * 100).toFixed(2)}% of pixels within 32 of the desktop's`);
    assert.ok(d.mean <= 3, `${scene}: mean difference ${d.mean.toFixed(2)}`);
    return game;
  }

  for (const scene of ["Nadi_StartMenu", "KipMenu"])
    test(`${scene} looks in the browser as the desktop program draws it`, (t) => lookAlike(t, scene));

  // A board drawn from the seed: the program's random draws go through the
  // standard library's distributions, which libstdc++ (the desktop) and
  // libc++ (emscripten) compute differently from the same generator, so the
  // browser deals another board from the same seed.
  test("a find board from the same seed looks as the desktop's", { todo: "the same seed deals another board in the browser" },
    async (t) => {
      const ask = execFileSync(desktop, ["--control", "--scene", "Nadi_Game1", "--seed", "3", "--data-dir",
        fs.mkdtempSync(path.join(os.tmpdir(), "nadi-seed-"))], { input: "dump GameController/ObjectIcon/Icon\nquit\n" });
      const theirs = /picture=(\S+)/.exec(ask.toString())?.[1];
      const game = await openGame(await fresh(t), `${site.url}?scene=Nadi_Game1&seed=3&control`);
      const ours = (await game.dump("GameController/ObjectIcon/Icon")).nodes[0]?.picture;
      assert.equal(ours, theirs, "the target of seed 3");
      await game.page.close();
      await lookAlike(t, "Nadi_Game1");
    });

  test("a hidden tab draws nothing and its game waits", async (t) => {
    const context = await fresh(t);
    const game = await openGame(context, site.url + "?scene=Nadi_Game1&seed=3");
    const drawing = await game.draws();
    await game.step(1.5);
    await game.frames(10);
    assert.ok((await game.draws()) > drawing, "a running game draws");
    const clock = Number((await game.dump()).get("TimerIcon/Text").text);

    const other = await context.newPage();
    await other.bringToFront();
    assert.equal(await game.page.evaluate(() => document.visibilityState), "hidden");
    const hidden = await game.draws();
    // A span of the wall clock, long enough for a hundred frames: nothing may
    // be drawn in it, however fast or slow this machine is.
    await game.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 2500)));
    assert.equal(await game.draws(), hidden, "frames drawn while hidden");

    // Back in sight: the game waits on its pause screen, its clock where it was
    // (a second may have gone between the look and the hiding).
    await game.page.bringToFront();
    await game.frames(3);
    const back = await game.dump();
    assert.equal(back.get("PauseCanvas")?.visible, true, "the pause screen");
    assert.ok(Number(back.get("TimerIcon/Text").text) >= clock - 1, "the clock ran while hidden");
    await other.close();
  });
});

// How far two same-sized pictures are apart, channel by channel.
function compare(a, b) {
  let sum = 0;
  let close = 0;
  let exact = 0;
  const pixels = a.width * a.height;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst <= 32) close++;
    if (worst <= 4) exact++;
  }
  return { mean: sum / (pixels * 3), close: close / pixels, exact: exact / pixels };
}
