#!/usr/bin/env bash
# The Debian packages that building, playing and checking Quenbrill need.
# Sourced by ./play and ./check; keep this list true by hand.
QUENBRILL_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev nettle-dev libcli11-dev
    fonts-dosis fonts-cabin
    libcairo2-dev libpango1.0-dev libjpeg-dev
    libfluidsynth-dev fluid-soundfont-gm libmp3lame-dev
    libegl1 libgl1-mesa-dri
)
QUENBRILL_CHECK_PACKAGES=(
    googletest libgtest-dev clang-format
    xvfb xdotool imagemagick python3
)
