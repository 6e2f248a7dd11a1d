// SPDX-License-Identifier: GPL-3.0-or-later
// The site served as a static host serves it, on 127.0.0.1 and a free port:
// tools/web/serve.py (gzip, the right types), or python's own http.server
// where that script is not there.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, "..", "..", "..");

// The site the tests run against: NADI_SITE, else the web build's.
export function siteDir() {
  return path.resolve(process.env.NADI_SITE || path.join(repoRoot, "build-web", "site"));
}

// The site as the tests share it: the server run.sh started (NADI_URL), else one of our own.
export async function sharedSite() {
  if (process.env.NADI_URL) return { url: process.env.NADI_URL, dir: siteDir(), stop: async () => {} };
  return serveSite();
}

// Starts a server for `dir`; resolves to { url, port, stop() } once it answers.
export async function serveSite(dir = siteDir(), { port = 0 } = {}) {
  if (!fs.existsSync(path.join(dir, "index.html")))
    throw new Error(`no site in ${dir}: build it with ./setup.sh web --no-serve, or set NADI_SITE`);
  const script = process.env.NADI_SERVE || path.join(repoRoot, "tools", "web", "serve.py");
  const args = fs.existsSync(script)
    ? [script, "--dir", dir, "--port", String(port), "--bind", "127.0.0.1", "--quiet"]
    : ["-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, String(port)];
  const child = spawn("python3", ["-u", ...args], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  const found = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the server said nothing useful: ${said}`)), 20000);
    const listen = (chunk) => {
      said += chunk.toString();
      const m = /127\.0\.0\.1:(\d+)/.exec(said) || /port (\d+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    };
    child.stdout.on("data", listen);
    child.stderr.on("data", listen);
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the server stopped (${code}): ${said}`));
    });
  });
  child.stdout.resume();
  child.stderr.resume();
  const url = `http://127.0.0.1:${found}/`;
  return {
    url,
    port: found,
    dir,
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) return resolve();
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}
