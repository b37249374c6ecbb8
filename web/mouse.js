// The mouse over the page's screen, handed to the emulator's mouse driver
// as motion and buttons. A DOS mouse reports how far it moved, not where the
// host pointer is: programs put the pointer where they like (the pick list
// puts it back at its home after every move it counts), so the page sends
// the host pointer's motion. The driver counts 8 units a text column and
// 16 a row; a 640 x 400 screen's worth of units is the width and height of
// the screen on the page, whatever its scale and the frame's width.
"use strict";

function tolvaneMouse(canvas, ci) {
  const UNITS_ACROSS = 640, UNITS_DOWN = 400;
  let last = null;
  // Fractions of a unit carry over to the next motion.
  let restX = 0, restY = 0;
  // When each button went down, while it is down. A click shorter than
  // HOLD_MS is held that long: the programs look at the buttons as they are
  // now (int 33h function 3), and a press let go within the emulator's same
  // slice of time would never be seen down.
  const HOLD_MS = 150;
  const downAt = new Map();

  canvas.addEventListener("mousemove", (e) => {
    const here = [e.clientX, e.clientY];
    if (last) {
      // The screen's size on the page, its border left out.
      restX += ((here[0] - last[0]) * UNITS_ACROSS) / canvas.clientWidth;
      restY += ((here[1] - last[1]) * UNITS_DOWN) / canvas.clientHeight;
      const dx = Math.trunc(restX), dy = Math.trunc(restY);
      restX -= dx;
      restY -= dy;
      if (dx || dy) ci.sendMouseRelativeMotion(dx, dy);
    }
    last = here;
  });
  // Motion outside the screen is not the emulator's.
  canvas.addEventListener("mouseleave", () => {
    last = null;
  });

  // The browser's buttons 0 and 2; the driver's 0 left and 1 right.
  const BUTTONS = { 0: 0, 2: 1 };
  canvas.addEventListener("mousedown", (e) => {
    canvas.focus();
    if (!(e.button in BUTTONS)) return;
    e.preventDefault();
    downAt.set(e.button, performance.now());
    ci.sendMouseButton(BUTTONS[e.button], true);
  });
  // A button let go anywhere is let go: off the screen it would stick.
  window.addEventListener("mouseup", (e) => {
    if (!downAt.has(e.button)) return;
    const held = performance.now() - downAt.get(e.button);
    downAt.delete(e.button);
    setTimeout(() => ci.sendMouseButton(BUTTONS[e.button], false), Math.max(0, HOLD_MS - held));
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
}
