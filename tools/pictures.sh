#!/bin/sh
# Makes the README's pictures, docs/pictures/*.png, from the examples: each
# batch file runs headless with the keys below (a list that ends before the
# batch file does leaves it waiting, as in the picture), on a fixed date.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
mkdir -p docs/pictures
picture() {
  name=$1 batch=$2 keys=$3
  status=0
  build/host/tlvbatch --headless --date 2026-12-20 --time 12:00:00 --keys "$keys" \
    --png "docs/pictures/$name.png" "examples/$batch" 2>/dev/null || status=$?
  # 3: the keys ran out where the picture is to be taken.
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "pictures: $batch ended with $status" >&2
    exit 1
  fi
  echo "docs/pictures/$name.png"
}
picture demo DEMO.BAT ""
picture text TEXT.BAT ""
picture boxes BOXES.BAT "Enter"
picture regions BLOCKS.BAT ""
picture prompts PROMPTS.BAT "x y"
picture clock CLOCK.BAT "+3000 y"
picture keyboard KEYS.BAT 'Enter +600 Enter "Hello there"'
picture cursor CURSOR.BAT ""
picture printer PRINTER.BAT ""
picture sound SOUND.BAT ""
picture file FILES.BAT ""
