#!/usr/bin/env bash
# Installs the Debian package into a fresh minimal Debian system (a chroot made by debootstrap)
# with apt, so its dependencies are resolved as on a new machine; then builds the demo season
# from the installed sources with the installed tool, and runs the installed program in a tmux
# pane through the welcome, the exit question and Y.
# Needs root, debootstrap, tmux and the network to a Debian mirror; says why and stops otherwise.
# Usage: tests/package/check_in_chroot.sh PACKAGE.deb [SUITE] [MIRROR]
set -euo pipefail

deb=$(realpath "${1:?usage: $0 PACKAGE.deb [SUITE] [MIRROR]}")
suite=${2:-bookworm}
mirror=${3:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then echo "check_in_chroot: needs root (chroot, mounts)"; exit 77; fi
for tool in debootstrap tmux; do
  command -v "$tool" >/dev/null || { echo "check_in_chroot: $tool is not installed"; exit 77; }
done

root=$(mktemp -d /tmp/gridwise-chroot.XXXXXX)
chmod 755 "$root"  # apt downloads as its own user
socket="gridwise-chroot-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  for m in dev/pts dev proc; do umount "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "== a minimal $suite in $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -5 "$root.log"; echo "check_in_chroot: debootstrap failed"; exit 1; }
rm -f "$root.log"
mount --bind /proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

echo "== apt installs $(basename "$deb")"
cp "$deb" "$root/tmp/gridwise.deb"
chroot "$root" sh -c 'apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/gridwise.deb' \
  >/dev/null 2>&1
chroot "$root" sh -c 'gridwise --version && gridwise-data --version &&
  test -f /usr/share/man/man1/gridwise.1.gz && test -f /usr/share/man/man1/gridwise-data.1.gz'

echo "== the installed tool builds the demo season from the installed sources"
chroot "$root" gridwise-data build /usr/share/gridwise/demo /root/season

echo "== the installed program in a terminal"
tmux -L "$socket" new-session -d -x 80 -y 25 \
  "chroot $root sh -c 'cd /root/season && TERM=xterm LANG=C.UTF-8 gridwise; echo EXIT=\$?; sleep 60'"
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -q "$1" && return 0
    sleep 0.1
  done
  tmux -L "$socket" capture-pane -p
  echo "check_in_chroot: \"$1\" never showed"
  exit 1
}
wait_for "Press Any Key To Continue"
tmux -L "$socket" send-keys Enter
wait_for "F1=Help  Data  Prediction"
tmux -L "$socket" send-keys F10
wait_for "Exit Program? (Y/N)"
tmux -L "$socket" send-keys y
wait_for "EXIT=0"
echo "check_in_chroot: the package installs and runs in a fresh $suite"
