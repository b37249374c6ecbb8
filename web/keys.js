// The emulator's key numbers for the browser's key codes (KeyboardEvent.code):
// the numbering the emulator takes is that of GLFW.
"use strict";

const TOLVANE_KEYS = (() => {
  const keys = {
    Space: 32, Quote: 39, Comma: 44, Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61,
    BracketLeft: 91, Backslash: 92, BracketRight: 93, Backquote: 96,
    Escape: 256, Enter: 257, NumpadEnter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265, PageUp: 266, PageDown: 267, Home: 268, End: 269,
    CapsLock: 280, ScrollLock: 281, NumLock: 282, Pause: 284,
    ShiftLeft: 340, ControlLeft: 341, AltLeft: 342, ShiftRight: 344, ControlRight: 345, AltRight: 346,
  };
  for (let i = 0; i < 10; i++) keys["Digit" + i] = 48 + i;
  for (let i = 0; i < 26; i++) keys["Key" + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 1; i <= 12; i++) keys["F" + i] = 289 + i;
  for (let i = 0; i < 10; i++) keys["Numpad" + i] = 320 + i;
  return keys;
})();
