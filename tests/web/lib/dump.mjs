// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what control mode's `dump` prints: one node a line, its path, its
// state, texts and `rect=left,bottom,width,height` in the scene's own units
// (y up). The same reader serves the desktop program and the page.

const FIELD = /\s([a-z]+)=("(?:[^"\\]|\\.)*"|\S*)/g;

function unescape(quoted) {
  return quoted.slice(1, -1).replace(/\\(.)/g, (_, c) => ({ n: "\n", r: "\r", t: "\t" })[c] ?? c);
}

export function parseDump(text) {
  const nodes = [];
  for (const line of text.split("\n")) {
    if (!line || line === "ok" || line.startsWith("error:")) continue;
    const space = line.indexOf(" ");
    if (space <= 0) continue;
    const node = { path: line.slice(0, space) };
    for (const m of line.slice(space).matchAll(FIELD)) {
      const [, key, value] = m;
      node[key] = value.startsWith('"') ? unescape(value) : value;
    }
    if (node.rect) {
      const [left, bottom, width, height] = node.rect.split(",").map(Number);
      node.rect = { left, bottom, width, height };
    }
    node.visible = node.visible === "1";
    node.active = node.active === "1";
    if ("interactable" in node) node.interactable = node.interactable === "1";
    node.name = node.path.split("/").pop().replace(/#\d+$/, "");
    nodes.push(node);
  }
  return new Tree(nodes);
}

export class Tree {
  constructor(nodes) {
    this.nodes = nodes;
    this.byPath = new Map(nodes.map((n) => [n.path, n]));
  }
  get(path) {
    return this.byPath.get(path);
  }
  // The first node of that name anywhere, as the engine's Find does.
  find(name) {
    return this.nodes.find((n) => n.name === name);
  }
  children(path) {
    const depth = path.split("/").length + 1;
    return this.nodes.filter((n) => n.path.startsWith(path + "/") && n.path.split("/").length === depth);
  }
  // The scene's reference size: its full-screen backdrop, the widest top node at 0,0.
  referenceSize() {
    let best = null;
    for (const n of this.nodes) {
      if (n.path.includes("/") || !n.rect || n.rect.left !== 0 || n.rect.bottom !== 0) continue;
      if (!best || n.rect.width * n.rect.height > best.width * best.height) best = n.rect;
    }
    return best ? { width: best.width, height: best.height } : { width: 1280, height: 720 };
  }
}

// The centre of a node's rect in CSS pixels of a canvas `view` (width,
// height) that shows the whole scene scaled to fit, centred, as the game
// letterboxes it.
export function toCss(rect, reference, view) {
  const scale = Math.min(view.width / reference.width, view.height / reference.height);
  const offsetX = (view.width - reference.width * scale) / 2;
  const offsetY = (view.height - reference.height * scale) / 2;
  const x = rect.left + rect.width / 2;
  const y = rect.bottom + rect.height / 2;
  return { x: offsetX + x * scale, y: offsetY + (reference.height - y) * scale, scale };
}

// Find the named picture: the target's copies still open to a tap, and the rest.
export function kipChoices(tree) {
  const target = tree.get(tree.find("ObjectIcon")?.path + "/Icon")?.picture;
  const right = [];
  const wrong = [];
  const grid = tree.find("GridObject");
  if (!target || !grid) return { target, right, wrong };
  for (const cell of tree.children(grid.path)) {
    if (!cell.visible || cell.interactable !== true) continue;
    const icon = tree.get(cell.path + "/Icon");
    (icon && icon.picture === target ? right : wrong).push(cell);
  }
  return { target, right, wrong };
}

export function scoreOf(tree) {
  const label = tree.find("ScoreText");
  return label ? Number(label.text) : NaN;
}
