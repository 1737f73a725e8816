// The page around the game: checks for WebGL 2, turns the address's parameters into the game's
// command line, keeps the save in IndexedDB, sizes the canvas and shows the download's progress.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  const status = document.getElementById("status");
  const message = document.getElementById("message");

  function showMessage(paragraphs) {
    loading.style.display = "none";
    canvas.style.display = "none";
    message.replaceChildren(...paragraphs.map((text) => {
      const p = document.createElement("p");
      p.textContent = text;
      return p;
    }));
    message.style.display = "flex";
  }

  if (!document.createElement("canvas").getContext("webgl2")) {
    showMessage([
      "这个浏览器不支持 WebGL 2，游戏无法运行。",
      "This browser has no WebGL 2, which the game needs.",
      "Please open this page in a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.",
    ]);
    return;
  }

  // The run options, for tests and bots: ?autoplay=1&bot=human&seed=5&start-level=2&until-level=3
  // &lang=en&fixed-step=1&frames=600&show-page=SelectBallPanel&stats=1. Each value goes to the game as its
  // own argument, and the game checks it as it checks its command line.
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const flag of ["autoplay", "fixed-step"]) {
    if (params.get(flag) === "1") args.push("--" + flag);
  }
  for (const option of ["bot", "seed", "start-level", "until-level", "lang", "frames", "show-page"]) {
    if (params.has(option)) args.push("--" + option, params.get(option));
  }
  // The run's summary, for benchmarks: read back with Module.FS.readFile("/tmp/stats.json").
  if (params.get("stats") === "1") args.push("--stats", "/tmp/stats.json");

  // The drawing buffer: the canvas's CSS size times the pixel ratio, but never more than this on
  // its long side. A phone at a ratio of 3 would otherwise draw 1170x2532, nine times the pixels
  // of the CSS size for a picture nobody can tell from this one at arm's length, and fill rate is
  // what a phone's GPU runs out of first; 1280 is the height the interface's texts and the
  // renderer's effects are made for (the desktop window is 540x960 by default).
  const kLongestSide = 1280;
  function fitCanvas() {
    const viewWidth = window.innerWidth;
    const viewHeight = window.innerHeight;
    // The game is portrait: the whole screen on a phone, a 9:16 column in a landscape window.
    let width = viewWidth;
    const height = viewHeight;
    if (width > height * 0.75) width = Math.round(height * 9 / 16);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.left = Math.floor((viewWidth - width) / 2) + "px";
    canvas.style.top = "0px";
    const ratio = Math.min(window.devicePixelRatio || 1, kLongestSide / Math.max(width, height));
    Module.canvasFit = {
      width: Math.max(1, Math.round(width * ratio)),
      height: Math.max(1, Math.round(height * ratio)),
      cssPerPixel: 1 / ratio,
    };
  }

  // The save record and the preferences live in the data folder under the home folder, which
  // IndexedDB keeps between visits; the game starts once it is loaded.
  function mountSave(module) {
    const FS = module.FS;
    const home = "/home/web_user";
    FS.mkdirTree(home);
    FS.mount(FS.filesystems.IDBFS, {}, home);
    module.addRunDependency("save");
    FS.syncfs(true, (error) => {
      if (error) console.error("loading the save from IndexedDB failed: " + error);
      module.removeRunDependency("save");
    });
  }

  function setStatus(text) {
    // emscripten reports the data's download as "Downloading data... (loaded/total)".
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) {
      bar.style.width = (100 * Number(progress[1]) / Number(progress[2])).toFixed(1) + "%";
      status.textContent = (Number(progress[1]) / 1048576).toFixed(1) + " / " +
        (Number(progress[2]) / 1048576).toFixed(1) + " MB";
    } else if (text) {
      status.textContent = "";
    } else {
      bar.style.width = "100%";
      loading.style.display = "none";
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSave],
    // The game's log: one console entry per line, as a headless run prints it.
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    setStatus: setStatus,
    onGameExit: (code) => {
      window.rollchainExit = code;
    },
  };
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    showMessage(["图形环境已丢失，请重新加载页面。", "The page lost its WebGL context: please reload it."]);
  });
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);
  // Back from the browser's page cache the game has already had its quit notification.
  window.addEventListener("pageshow", (event) => {
    if (event.persisted) location.reload();
  });

  const script = document.createElement("script");
  script.src = "rollchain.js";
  script.onerror = () => showMessage(["游戏文件下载失败。", "The game could not be downloaded: please reload."]);
  document.body.appendChild(script);
})();
