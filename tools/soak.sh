#!/usr/bin/env bash
# Runs the random day of business (tests/main/geschaeftstag) over and over with new seeds, on
# both kinds of database, for MINUTES minutes (default 10). Builds first as tools/build.sh does and
# starts a private MariaDB server. Every failing seed is printed with what broke and the
# operations concerned, and listed at the end; a failing seed can be run again alone with
# VEXA_GESCHAEFTSTAG_SEED=<seed>.
#   bash tools/soak.sh [MINUTES]
set -uo pipefail
cd "$(dirname "$0")/.."
minuten=${1:-10}
build=${VEXA_BUILD_DIR:-build}
bash tools/build.sh || exit 1
source tools/mariadb-test.sh
mariadb_test_start || exit 1
trap mariadb_test_stop EXIT
test=$build/tests/main/geschaeftstag/test_geschaeftstag
ende=$(( $(date +%s) + minuten * 60 ))
fehlgeschlagen=()
laeufe=0
while (( $(date +%s) < ende )); do
  seed=$(( ($(date +%s%N) / 1000) % 1000000007 ))
  laeufe=$((laeufe + 1))
  if ! VEXA_GESCHAEFTSTAG_SEED=$seed QT_QPA_PLATFORM=offscreen "$test" \
      --gtest_filter='*Zufallstag*' --gtest_brief=1; then
    fehlgeschlagen+=("$seed")
  fi
done
echo "$laeufe Tage gelaufen, ${#fehlgeschlagen[@]} fehlgeschlagen${fehlgeschlagen[*]:+: ${fehlgeschlagen[*]}}"
(( ${#fehlgeschlagen[@]} == 0 ))
