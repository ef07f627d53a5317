# The Debian packages each command needs; sourced by the scripts beside it.
# shellcheck disable=SC2034
# 7zip gives 7zz, which makes and restores the "7-Zip" versions (the tests
# run it too, through BUILD_PACKAGES). The window's tests run under Xvfb,
# with openbox managing the windows (xprop tells when it does).
# rsvg-convert (librsvg2-bin) renders the installed icon's PNGs from its
# drawing.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config 7zip libwxgtk3.2-dev
                librsvg2-bin)
# What the built program calls at run time: xdg-open hands Explore's folders
# and View Report's file to the desktop. The tests put a stand-in on PATH.
RUN_PACKAGES=(xdg-utils)
# libgtk-3-dev: the window's tests hand GTK a window manager's events.
# The install test validates the menu entry (desktop-file-utils), the
# AppStream data (appstream) and the man page (groff-base).
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev libgtk-3-dev
               xvfb xauth openbox x11-utils desktop-file-utils appstream
               groff-base)
