#!/usr/bin/env bash
# Builds the program and makes a new program folder with demo data: two shops, their staff with
# rights, VAT and number ranges, articles with stock, customers, suppliers and a month of till
# sales, on the embedded database (or an empty MariaDB database), so that every window can be
# looked at as a shopkeeper sees it. Prints how to start the program on it.
#
#   bash tools/demo-data.sh [--neu] [--mariadb "server=H;port=P;uid=U;pwd=W;database=D"] [ORDNER]
#
# ORDNER defaults to /tmp/vexa-demo and must be missing or empty; --neu first deletes a folder
# that an earlier run made. A MariaDB database must be empty (the demo never writes into a shop's
# data); drop and create it again for a new run.
set -euo pipefail
cd "$(dirname "$0")/.."

hilfe() { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; }

ordner=/tmp/vexa-demo
neu=0
mariadb=()
while (($#)); do
  case "$1" in
    --neu) neu=1 ;;
    --mariadb)
      [[ $# -ge 2 ]] || { echo "--mariadb braucht die Verbindungswerte." >&2; exit 2; }
      mariadb=(--mariadb "$2")
      shift ;;
    -h|--help) hilfe; exit 0 ;;
    -*) echo "Unbekannte Option: $1" >&2; hilfe >&2; exit 2 ;;
    *) ordner=$1 ;;
  esac
  shift
done
ordner=$(realpath -m -- "$ordner")

if [[ $neu == 1 && -e $ordner ]]; then
  if [[ -f $ordner/.vexa-demo ]]; then
    rm -rf -- "$ordner"
  elif [[ -n $(ls -A -- "$ordner") ]]; then
    echo "$ordner wurde nicht von diesem Skript angelegt; --neu löscht ihn nicht." >&2
    exit 3
  fi
fi

bash tools/deps.sh
build=$(realpath -m -- "${VEXA_BUILD_DIR:-build-run}")
VEXA_BUILD_TYPE=${VEXA_BUILD_TYPE:-RelWithDebInfo} VEXA_BUILD_DIR=$build \
  bash tools/build.sh -DVEXA_TESTS=OFF

"$build/tools/demodaten/vexa_demodaten" "${mariadb[@]}" "$ordner"
# The example letter template lies in the program folder.
cp main/letters/vorlagen/Briefvorlage1.vor main/letters/vorlagen/Briefvorlage1.btf "$ordner"/

echo
echo "Starten:"
printf '  VEXA_PROGRAMMORDNER=%q %q\n' "$ordner" "$build/main/vexa_start"
