// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's chromium, headless, drawing WebGL in software (SwiftShader), as
// the tests and the benchmark drive it.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const chromiumPath = process.env.NADI_CHROMIUM || "/usr/bin/chromium";

export async function launchBrowser({ extraArgs = [] } = {}) {
  if (!fs.existsSync(chromiumPath)) throw new Error(`no chromium at ${chromiumPath} (apt-get install chromium)`);
  // A profile of its own each time: no kept worker, cache or IndexedDB from
  // an earlier run leaks into a test.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "nadi-chromium-"));
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--mute-audio",
    "--autoplay-policy=no-user-gesture-required",
    "--disable-dev-shm-usage",
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  // Chromium refuses to start its sandbox as root.
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  browser.on("disconnected", () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch {
      // chromium may still be writing its last files; a stray profile in /tmp harms nothing
    }
  });
  return browser;
}
