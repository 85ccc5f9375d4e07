# Sourced by the scripts that build libraries from Debian's source packages (windows-libs.sh,
# web-libs.sh): apt with a sources list of their own, under "$root/apt", made from the machine's
# apt sources (the same archive, as deb-src); the machine's apt configuration is left alone.
# Before sourcing, set root (the cache folder) and tool (the name messages begin with).
# Gives apt_opts, apt_update and source_version, and the cache's steps that both scripts share:
# cache_place, hold_cache and fetch_sources.

mkdir -p "$root"
aptdir="$root/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$aptdir/sources.list"
  -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$aptdir/lists"
  -o "Dir::Cache=$aptdir/cache"
  -o "Debug::NoLocking=true"
  # our own folders, so no download user to hand them to
  -o "APT::Sandbox::User=$(id -un)"
)

# deb-src entries for every deb entry of the machine's sources (one-line and
# deb822 forms), with their archives, suites, components and keys.
derive_sources() {
  local f out="$aptdir/sources.list"
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  : >"$out.new"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$out.new"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$out.new"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One stanza per paragraph: keep those whose Types include deb, turned
    # into one-line deb-src entries.
    awk '
      function flush() {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled != "no" && uris != "") {
          n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
          opt = (signed != "") ? "[signed-by=" signed "] " : ""
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            if (u[i] != "" && s[j] != "") print "deb-src " opt u[i] " " s[j] " " comps
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "types") types = val
        else if (key == "uris") uris = val
        else if (key == "suites") suites = val
        else if (key == "components") comps = val
        else if (key == "signed-by") signed = val
        else if (key == "enabled") enabled = tolower(val)
      }
      END { flush() }' "$f" >>"$out.new"
  done
  if ! [ -s "$out.new" ]; then
    echo "$tool: no deb entries in the machine's apt sources to derive deb-src from" >&2
    exit 1
  fi
  mv "$out.new" "$out"
}

apt_update() {
  derive_sources
  # Offline, the lists of the last update still name the versions in the cache.
  if ! apt-get "${apt_opts[@]}" -qq update; then
    ls "$aptdir/lists/"*Sources* >/dev/null 2>&1 || exit 1
    echo "$tool: apt-get update failed; using the source lists of the last update" >&2
  fi
}

# The version apt would fetch, e.g. 6.4.2+dfsg-10.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -V | tail -1
}


# The cache's folder for versions (Qt, SDL2, SDL2_mixer, in that order) and options_hash (what
# else decides the build): sets key and prefix. With mode=path, prints the folder and ends.
cache_place() {
  short() { echo "$1" | sed 's/^[^=]*=//; s/[+~].*//; s/-[^-]*$//'; }
  key="qt$(short "${versions[0]}")-sdl$(short "${versions[1]}")-mixer$(short "${versions[2]}")-$options_hash"
  prefix="$root/$key"
  if [ "$mode" = path ]; then
    echo "$prefix"
    exit 0
  fi
}

# One build per key at a time; a second run waits for it, then takes the result (and ends here,
# printing the folder, when the build is already complete).
hold_cache() {
  exec 9>"$root/$key.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
}

# A fresh work folder, "$work", with every source package of versions unpacked under src/; sets
# log and srcdir (apt-get source unpacks into <package>-<upstream version>).
fetch_sources() {
  work="$root/build-$key"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src"
  trap 'echo "$tool: failed; the partial build is in $work" >&2' ERR
  log() { echo "$tool: $*" >&2; }
  (
    cd "$work/src"
    for v in "${versions[@]}"; do
      log "fetching ${v%%=*} ${v#*=}"
      apt-get "${apt_opts[@]}" -qq source "${v%%=*}=${v#*=}" >"$work/fetch-${v%%=*}.log" 2>&1 ||
        { cat "$work/fetch-${v%%=*}.log" >&2; exit 1; }
    done
  )
}
srcdir() {
  local v
  for v in "${versions[@]}"; do
    if [ "${v%%=*}" = "$1" ]; then v=${v#*=}; v=${v#*:}; echo "$work/src/$1-${v%-*}"; fi
  done
}
