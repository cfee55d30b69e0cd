#!/usr/bin/env bash
# Runs the README's test command in a brand-new Debian 12 root, as on a freshly installed machine,
# then its first command (build and start the program): the only proof that tools/deps.sh
# installs everything. Needs root; not part of CI.
# Tests the committed HEAD of this clone. Extra arguments go to tools/test.sh (ctest).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $(id -u) -eq 0 ]] || { echo "fresh-check.sh braucht root (chroot, mount)." >&2; exit 2; }
repo=$(pwd)
start=$(date +%s)

if ! command -v mmdebstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap
fi

# The machine's own Debian mirrors, one-line form, from both source formats.
mirrors() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && grep -E '^deb ' "$f" | grep -E 'debian' || true
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = comps = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = substr($i, 7)
          if ($i ~ /^URIs:/) uris = substr($i, 6)
          if ($i ~ /^Suites:/) suites = substr($i, 8)
          if ($i ~ /^Components:/) comps = substr($i, 12)
        }
        if (types !~ /deb( |$)/ || uris !~ /debian/) next
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print "deb " u[a] " " s[b] " " comps
      }' "$f"
  done
}
mapfile -t sources < <(mirrors | sed 's/  */ /g' | sort -u)
[[ ${#sources[@]} -gt 0 ]] || sources=("deb http://deb.debian.org/debian bookworm main")

root=$(mktemp -d /tmp/vexa-fresh.XXXXXX)
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "Neues Debian-12-System in $root …"
mmdebstrap --variant=apt --include=git,sudo,ca-certificates bookworm "$root" "${sources[@]}" \
  >"$root.log" 2>&1 || { cat "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"

# What a real machine has: its own name in /etc/hosts, name resolution for apt.
echo "vexa-fresh" >"$root/etc/hostname"
cat >"$root/etc/hosts" <<'HOSTS'
127.0.0.1	localhost
127.0.1.1	vexa-fresh
::1	localhost ip6-localhost ip6-loopback
HOSTS
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --rbind /dev "$root/dev" && mounted+=("$root/dev")
mount --rbind /sys "$root/sys" && mounted+=("$root/sys")
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")

git clone -q "$repo" "$root/root/vexa"
echo "README-Testbefehl im neuen System: bash tools/test.sh $*"
status=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 bash -c 'cd /root/vexa && bash tools/test.sh "$@"' bash "$@" || status=$?

# The README's first command: it builds and starts the program; started is when it still runs
# ten seconds later (on the offscreen platform, so without a display).
if [[ $status -eq 0 ]]; then
  echo "README-Startbefehl im neuen System: bash tools/run.sh"
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen bash -c '
      cd /root/vexa
      bash tools/run.sh >/tmp/run.log 2>&1 &
      pid=$!
      until grep -q vexa_start "/proc/$pid/cmdline" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do sleep 2; done
      sleep 10
      if grep -q vexa_start "/proc/$pid/cmdline" 2>/dev/null; then
        kill "$pid"; echo "Programm gestartet und läuft"
      else
        tail -40 /tmp/run.log; echo "Programm nicht gestartet" >&2; exit 1
      fi' || status=$?
fi

echo "fresh-check: $([[ $status -eq 0 ]] && echo bestanden || echo "fehlgeschlagen ($status)")" \
  "in $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s"
exit "$status"
