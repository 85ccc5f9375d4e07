# Sourced by the scripts that build libraries from Debian's source packages (windows-libs.sh,
# web-libs.sh): apt with a sources list of their own, under "$root/apt", made from the machine's
# apt sources (the same archive, as deb-src); the machine's apt configuration is left alone.
# Before sourcing, set root (the cache folder) and tool (the name messages begin with).
# Gives apt_opts, apt_update and source_version.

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

