// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the page's PNG icons (web/icons/nadi-192.png, nadi-512.png) from the
// game's SVG icon with the same chromium the tests use. Run again after the
// icon changes:  node tests/web/make_icons.mjs
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./lib/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const icons = path.join(here, "..", "..", "web", "icons");
const svg = fs.readFileSync(path.join(icons, "nadi.svg"), "utf8");

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  for (const size of [192, 512]) {
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(
      `<html><body style="margin:0;background:transparent">` +
        `<img style="display:block;width:${size}px;height:${size}px" src="data:image/svg+xml;base64,${Buffer.from(svg).toString("base64")}">` +
        `</body></html>`,
      { waitUntil: "load" }
    );
    await page.screenshot({ path: path.join(icons, `nadi-${size}.png`), omitBackground: true });
  }
} finally {
  await browser.close();
}
