// The rule by which the page sizes its screen: the largest whole multiple
// of the frame that fits, in the display's own pixels, and never below 1.
"use strict";

const assert = require("node:assert");
const test = require("node:test");

const { screenScale } = require("../scale.js");

test("the screen is drawn at the largest whole multiple of the frame that fits, at least 1", () => {
  const cases = [
    // frame, room in CSS pixels, pixels per CSS pixel, multiple
    [[720, 400], [1000, 700], 1, 1],
    [[720, 400], [500, 300], 1, 1],
    [[720, 400], [1440, 800], 1, 2],
    [[720, 400], [1439, 900], 1, 1],
    [[720, 400], [2000, 799], 1, 1],
    [[720, 400], [1000, 700], 2, 2],
    [[720, 400], [1000, 700], 1.5, 2],
    [[720, 400], [1920, 1080], 1.5, 4],
    [[640, 400], [1920, 1200], 1, 3],
    [[320, 200], [1000, 700], 1, 3],
  ];
  for (const [[w, h], [rw, rh], ratio, want] of cases) {
    assert.equal(screenScale(w, h, rw, rh, ratio), want, `${w}x${h} in ${rw}x${rh} at ${ratio}`);
  }
});
