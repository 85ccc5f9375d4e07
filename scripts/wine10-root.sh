#!/usr/bin/env bash
# A Debian 13 (trixie) system with its Wine 10, made with debootstrap from Debian's archive, for
# the checks Debian 12's Wine 8 cannot serve (a UI Automation client beside the game). Kept
# outside the checkout, like the Windows libraries:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-wine-trixie/wine-<version>/
#
# keyed by the version of Wine that trixie's archive serves, so a new Wine makes a new root beside
# the old one. The file .complete in it appears only once the root is whole. debootstrap, the
# chroot and its mounts need root: run as another user, those steps go through sudo (as
# scripts/install-deps.sh does), and the commands inside run as that user. About 1.2 GB.
#
#   scripts/wine10-root.sh                 make the root if needed; print its folder
#   scripts/wine10-root.sh --path          print the folder it would use, make nothing
#   scripts/wine10-root.sh --run DIR CMD…  run CMD in the root, with DIR (an absolute path, e.g. a
#                                          test's work folder) seen at the same path inside, and
#                                          the X server's sockets; the mounts end with CMD
set -euo pipefail
cd "$(dirname "$0")/.."

suite=trixie
# The packages the checks run with inside; the key also hashes them.
packages=(wine wine64)
root="${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-wine-$suite"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
log() { echo "wine10-root: $*" >&2; }

mode=make
case "${1:-}" in
  "") ;;
  --path) mode=path ;;
  --run) mode=run; shift ;;
  *) echo "usage: $0 [--path | --run DIR CMD...]" >&2; exit 2 ;;
esac
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Debian's archive as the machine's apt sources name it (its first Debian URI), else deb.debian.org.
mirror=$(
  { sed -n 's/^[[:space:]]*URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
  } | grep -E '^https?://[^ ]*/debian/?$' | head -1 || true
)
mirror="${mirror:-http://deb.debian.org/debian}"

# --- the key: the Wine that trixie serves -------------------------------------
# An apt of our own (lists, cache, sources) asks the archive; the machine's apt is left alone.
aptdir="$root/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
  -o "Dir::State::status=/dev/null" -o "Debug::NoLocking=true" -o "APT::Architecture=amd64"
  -o "APT::Sandbox::User=$(id -un)"
)
wine_version() {
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  echo "deb [signed-by=$keyring] $mirror $suite main" >"$aptdir/sources.list"
  # Offline, the lists of the last update still name the Wine of the root made then.
  if ! apt-get "${apt_opts[@]}" -qq update 2>"$aptdir/update.log"; then
    ls "$aptdir/lists/"*Packages* >/dev/null 2>&1 || { cat "$aptdir/update.log" >&2; exit 1; }
    log "apt-get update failed; using the lists of the last update"
  fi
  apt-cache "${apt_opts[@]}" show wine 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

# Runs "$@" in the root at $1 with the mounts a Wine under X needs, private to this run, as the
# user $3 (uid:gid), with $2 (an absolute folder, or none) seen at the same path inside.
run_inside() {
  local dir="$1" bind="$2" user="$3"
  shift 3
  $SUDO unshare -m --propagation private -- bash -euo pipefail -c '
    dir=$1 bind=$2 user=$3; shift 3
    mount -t proc proc "$dir/proc"
    for d in /dev /dev/pts /dev/shm; do mkdir -p "$dir$d"; mount --bind "$d" "$dir$d"; done
    mkdir -p "$dir/tmp/.X11-unix"
    [ -d /tmp/.X11-unix ] && mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
    if [ -n "$bind" ]; then mkdir -p "$dir$bind"; mount --bind "$bind" "$dir$bind"; fi
    exec chroot --userspec="$user" "$dir" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin "$@"
  ' run_inside "$dir" "$bind" "$user" "$@"
}

version=$(wine_version)
[ -n "$version" ] || { log "trixie's archive at $mirror names no wine package"; exit 1; }
hash=$(printf '%s\n' "$suite" "${packages[@]}" | sha256sum | cut -c1-8)
key="wine-${version//[^A-Za-z0-9.+-]/_}-$hash"
dir="$root/$key"

case "$mode" in
  path) echo "$dir"; exit 0 ;;
  run)
    [ -f "$dir/.complete" ] || { log "no complete root at $dir: run $0 first"; exit 1; }
    bind="$1"; shift
    case "$bind" in /*) ;; *) log "--run takes an absolute folder"; exit 2 ;; esac
    run_inside "$dir" "$bind" "$(id -u):$(id -g)" "$@"
    exit $? ;;
esac

# One make per key at a time; a second run waits for it, then takes the result.
mkdir -p "$root"
exec 9>"$root/$key.lock"
flock 9
if [ -f "$dir/.complete" ]; then
  echo "$dir"
  exit 0
fi

start=$SECONDS
$SUDO rm -rf "$dir"
log "debootstrap $suite from $mirror (log: $dir.debootstrap.log)"
$SUDO debootstrap --variant=minbase --keyring="$keyring" "$suite" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 ||
  { tail -20 "$dir.debootstrap.log" >&2; exit 1; }
log "installing ${packages[*]} inside"
$SUDO cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
run_inside "$dir" "" 0:0 sh -c "apt-get -qq update && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${packages[*]} && apt-get clean" \
  >"$dir.install.log" 2>&1 || { tail -20 "$dir.install.log" >&2; exit 1; }
inside=$(run_inside "$dir" "" 0:0 dpkg-query -W -f='${Version}' wine)
[ "$inside" = "$version" ] || { log "installed wine $inside, but the key says $version"; exit 1; }
rm -f "$dir.debootstrap.log" "$dir.install.log"
$SUDO touch "$dir/.complete"
log "made in $((SECONDS - start)) s ($(du -sh "$dir" | cut -f1))"
echo "$dir"
