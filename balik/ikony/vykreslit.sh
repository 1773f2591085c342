#!/usr/bin/env bash
# Renders the icon's PNG sizes from cz.kalvora.Kalvora.svg. Run it after changing the drawing and commit
# the PNGs with it; the build installs them as they are.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
install_packages librsvg2-bin

cd "$(dirname "$0")"
for velikost in 16 32 48 64 128 256; do
    rsvg-convert -w "$velikost" -h "$velikost" cz.kalvora.Kalvora.svg -o "$velikost.png"
done
