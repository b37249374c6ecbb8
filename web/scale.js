// How large the page draws the emulator's screen: a whole multiple of the
// frame in the display's own pixels, so that every pixel of the frame
// becomes the same square of them, the largest that fits the room given,
// and at least 1.
"use strict";

// frame: the emulator's frame in pixels; room: the space for it in CSS
// pixels; ratio: the display's pixels per CSS pixel. Gives the multiple.
function screenScale(frameWidth, frameHeight, roomWidth, roomHeight, ratio) {
  const fit = Math.min((roomWidth * ratio) / frameWidth, (roomHeight * ratio) / frameHeight);
  return Math.max(1, Math.floor(fit + 1e-9));
}

if (typeof module !== "undefined") module.exports = { screenScale };
